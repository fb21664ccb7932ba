/*
 * Exercises the engine's combo lists: arrays of ComboListItem built one insertion at a time, ended
 * by a terminator item whose Value is NULLFLOAT and whose text is empty, and released through
 * FreeComboListDataArray, the engine's FreeComboListData or a ComboListHolder. The fixture adds
 * known text and technical database rows, so that each builder's output can be compared with fixed
 * items. MemoryTracker block counts check that lists are released and that failed allocations leak
 * nothing. Further tests cover lookup within a tolerance, blank trimming, pipe series and
 * dimension lookups, lists built from project records, and the messages logged for bad arguments.
 */
#include "Bl/ComboListData.h"
#include "Bl/ComboListHolder.h"
#include "EngineTest.h"
#include "ObjectModel/HostRecords.h"
#include "LogCapture.h"
#include "MemoryTracker.h"
#include "NullValues.h"
#include "ObjectModel/Project.h"
#include "ticpp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using Items = std::vector<std::pair<float, std::string>>;

// A 32-character text that a LIST-KEY item keeps whole.
const std::string kFull32 = "12345678901234567890123456789012";
// A 99-character pipe series name that the id lookup must match in full.
const std::string kFull99 = std::string(90, 'L') + "123456789";

// The items before the terminator; the terminator must have an empty text.
Items ItemsOf(const ComboListItem* list)
{
    // The walk is capped at 100 items, so a list without a terminator still ends. A null list
    // gives no items.
    Items items;
    for (int i = 0; list && i < 100; ++i) {
        const float value = list[i].Value; // a packed field: copied, never referred to
        if (value == NULLFLOAT) {
            EXPECT_EQ(list[i].Text[0], 0) << "terminator text";
            break;
        }
        // strnlen bounded by the field size stops a text that fills its field without a terminator
        // from being read past it.
        items.emplace_back(value, std::string(list[i].Text, strnlen(list[i].Text, sizeof(list[i].Text))));
    }
    return items;
}

class ComboListDataTest : public EngineTest {
protected:
    // Text id 5 resolves to "Five", which items with that id show when they take the text of their
    // id.
    std::string TextSource() const override { return EngineTest::TextSource() + "5\tFive\n"; }
    std::string TechSource() const override
    {
        // Each clC row gives key, attribute, value, text id and text. The LIST-KEY rows cover an
        // empty, a blank, a padded and a full 32-character text, and text ids 5 and -1. Each clP
        // row at 1616 maps a pipe series id to its name, and each clC row at 1610 gives a series,
        // an outer and an inner diameter. SERIES-ONLY has a series but no dimensions.
        std::string source = "clC\tLIST-KEY\t1609\t200\t0\t\n"
                             "clC\tLIST-KEY\t1609\t0.25\t0\t\n"
                             "clC\tLIST-KEY\t1609\t12.5\t0\t   \n"
                             "clC\tLIST-KEY\t1609\t1\t0\tOwn text  \n"
                             "clC\tLIST-KEY\t1609\t2\t5\tignored\n"
                             "clC\tLIST-KEY\t1609\t3\t-1\tignored\n"
                             "clC\tLIST-KEY\t1609\t4\t0\t" + kFull32 + "\n"
                             // 0.1f has no zero low byte: a text read past its field shows it.
                             "clC\tLIST-KEY\t1609\t0.1\t0\t\n"
                             "clP\tPIPE-KEY\t1616\t13\t" + kFull99 + "\n"
                             "clP\tPIPE-KEY\t1616\t11\tX 16\n"
                             "clP\tPIPE-KEY\t1616\t12\tPE-X 16\n"
                             "clC\tPIPE-KEY\t1610\t11\t16\t12\n"
                             "clC\tPIPE-KEY\t1610\t11\t20\t16\n"
                             "clC\tPIPE-KEY\t1610\t11\t25\t0\n"
                             "clC\tPIPE-KEY\t1610\t12\t16\t11.6\n"
                             "clP\tSERIES-ONLY\t1616\t11\tX 16\n";
        // Each attribute gets one ALL-KEY item whose value is the attribute number itself, so a
        // builder's result shows which attribute it read.
        for (int att : {1604, 1605, 1606, 1607, 1609, 1612, 1613, 1614})
            source += "clC\tALL-KEY\t" + std::to_string(att) + "\t" + std::to_string(att) + "\t0\tx\n";
        return source;
    }

