/*
 * Tests the result-row arrays: a heap block of CalculationResultItem that ends at a row whose Text
 * is empty. Part::AddCalculationResultItem and ResultRowCollection::Add append to it, and
 * Part::GetCalculationResults adds a part's messages and sorts them. The fixture's `results` is
 * released in TearDown, so a test may end with rows still in it. Tests that reuse the array call
 * FreeResults first, and later calls then treat it as empty. Rows and Texts turn an array into
 * vectors for comparison. MT_FailNthTrackedAllocation makes an allocation fail, and LogCapture
 * lets a test check the logged message.
 */
#include "EngineTest.h"
#include "LogCapture.h"
#include "MemoryTracker.h"
#include "ObjectModel/Part.h"
#include "ResultRows/ResultRowCollection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A part with a name, as circuits and manifolds have.
class NamedPart : public Part {
public:
    // GetName returns the given name, and GetCalculationResults writes it before each message as
    // "Name: text". A plain Part adds no prefix, as the last step of the sorting test shows.
    NamedPart(const char* name, C_BLDll2* owner) : Part("named", owner), name(name) {}
    std::string GetName() override { return name; }

private:
    std::string name;
};

// Holds only the fields the tests compare, so that a whole array can be checked with one vector
// comparison.
struct Row {
    int type;
    std::string text;
    int sequence;
};

std::vector<Row> Rows(const CalculationResultItem* rows)
{
    std::vector<Row> out;
    // Stops at the first row whose Text starts with a zero byte, which is the end row. A null
    // array gives an empty vector.
    for (int i = 0; rows && rows[i].Text[0]; ++i)
        out.push_back({rows[i].Type, rows[i].Text, rows[i].Sequence});
    return out;
}

class ResultRowsTest : public EngineTest {
protected:
    void TearDown() override
    {
        // Runs also when a test stops at a failed ASSERT, so an array left half built is still
        // released.
        engine->FreeResults(&results);
        EngineTest::TearDown();
    }
    CalculationResultItem* results = nullptr;
};

TEST_F(ResultRowsTest, RowsGrowWithSequenceFlagAndEndMark)
{
    Part part("p", engine);
    // With no messages and a null array, GetCalculationResults returns 0 and allocates nothing.
    EXPECT_EQ(part.GetCalculationResults(&results, 5, 7, 3), 0);
    EXPECT_EQ(results, nullptr) << "nothing to add leaves the array as it was";

    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Part::AddCalculationResultItem(&results, "row", "", "", 3, -1), 0);
    // The 200-character value is cut to 127 characters plus its terminator, the same 128-byte
    // limit the numeric overload checks below.
    ASSERT_EQ(Part::AddCalculationResultItem(&results, "value", std::string(200, 'v').c_str(), "kW", 5, -1), 0);
    ASSERT_EQ(Rows(results).size(), 4u);
    EXPECT_EQ(results[3].Sequence, 4);
    EXPECT_EQ(results[3].Flag, 1) << "value rows default to flag 1";
    EXPECT_EQ(results[0].Flag, 0);
    EXPECT_EQ(std::string(results[3].Value), std::string(127, 'v'));
    // The end row after the fourth row has zeroed text and type, and Rows stops there.
    EXPECT_EQ(results[4].Text[0], 0);
    EXPECT_EQ(results[4].Type, 0);

    LogCapture log;
    // A null array pointer is refused with -1 and a log line, and nothing is allocated.
    EXPECT_EQ(Part::AddCalculationResultItem(nullptr, "x", "", "", 3, 0), -1);
    EXPECT_TRUE(log.Has("(_Results == NULL || _Text == NULL) Wrong parameters"));
}

TEST_F(ResultRowsTest, ErrorsAreSortedWarningsFirstAndPrefixedWithTheName)
{
    NamedPart kitchen("Kitchen", engine);
    // The levels 3, 1, 2 and 3 get sequences 1 to 4. After sorting, the two level-3 rows come
    // first in the order added (sequences 1 and 4), then level 2, then level 1.
    for (int level : {3, 1, 2, 3})
        kitchen.AddErrorListItem(level, ("level " + std::to_string(level)).c_str(), "v", "u");
    ASSERT_EQ(kitchen.GetCalculationResults(&results, 5, 7, 3), 0);
    const std::vector<Row> rows = Rows(results);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].sequence, 1);
    EXPECT_EQ(rows[1].sequence, 4);
    EXPECT_EQ(rows[2].type, 2);
    EXPECT_EQ(rows[3].type, 1);
    EXPECT_EQ(rows[0].text, "Kitchen: level 3");
    EXPECT_STREQ(results[0].Value, "v");

    engine->FreeResults(&results);
    // The last argument caps the levels kept. With 1, only the level-1 message remains.
    kitchen.GetCalculationResults(&results, 5, 7, 1);
    ASSERT_EQ(Rows(results).size(), 1u);
    EXPECT_EQ(Rows(results)[0].text, "Kitchen: level 1");

    Part unnamed("t", engine);
    // Null value and unit are accepted for a message.
    unnamed.AddErrorListItem(3, "bare", nullptr, nullptr);
    engine->FreeResults(&results);
    unnamed.GetCalculationResults(&results, 5, 7, 3);
    EXPECT_EQ(Rows(results)[0].text, "bare");
}

