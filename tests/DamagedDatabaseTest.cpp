// A technical database whose items, by the definition file and the database
// alike, have another size than the records the engine reads them as.
#include "Bl/ComboListData.h"
#include "EngineTest.h"
#include "LogCapture.h"
#include "ObjectModel/Project.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Replaces the first occurrence only. ASSERT_NE returns from this function alone, so a missing
// line fails the test and leaves the text unchanged.
void Replace(std::string& text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

class DamagedDatabaseTest : public EngineTest {
protected:
    std::string TextSource() const override { return EngineTest::TextSource() + "20001\tCeramic tiles\n"; }
    // The definition changes item sizes: 1615 to 8 and 1609 to 4 bytes where the engine reads
    // 40-byte records, and 1603 to 32 where it reads 24.
    std::string TechDefinition() const override
    {
        std::string definition = TestEnvironment::ProjectTechDefinition();
        Replace(definition, "1615  CLCOMBO  40  value:float textId:int32 text:char32",
                "1615  CLCOMBO  8  value:float textId:int32");
        Replace(definition, "1609  CLCOMBO  40  value:float textId:int32 text:char32",
                "1609  CLCOMBO  4  value:float");
        Replace(definition, "1603  TEDITFIELD  24   min:double max:double default:double",
                "1603  TEDITFIELD  32   min:double max:double default:double step:double");
        return definition;
    }
    std::string TechSource() const override
    {
        // Each row carries just the fields of its changed definition.
        return "clC\tFLOORCOVER-*\t1615\t0.02\t20001\n"
               "clC\tLIST-KEY\t1609\t200\n"
               "clB\tField\t1603\t10\t50\t20\t5\n";
    }
};

TEST_F(DamagedDatabaseTest, ItemsOfAnotherSizeCountAsMissingWithAWarning)
{
    LogCapture log;
    // The load still succeeds; the wrongly sized attributes only count as missing.
    ASSERT_EQ(LoadProjectText("<Project id=\"0\"/>"), 0) << "the load goes on";
    Project* project = engine->GetOpenProject();
    EXPECT_TRUE(project->FloorCoveringMaterials.empty());
    EXPECT_TRUE(log.Has("CLCOMBO data missing for FLOORCOVER-*"));

    double value = 60;
    // Without its TEDITFIELD the field is not checked: the call returns false and leaves 60 as it
    // was.
    EXPECT_FALSE(project->CheckInputField(&value, "Field", false, 1, 1, false));
    EXPECT_EQ(value, 60);
    EXPECT_TRUE(log.Has("Cannot find find TEDITFIELD for Field"));

    ComboListItem* list = nullptr;
    // A wrongly sized list attribute gives -4, the code for a key not found, and no list.
    EXPECT_EQ(engine->GetComboListDataFromPTech(&list, engine->GetTechDbHandle(), "LIST-KEY", 1609), -4);
    EXPECT_EQ(list, nullptr);

    struct Case {
        int attribute;
        const char* record;
        int itemSize;
        int recordSize;
    } cases[] = {{1615, "FLOORCOVER-*", 8, 40}, {1603, "Field", 32, 24}, {1609, "LIST-KEY", 4, 40}};
    // Each attribute logs exactly one size warning, naming its item size and the record size.
    for (const Case& c : cases) {
        const std::string warning = PDebug::FormatOutputString(
            "Attribute %d of record '%s' has items of %d bytes, not the %d bytes of the record read from them: "
            "taken as missing",
            c.attribute, c.record, c.itemSize, c.recordSize);
        EXPECT_EQ(log.Count(warning), 1) << warning;
        EXPECT_EQ(log.Find(warning).kind, PDebug::KindWarning);
    }
}

} // namespace
