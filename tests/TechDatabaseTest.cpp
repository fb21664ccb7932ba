/*
 * Tests the tech database in two layers: first how key fields match on their own, then lookups
 * against a database built from the tab-separated lookupSource. The lookups are made by class and
 * key, by key alone and by exact name. The file also covers field separators, result blocks and
 * caller buffers, record lists, handle lifetime and failed opens. Each fixture test builds the
 * files in a fresh TestEnvironment, opens a handle in SetUp and closes it in TearDown.
 * MT_LiveBlocks readings taken before and after a call show whether every tracked block it handed
 * out was returned.
 */
#include "MemoryTracker.h"
#include "TechAPI.h"
#include "TechKeyMatch.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

namespace {

#pragma pack(push, 1)
// Packed image of one list item of attributes 1604, 1605 and 1609: 4 bytes of float, 4 of int32
// and 32 of text, which is the 40-byte item size the definition declares. Without packing, padding
// could change the offsets the engine writes to.
struct ComboItem {
    float value;
    int32_t textId;
    char text[32];
};
#pragma pack(pop)
// The buffer test's "size < 40" cutoff and its byte comparison against an allocated block both
// rely on this size.
static_assert(sizeof(ComboItem) == 40, "CLCOMBO layout");

// Expected specificity is the number of literal record fields that matched, e.g. 2 for
// "MANIFOLD-*-1", or -1 when the names do not match.
struct KeyMatchCase {
    const char* record;
    const char* key;
    const char* separators;
    int specificity;
};

// Prints a case by its three strings when gtest reports a parameterized failure.
std::ostream& operator<<(std::ostream& out, const KeyMatchCase& c)
{
    return out << "'" << c.record << "' '" << c.key << "' '" << c.separators << "'";
}

class KeyMatchTest : public ::testing::TestWithParam<KeyMatchCase> {};

TEST_P(KeyMatchTest, Specificity)
{
    const KeyMatchCase& c = GetParam();
    // Both names are split with the same separators, so a separator that one name uses must also
    // split the other.
    EXPECT_EQ(KeyMatchSpecificity(SplitKeyFields(c.record, c.separators), SplitKeyFields(c.key, c.separators)),
              c.specificity)
        << "record '" << c.record << "', key '" << c.key << "', separators '" << c.separators << "'";
}

// A key "*" is no wildcard: it only matches a record "*" literally. Matching is case sensitive,
// and an empty field between two separators counts, so "A--B" has three fields against two. With
// no separators each name is one field: "A-B" equals itself with 1.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyMatchTest,
    ::testing::Values(KeyMatchCase{"MANIFOLD-F-1", "MANIFOLD-F-1", " -+", 3},
                      KeyMatchCase{"MANIFOLD-*-1", "MANIFOLD-F-1", " -+", 2},  // record "*" matches any field
                      KeyMatchCase{"*-*-*", "MANIFOLD-F-1", " -+", 0},
                      KeyMatchCase{"MANIFOLD-F-1", "MANIFOLD-*-1", " -+", -1}, // key "*" picks no product
                      KeyMatchCase{"MANIFOLD-*-1", "MANIFOLD-*-1", " -+", 2},
                      KeyMatchCase{"MANIFOLD-F", "MANIFOLD-F-1", " -+", -1},   // unequal field counts
                      KeyMatchCase{"MANIFOLD-*-*", "MANIFOLD-F", " -+", -1},
                      KeyMatchCase{"MANIFOLD-F-1", "manifold-F-1", " -+", -1},
                      KeyMatchCase{"A B+C", "A-B-C", " -+", 3},                // every separator splits
                      KeyMatchCase{"A--B", "A-B", " -+", -1},                  // an empty field counts
                      KeyMatchCase{"A-*", "A-B", "+", -1},                     // '-' no separator: one field
                      KeyMatchCase{"A-B", "A-B", "", 1}));