// Only the texts, for cases where order alone is checked.
std::vector<std::string> Texts(const CalculationResultItem* rows)
{
    std::vector<std::string> texts;
    for (const Row& row : Rows(rows))
        texts.push_back(row.text);
    return texts;
}

TEST_F(ResultRowsTest, MixedRowsKeepTheOrderTheirLevelsDefine)
{
    struct Case {
        std::vector<std::pair<const char*, int>> added; // text, type
        std::vector<std::string> sorted;
    } cases[] = {
        // Messages of one level among value rows: in the order added, so the
        // rows of two manifolds appended one after the other stay apart.
        {{{"A flow", 5}, {"A warning", 3}, {"B flow", 5}, {"B warning", 3}},
         {"A flow", "A warning", "B flow", "B warning"}},
        {{{"error", 2}, {"flow", 5}, {"second error", 2}}, {"error", "flow", "second error"}},
        // Several levels: messages by level, merged with the value rows.
        {{{"error", 2}, {"value a", 5}, {"warning", 3}, {"value b", 5}},
         {"value a", "warning", "error", "value b"}},
    };
    // The part has no messages of its own, so each GetCalculationResults call only re-sorts the
    // rows already in the array.
    Part part("p", engine);
    for (const Case& c : cases) {
        engine->FreeResults(&results);
        for (const auto& row : c.added)
            Part::AddCalculationResultItem(&results, row.first, "", "", row.second, -1);
        // In the third case the value rows hold slots 1 and 3. The messages fill slots 0 and 2 in
        // level order, warning before error. In the first two cases all messages share one level,
        // so the order added is kept.
        part.GetCalculationResults(&results, 5, 7, 3);
        EXPECT_EQ(Texts(results), c.sorted);
        // Sorting must be stable: a second pass over the sorted array must leave it as it is.
        part.GetCalculationResults(&results, 5, 7, 3);
        EXPECT_EQ(Texts(results), c.sorted) << "sorting again changes nothing";
    }
}

TEST_F(ResultRowsTest, FailedGrowthKeepsTheCallersArray)
{
    Part::AddCalculationResultItem(&results, "kept", "", "", 3, -1);
    CalculationResultItem* before = results;
    // Makes the next tracked allocation fail, so the growth the second row needs fails. Passing 0
    // turns the failure off again before the checks.
    MT_FailNthTrackedAllocation(1);
    EXPECT_EQ(Part::AddCalculationResultItem(&results, "lost", "", "", 3, -1), -1);
    MT_FailNthTrackedAllocation(0);
    EXPECT_EQ(results, before);
    ASSERT_EQ(Rows(results).size(), 1u);
    EXPECT_EQ(Rows(results)[0].text, "kept");
}

TEST_F(ResultRowsTest, ErrorSearchAndDialogRows)
{
    Part parent("parent", engine);
    Part* child = parent.AddPart("circuit", "c");
    child->AddErrorListItem(1, "input", "", "");
    // The second argument takes in the child parts. The child's level-1 message counts under a
    // limit of 2 only when children are included.
    EXPECT_FALSE(parent.HasErrors(2, false));
    EXPECT_TRUE(parent.HasErrors(2, true));
    // The call returns 1 because of the child's input error. That error is not shown, since only
    // the part's own input errors become rows.
    EXPECT_EQ(parent.GetDialogCalculationResults(&results, true), 1);
    EXPECT_EQ(results, nullptr) << "only the part's own input errors are shown";

    // With true the children's lists are cleared too, so no message at any level up to 3 remains.
    parent.ClearErrorList(true);
    EXPECT_FALSE(parent.HasErrors(3, true));
    parent.AddErrorListItem(3, "warning", "", "");
    // A warning alone gives 0. It is shown only when the flag is true.
    EXPECT_EQ(parent.GetDialogCalculationResults(&results, false), 0);
    EXPECT_EQ(results, nullptr);
    EXPECT_EQ(parent.GetDialogCalculationResults(&results, true), 0);
    EXPECT_EQ(Rows(results).size(), 1u);

    LogCapture log;
    EXPECT_EQ(parent.AddErrorListItem(1, nullptr, "", ""), -1);
    EXPECT_TRUE(log.Has("(_Text == NULL) Wrong parameter"));
    // Removes the child before the parent goes out of scope.
    parent.Part::DeletePart("c");
}

