// Accessory rules applied to parts: compulsory accessories added, unwanted ones
// deleted, quantities by the rule's basis, and the lines of the dialogs and
// the bill of materials.
#include "BomSource.h"
#include "EngineTest.h"
#include "LogCapture.h"
#include "NullValues.h"
#include "ObjectModel/Accessory.h"
#include "ObjectModel/Circuit.h"
#include "ObjectModel/ManifoldFloor.h"
#include "ObjectModel/Thermostat.h"
#include "Support/TextField.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// The thermostat key matches R-RT1 and R-FS in its first two fields but not R-RT2. It also matches
// the optional, "0" and odd-kind rules, which add nothing.
const char* const THERMOSTAT_KEY = "THE-1-1-*-*-*-*-*";
// Its sixth field PRO matches R-OUT, and R-LEN matches every floor manifold key.
const char* const MANIFOLD_KEY = "MANIFOLD-F-1-1-L-PRO-17-6-*-*-*";
// Its fifth field 17 matches R-PIPE and R-FOIL, and its ninth field 2 matches R-ACT.
const char* const CIRCUIT_KEY = "CIRCUIT-PRO-1-*-17-*-1-*-2-*-*";

// A part of the class whose product key stays the one given.
template <class Base>
class Keyed : public Base {
public:
    // UpdateProductKeyAndCode runs in the constructor body after key is initialized. There the
    // call resolves to this override, so RProductKey already holds the key.
    Keyed(C_BLDll2* owner, const char* key) : Base("keyed", owner), key(key) { UpdateProductKeyAndCode(); }
    int UpdateProductKeyAndCode() override
    {
        // Copies the fixed key instead of deriving one, so the rules see exactly the key the test
        // gives.
        CopyTextField(this->RProductKey, key);
        return 0;
    }

private:
    std::string key;
};

// Sets the user's and the rule's quantity to the same value. The product key is then updated from
// the code; the tests expect "ACC-" followed by the code.
Accessory* AddAccessory(Part* parent, const char* id, const char* code, double quantity = 1)
{
    Accessory* accessory = static_cast<Accessory*>(parent->AddPart("accessory", id));
    CopyTextField(accessory->RID, code);
    accessory->IQuantity = quantity;
    accessory->RQuantity = quantity;
    accessory->UpdateProductKeyAndCode();
    return accessory;
}

std::vector<Accessory*> Accessories(Part* part)
{
    std::vector<Accessory*> accessories;
    part->GetChildAccessories(accessories, false, true);
    return accessories;
}

std::vector<std::string> ChildIds(Part* part)
{
    std::vector<std::string> ids;
    for (Accessory* accessory : Accessories(part))
        ids.push_back(accessory->GetID());
    return ids;
}

// The first accessory whose code equals code, or nullptr when none does.
Accessory* Child(Part* part, const std::string& code)
{
    for (Accessory* accessory : Accessories(part)) {
        if (accessory->RID == code)
            return accessory;
    }
    return nullptr;
}