// Columns: class, record name, attribute id, then the item's fields, for clB the min, max and
// default doubles. The three CIRCUIT-* lines form one record with a three-item list, and the last
// text fills all 32 characters. Source order matters because equally specific records are resolved
// by it.
const char* const lookupSource = "clC\tMANIFOLD-*-*\t1604\t1\t0\tany\n"
                                 "clC\tMANIFOLD-F-*\t1604\t2\t0\tfloor\n"
                                 "clC\tMANIFOLD-*-1\t1604\t3\t0\tone\n"
                                 "clC\tMANIFOLD-F-1\t1605\t4\t0\tno manifold type\n"
                                 "clA\tMANIFOLD-F-1\t1604\t5\t0\tother class\n"
                                 "clC\tCIRCUIT-*\t1609\t125\t0\t\n"
                                 "clC\tCIRCUIT-*\t1609\t200\t0\t\n"
                                 "clC\tCIRCUIT-*\t1609\t300\t0\t12345678901234567890123456789012\n"
                                 "clB\tCircuit_EditPipeSpacing_mm\t1603\t100\t300\t-9999\n";

class TechDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The ASSERTs stop the test before its body if the files cannot be built or opened; handle
        // then stays 0.
        ASSERT_TRUE(environment.BuildTechDatabase(lookupSource));
        ASSERT_EQ(Open(&handle), TechOpenOk);
    }
    // Tech_Close(0) just returns -1, so a failed SetUp does no harm here.
    void TearDown() override { Tech_Close(handle); }

    // Opens the built definition and database and writes the new handle to *opened; returns a
    // TechOpen code.
    int Open(int* opened) const
    {
        return Tech_Open(opened, environment.PathOf(TestEnvironment::TechDefinition).c_str(),
                         environment.PathOf(TestEnvironment::TechDatabase).c_str(), 0, 0, 0, 0);
    }

    // Value of the first item found, 0 for none.
    float ValueByClass(const char* recordClass, const char* key, int attId = 1604) const
    {
        ComboItem item{};
        // Starting at -1 lets the check below catch a call that leaves count untouched; a found
        // result and a positive count must agree.
        int count = -1;
        const void* found = Tech_GetAtt(handle, recordClass, key, attId, &count, &item, sizeof(item));
        EXPECT_EQ(found != nullptr, count > 0);
        // Every value in lookupSource is nonzero, so 0 cannot be mistaken for a found item.
        return found ? item.value : 0;
    }
    // Leaving out the class searches records of every class.
    float ValueByKey(const char* key) const
    {
        ComboItem item{};
        int count = -1;
        return Tech_GetAtt(handle, key, 1604, &count, &item, sizeof(item)) ? item.value : 0;
    }
    // Takes the attribute first and compares names exactly, with no wildcard matching.
    float ValueByName(int attId, const char* name) const
    {
        ComboItem item{};
        int count = -1;
        return Tech_GetAtt(handle, attId, name, &count, &item, sizeof(item)) ? item.value : 0;
    }

    TestEnvironment environment;
    int handle = 0;
};

TEST_F(TechDatabaseTest, ByClassAndKeyTheMostSpecificRecordWithTheAttributeWins)
{
    EXPECT_GE(handle, 1);
    // F-* and *-1 are equally specific: the first in source order wins; the
    // exact record lacks attribute 1604 and the clA one is another class.
    EXPECT_EQ(ValueByClass("clC", "MANIFOLD-F-1"), 2);
    // F-* fails on T, so *-1 wins with specificity 2.
    EXPECT_EQ(ValueByClass("clC", "MANIFOLD-T-1"), 3);
    EXPECT_EQ(ValueByClass("clC", "MANIFOLD-T-2"), 1);
    // A key "*" matches only a record "*", so only MANIFOLD-*-* fits, with specificity 0.
    EXPECT_EQ(ValueByClass("clC", "MANIFOLD-*-*"), 1);
    EXPECT_EQ(ValueByClass("clC", "MANIFOLD-*-1"), 3);
    // Only the exact record carries 1605.
    EXPECT_EQ(ValueByClass("clC", "MANIFOLD-F-1", 1605), 4);
    EXPECT_EQ(ValueByClass("clA", "MANIFOLD-F-1"), 5);
    // A two-field key never matches the three-field records.
    EXPECT_EQ(ValueByClass("clC", "MANIFOLD-F"), 0);
    EXPECT_EQ(ValueByClass("clX", "MANIFOLD-F-1"), 0);
}