TEST_F(ResultRowsTest, DialogRowsShowAnErrorThatOnlyAChildHolds)
{
    Part parent("parent", engine);
    Part* child = parent.AddPart("accessory", "c");
    parent.AddErrorListItem(3, "parent warning", "", "");
    child->AddErrorListItem(2, "child error", "", "");
    child->AddErrorListItem(3, "child warning", "", "");
    // Returns 1 for the child's error. Neither warning is shown with false, and the error from
    // below is.
    EXPECT_EQ(parent.GetDialogCalculationResults(&results, false), 1);
    EXPECT_EQ(Texts(results), std::vector<std::string>{"child error"}) << "errors of every level up to 2, below too";
    parent.Part::DeletePart("c");
}

TEST_F(ResultRowsTest, ValueRowsFromNumbers)
{
    Part part("p", engine);
    LogCapture log;
    // 129 decimals is refused because it exceeds sizeof(Value), which is 128. The next call shows
    // that 128 is still accepted.
    EXPECT_EQ(part.AddCalculationResultItem(&results, 2, 1.5, 8017, 5, -1, 129), -1);
    EXPECT_TRUE(log.Has("(NumberOfDecimals < 0 || NumberOfDecimals > sizeof(Value)) "));
    EXPECT_EQ(part.AddCalculationResultItem(&results, 2, 1.5, 8017, 5, -1, 128), 0);
    EXPECT_EQ(part.AddCalculationResultItem(&results, 1, 0.5, 8001, 5, -1, 0), 0);
    const std::vector<Row> rows = Rows(results);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, "Manifold design");
    EXPECT_EQ(std::string(results[1].Value), "1800.00") << "litres per second shown in the row's unit";
    // A flag of -1 gives numeric value rows 1 as well, the same as text value rows.
    EXPECT_EQ(results[1].Flag, 1);
}

// Within one collection the rows are counted as they come and the block
// grows in steps; between collections the array holds its rows and the end
// row, with no room to grow.
TEST_F(ResultRowsTest, RowsCollectedFromManyPartsKeepTheirSequencesAndTheArrayItsSize)
{
    Part parent("parent", engine);
    std::vector<std::string> ids;
    for (int c = 0; c < 3; ++c) {
        ids.push_back("c" + std::to_string(c));
        Part* child = parent.AddPart("accessory", ids.back().c_str());
        for (int i = 0; i < 100; ++i)
            child->AddErrorListItem(i % 2 ? 3 : 2, ("row " + std::to_string(c * 100 + i)).c_str(), "", "");
    }
    // A first collection, for whatever the engine keeps of it.
    CalculationResultItem* warmUp = nullptr;
    // The warm-up array is collected and freed, so the measured collection below starts from
    // whatever state a first collection leaves.
    parent.GetCalculationResults(&warmUp, 5, 7, 3);
    engine->FreeResults(&warmUp);
    // An array handed in with a row is appended to.
    ASSERT_EQ(Part::AddCalculationResultItem(&results, "first", "", "", 3, -1), 0);
    const long long before = MT_LiveBytes();
    EXPECT_EQ(parent.GetCalculationResults(&results, 5, 7, 3), 0);
    // The tracker counts the bytes malloc gives, a page more at most.
    const long long grown = MT_LiveBytes() - before;
    // The array had "first" and the end row. After 301 rows and the end row it has grown by
    // exactly the 300 collected rows.
    const long long rowBytes = 300 * static_cast<long long>(sizeof(CalculationResultItem));
    EXPECT_GE(grown, rowBytes - 4096);
    EXPECT_LE(grown, rowBytes + 4096) << "the block holds the rows and the end row, no room to grow";
    const std::vector<Row> rows = Rows(results);
    ASSERT_EQ(rows.size(), 301u);
    // Warnings first, then errors, each in the order added.
    std::vector<int> sequences;
    for (const Row& row : rows)
        sequences.push_back(row.sequence);
    // Row "row j" has sequence j + 2. The warnings are the odd j, giving sequences 3, 5, … 301,
    // and the errors the even j, giving 2, 4, … 300.
    std::vector<int> expected = {1};
    for (int i = 0; i < 300; i += 2)
        expected.push_back(i + 3);
    for (int i = 0; i < 300; i += 2)
        expected.push_back(i + 2);
    EXPECT_EQ(sequences, expected);
    EXPECT_EQ(rows[1].text, "row 1");
    const CalculationResultItem zero = {};
    // The row after the last one is zero in every byte, not just in its text.
    EXPECT_EQ(std::memcmp(&results[301], &zero, sizeof(zero)), 0);
    for (const std::string& id : ids)
        parent.Part::DeletePart(id.c_str());
}