class AccessoryRulesTest : public EngineTest {
protected:
    std::string TechSource() const override
    {
        // Each rule's key pattern chooses the parts it applies to. The code "0" of R-NONE and the
        // kind SOMETIMES of R-ODD add no accessory. Patterns "RT1" apply to RT1 accessories, and
        // "XYZ" matches only the plain part of the last class test.
        return BomRule("R-RT1", "THE-1-*-*-*-*-*-*", "RT1", "MUSTBE", "PERQTY", "1") +
               BomRule("R-RT2", "THE-2-*-*-*-*-*-*", "RT2", "MUSTBE", "PERQTY", "1") +
               BomRule("R-FS", "THE-*-1-*-*-*-*-*", "FS", "MUSTBE", "PERQTY", "2") +
               BomRule("R-OPT", "THE-*-*-*-*-*-*-*", "OPT", "CANBE", "PERQTY", "1") +
               BomRule("R-OPT2", "THE-*-*-*-*-*-*-*", "OPT2", "CANBE", "PERQTY", "1") +
               BomRule("R-NONE", "THE-*-*-*-*-*-*-*", "0", "MUSTBE", "PERQTY", "1") +
               BomRule("R-ODD", "THE-*-*-*-*-*-*-*", "ODD", "SOMETIMES", "PERQTY", "1") +
               BomRule("R-BAT", "RT1", "BAT", "MUSTBE", "PERQTY", "2") +
               BomRule("R-BOX", "RT1", "BOX", "CANBE", "PERQTY", "1") +
               BomRule("R-OUT", "MANIFOLD-F-*-*-*-PRO-*-*-*-*-*", "OUT", "MUSTBE", "CIRCUITS", "2") +
               BomRule("R-LEN", "MANIFOLD-F-*-*-*-*-*-*-*-*-*", "LEN", "MUSTBE", "LENGTH", "1.5") +
               BomRule("R-ACT", "CIRCUIT-*-*-*-*-*-*-*-2-*-*", "ACT", "MUSTBE", "PERQTY", "1") +
               BomRule("R-PERCIRC", "CIRCUIT-*-*-*-*-*-*-*-*-*-*", "PERCIRC", "MUSTBE", "CIRCUITS", "1") +
               BomRule("R-PIPE", "CIRCUIT-*-*-*-17-*-*-*-*-*-*", "PIPE", "MUSTBE", "LENGTH", "1.5") +
               BomRule("R-FOIL", "CIRCUIT-*-*-*-17-*-*-*-*-*-*", "FOIL", "MUSTBE", "AREA", "1.25") +
               BomRule("R-Q", "XYZ", "Q", "MUSTBE", "PERQTY", "1");
    }
    template <class Base>
    std::unique_ptr<Keyed<Base>> Make(const char* key)
    {
        // The engine is the owner, and every part made here is named "keyed", which is the PartID
        // the tests expect.
        return std::make_unique<Keyed<Base>>(engine, key);
    }
};

TEST_F(AccessoryRulesTest, TheUpdateAddsEachMissingCompulsoryAccessoryOnce)
{
    auto thermostat = Make<Thermostat>(THERMOSTAT_KEY);
    EXPECT_FALSE(thermostat->UpdateBomAccessories());
    ASSERT_EQ(ChildCodes(thermostat.get()), (std::vector<std::string>{"FS", "RT1"}))
        << "in rule order; optional, 'no accessory', other kinds and other keys add nothing";
    Accessory* rt1 = Child(thermostat.get(), "RT1");
    EXPECT_STREQ(rt1->GetProductKey(), "ACC-RT1");
    EXPECT_STREQ(rt1->GetProductCode(), "ACC-RT1");
    EXPECT_STREQ(rt1->RArticleID, "ART-RT1");
    EXPECT_STREQ(rt1->RDescription, "About RT1");
    EXPECT_STREQ(rt1->RUnit, "pcs");
    EXPECT_TRUE(rt1->MustBe);
    EXPECT_EQ(rt1->IQuantity, 1);
    EXPECT_EQ(rt1->RQuantity, 1);
    // FS comes from R-FS with factor 2, while RT1's factor is 1.
    EXPECT_EQ(Child(thermostat.get(), "FS")->IQuantity, 2);

    // Comparing ids rather than codes shows that the second update neither deletes nor re-adds an
    // accessory.
    const std::vector<std::string> ids = ChildIds(thermostat.get());
    thermostat->UpdateBomAccessories();
    EXPECT_EQ(ChildIds(thermostat.get()), ids) << "a second update changes nothing";
}

