#pragma once
// A test with an interface object standing on databases of its own.
#include "BusinessLogic2.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The sources of the test's databases; the defaults hold only the
    // program texts.
    virtual std::string TextSource() const;
    virtual std::string TechSource() const;
    // The layouts the technical database is built with; the project's by default.
    virtual std::string TechDefinition() const;

    // Writes the text into the program directory and loads it as a project.
    int LoadProjectText(const std::string& xml, const std::string& fileName = "project.xml");
    // Saves the project and returns the file's text.
    std::string SaveProjectText(const std::string& fileName = "saved.xml");

    TestEnvironment environment;
    C_BLDll2* engine = nullptr;
};