TEST_F(ResultRowsTest, CollectionsOfTwoArraysNestAndEachKeepsItsRows)
{
    CalculationResultItem* other = nullptr;
    {
        ResultRowCollection outer(&results);
        for (int i = 0; i < 20; ++i) {
            ASSERT_EQ(outer.Add(("a" + std::to_string(i)).c_str(), "", "", "", 3, -1), 0);
            // A new collection on `other` in every round still continues that array's count: after
            // 20 rounds of one row each, the last row has sequence 20.
            ResultRowCollection inner(&other);
            ASSERT_EQ(inner.Add(("b" + std::to_string(i)).c_str(), "", "", "", 2, -1), 0);
            ASSERT_EQ(outer.Add(("c" + std::to_string(i)).c_str(), "", "", "", 3, -1), 0);
        }
        // A row of an empty text ends the array at itself; the next takes its place.
        ASSERT_EQ(outer.Add("", "", "", "", 3, -1), 0);
        ASSERT_EQ(outer.Add("last", "", "", "", 3, -1), 0);
    }
    const std::vector<Row> a = Rows(results);
    ASSERT_EQ(a.size(), 41u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(a[2 * i].text, "a" + std::to_string(i));
        EXPECT_EQ(a[2 * i].sequence, 2 * i + 1);
        EXPECT_EQ(a[2 * i + 1].text, "c" + std::to_string(i));
    }
    EXPECT_EQ(a[40].text, "last");
    EXPECT_EQ(a[40].sequence, 41);
    const std::vector<Row> b = Rows(other);
    ASSERT_EQ(b.size(), 20u);
    EXPECT_EQ(b[19].text, "b19");
    EXPECT_EQ(b[19].sequence, 20);
    engine->FreeResults(&other);
}

TEST_F(ResultRowsTest, FailedGrowthWithinACollectionKeepsTheCallersArray)
{
    ResultRowCollection rows(&results);
    ASSERT_EQ(rows.Add("kept", "", "", "", 3, -1), 0);
    CalculationResultItem* before = results;
    // Up to the first step the block has room.
    int added = 1;
    // Every Add fails its first allocation. While the block still has room, Add allocates nothing
    // and succeeds. The first Add that needs a new block returns non-zero and ends the loop. The
    // cap of 1000 bounds the loop.
    while (results == before && added < 1000) {
        MT_FailNthTrackedAllocation(1);
        const int result = rows.Add("more", "", "", "", 3, -1);
        MT_FailNthTrackedAllocation(0);
        if (result != 0)
            break;
        ++added;
    }
    EXPECT_EQ(results, before);
    EXPECT_EQ(Rows(results).size(), static_cast<size_t>(added)) << "the row that needed a new block is not added";
    // With no failure set, the row grows the block, and its sequence continues right after the
    // kept rows.
    ASSERT_EQ(rows.Add("after", "", "", "", 3, -1), 0);
    EXPECT_EQ(Rows(results).back().text, "after");
    EXPECT_EQ(Rows(results).back().sequence, added + 1);
}

TEST_F(ResultRowsTest, ACollectionTakesAnArrayReleasedMeanwhileAsItThenStands)
{
    {
        ResultRowCollection rows(&results);
        ASSERT_EQ(rows.Add("released", "", "", "", WARNING, DEFAULT_ROW_FLAG), 0);
        // The array is freed while the collection is still open. The next Add starts from the
        // array as it then is, so "new" is its only row and has sequence 1.
        engine->FreeResults(&results);
        ASSERT_EQ(rows.Add("new", "", "", "", WARNING, DEFAULT_ROW_FLAG), 0);
        rows.SortAtEnd();
    }
    const std::vector<Row> rows = Rows(results);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text, "new");
    EXPECT_EQ(rows[0].sequence, 1);
}

} // namespace