TEST_F(TechDatabaseTest, ByKeyAloneSearchesEveryClass)
{
    // clA's exact record (specificity 3) beats clC's F-* (2); clC's exact record lacks 1604.
    EXPECT_EQ(ValueByKey("MANIFOLD-F-1"), 5);
    // F-* (2) beats *-* (0).
    EXPECT_EQ(ValueByKey("MANIFOLD-F-2"), 2);
    EXPECT_EQ(ValueByKey("MANIFOLD"), 0);
}

TEST_F(TechDatabaseTest, ByNameTakesTheExactNameThatCarriesTheAttribute)
{
    EXPECT_EQ(ValueByName(1604, "MANIFOLD-F-1"), 5);
    EXPECT_EQ(ValueByName(1605, "MANIFOLD-F-1"), 4);
    // The literal name "MANIFOLD-*-*" is found as stored.
    EXPECT_EQ(ValueByName(1604, "MANIFOLD-*-*"), 1);
    // No record has this exact name, and no wildcard is applied.
    EXPECT_EQ(ValueByName(1604, "MANIFOLD-X-Y"), 0);
}

TEST_F(TechDatabaseTest, SeparatorsSplitRecordNamesAndKeysAlike)
{
    // With '+' alone every name here is one field: "MANIFOLD-T-1" equals no record, while
    // "MANIFOLD-*-1" equals a record's text.
    ASSERT_EQ(Tech_SetFieldSeparators(handle, "+"), 0);
    EXPECT_EQ(ValueByClass("clC", "MANIFOLD-T-1"), 0);
    EXPECT_EQ(ValueByClass("clC", "MANIFOLD-*-1"), 3);
    ASSERT_EQ(Tech_SetFieldSeparators(handle, " -+"), 0);
    // Mixed separators split "MANIFOLD+T 1" into three fields, which match *-1.
    EXPECT_EQ(ValueByClass("clC", "MANIFOLD+T 1"), 3);
    EXPECT_EQ(Tech_SetFieldSeparators(handle, nullptr), -1);
}

TEST_F(TechDatabaseTest, AllocatedBlockHoldsEveryItemAndIsReleased)
{
    // Without a buffer the call allocates one block holding all items, so exactly one tracked
    // block appears until Tech_ReleaseAtt returns it.
    const long before = MT_LiveBlocks();
    int count = 0;
    auto* items = static_cast<ComboItem*>(Tech_GetAtt(handle, "clC", "CIRCUIT-1", 1609, &count, nullptr, 0));
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(MT_LiveBlocks(), before + 1);
    EXPECT_EQ(items[0].value, 125);
    EXPECT_EQ(items[1].value, 200);
    EXPECT_EQ(items[2].value, 300);
    // An empty text arrives padded with 32 spaces.
    EXPECT_EQ(std::string(items[0].text, 32), std::string(32, ' '));
    // A text of the full width has no terminating zero.
    EXPECT_EQ(std::string(items[2].text, 32), "12345678901234567890123456789012");
    Tech_ReleaseAtt(items);
    EXPECT_EQ(MT_LiveBlocks(), before);
}

// For sizes 6, 40 and 64 the copy is min(size, 40) bytes of the first item, e.g. 6 bytes for size
// 6. The byte after the copy keeps its 0xAB fill, and the count still reports all 3 items.
TEST_F(TechDatabaseTest, BufferReceivesTheFirstItemWithinItsSize)
{
    int count = 0;
    void* block = Tech_GetAtt(handle, "clC", "CIRCUIT-1", 1609, &count, nullptr, 0);
    ASSERT_NE(block, nullptr);
    unsigned char buffer[64];
    for (int size : {6, 40, 64}) {
        std::memset(buffer, 0xAB, sizeof(buffer));
        count = 0;
        EXPECT_EQ(Tech_GetAtt(handle, "clC", "CIRCUIT-1", 1609, &count, buffer, size), buffer);
        EXPECT_EQ(count, 3);
        const size_t copied = size < 40 ? size : 40;
        EXPECT_EQ(std::memcmp(buffer, block, copied), 0) << "size " << size;
        EXPECT_EQ(buffer[copied], 0xAB) << "size " << size;
    }
    Tech_ReleaseAtt(block);
}

