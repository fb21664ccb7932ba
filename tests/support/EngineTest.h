#pragma once
// A test with an interface object standing on databases of its own.
#include "BusinessLogic2.h"
#include "ObjectModel/Part.h"
#include "ObjectModel/Project.h"
#include "TestEnvironment.h"
#include "ticpp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
    // Loads the element text into the part, without a check; the document
    // stays for the rest of the test.
    int LoadElement(Part* part, const std::string& xml);

    Project* project() const { return engine->GetOpenProject(); }
    // The open project's object of the id, searched through its children.
    template <class T>
    T* Find(const char* id) const
    {
        return dynamic_cast<T*>(project()->FindDbObject(id, true));
    }
    // The text of the id in the text database.
    std::string Text(int id) const;
    // The names of the project's floor-covering materials, in order.
    std::vector<std::string> MaterialNames() const;

    TestEnvironment environment;
    C_BLDll2* engine = nullptr;
    std::unique_ptr<ticpp::Document> document;
};