    // Inserts with text id 0 so that each item shows its own text. An empty list of items returns
    // null.
    ComboListItem* ListOf(const Items& items)
    {
        ComboListItem* list = nullptr;
        for (const auto& item : items)
            EXPECT_EQ(engine->InsertComboListDataItem(&list, item.first, 0, item.second.c_str()), 0);
        return list;
    }

    // A project that holds the host records of the XML children.
    Project* ProjectWith(const std::string& children)
    {
        // The children are wrapped in a Project element with id 0, and the project returned is the
        // one the engine has open after the load.
        EXPECT_EQ(LoadProjectText("<Project id=\"0\">" + children + "</Project>"), 0);
        return engine->GetOpenProject();
    }
};

// An own non-empty text wins. An empty or null text falls back to the text of the id, so id 5
// gives "Five", id 0 leaves the text empty and id -1 gives a single blank. Each list equals
// exactly one item, so the terminator follows directly.
TEST_F(ComboListDataTest, InsertChoosesTheTextAndEndsTheListOnce)
{
    struct Case {
        int textId;
        const char* text;
        std::string shown;
    } cases[] = {
        {5, "own", "own"},
        {5, "", "Five"},
        {5, nullptr, "Five"},
        {0, "", ""},
        {-1, "", " "},
        {-1, nullptr, " "},
    };
    for (const Case& c : cases) {
        ComboListItem* list = nullptr;
        ASSERT_EQ(engine->InsertComboListDataItem(&list, 7.5, c.textId, c.text), 0);
        EXPECT_EQ(ItemsOf(list), (Items{{7.5f, c.shown}})) << c.textId << " " << (c.text ? c.text : "NULL");
        FreeComboListDataArray(&list);
    }

    const std::string longText(120, 'w');
    // Insertion appends, so 3, 1, 2 keep that order, and the 120-character text comes back as its
    // first 98 characters.
    ComboListItem* list = ListOf({{3, "c"}, {1, "a"}, {2, longText}});
    EXPECT_EQ(ItemsOf(list), (Items{{3.f, "c"}, {1.f, "a"}, {2.f, longText.substr(0, 98)}}));
    FreeComboListDataArray(&list);
}

TEST_F(ComboListDataTest, InsertRefusesANullListPointer)
{
    LogCapture log;
    // A null list pointer fails with -1, and the error is logged once, tagged with the file and
    // operation that raised it.
    EXPECT_EQ(engine->InsertComboListDataItem(nullptr, 1, 0, "x"), -1);
    EXPECT_EQ(log.Count("Wrong parameter ComboListData == NULL"), 1);
    EXPECT_EQ(log.Find("Wrong").file, "ComboListData");
    EXPECT_EQ(log.Find("Wrong").operation, "C_BLDll2::InsertComboListDataItem");
}

TEST_F(ComboListDataTest, AFailedGrowthKeepsTheCallersListAndLeaksNothing)
{
    ComboListItem* list = ListOf({{1, "a"}, {2, "b"}});
    ComboListItem* const before = list;
    const long blocks = MT_LiveBlocks();
    // Arming with 1 makes the next tracked allocation fail, here the one that grows the list. 0
    // disarms it, so later allocations succeed.
    MT_FailNthTrackedAllocation(1);
    EXPECT_EQ(engine->InsertComboListDataItem(&list, 3, 0, "c"), -1);
    MT_FailNthTrackedAllocation(0);
    // On failure the caller's pointer and items stay as they were and the block count is
    // unchanged, so the old block is neither freed nor leaked.
    EXPECT_EQ(list, before);
    EXPECT_EQ(ItemsOf(list), (Items{{1.f, "a"}, {2.f, "b"}}));
    EXPECT_EQ(MT_LiveBlocks(), blocks);
    // The same insertion then succeeds on the untouched list.
    EXPECT_EQ(engine->InsertComboListDataItem(&list, 3, 0, "c"), 0);
    EXPECT_EQ(ItemsOf(list).size(), 3u);
    FreeComboListDataArray(&list);

    // With a null list the first allocation fails too, and the pointer stays null.
    MT_FailNthTrackedAllocation(1);
    EXPECT_EQ(engine->InsertComboListDataItem(&list, 3, 0, "c"), -1);
    MT_FailNthTrackedAllocation(0);
    EXPECT_EQ(list, nullptr);
}

