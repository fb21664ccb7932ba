// The example projects load into the engine on the generated databases and
// save back without losing what the engine reads.
#include "BusinessLogic2.h"
#include "LogCapture.h"
#include "PRegistryApp.h"
#include "ObjectModel/Project.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <locale>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class ExampleProjectTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tarvex-example-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
        PRegistryApp::SetFileOverride((directory + "/registry.db").c_str());
        engine = static_cast<C_BLDll2*>(C_BLDll::Create(0, nullptr));
    }
    void TearDown() override
    {
        C_BLDll::Dispose(engine);
        PRegistryApp::SetFileOverride(nullptr);
        std::system(("rm -rf '" + directory + "'").c_str());
    }
    std::string Save(const char* name)
    {
        std::string path = directory + "/" + name;
        EXPECT_EQ(engine->SaveProject(&path[0]), 0);
        return path;
    }
    std::string directory;
    C_BLDll2* engine = nullptr;
};

TEST_P(ExampleProjectTest, LoadsAndSavesBack)
{
    std::string example = std::string(TARVEX_SOURCE_DIR) + "/examples/" + GetParam();
    LogCapture log;
    ASSERT_EQ(engine->LoadProject(&example[0]), 0);
    for (const PDebug::Entry& entry : log.Entries())
        EXPECT_NE(entry.kind, PDebug::KindError) << entry.message;
    Project* project = engine->GetOpenProject();
    EXPECT_FALSE(project->HeatingSystems.empty());
    EXPECT_FALSE(project->WaterSystems.empty());
    EXPECT_FALSE(project->PipeSeries.empty());
    EXPECT_FALSE(project->FloorCoveringMaterials.empty());
    EXPECT_FALSE(project->GetChildren().empty());

    const std::string first = Save("first.xml");
    ASSERT_EQ(engine->LoadProject(&std::string(first)[0]), 0);
    EXPECT_EQ(TestEnvironment::FileText(Save("second.xml")), TestEnvironment::FileText(first)) << "a saved project loads back as it was";
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleProjectTest, ::testing::Values("tarvex_in.xml", "tarvex_in_tap.xml"));

// The attributes the engine reads, by element name ("" for every part). The
// host's records and current part are read but never written; the version
// list and the product key and code are written anew by the check.
const std::map<std::string, std::vector<std::string>> kReadAttributes = {
    {"", {"id", "GUID", "position", "direction", "normal", "transformation_matrix"}},
    {"Project", {"IDrawingConfiguration_ID"}},
    {"accessory",
     {"IQuantity_ID", "RQuantity_ID", "RID_ID", "RArticleID_ID", "RUnit_ID", "RDescription_ID",
      "RDescriptionTextID_ID"}},
};

const char* const kPartElements[] = {"manifold_floor", "manifold_tap", "circuit", "thermostat", "accessory"};

// The numbers of a text of blank-separated numbers; empty when it is no such text.
std::vector<double> Numbers(const std::string& text)
{
    std::vector<double> numbers;
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    double number = 0;
    while (stream >> number)
        numbers.push_back(number);
    return stream.eof() ? numbers : std::vector<double>();
}

// Same text, or the same numbers within the six significant digits a number is written with.
bool SameValue(const std::string& saved, const std::string& input)
{
    const std::vector<double> a = Numbers(saved), b = Numbers(input);
    if (a.empty() || a.size() != b.size())
        return saved == input;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::fabs(a[i] - b[i]) > 5e-6 * std::max(std::fabs(b[i]), 1.0))
            return false;
    }
    return true;
}

// Every part element below (and with) the root, by id.
void CollectParts(const TiXmlElement* element, std::map<std::string, const TiXmlElement*>* parts)
{
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const std::string name = child->ValueStr();
        if (std::find(std::begin(kPartElements), std::end(kPartElements), name) != std::end(kPartElements) &&
            child->Attribute("id"))
            (*parts)[child->Attribute("id")] = child;
        CollectParts(child, parts);
    }
}

std::string ParentId(const TiXmlElement* element)
{
    const char* id = element->Parent()->ToElement()->Attribute("id");
    return id ? id : "";
}

void ExpectReadAttributesBack(const TiXmlElement* input, const TiXmlElement* saved, const std::string& kind)
{
    for (const std::string& group : {std::string(), kind}) {
        const auto names = kReadAttributes.find(group);
        if (names == kReadAttributes.end())
            continue;
        for (const std::string& name : names->second) {
            const char* in = input->Attribute(name.c_str());
            if (!in)
                continue;
            const char* out = saved->Attribute(name.c_str());
            ASSERT_NE(out, nullptr) << kind << " " << input->Attribute("id") << " lost " << name;
            EXPECT_TRUE(SameValue(out, in)) << kind << " " << input->Attribute("id") << " " << name << ": \""
                                            << in << "\" came back as \"" << out << '"';
        }
    }
}

TEST_P(ExampleProjectTest, WhatTheEngineReadsComesBackAsInTheInput)
{
    std::string example = std::string(TARVEX_SOURCE_DIR) + "/examples/" + GetParam();
    ASSERT_EQ(engine->LoadProject(&example[0]), 0);
    TiXmlDocument input(example), saved(Save("saved.xml"));
    ASSERT_TRUE(input.LoadFile());
    ASSERT_TRUE(saved.LoadFile());
    ExpectReadAttributesBack(input.RootElement(), saved.RootElement(), "Project");
    std::map<std::string, const TiXmlElement*> inputParts, savedParts;
    CollectParts(input.RootElement(), &inputParts);
    CollectParts(saved.RootElement(), &savedParts);
    // The check may add parts (accessories by their rules); none of the file's is lost.
    for (const auto& part : inputParts) {
        const auto found = savedParts.find(part.first);
        ASSERT_NE(found, savedParts.end()) << "part " << part.first << " was lost";
        EXPECT_EQ(found->second->ValueStr(), part.second->ValueStr());
        EXPECT_EQ(ParentId(found->second), ParentId(part.second)) << "part " << part.first << " moved";
        ExpectReadAttributesBack(part.second, found->second, part.second->ValueStr());
    }
}

} // namespace
