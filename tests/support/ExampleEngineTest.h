#pragma once
// A test with an engine on copies of the generated databases, in a folder of
// its own, for the example projects.
#include "BusinessLogic2.h"
#include "ExamplePath.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

// The text with the first occurrence of part replaced by by; a part the text
// does not hold fails the test and leaves the text as it was.
inline std::string Replaced(std::string text, const std::string& part, const std::string& by)
{
    const size_t at = text.find(part);
    EXPECT_NE(at, std::string::npos) << part;
    return at == std::string::npos ? text : text.replace(at, part.size(), by);
}

class ExampleEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(environment.CopyProjectDatabases());
        engine = static_cast<C_BLDll2*>(C_BLDll::Create(0, nullptr));
        ASSERT_NE(engine, nullptr);
    }
    void TearDown() override { C_BLDll::Dispose(engine); }

    // Loads the example project of the name.
    int LoadExample(const std::string& name)
    {
        std::string example = ExamplePath(name);
        return engine->LoadProject(&example[0]);
    }
    // Writes the text into the test's folder and loads it as a project.
    int LoadProjectText(const std::string& text, const std::string& fileName)
    {
        environment.WriteFile(fileName, text);
        std::string path = environment.PathOf(fileName);
        return engine->LoadProject(&path[0]);
    }

    TestEnvironment environment;
    C_BLDll2* engine = nullptr;
};
