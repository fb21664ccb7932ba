/*
 * Each test builds its text and technical databases from the three virtual sources, then creates
 * the engine on them; TearDown disposes it. The load and save helpers go through files in the
 * environment's folder, so a test works with the project or element XML as text.
 */
#include "EngineTest.h"
#include "TextAPI.h"


void EngineTest::SetUp()
{
    // The && skips building the technical database once the text one fails; the assertion ends
    // SetUp before any engine is created.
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
    // &path[0] hands LoadProject a writable character buffer of the local copy.
    return engine->LoadProject(&path[0]);
}

std::string EngineTest::SaveProjectText(const std::string& fileName)
{
    std::string path = environment.PathOf(fileName);
    // EXPECT rather than ASSERT, so a failed save still returns whatever text the file holds.
    EXPECT_EQ(engine->SaveProject(&path[0]), 0);
    return TestEnvironment::FileText(path);
}

int EngineTest::LoadElement(Part* part, const std::string& xml)
{
    environment.WriteFile("element.xml", xml);
    document = std::make_unique<ticpp::Document>(environment.PathOf("element.xml"));
    document->LoadFile();
    return part->Load(document->FirstChildElement());
}

std::string EngineTest::Text(int id) const { return TextAPI_Str(engine->GetTextDbHandle(), id); }

std::vector<std::string> EngineTest::MaterialNames() const
{
    std::vector<std::string> names;
    for (const FloorCoveringMaterial& m : project()->FloorCoveringMaterials)
        names.push_back(m.Name);
    return names;
}
