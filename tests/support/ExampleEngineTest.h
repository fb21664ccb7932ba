#pragma once
// A test with an engine on copies of the generated databases, in a folder of
// its own, for the example projects.
#include "BusinessLogic2.h"
#include "ExamplePath.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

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

    TestEnvironment environment;
    C_BLDll2* engine = nullptr;
};