TEST_F(ComboListDataTest, ReleaseThroughTheInterfaceAndTheHolder)
{
    const long blocks = MT_LiveBlocks();
    ComboListItem* list = ListOf({{1, "a"}});
    // A one-item list is a single tracked block.
    EXPECT_EQ(MT_LiveBlocks(), blocks + 1);
    C_BLDll* interface = engine;
    // Freeing through the C_BLDll base pointer releases the block and nulls the caller's pointer.
    // A second call on that null list, or with a null pointer, also returns 0.
    EXPECT_EQ(interface->FreeComboListData(&list), 0);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(MT_LiveBlocks(), blocks);
    EXPECT_EQ(interface->FreeComboListData(&list), 0);
    EXPECT_EQ(interface->FreeComboListData(nullptr), 0);
    EXPECT_EQ(FreeComboListDataArray(nullptr), 0);

    {
        // The holder releases its list when it leaves scope, and a holder of null is allowed. The
        // block count afterwards matches the start.
        ComboListHolder holder(ListOf({{1, "a"}, {2, "b"}}));
        ComboListHolder none(nullptr);
        EXPECT_EQ(ItemsOf(holder.p).size(), 2u);
    }
    EXPECT_EQ(MT_LiveBlocks(), blocks);
}

TEST_F(ComboListDataTest, FindTakesTheFirstItemWithinTolerance)
{
    // 2.00005f lies just above 2, so items b and c are both near 2. The cases show that the search
    // returns the first item in list order that is close enough, not the closest.
    ComboListHolder holder(ListOf({{1, "a"}, {2, "b"}, {2.00005f, "c"}}));
    struct Case {
        double value;
        const char* found; // NULL: none
    } cases[] = {
        {2.0, "b"}, {2.00005, "b"}, {1.99991, "b"}, {2.0001, "c"}, {2.00016, nullptr}, {1.99985, nullptr},
        {1, "a"},   {0, nullptr},
    };
    // 2.00005 finds b although c is nearer. 1.99991 still finds b, 0.00009 away, while 2.0001 is
    // too far from b and finds c. 2.00016 and 1.99985 are too far from both.
    for (const Case& c : cases) {
        const ComboListItem* item = C_BLDll2::FindComboListDataItem(&holder.p, c.value);
        EXPECT_STREQ(item ? item->Text : nullptr, c.found) << c.value;
    }
    ComboListItem* none = nullptr;
    // A pointer to a null list and a null pointer both give no item.
    EXPECT_EQ(C_BLDll2::FindComboListDataItem(&none, 0), nullptr);
    EXPECT_EQ(C_BLDll2::FindComboListDataItem(nullptr, 0), nullptr);
}

// Trailing spaces, newlines and carriage returns within the width become zero bytes. The scan runs
// back from the width's end, skipping zeros already there, until it meets any other byte. So "a\0
// " clears its blanks, the inner blank of "a b" stays, a full field is untouched, width 0 changes
// nothing and XXXX always survives.
TEST(TrimRightTest, ClearsTrailingBlanksWithinTheWidthOnly)
{
    struct Case {
        std::string field; // 8 bytes: the width's bytes, then bytes that must stay
        int width;
        std::string after;
    } cases[] = {
        {std::string("ab  XXXX", 8), 4, std::string("ab\0\0XXXX", 8)},
        {std::string("ab\0\0XXXX", 8), 4, std::string("ab\0\0XXXX", 8)},
        {std::string("    XXXX", 8), 4, std::string("\0\0\0\0XXXX", 8)},
        {std::string("a \n\rXXXX", 8), 4, std::string("a\0\0\0XXXX", 8)},
        {std::string("a\0  XXXX", 8), 4, std::string("a\0\0\0XXXX", 8)},
        {std::string("a b\0XXXX", 8), 4, std::string("a b\0XXXX", 8)},
        {std::string("abcdXXXX", 8), 4, std::string("abcdXXXX", 8)},
        {std::string("  a XXXX", 8), 0, std::string("  a XXXX", 8)},
    };
    for (const Case& c : cases) {
        char buffer[8];
        std::memcpy(buffer, c.field.data(), sizeof(buffer));
        EXPECT_EQ(C_BLDll2::TrimRight(buffer, c.width), buffer);
        EXPECT_EQ(std::string(buffer, sizeof(buffer)), c.after) << c.field << " width " << c.width;
    }
    // TrimRight returns the buffer it was given, and null for a null buffer.
    EXPECT_EQ(C_BLDll2::TrimRight(nullptr, 4), nullptr);
}