TEST_F(AccessoryRulesTest, AccessoriesNoRuleWantsAreDeleted)
{
    auto thermostat = Make<Thermostat>(THERMOSTAT_KEY);
    AddAccessory(thermostat.get(), "zero", "0");
    AddAccessory(thermostat.get(), "gone", "GONE");
    AddAccessory(thermostat.get(), "first", "RT1");
    AddAccessory(thermostat.get(), "second", "RT1");
    AddAccessory(thermostat.get(), "typed", "OPT");
    AddAccessory(thermostat.get(), "odd", "ODD");
    // "zero" (code "0") and "gone" (no rule) are deleted. "second" is also deleted because "first"
    // already satisfies R-RT1, and FS is added after the kept ones.
    thermostat->UpdateBomAccessories();
    const std::vector<std::string> ids = ChildIds(thermostat.get());
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 3), (std::vector<std::string>{"first", "typed", "odd"}))
        << "'0' and codes of no rule go, and one accessory satisfies one rule only";
    const Accessory* fs = Child(thermostat.get(), "FS");
    ASSERT_NE(fs, nullptr);
    EXPECT_EQ(fs->GetID(), ids[3]);
}

TEST_F(AccessoryRulesTest, ListsOfTheComparison)
{
    auto thermostat = Make<Thermostat>(THERMOSTAT_KEY);
    AddAccessory(thermostat.get(), "rt1", "RT1", 3);
    AddAccessory(thermostat.get(), "opt", "OPT");
    AddAccessory(thermostat.get(), "x", "X");

    // The lists are indexed by their position among the comparison's parameters. Index 0 of each
    // array is unused, as is items 1 to 10, and the fourth position takes excess instead of
    // rules[4].
    std::vector<TBOM> rules[11];
    // Starts with a nullptr so the check shows the list is replaced rather than appended.
    std::vector<Accessory*> excess = {nullptr};
    std::vector<BomItem> items[20];
    auto compare = [&](bool clear) {
        thermostat->CompareAccessoriesWithRules(clear, &rules[1], &rules[2], &rules[3], &excess, &rules[5], &rules[6],
                                                &rules[7], &rules[8], &rules[9], &rules[10], &items[11], &items[12],
                                                &items[13], &items[14], &items[15], &items[16], &items[17],
                                                &items[18], &items[19]);
    };
    compare(false);
    using Names = std::vector<std::string>;
    // As expected here: list 3 is list 2 followed by list 1, list 7 is list 6 followed by list 5,
    // and list 10 is lists 9 and 8 together.
    const Names expectedRules[11] = {{},           {"FS"},         {"OPT2"}, {"OPT2", "FS"},
                                     {},           {"RT1"},        {"OPT"},  {"OPT", "RT1"},
                                     {"FS", "RT1"}, {"OPT", "OPT2"}, {"OPT", "OPT2", "FS", "RT1"}};
    for (int n = 1; n <= 10; ++n) {
        if (n != 4) {
            EXPECT_EQ(RuleCodes(rules[n]), expectedRules[n]) << "list " << n;
        }
    }
    EXPECT_EQ(excess, std::vector<Accessory*>{Child(thermostat.get(), "X")}) << "replaced even without clear";
    // The items mirror rule lists 1 to 3 and 5 to 10 in the same order, named by product key.
    const Names expectedItems[9] = {{"ACC-FS"},           {"ACC-OPT2"}, {"ACC-OPT2", "ACC-FS"},
                                    {"ACC-RT1"},          {"ACC-OPT"},  {"ACC-OPT", "ACC-RT1"},
                                    {"ACC-FS", "ACC-RT1"}, {"ACC-OPT", "ACC-OPT2"},
                                    {"ACC-OPT", "ACC-OPT2", "ACC-FS", "ACC-RT1"}};
    for (int n = 11; n <= 19; ++n)
        EXPECT_EQ(ItemCodes(items[n]), expectedItems[n - 11]) << "list " << n;

    // An existing accessory carries its quantity and id and no description. A missing one carries
    // the rule's description and no quantity or owner. rt1 shows "3", the quantity it was added
    // with.
    struct Item {
        bool mustBe;
        bool exists;
        const char* quantity;
        const char* description;
        const char* owner;
    } expected[] = {{false, true, "1", "", "opt"},
                    {false, false, "", "About OPT2", ""},
                    {true, false, "", "About FS", ""},
                    {true, true, "3", "", "rt1"}};
    ASSERT_EQ(items[19].size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const BomItem& item = items[19][i];
        EXPECT_TRUE(item.Listed);
        EXPECT_EQ(item.MustBe, expected[i].mustBe) << item.Code;
        EXPECT_EQ(item.Exists, expected[i].exists) << item.Code;
        EXPECT_STREQ(item.Quantity, expected[i].quantity) << item.Code;
        EXPECT_STREQ(item.Description, expected[i].description) << item.Code;
        EXPECT_STREQ(item.OwnerID, expected[i].owner) << item.Code;
        EXPECT_STREQ(item.PartID, "keyed");
    }

    compare(false);
    // Without clear the second comparison appends its missing FS to the first one.
    EXPECT_EQ(RuleCodes(rules[1]), (Names{"FS", "FS"})) << "appended without clear";
    compare(true);
    EXPECT_EQ(RuleCodes(rules[1]), Names{"FS"});
}

