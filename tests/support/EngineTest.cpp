#include "EngineTest.h"


void EngineTest::SetUp()
{
    ASSERT_TRUE(environment.BuildTextDatabase(TextSource()) &&
                environment.BuildTechDatabase(TechSource(), TechDefinition()));
    engine = static_cast<C_BLDll2*>(C_BLDll::Create(0, nullptr));
    ASSERT_NE(engine, nullptr);
}

void EngineTest::TearDown() { C_BLDll::Dispose(engine); }

std::string EngineTest::TextSource() const { return "1\tTarvex\n2\tManifold design\n3\tTarvex.exe\n"; }

std::string EngineTest::TechSource() const { return ""; }

std::string EngineTest::TechDefinition() const { return TestEnvironment::ProjectTechDefinition(); }

int EngineTest::LoadProjectText(const std::string& xml, const std::string& fileName)
{
    environment.WriteFile(fileName, xml);
    std::string path = environment.PathOf(fileName);
    return engine->LoadProject(&path[0]);
}

std::string EngineTest::SaveProjectText(const std::string& fileName)
{
    std::string path = environment.PathOf(fileName);
    EXPECT_EQ(engine->SaveProject(&path[0]), 0);
    return TestEnvironment::FileText(path);
}