TEST_F(ComboListDataTest, ChoicesFromTheTechnicalDatabase)
{
    ComboListHolder holder(engine->GetPipeSpacingComboItems("LIST-KEY"));
    EXPECT_EQ(ItemsOf(holder.p), (Items{{200.f, "200"},
                                        {0.25f, "0.25"},
                                        {12.5f, "12.50"},
                                        {1.f, "Own text"},
                                        {2.f, "Five"},
                                        {3.f, " "},
                                        {4.f, kFull32},
                                        {0.1f, "0.10"}}));
}

TEST_F(ComboListDataTest, EachBuilderReadsItsAttribute)
{
    using Builder = ComboListItem* (C_BLDll2::*)(const char*);
    const std::pair<Builder, int> builders[] = {
        {&C_BLDll2::GetManifoldTypeComboItems, 1604},     {&C_BLDll2::GetCabinetTypeComboItems, 1605},
        {&C_BLDll2::GetValveTypeComboItems, 1606},        {&C_BLDll2::GetPipePositionComboItems, 1607},
        {&C_BLDll2::GetPipeSpacingComboItems, 1609},      {&C_BLDll2::GetControlEquipmentComboItems, 1612},
        {&C_BLDll2::GetRoomThermostatComboItems, 1613},   {&C_BLDll2::GetInstallationComboItems, 1614},
    };
    C_BLDll2& bl = *engine;
    for (const auto& builder : builders) {
        // Called with ALL-KEY, each builder must yield just the item of its own attribute.
        ComboListHolder holder((bl.*builder.first)("ALL-KEY"));
        EXPECT_EQ(ItemsOf(holder.p), (Items{{static_cast<float>(builder.second), "x"}})) << builder.second;
    }
    LogCapture log;
    // An unknown key and a null key both give null lists, each logging its own message once.
    EXPECT_EQ(engine->GetManifoldTypeComboItems("NO-KEY"), nullptr);
    EXPECT_EQ(engine->GetManifoldTypeComboItems(nullptr), nullptr);
    EXPECT_EQ(log.Count("Can't find combo data with id='NO-KEY' in technical database"), 1);
    EXPECT_EQ(log.Count("Wrong parameter Key == NULL"), 1);
}

TEST_F(ComboListDataTest, BuildingChecksItsArguments)
{
    LogCapture log;
    // The handle of the loaded technical database. The -1 case shows that a negative handle is
    // refused.
    const int handle = engine->GetTechDbHandle();
    ComboListItem* list = nullptr;
    struct Case {
        ComboListItem** list;
        const char* key;
        int handle;
        int result;
        const char* message;
    } cases[] = {
        {nullptr, "LIST-KEY", handle, -1, "Wrong parameter ComboListData == NULL"},
        {&list, nullptr, handle, -2, "Wrong parameter Key == NULL"},
        {&list, "LIST-KEY", -1, -3, "Wrong parameter hTechDb < 0"},
        {&list, "NO-KEY", handle, -4, "Can't find combo data with id='NO-KEY' in technical database"},
    };
    // Each case breaks one argument and expects its own code from -1 to -4, its message logged
    // once under the operation name, and the list left null.
    for (const Case& c : cases) {
        // Clearing the capture limits each count to the messages of one call.
        log.Clear();
        EXPECT_EQ(engine->GetComboListDataFromPTech(c.list, c.handle, c.key, 1609), c.result) << c.message;
        EXPECT_EQ(log.Count(c.message), 1) << c.message;
        EXPECT_EQ(log.Find(c.message).operation, "C_BLDll2::GetComboListDataFromPTech");
        EXPECT_EQ(list, nullptr);
    }
}

TEST_F(ComboListDataTest, BuildingReleasesTheListItReplaces)
{
    const int handle = engine->GetTechDbHandle();
    const long blocks = MT_LiveBlocks();
    ComboListItem* list = ListOf({{9, "old"}});
    // Building into a list that already holds items releases the old block, so only the new list's
    // block is live.
    EXPECT_EQ(engine->GetComboListDataFromPTech(&list, handle, "ALL-KEY", 1604), 0);
    EXPECT_EQ(ItemsOf(list), (Items{{1604.f, "x"}}));
    EXPECT_EQ(MT_LiveBlocks(), blocks + 1) << "the old list is released";
    FreeComboListDataArray(&list);
    EXPECT_EQ(MT_LiveBlocks(), blocks);

    list = ListOf({{9, "old"}});
    // An unknown key also releases the old list and leaves the pointer null.
    EXPECT_EQ(engine->GetComboListDataFromPTech(&list, handle, "NO-KEY", 1604), -4);
    EXPECT_EQ(list, nullptr);
}