// Attribute 1603 items are three doubles (24 bytes); the negative default survives intact.
TEST_F(TechDatabaseTest, EditFieldRecordKeepsItsDoubles)
{
    double limits[3] = {};
    int count = 0;
    ASSERT_NE(Tech_GetAtt(handle, "clB", "Circuit_EditPipeSpacing_mm", 1603, &count, limits, sizeof(limits)), nullptr);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(limits[0], 100);
    EXPECT_EQ(limits[1], 300);
    EXPECT_EQ(limits[2], -9999);
}

// Covers an open handle and one never opened. Count is reset to 7 before each call to show that a
// miss writes 0. "CIRCUIT-*" exists but lacks 1604, and no record carries 1610.
TEST_F(TechDatabaseTest, NothingFoundGivesNullAndNoCount)
{
    ComboItem item{};
    const long before = MT_LiveBlocks();
    for (int h : {handle, handle + 100}) {
        int count = 7;
        EXPECT_EQ(Tech_GetAtt(h, "clC", "NOTHING-HERE", 1604, &count, nullptr, 0), nullptr);
        EXPECT_EQ(count, 0);
        count = 7;
        EXPECT_EQ(Tech_GetAtt(h, "clC", "CIRCUIT-1", 1610, &count, &item, sizeof(item)), nullptr);
        EXPECT_EQ(count, 0);
        count = 7;
        EXPECT_EQ(Tech_GetAtt(h, 1604, "CIRCUIT-*", &count, &item, sizeof(item)), nullptr);
        EXPECT_EQ(count, 0);
    }
    EXPECT_EQ(MT_LiveBlocks(), before);
}

// The list holds the class's record names once each in source order, so the three CIRCUIT-* lines
// give one entry. An index outside 0..4 throws a const char*. The list's destructor at the closing
// brace frees the names, which is why the live-block check follows the block.
TEST_F(TechDatabaseTest, RecordListHoldsTheClassNamesAndReleasesThem)
{
    const long before = MT_LiveBlocks();
    {
        ZRRECLIST list;
        ASSERT_EQ(Tech_GetAllRecs(handle, "clC", &list), 5);
        ASSERT_EQ(list.Count(), 5);
        const char* expected[] = {"MANIFOLD-*-*", "MANIFOLD-F-*", "MANIFOLD-*-1", "MANIFOLD-F-1", "CIRCUIT-*"};
        for (int i = 0; i < 5; ++i)
            EXPECT_STREQ(list[i], expected[i]);
        for (int outside : {-1, 5}) {
            try {
                (void)list[outside];
                ADD_FAILURE() << "no exception for " << outside;
            } catch (const char* text) {
                EXPECT_STREQ(text, "[]-operator out of bounds");
            }
        }
        // An unknown class gives 0 and an unopened handle gives -1.
        EXPECT_EQ(Tech_GetAllRecs(handle, "clX", &list), 0);
        EXPECT_EQ(Tech_GetAllRecs(handle + 100, "clC", &list), -1);
    }
    EXPECT_EQ(MT_LiveBlocks(), before);
}

// Fails each of the first 12 tracked allocations in turn. The call must then give -1 or the
// complete 5, and once the list goes out of scope no block may remain. Passing 0 switches
// injection off before the assertions allocate.
TEST_F(TechDatabaseTest, RecordListFilledUntilMemoryRunsOutIsReleasedWhole)
{
    const long before = MT_LiveBlocks();
    for (int failing = 1; failing <= 12; ++failing) {
        {
            ZRRECLIST list;
            MT_FailNthTrackedAllocation(failing);
            const int result = Tech_GetAllRecs(handle, "clC", &list);
            MT_FailNthTrackedAllocation(0);
            EXPECT_TRUE(result == -1 || result == 5) << "failing allocation " << failing;
            EXPECT_LE(list.Count(), 5);
        }
        EXPECT_EQ(MT_LiveBlocks(), before) << "failing allocation " << failing;
    }
}

