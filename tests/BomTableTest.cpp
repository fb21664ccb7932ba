// The bill-of-materials table: loading and order, key searches, the choice of
// packages and the lines they write.
#include "Bl/BomUtils.h"
#include "BomSource.h"
#include "EngineTest.h"
#include "LogCapture.h"
#include "ObjectModel/AccItem.h"
#include "ObjectModel/Accessory.h"
#include "Support/TextField.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Unset fields stay zero because the record is value-initialized; the code defaults to empty.
TBOM Record(const char* key, const char* code = "")
{
    TBOM record{};
    CopyTextField(record.Key, key);
    CopyTextField(record.AccessoryID, code);
    return record;
}

// The packages have sizes 4 and 10, plus a zero, a negative and a non-numeric size, used to test
// the choice of packages.
class BomTableTest : public EngineTest {
protected:
    std::string TextSource() const override
    {
        return EngineTest::TextSource() + "10164\tbag(s)\n10165\troll(s)\n10166\tpiece(s)\n12000\tNamed by its text\n";
    }
    std::string TechSource() const override
    {
        // Rule keys use '*' for a whole segment; X1 against X10 checks exact keys, and R-A1-AGAIN
        // repeats key X1 with code A1 so that duplicates are kept.
        return BomRule("R-C3", "CIRCUIT-WGF-*", "C3", "MUSTBE", "PERQTY", "1") +
               BomRule("R-C1", "CIRCUIT-*-20", "C1", "MUSTBE", "PERQTY", "1") +
               BomRule("R-C2", "CIRCUIT-PRO-*", "C2", "CANBE", "PERQTY", "1") +
               BomRule("R-C4", "CIRCUIT-PRO", "C4", "MUSTBE", "PERQTY", "1") +
               BomRule("R-M1", "MANIFOLD-F-*", "M1", "MUSTBE", "PERQTY", "1") +
               BomRule("R-T1", "THE-1-*", "T1", "MUSTBE", "PERQTY", "1") +
               BomRule("R-A3", "X1", "A3", "CANBE", "PERQTY", "1") +
               BomRule("R-A1", "X1", "A1", "MUSTBE", "PERQTY", "1") +
               BomRule("R-A1-AGAIN", "X1", "A1", "MUSTBE", "PERQTY", "2") +
               BomRule("R-A2", "X10", "A2", "MUSTBE", "PERQTY", "1") +
               BomPackage("P4", "1004", "0", "Four", "rolls", "4") +
               BomPackage("P10", "1010", "0", "Ten", "bags", "10") +
               BomPackage("PZERO", "1000", "0", "Zero", "pcs", "0") +
               BomPackage("PNEG", "1001", "0", "Negative", "pcs", "-5") +
               BomPackage("PNAN", "1002", "0", "Not a number", "pcs", "many");
    }
    // Passing true clears the vector first, so the codes come back in table order for this key
    // alone.
    std::vector<std::string> KeyRuleCodes(const char* key)
    {
        std::vector<TBOM> rules;
        engine->FindBomRecords(key, rules, true);
        return RuleCodes(rules);
    }
    std::string Lines(const char* code, double quantity)
    {
        std::string bom;
        engine->WriteBomLinesForQuantity(bom, code, quantity);
        return bom;
    }
};

// The 15 records are the ten rules plus the five packages; the order is checked as "no record
// sorts before the one ahead of it".
TEST_F(BomTableTest, TheWholeClassIsReadSortedByKeyThenCodeAndTrimmed)
{
    const std::vector<TBOM>& table = *engine->GetBomRecords();
    ASSERT_EQ(table.size(), 15u);
    for (size_t i = 1; i < table.size(); ++i)
        EXPECT_FALSE(CompareBomRecords(table[i], table[i - 1])) << i;
    EXPECT_EQ(ReadTextField(table.front().Key), "CIRCUIT-*-20") << "no padding left";
    EXPECT_EQ(ReadTextField(table.front().Unit), "pcs");
    // The same pointer on a second call shows the table is cached after the first read.
    EXPECT_EQ(engine->GetBomRecords(), &table) << "read once";

    // Records with the same key and code are kept, both in their place.
    std::vector<TBOM> twins;
    engine->FindBomRecords("ACC-X1", twins, true);
    ASSERT_EQ(RuleCodes(twins), (std::vector<std::string>{"A1", "A1", "A3"}));
    // Equal key and code compare as neither less nor greater, and both records stay in the table.
    EXPECT_FALSE(CompareBomRecords(twins[0], twins[1]));
    EXPECT_FALSE(CompareBomRecords(twins[1], twins[0]));
}