TEST_F(ComboListDataTest, AFailedInsertionStopsTheBuildWithThePartList)
{
    const long blocks = MT_LiveBlocks();
    ComboListItem* list = nullptr;
    // The database's item block is the first tracked allocation, the list's
    // first item the second.
    MT_FailNthTrackedAllocation(3);
    EXPECT_EQ(engine->GetComboListDataFromPTech(&list, engine->GetTechDbHandle(), "LIST-KEY", 1609), -1);
    MT_FailNthTrackedAllocation(0);
    // The caller keeps the partial list and must free it.
    EXPECT_EQ(ItemsOf(list), (Items{{200.f, "200"}}));
    FreeComboListDataArray(&list);
    EXPECT_EQ(MT_LiveBlocks(), blocks) << "the item block is released too";
}

TEST_F(ComboListDataTest, PipeDataLookups)
{
    // Names match exactly: a change of case, a trailing blank or an empty name gives 0, while the
    // 99-character name matches in full.
    struct IdCase {
        std::string name;
        const char* key;
        int id;
    } idCases[] = {
        {"X 16", "PIPE-KEY", 11}, {"PE-X 16", "PIPE-KEY", 12}, {kFull99, "PIPE-KEY", 13},
        {"x 16", "PIPE-KEY", 0},  {"X 16 ", "PIPE-KEY", 0},    {"", "PIPE-KEY", 0},
    };
    for (const IdCase& c : idCases)
        EXPECT_EQ(engine->GetPipeSerieIDFromTechDbUsingUsercode(c.name, c.key), c.id) << c.name;

    struct NameCase {
        int id;
        std::string name;
    } nameCases[] = {{12, "PE-X 16"}, {13, kFull99}, {99, ""}};
    for (const NameCase& c : nameCases)
        EXPECT_EQ(engine->GetPipeSerieNameFromTechDb(c.id, "PIPE-KEY"), c.name) << c.id;

    struct DimCase {
        int serie;
        double outer;
        double inner;
    } dimCases[] = {{11, 20, 16}, {11, 20.00000005, 16}, {11, 20.0000002, 0}, {12, 16, 11.6}, {12, 20, 0}};
    for (const DimCase& c : dimCases)
        EXPECT_EQ(engine->GetPipeInnerDimFromTechDb(c.serie, c.outer, "PIPE-KEY"), c.inner)
            << c.serie << " " << c.outer;
}

TEST_F(ComboListDataTest, MissingPipeDataWarns)
{
    LogCapture log;
    // Missing database records give -1, an empty name or -1.0, each with a warning. The id and
    // name lookups both warn for NO-KEY, hence the count of 2.
    EXPECT_EQ(engine->GetPipeSerieIDFromTechDbUsingUsercode("X 16", "NO-KEY"), -1);
    EXPECT_EQ(engine->GetPipeSerieNameFromTechDb(11, "NO-KEY"), "");
    EXPECT_EQ(engine->GetPipeInnerDimFromTechDb(11, 16, "SERIES-ONLY"), -1.0);
    EXPECT_EQ(log.Count("TPIPESERIES missing for NO-KEY"), 2);
    EXPECT_EQ(log.Count("TPIPEDIM missing for SERIES-ONLY"), 1);
    for (const PDebug::Entry& entry : log.Entries())
        EXPECT_EQ(entry.kind, PDebug::KindWarning) << entry.message;
}