// A second open of the same files gets its own handle. A repeated close and handle 0 both return
// -1, and the first handle keeps working.
TEST_F(TechDatabaseTest, HandlesAreDistinctAndClosingTwiceIsHarmless)
{
    const int open = Tech_OpenCount();
    int second = 0;
    ASSERT_EQ(Open(&second), TechOpenOk);
    EXPECT_NE(second, handle);
    EXPECT_EQ(Tech_OpenCount(), open + 1);
    EXPECT_EQ(Tech_Close(second), 0);
    EXPECT_EQ(Tech_Close(second), -1);
    EXPECT_EQ(Tech_Close(0), -1);
    EXPECT_EQ(Tech_OpenCount(), open);
    EXPECT_EQ(ValueByClass("clC", "MANIFOLD-T-2"), 1);
}

struct OpenFailureCase {
    const char* name;
    const char* definition; // NULL: no definition file
    // A database of "" keeps the file built from lookupSource.
    const char* database;   // NULL: no database file, "" the one built
    int result;
};

std::ostream& operator<<(std::ostream& out, const OpenFailureCase& c)
{
    return out << c.name;
}

class TechOpenFailureTest : public ::testing::TestWithParam<OpenFailureCase> {};

// Builds a valid pair, then removes or overwrites one file. handle starts at 99 to show that a
// failed open writes 0, and the open count must not change.
TEST_P(TechOpenFailureTest, OpenFailsAndLeavesNothingOpen)
{
    const OpenFailureCase& c = GetParam();
    TestEnvironment environment;
    ASSERT_TRUE(environment.BuildTechDatabase(lookupSource));
    const std::string definitionPath = environment.PathOf(TestEnvironment::TechDefinition);
    const std::string databasePath = environment.PathOf(TestEnvironment::TechDatabase);
    if (c.definition)
        environment.WriteFile(TestEnvironment::TechDefinition, c.definition);
    else
        std::remove(definitionPath.c_str());
    if (!c.database)
        std::remove(databasePath.c_str());
    else if (*c.database)
        environment.WriteFile(TestEnvironment::TechDatabase, c.database);

    const int open = Tech_OpenCount();
    int handle = 99;
    EXPECT_EQ(Tech_Open(&handle, definitionPath.c_str(), databasePath.c_str(), 0, 0, 0, 0), c.result);
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(Tech_OpenCount(), open);
}

// MalformedDefinition declares 40 bytes but lists only a float. ItemSizeDiffers gives 1604 a
// 36-byte item, and AttributeWithoutLayout omits 1609, which lookupSource uses. The lambda names
// each instance after its name field.
INSTANTIATE_TEST_SUITE_P(
    Table, TechOpenFailureTest,
    ::testing::Values(
        OpenFailureCase{"MissingDefinition", nullptr, "", TechOpenDefinitionFailed},
        OpenFailureCase{"MalformedDefinition", "1604 CLCOMBO 40 value:float\n", "", TechOpenDefinitionFailed},
        OpenFailureCase{"MissingDatabase", "1604 CLCOMBO 40 value:float textId:int32 text:char32\n", nullptr,
                        TechOpenDatabaseFailed},
        OpenFailureCase{"NotADatabase", "1604 CLCOMBO 40 value:float textId:int32 text:char32\n",
                        "no database in here", TechOpenDatabaseFailed},
        OpenFailureCase{"ItemSizeDiffers",
                        "1603 TEDITFIELD 24 min:double max:double default:double\n"
                        "1604 CLCOMBO 36 value:float textId:int32 text:char28\n"
                        "1605 CLCOMBO 40 value:float textId:int32 text:char32\n"
                        "1609 CLCOMBO 40 value:float textId:int32 text:char32\n",
                        "", TechOpenItemMismatch},
        OpenFailureCase{"AttributeWithoutLayout",
                        "1603 TEDITFIELD 24 min:double max:double default:double\n"
                        "1604 CLCOMBO 40 value:float textId:int32 text:char32\n"
                        "1605 CLCOMBO 40 value:float textId:int32 text:char32\n",
                        "", TechOpenItemMismatch}),
    [](const ::testing::TestParamInfo<OpenFailureCase>& info) { return std::string(info.param.name); });

} // namespace