TEST_F(AccessoryRulesTest, QuantitiesFollowThePartAndStayWhereTheUserTypedThem)
{
    auto thermostat = Make<Thermostat>(THERMOSTAT_KEY);
    thermostat->UpdateBomAccessories();
    Accessory* rt1 = Child(thermostat.get(), "RT1");
    ASSERT_NE(rt1, nullptr);
    rt1->IQuantity = 3;
    // The accessory's own rules through its check; its quantity is the basis.
    EXPECT_FALSE(rt1->CheckAndUpdate(CHECK_SELF, CHECK_OPTIONS, false));
    // CHECK_SELF leaves rt1 without children, while CHECK_ALL applies R-BAT.
    EXPECT_EQ(ChildCodes(rt1), std::vector<std::string>{}) << "flags 1 run no rules";
    rt1->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, false);
    ASSERT_EQ(ChildCodes(rt1), std::vector<std::string>{"BAT"});
    Accessory* bat = Child(rt1, "BAT");
    // BAT's factor 2 times rt1's quantity 3 gives 6.
    EXPECT_EQ(bat->RQuantity, 6);
    EXPECT_EQ(bat->IQuantity, 6);

    bat->IQuantity = 10;
    rt1->UpdateBomAccessories();
    EXPECT_EQ(bat->IQuantity, 10) << "typed by the user, the rule's quantity unchanged";
    rt1->IQuantity = 4;
    rt1->UpdateBomAccessories();
    // A new basis overrides the typed 10 as well: 2 times 4 gives 8 for both quantities.
    EXPECT_EQ(bat->RQuantity, 8);
    EXPECT_EQ(bat->IQuantity, 8);
}

TEST_F(AccessoryRulesTest, ManifoldQuantitiesCountItsCircuits)
{
    auto manifold = Make<Manifold_Floor>(MANIFOLD_KEY);
    for (int i = 0; i < 6; ++i)
        manifold->AddPart("circuit", nullptr);
    manifold->UpdateBomAccessories();
    const Accessory* out = Child(manifold.get(), "OUT");
    ASSERT_NE(out, nullptr);
    // R-OUT counts circuits: 6 circuits times 2 gives 12, and a seventh circuit gives 14.
    EXPECT_EQ(out->IQuantity, 12);
    manifold->AddPart("circuit", nullptr);
    manifold->UpdateBomAccessories();
    out = Child(manifold.get(), "OUT");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->IQuantity, 14);
    EXPECT_EQ(out->RQuantity, 14);
}