TEST_F(ComboListDataTest, PipeSeriesKnownToTheDatabaseOnceByName)
{
    // Both name orders are tried, so the items must follow the project's order.
    const std::string names[][2] = {{"X 16", "PE-X 16"}, {"PE-X 16", "X 16"}};
    for (const auto& order : names) {
        ProjectWith("<PipeSerie ID=\"1\" Name=\"" + order[0] + "\"/><PipeSerie ID=\"2\" Name=\"" + order[1] +
                    "\"/><PipeSerie ID=\"3\" Name=\"X 16\"/><PipeSerie ID=\"44\" Name=\"Unknown\"/>"
                    "<PipeSerie ID=\"99999999999\" Name=\"" + std::string(120, 'n') + "\"/>");
        // Starting with two entries shows that the call drops earlier contents: afterwards there
        // are three, led by ID 3.
        std::vector<TPIPESERIES> rejected(2);
        ComboListHolder holder(engine->GetPipeSeriesComboItems("PIPE-KEY", &rejected));
        const float first = order[0] == "X 16" ? 11.f : 12.f;
        // Items take the database id and the project's name. The database ids 11 and 12 sum to 23,
        // which gives the second item's value.
        EXPECT_EQ(ItemsOf(holder.p), (Items{{first, order[0]}, {23.f - first, order[1]}}));
        // The rejected series are the second "X 16", since each database name is taken once, then
        // "Unknown", which the database lacks, and the series whose id overflows an int and whose
        // 120-character name matches nothing.
        ASSERT_EQ(rejected.size(), 3u);
        // Packed fields are compared as values (+), never bound to a reference.
        EXPECT_EQ(+rejected[0].ID, 3);
        EXPECT_STREQ(rejected[0].Name, "X 16");
        EXPECT_EQ(+rejected[1].ID, 44);
        EXPECT_STREQ(rejected[1].Name, "Unknown");
        EXPECT_EQ(+rejected[2].ID, -9999) << "an id beyond the int range is unset";
        EXPECT_EQ(std::string(rejected[2].Name), std::string(98, 'n'));
    }
}

TEST_F(ComboListDataTest, NoKnownPipeSeriesGivesTheBlankItem)
{
    // With a key that has no pipe series rows, or LIST-KEY, whose rows belong to another
    // attribute, the list holds only a blank item of value 0 and the project's series is rejected.
    ProjectWith("<PipeSerie ID=\"7\" Name=\"X 16\"/>");
    struct Case {
        const char* key;
        size_t rejected;
    } cases[] = {{"NO-KEY", 1}, {"LIST-KEY", 1}};
    for (const Case& c : cases) {
        std::vector<TPIPESERIES> rejected;
        ComboListHolder holder(engine->GetPipeSeriesComboItems(c.key, &rejected));
        EXPECT_EQ(ItemsOf(holder.p), (Items{{0.f, " "}})) << c.key;
        EXPECT_EQ(rejected.size(), c.rejected);
    }
    // With no series at all, the blank item still comes back, and a null rejected vector is
    // allowed.
    ProjectWith("");
    ComboListHolder empty(engine->GetPipeSeriesComboItems("PIPE-KEY", nullptr));
    EXPECT_EQ(ItemsOf(empty.p), (Items{{0.f, " "}}));
}

TEST_F(ComboListDataTest, OuterDiametersOfTheFirstSeriesWithTheDatabaseName)
{
    // Database series 11 is named "X 16", so only the first project series of that name, ID 2, is
    // read, and series 1 and 3 are ignored.
    ProjectWith(R"(<PipeSerie ID="1" Name="Other"><PipeSerieSize Dout="16" Din="12"/></PipeSerie>
                   <PipeSerie ID="2" Name="X 16">
                     <PipeSerieSize Dout="16" Din="12"/><PipeSerieSize Dout="20" Din="15"/>
                     <PipeSerieSize Dout="25" Din="0"/><PipeSerieSize Dout="32" Din="26"/>
                   </PipeSerie>
                   <PipeSerie ID="3" Name="X 16"><PipeSerieSize Dout="20" Din="16"/></PipeSerie>)");
    std::vector<std::pair<double, double>> rejected(1);
    // Only 16/12 agrees with the database row 11, 16, 12. 20/15 differs in its inner diameter,
    // 25/0 is rejected although the database row also has 0, and 32/26 has no row. These three
    // replace the one-entry vector.
    ComboListHolder holder(engine->GetPipeOuterDimensionComboItems("PIPE-KEY", 11, &rejected));
    EXPECT_EQ(ItemsOf(holder.p), (Items{{16.f, "16"}}));
    // Each rejected pair comes back with 0.00001 added to both diameters.
    const std::vector<std::pair<double, double>> expected = {{20.00001, 15.00001}, {25.00001, 0.00001},
                                                             {32.00001, 26.00001}};
    ASSERT_EQ(rejected.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(rejected[i].first, expected[i].first);
        EXPECT_DOUBLE_EQ(rejected[i].second, expected[i].second);
    }

    struct Case {
        const char* key;
        int serie;
    } blanks[] = {{"PIPE-KEY", 12}, {"PIPE-KEY", 99}, {"SERIES-ONLY", 11}};
    for (const Case& c : blanks) {
        ComboListHolder blank(engine->GetPipeOuterDimensionComboItems(c.key, c.serie, nullptr));
        EXPECT_EQ(ItemsOf(blank.p), (Items{{0.f, " "}})) << c.key << " " << c.serie;
    }
}