// Results follow the sorted table; for example "CIRCUIT-*-20" sorts before "CIRCUIT-PRO-*" because
// '*' precedes 'P', so C1 comes before C2.
TEST_F(BomTableTest, RuleRecordsOfAProductKey)
{
    struct Case {
        const char* key;
        std::vector<std::string> codes;
    } cases[] = {
        {"CIRCUIT-PRO-20", {"C1", "C2"}}, // not WGF-*, and CIRCUIT-PRO ends too early
        {"CIRCUIT-WGF-16", {"C3"}},
        {"CIRCUIT-PRO", {"C4", "C2"}},
        {"MANIFOLD-F-1", {"M1"}},
        {"MANIFOLD-T-1", {}},
        {"THE-1-0", {"T1"}},
        {"ACC-X1", {"A1", "A1", "A3"}}, // records keyed exactly by the code, not X10
        {"ACC-X1-SECOND", {"A1", "A1", "A3"}},
        {"ACC-X10", {"A2"}},
        {"X1", {"A1", "A1", "A3"}}, // a key of no class: that exact key
        {"NOTHING", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyRuleCodes(c.key), c.codes) << c.key;

    // A null key leaves the vector untouched even though clearing was asked for; with false, new
    // records are appended after the existing one.
    std::vector<TBOM> rules = {Record("kept")};
    engine->FindBomRecords(nullptr, rules, true);
    EXPECT_EQ(rules.size(), 1u) << "a NULL key changes nothing";
    engine->FindBomRecords("THE-1-0", rules, false);
    EXPECT_EQ(rules.size(), 2u) << "appended without clearing";
}

// '*' matches any one segment, and a trailing "-*" also matches a missing segment ("CIRCUIT-PRO").
// Segments are compared whole, so "2" does not match "20", and a record key with more segments
// than the product key fails.
TEST(BomKeys, SegmentsMatchUpToTheEndOfTheKey)
{
    struct Case {
        const char* key;
        const char* recordKey;
        bool match;
    } cases[] = {
        {"CIRCUIT-PRO-20", "CIRCUIT-*-20", true},    {"CIRCUIT-PRO-20", "CIRCUIT-PRO-*", true},
        {"CIRCUIT-PRO-20", "CIRCUIT-WGF-*", false},  {"CIRCUIT-PRO-20", "CIRCUIT-PRO-20", true},
        {"CIRCUIT-PRO-20", "CIRCUIT-PRO", false},    {"CIRCUIT-PRO", "CIRCUIT-PRO-*", true},
        {"CIRCUIT-PRO", "CIRCUIT-PRO-20", false},    {"CIRCUIT-PRO-20", "*-*-*", true},
        {"CIRCUIT-PRO-20", "CIRCUIT-PRO-2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchBomKeySegments(c.key, c.recordKey), c.match) << c.key << " / " << c.recordKey;
}

// The range is inclusive and the table must be sorted; a prefix length of 0 compares whole keys,
// so "B" finds nothing, while a prefix length of 1 covers B1, B2 and BX at indexes 1 to 3.
TEST(BomKeys, RangesOfWholeKeysAndPrefixes)
{
    const std::string fullWidth(sizeof(TBOM::Key), 'K');
    std::vector<TBOM> table = {Record("A"), Record("B1"), Record("B2"), Record("BX"), Record("C")};
    TBOM full{};
    // A key filling the whole field with no terminator is still found at index 5, so comparison
    // stays within the field width.
    std::memcpy(full.Key, fullWidth.data(), sizeof(full.Key)); // no terminating zero
    table.push_back(full);

    struct Case {
        const char* key;
        int prefixLength;
        bool found;
        int first;
        int last;
    } cases[] = {
        {"B", 1, true, 1, 3},          {"B1", 0, true, 1, 1}, {"B", 0, false, 0, 0},  {"A", 0, true, 0, 0},
        {"C", 0, true, 4, 4},          {"D", 0, false, 0, 0}, {"0", 0, false, 0, 0},  {"BZ", 2, false, 0, 0},
        {fullWidth.c_str(), 0, true, 5, 5},
    };
    for (const Case& c : cases) {
        int first = -1;
        int last = -1;
        EXPECT_EQ(FindBomRecordRange(c.key, table, &first, &last, c.prefixLength), c.found) << c.key;
        if (c.found) {
            EXPECT_EQ(first, c.first) << c.key;
            EXPECT_EQ(last, c.last) << c.key;
        }
    }
    int first = 0;
    int last = 0;
    EXPECT_FALSE(FindBomRecordRange(nullptr, table, &first, &last, 0));
    EXPECT_FALSE(FindBomRecordRange("A", {}, &first, &last, 0));
    // With one null side, the result is 1 when the record key is null and 0 when the searched key
    // is null.
    EXPECT_EQ(CompareBomKey("A", nullptr, 0), 1);
    EXPECT_EQ(CompareBomKey(nullptr, "A", 0), 0);

    // On a miss the output record is left as it was; on a hit the found record is copied into it.
    TBOM out = Record("untouched");
    EXPECT_FALSE(FindBomRecord(table, &out, "D"));
    EXPECT_EQ(ReadTextField(out.Key), "untouched");
    EXPECT_TRUE(FindBomRecord(table, &out, "B2"));
    EXPECT_EQ(ReadTextField(out.Key), "B2");
}

// The largest package is taken first whatever the order in the code: 25 gives 2 tens (20), and the
// last usable package rounds the remaining 5 up to 2 fours.
TEST_F(BomTableTest, PackagesTakeTheQuantityLargestFirst)
{
    auto ten = [](int n) { return "Ten\t1010\t" + std::to_string(n) + "\tbag(s)\r\n"; };
    auto four = [](int n) { return "Four\t1004\t" + std::to_string(n) + "\troll(s)\r\n"; };
    struct Case {
        const char* code;
        double quantity;
        std::string lines;
    } cases[] = {
        {"P10-P4", 25, ten(2) + four(2)},
        {"P4-P10", 25, ten(2) + four(2)},
        {"P10", 25, ten(3)},
        {"P10-P4", 20, ten(2)},
        {"P10-P4", 0, ""},
        {"P10", -5, ""},
        {"P10", 20 + 1e-10, ten(2)},      // a rounding remainder buys no package
        {"P10-P4", 20 - 1e-10, ten(2)},
        {"P10-NONE", 25, ten(3)},         // a segment without a package is passed over
        {"ACC-P10", 25, ""},
        {"CIRCUIT-P10", 25, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lines(c.code, c.quantity), c.lines) << c.code << " " << c.quantity;
    std::string bom = "kept";
    // A null code leaves the text already in bom as it was.
    engine->WriteBomLinesForQuantity(bom, nullptr, 25);
    EXPECT_EQ(bom, "kept");
}

// Each bad size writes one warning and no line, whether it comes first or last, and P10 then
// covers all 25 with 3 bags.
TEST_F(BomTableTest, APackageWithoutAUsableSizeWritesNoLineAndIsReported)
{
    for (const char* code : {"P10-PZERO", "P10-PNEG", "PNAN-P10"}) {
        LogCapture log;
        EXPECT_EQ(Lines(code, 25), "Ten\t1010\t3\tbag(s)\r\n") << code << ": the last usable package takes the rest";
        ASSERT_EQ(log.Entries().size(), 1u) << code;
        EXPECT_EQ(log.Entries()[0].kind, PDebug::KindWarning);
        EXPECT_NE(log.Entries()[0].message.find("has no usable size"), std::string::npos);
    }
}

// A nonzero text id takes the name from the text database; "0" or empty uses Description. The unit
// words bags/pussia, rolls/rullaa and pcs/pieces/kpl/kappaletta map to the translated words, other
// units are copied as they are, and the count 4 is written as an integer.
TEST_F(BomTableTest, ALineShowsItsNameArticleCountAndUnitWord)
{
    struct Case {
        const char* textId;
        const char* packageUnit;
        const char* line;
    } cases[] = {
        {"12000", "m", "Named by its text\t77\t4\tm\r\n"},   {"12000.7", "m", "Named by its text\t77\t4\tm\r\n"},
        {"0", "m", "Own name\t77\t4\tm\r\n"},                {"", "", "Own name\t77\t4\t\r\n"},
        {"0", "bags", "Own name\t77\t4\tbag(s)\r\n"},        {"0", "pussia", "Own name\t77\t4\tbag(s)\r\n"},
        {"0", "rolls", "Own name\t77\t4\troll(s)\r\n"},      {"0", "rullaa", "Own name\t77\t4\troll(s)\r\n"},
        {"0", "pcs", "Own name\t77\t4\tpiece(s)\r\n"},       {"0", "pieces", "Own name\t77\t4\tpiece(s)\r\n"},
        {"0", "kpl", "Own name\t77\t4\tpiece(s)\r\n"},       {"0", "kappaletta", "Own name\t77\t4\tpiece(s)\r\n"},
        {"0", "Rolls", "Own name\t77\t4\tRolls\r\n"},        // the words are compared exactly
    };
    TBOM record = Record("K");
    CopyTextField(record.Description, "Own name");
    CopyTextField(record.ArticleID, "77");
    for (const Case& c : cases) {
        CopyTextField(record.DescriptionTextID, c.textId);
        CopyTextField(record.PackageUnit, c.packageUnit);
        std::string bom;
        WriteBomLine(bom, &record, 4, engine->GetTextDbHandle());
        EXPECT_EQ(bom, c.line) << c.textId << " " << c.packageUnit;
    }
}

// A null record leaves bom unchanged and logs one error naming the file and the operation.
TEST_F(BomTableTest, ALineWithoutARecordIsAnError)
{
    LogCapture log;
    std::string bom = "kept";
    WriteBomLine(bom, nullptr, 1, engine->GetTextDbHandle());
    EXPECT_EQ(bom, "kept");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "tbom==NULL");
    EXPECT_EQ(log.Entries()[0].file, "BomUtils");
    EXPECT_EQ(log.Entries()[0].operation, "WriteBomLine");
}

// Each accessory's RID is checked against the codes of the given rules.
TEST_F(BomTableTest, AccessoriesWithoutARecordAndDialogQuantities)
{
    Part* parent = engine->PartFactory.CreatePart("parent", "accessory", engine);
    Accessory* named = static_cast<Accessory*>(parent->AddPart("accessory", "named"));
    Accessory* unnamed = static_cast<Accessory*>(parent->AddPart("accessory", "unnamed"));
    CopyTextField(named->RID, "A1");
    CopyTextField(unnamed->RID, "A9");
    named->RQuantity = 2.5;
    unnamed->RQuantity = 12345678;
    const std::vector<Accessory*> accessories = {named, unnamed};

    std::vector<TBOM> rules;
    engine->FindBomRecords("ACC-X1", rules, true);
    std::vector<Accessory*> without = {named};
    // Only unnamed is appended, because A9 matches none of the rules' codes A1, A1, A3; the result
    // 2 equals the list's length after the append.
    EXPECT_EQ(engine->GetAccessoriesWithoutBomRecord(accessories, rules, without), 2);
    EXPECT_EQ(without, (std::vector<Accessory*>{named, unnamed})) << "appended";

    // Items are matched by PartID and OwnerID, and the fourth item stays all zero to end the
    // array.
    AccItem items[4] = {};
    const char* owners[] = {"named", "unnamed", "missing"};
    for (int i = 0; i < 3; ++i) {
        CopyTextField(items[i].PartID, "parent");
        CopyTextField(items[i].OwnerID, owners[i]);
    }
    CopyTextField(items[1].Quantity, "7");
    AccItem* array = items;
    engine->FillAccessoryQuantities(accessories, &array);
    // The 2.5 is formatted with %f and cut to the field's width.
    EXPECT_STREQ(items[0].Quantity, "2.50000") << "%f cut to the field";
    // A quantity already in an item is not overwritten, so unnamed's 12345678 is never written.
    EXPECT_STREQ(items[1].Quantity, "7") << "a typed quantity stays";
    // An owner with no accessory keeps an empty quantity.
    EXPECT_STREQ(items[2].Quantity, "");
    // A null array pointer is accepted and writes nothing.
    engine->FillAccessoryQuantities(accessories, nullptr);
    EXPECT_EQ(engine->PartFactory.DisposePart(parent), 0);
}

} // namespace