TEST_F(AccessoryRulesTest, CircuitQuantitiesFollowItsLengthAndArea)
{
    auto circuit = Make<Circuit>(CIRCUIT_KEY);
    circuit->ILength_m = 50;
    circuit->IArea_m2 = 20;
    circuit->UpdateBomAccessories();
    Accessory* pipe = Child(circuit.get(), "PIPE");
    ASSERT_NE(pipe, nullptr);
    EXPECT_STREQ(pipe->GetProductKey(), "ACC-PIPE");
    EXPECT_TRUE(pipe->MustBe);
    // R-PIPE is by length: 50 m times 1.5 gives 75. R-FOIL is by area: 20 m² times 1.25 gives 25.
    EXPECT_EQ(pipe->IQuantity, 75);
    const Accessory* foil = Child(circuit.get(), "FOIL");
    ASSERT_NE(foil, nullptr);
    EXPECT_EQ(foil->IQuantity, 25);

    const std::vector<std::string> ids = ChildIds(circuit.get());
    EXPECT_FALSE(circuit->UpdateBomAccessories()) << "a second update adds nothing";
    EXPECT_EQ(ChildIds(circuit.get()), ids);
    circuit->ILength_m = 40;
    circuit->UpdateBomAccessories();
    // The same accessory is recounted in place: 40 times 1.5 gives 60 for both quantities.
    EXPECT_EQ(pipe->IQuantity, 60);
    EXPECT_EQ(pipe->RQuantity, 60);
}

TEST_F(AccessoryRulesTest, ABasisThePartHasNotLeavesOneAndIsReported)
{
    // Used where a rule's basis is one the part does not have: the manifold's LENGTH and the
    // circuit's CIRCUITS. The accessory is still added with quantity 1.
    auto check = [](Part* part, const char* code, const char* warning) {
        LogCapture log;
        part->UpdateBomAccessories();
        ASSERT_NE(Child(part, code), nullptr) << code;
        EXPECT_EQ(Child(part, code)->IQuantity, 1) << code;
        EXPECT_EQ(log.Count(warning), 2) << "when added and when recounted";
    };
    // The part from Make lives until the end of this full expression, so it outlives the whole
    // call to check.
    check(Make<Manifold_Floor>(MANIFOLD_KEY).get(), "LEN",
          "Rule (MANIFOLD-F-*-*-*-*-*-*-*-*-*->LEN),MUSTBE,LENGTH for part MANIFOLD-F-1-1-L-PRO-17-6-*-*-*");
    check(Make<Circuit>(CIRCUIT_KEY).get(), "PERCIRC",
          "Rule (CIRCUIT-*-*-*-*-*-*-*-*-*-*->PERCIRC),MUSTBE,CIRCUITS for part CIRCUIT-PRO-1-*-17-*-1-*-2-*-*");

    // An accessory without a quantity of its own gives its accessories none.
    auto rt1 = Make<Accessory>("ACC-RT1");
    // Made directly rather than by a rule, so its quantity was never set.
    ASSERT_EQ(rt1->IQuantity, NULLDOUBLE);
    LogCapture log;
    rt1->UpdateBomAccessories();
    const Accessory* bat = Child(rt1.get(), "BAT");
    ASSERT_NE(bat, nullptr);
    EXPECT_EQ(bat->IQuantity, 1);
    EXPECT_TRUE(log.Has("Rule (RT1->BAT),MUSTBE,PERQTY for part ACC-RT1"));
}

TEST_F(AccessoryRulesTest, AKeyOfAnotherClassChangesNothing)
{
    struct Case {
        const char* key;
        const char* error;
    } cases[] = {
        {MANIFOLD_KEY, "Situation: ismanifold && manifold ==NULL!"},
        {CIRCUIT_KEY, "Situation: iscircuit && circuit == NULL!"},
        {THERMOSTAT_KEY, "Situation: isthermostat && thermostat == NULL!"},
        {"ACC-RT1", "Situation: isaccessory && accessory == NULL!"},
    };
    for (const Case& c : cases) {
        // The key names a class the object is not, so the update stops with the class's error.
        // Even the accessory of no rule stays.
        auto part = Make<Part>(c.key);
        AddAccessory(part.get(), "kept", "NO-RULE");
        LogCapture log;
        EXPECT_FALSE(part->UpdateBomAccessories());
        EXPECT_EQ(log.Count(c.error), 1) << c.key;
        EXPECT_EQ(ChildIds(part.get()), std::vector<std::string>{"kept"}) << c.key;
    }
}