TEST_F(ComboListDataTest, ActiveFloorCoveringsByTheirIndexInTheWholeList)
{
    Project* project = ProjectWith("");
    project->FloorCoveringMaterials.clear();
    // With no materials the call returns null, not a blank item.
    EXPECT_EQ(engine->GetFloorCoveringMaterialComboItems(), nullptr);
    const std::pair<const char*, bool> materials[] = {{"Tiles", true}, {"Carpet", false}, {"Parquet", true}};
    for (const auto& m : materials) {
        FloorCoveringMaterial material;
        ASSERT_EQ(material.Set(m.first, 10, 1, NULLDOUBLE, m.second), 0);
        project->FloorCoveringMaterials.push_back(material);
    }
    ComboListHolder holder(engine->GetFloorCoveringMaterialComboItems());
    // Only active materials are listed, each valued by its index in the whole vector, so Parquet
    // is 2 although Carpet is skipped.
    EXPECT_EQ(ItemsOf(holder.p), (Items{{0.f, "Tiles"}, {2.f, "Parquet"}}));
    project->FloorCoveringMaterials[0].Active = false;
    project->FloorCoveringMaterials[2].Active = false;
    // With none active, the list is null again.
    EXPECT_EQ(engine->GetFloorCoveringMaterialComboItems(), nullptr);
}

// The systems as the project reads them from elements of the name.
template <class System>
std::vector<System> Systems(const char* name, const std::vector<std::pair<int, const char*>>& records)
{
    // Each element carries ID, Name and both temperatures, and no notes may be raised while they
    // are read.
    ticpp::Element project("Project");
    for (const auto& record : records) {
        ticpp::Element element(name);
        project.LinkEndChild(&element);
        element.SetAttribute("ID", record.first);
        element.SetAttribute("Name", record.second);
        element.SetAttribute("TempSupply_C", 40);
        element.SetAttribute("TempReturn_C", 30);
    }
    std::vector<System> systems;
    HostRecordNotes notes;
    ReadHostRecords(&project, systems, notes);
    EXPECT_TRUE(notes.empty());
    return systems;
}

TEST_F(ComboListDataTest, HostSystemsInTheirOrder)
{
    const std::vector<std::pair<int, const char*>> records = {{7, "Floor"}, {3, "Radiators"}};
    ComboListHolder heating(
        engine->GetHeatingSystemComboItems(Systems<PlandorHeatingSystem>("HeatingSystem", records)));
    ComboListHolder water(engine->GetWaterSystemComboItems(Systems<PlandorWaterSystem>("WaterSystem", records)));
    // Items keep the vector order, 7 before 3, and take each system's ID as value and its Name as
    // text.
    const Items expected = {{7.f, "Floor"}, {3.f, "Radiators"}};
    EXPECT_EQ(ItemsOf(heating.p), expected);
    EXPECT_EQ(ItemsOf(water.p), expected);

    LogCapture log;
    // An empty vector gives a null list and one error logged under ComboListData for each kind of
    // system.
    EXPECT_EQ(engine->GetHeatingSystemComboItems({}), nullptr);
    EXPECT_EQ(engine->GetWaterSystemComboItems({}), nullptr);
    const std::vector<PDebug::Entry> entries = log.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].message, "(_HeatingSystems.size() <= 0) C_BLDll2::GetHeatingSystemComboItems() : List of "
                                  "systems is empty.");
    EXPECT_EQ(entries[1].message,
              "(_WaterSystems.size() <= 0) C_BLDll2::GetWaterSystemComboItems() : List of systems is empty.");
    for (const PDebug::Entry& entry : entries) {
        EXPECT_EQ(entry.kind, PDebug::KindError);
        EXPECT_EQ(entry.file, "ComboListData");
    }
}

} // namespace