TEST_F(AccessoryRulesTest, AnAccessoryAddedBeforeItsRuleFailsOnAPartOfNoClassKeepsAQuantityOfOne)
{
    // R-Q's pattern matches "XYZ", so Q is added before the update finds the part is of no known
    // class.
    auto other = Make<Part>("XYZ");
    LogCapture log;
    EXPECT_FALSE(other->UpdateBomAccessories());
    EXPECT_TRUE(log.Has("Should not happen... This part is not manifold or circuit or thermostat or accessory!"));
    const Accessory* left = Child(other.get(), "Q");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->IQuantity, 1);
    EXPECT_EQ(left->RQuantity, 1);
}

TEST_F(AccessoryRulesTest, DialogItemsListOnlyOptionalAccessories)
{
    auto thermostat = Make<Thermostat>(THERMOSTAT_KEY);
    Accessory* rt1 = AddAccessory(thermostat.get(), "rt1", "RT1");
    AddAccessory(rt1, "bat", "BAT");
    AddAccessory(thermostat.get(), "opt", "OPT");
    // Starts with one item to show the found items are appended after it.
    std::vector<BomItem> items(1);
    thermostat->GetBomItems(items);
    ASSERT_EQ(items.size(), 4u) << "appended";
    const std::vector<BomItem> listed(items.begin() + 1, items.end());
    // Only optional rules are listed: OPT exists, OPT2 is missing, and BOX comes from rt1's own
    // rule. The compulsory RT1, BAT and FS are absent.
    EXPECT_EQ(ItemCodes(listed), (std::vector<std::string>{"ACC-OPT", "ACC-OPT2", "ACC-BOX"}));
    EXPECT_STREQ(listed[0].OwnerID, "opt");
    EXPECT_STREQ(listed[2].PartID, "rt1") << "the accessory's own optional rules";
}

TEST_F(AccessoryRulesTest, BillLinesOfThePartsAccessories)
{
    auto thermostat = Make<Thermostat>(THERMOSTAT_KEY);
    Accessory* rt1 = AddAccessory(thermostat.get(), "rt1", "RT1", 3);
    rt1->MustBe = true;
    Accessory* bat = AddAccessory(rt1, "bat", "BAT", 6);
    // Differs from the user's 6 so the check can tell which quantity the line shows.
    bat->RQuantity = 5;
    AddAccessory(thermostat.get(), "x", "X");
    LogCapture log;
    std::vector<BomItem> items(1);
    thermostat->GetBomAccessories(items, false, true, 0);
    // BOX is rt1's missing optional accessory. X matches no rule, and the missing FS only gets
    // logged.
    ASSERT_EQ(ItemCodes(items), (std::vector<std::string>{"ACC-RT1", "ACC-BAT", "ACC-BOX", "ACC-X", "ACC-OPT", "ACC-OPT2"}))
        << "each accessory followed by its own lines, then the missing optional ones";
    EXPECT_TRUE(items[0].MustBe);
    EXPECT_STREQ(items[0].Quantity, "3");
    EXPECT_STREQ(items[1].Quantity, "6") << "the quantity that counts";
    EXPECT_STREQ(items[1].PartID, "rt1");
    EXPECT_FALSE(items[2].Exists);
    EXPECT_STREQ(items[2].Quantity, "");
    EXPECT_STREQ(items[5].PartID, "keyed");
    EXPECT_TRUE(log.Has("mustBeMissing.size()>0 indicating that update not ok!"));
    EXPECT_TRUE(log.Has("excessList.size()>0 indicating that update not ok!"));

    auto notAnAccessory = Make<Part>("ACC-RT1");
    LogCapture strange;
    // The key says accessory but the object is a plain part: the list ends up empty and the
    // mismatch is logged.
    notAnAccessory->GetBomAccessories(items, false, true, 0);
    EXPECT_TRUE(items.empty());
    EXPECT_TRUE(strange.Has("Strange: isaccessory && !thisAcc "));
}

} // namespace
