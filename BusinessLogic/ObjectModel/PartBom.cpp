// Accessory rules of a part: its accessories compared with the rules of its
// product key, compulsory accessories added and unwanted ones deleted, their
// quantities from the part's data, and the accessory lines that the dialogs
// and the bill of materials read.
#include "ObjectModel/Part.h"

#include "Bl/BomUtils.h"
#include "BusinessLogic2.h"
#include "Support/CLocaleNumber.h"
#include "Support/Logging.h"
#include "NullValues.h"
#include "ObjectModel/Accessory.h"
#include "ObjectModel/Circuit.h"
#include "ObjectModel/Manifold.h"
#include "ObjectModel/ManifoldTap.h"
#include "ObjectModel/Thermostat.h"
#include "ObjectModel/XmlFields.h"
#include "Support/TextField.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace {

const char* const SOURCE_FILE = "PartBom";
const char* const NO_ACCESSORY = "0";

// The lists a rule goes to (by their number, 1 to 10) and its item goes to
// (11 to 19), by the rule's kind and whether its accessory exists.
struct RuleOutcome {
    int ruleLists[4];
    int itemLists[4];
    bool mustBe;
    bool exists;
};

const RuleOutcome EXISTING_MUSTBE = {{5, 8, 10, 7}, {14, 17, 19, 16}, true, true};
const RuleOutcome EXISTING_CANBE = {{6, 9, 10, 7}, {15, 18, 19, 16}, false, true};
const RuleOutcome MISSING_MUSTBE = {{1, 8, 10, 3}, {11, 17, 19, 13}, true, false};
const RuleOutcome MISSING_CANBE = {{2, 9, 10, 3}, {12, 18, 19, 13}, false, false};

// Other rule kinds make no rule.
const RuleOutcome* OutcomeOf(const TBOM& rule, bool exists)
{
    const std::string kind = ReadTextField(rule.RuleKind);
    if (kind == "MUSTBE")
        return exists ? &EXISTING_MUSTBE : &MISSING_MUSTBE;
    if (kind == "CANBE")
        return exists ? &EXISTING_CANBE : &MISSING_CANBE;
    return nullptr;
}

// The result lists of a comparison by their number; NULL ones are not filled.
struct RuleLists {
    std::vector<TBOM>* rules[11] = {}; // 1 to 10 but 4
    std::vector<Accessory*>* excess = nullptr; // 4
    std::vector<BomItem>* items[20] = {}; // 11 to 19

    void Clear() const
    {
        for (std::vector<TBOM>* list : rules) {
            if (list)
                list->clear();
        }
        for (std::vector<BomItem>* list : items) {
            if (list)
                list->clear();
        }
        if (excess)
            excess->clear();
    }

    void Add(const RuleOutcome& outcome, Part& part, const TBOM& rule, Accessory* accessory) const
    {
        for (int n : outcome.ruleLists) {
            if (rules[n])
                rules[n]->push_back(rule);
        }
        const auto wanted = [&](int n) { return items[n] != nullptr; };
        if (std::none_of(std::begin(outcome.itemLists), std::end(outcome.itemLists), wanted))
            return;
        BomItem item{};
        FillBomItem(&part, &rule, accessory, &item, true, outcome.mustBe, outcome.exists);
        for (int n : outcome.itemLists) {
            if (items[n])
                items[n]->push_back(item);
        }
    }
};

// Each rule takes the first accessory still free whose code it names, so
// one accessory satisfies one rule; those left over no rule wants.
void CompareWithRules(Part& part, const std::vector<TBOM>& rules, bool clear, const RuleLists& lists)
{
    std::vector<Accessory*> accessories;
    part.GetChildAccessories(accessories, false, true);
    if (clear)
        lists.Clear();
    for (const TBOM& rule : rules) {
        const std::string code = ReadTextField(rule.AccessoryID);
        const auto found = std::find_if(accessories.begin(), accessories.end(), [&](const Accessory* accessory) {
            return code != NO_ACCESSORY && ReadTextField(accessory->RID) == code;
        });
        Accessory* accessory = found != accessories.end() ? *found : nullptr;
        if (accessory)
            accessories.erase(found);
        else if (code == NO_ACCESSORY)
            continue;
        if (const RuleOutcome* outcome = OutcomeOf(rule, accessory != nullptr))
            lists.Add(*outcome, part, rule, accessory);
    }
    if (lists.excess)
        *lists.excess = accessories;
}

std::vector<TBOM> RulesOf(C_BLDll2* owner, const char* productKey)
{
    std::vector<TBOM> rules;
    owner->FindBomRecords(productKey, rules, true);
    return rules;
}

bool IsColdAndHot(Part& part)
{
    const Manifold* manifold = dynamic_cast<Manifold*>(&part);
    return manifold && manifold->GetManifoldTypeID() == Manifold_Tap::TYPE_COLD_AND_HOT;
}

// The rules of both side keys, a record that both match once, in table
// order: one comparison then finds an accessory excess only when neither
// side wants it, and one that both sides want is added once.
std::vector<TBOM> RulesOfBothSides(C_BLDll2* owner, Manifold_Tap& tap)
{
    std::vector<TBOM> rules;
    for (int side : {Manifold_Tap::SIDE_COLD, Manifold_Tap::SIDE_HOT}) {
        for (const TBOM& rule : RulesOf(owner, tap.GetSideProductKey(side, Manifold_Tap::KIND_OUTLETS).c_str())) {
            const bool known = std::any_of(rules.begin(), rules.end(), [&](const TBOM& other) {
                return std::memcmp(&other, &rule, sizeof(TBOM)) == 0;
            });
            if (!known)
                rules.push_back(rule);
        }
    }
    std::stable_sort(rules.begin(), rules.end(), CompareBomRecords);
    return rules;
}

// The rules of the part's key; a tap manifold with both sides has those of
// its two sides.
std::vector<TBOM> RulesOfPart(C_BLDll2* owner, Part& part)
{
    Manifold_Tap* tap = dynamic_cast<Manifold_Tap*>(&part);
    if (tap && IsColdAndHot(part))
        return RulesOfBothSides(owner, *tap);
    return RulesOf(owner, part.GetProductKey());
}

// Whether the part is of the class its key names; logged when not.
bool IsOfKeyClass(Part* part, BomKeyClass keyClass)
{
    const char* mismatch = nullptr;
    if (keyClass == BomKeyClass::Manifold && !dynamic_cast<Manifold*>(part))
        mismatch = "Situation: ismanifold && manifold ==NULL!";
    else if (keyClass == BomKeyClass::Circuit && !dynamic_cast<Circuit*>(part))
        mismatch = "Situation: iscircuit && circuit == NULL!";
    else if (keyClass == BomKeyClass::Thermostat && !dynamic_cast<Thermostat*>(part))
        mismatch = "Situation: isthermostat && thermostat == NULL!";
    else if (keyClass == BomKeyClass::Accessory && !dynamic_cast<Accessory*>(part))
        mismatch = "Situation: isaccessory && accessory == NULL!";
    if (mismatch)
        BL_ERROR(SOURCE_FILE, "Part::UpdateBomAccessories", mismatch);
    return !mismatch;
}

enum class Basis { Value, Unavailable, WrongClass };

// The value of the rule's quantity basis for the part whose rule it is.
Basis QuantityBasis(Part& part, BomKeyClass keyClass, const TBOM& rule, double* value)
{
    const std::string basis = ReadTextField(rule.QuantityBasis);
    if (basis == "PERQTY") {
        if (keyClass == BomKeyClass::None)
            return Basis::WrongClass;
        *value = keyClass == BomKeyClass::Accessory ? static_cast<Accessory&>(part).IQuantity : 1.0;
        // An accessory without a quantity gives its own accessories none.
        return *value == NULLDOUBLE ? Basis::Unavailable : Basis::Value;
    }
    if (basis == "CIRCUITS" && keyClass == BomKeyClass::Manifold) {
        std::vector<Circuit*> circuits;
        static_cast<Manifold&>(part).GetCircuits(circuits, true);
        *value = static_cast<double>(circuits.size());
        return Basis::Value;
    }
    if ((basis == "LENGTH" || basis == "AREA") && keyClass == BomKeyClass::Circuit) {
        const Circuit& circuit = static_cast<Circuit&>(part);
        *value = basis == "LENGTH" ? circuit.ILength_m : circuit.IArea_m2;
        // A circuit without the length or area yet gives its accessories
        // none, nor one whose area is an input error.
        return *value == NULLDOUBLE || (basis == "AREA" && *value < 0) ? Basis::Unavailable : Basis::Value;
    }
    // Other words name no basis.
    return Basis::Unavailable;
}

// The quantity of the rule, or false when the rule cannot give one (logged;
// wrongClass tells a part of no rule class, an error).
bool RuleQuantity(Part& part, BomKeyClass keyClass, const TBOM& rule, double* quantity, bool* wrongClass)
{
    double basis = 0;
    const Basis result = QuantityBasis(part, keyClass, rule, &basis);
    *wrongClass = result == Basis::WrongClass;
    if (*wrongClass) {
        BL_ERROR(SOURCE_FILE, "Part::UpdateBomAccessories",
                 "Should not happen... This part is not manifold or circuit or thermostat or accessory!");
        return false;
    }
    const double value = static_cast<double>(rule.Factor) * basis;
    // A basis too large for the factor gives no quantity either.
    if (result == Basis::Unavailable || !std::isfinite(value)) {
        BL_WARNING(SOURCE_FILE, "Part::UpdateBomAccessories",
                   PDebug::FormatOutputString("Rule (%s->%s),%s,%s for part %s", ReadTextField(rule.Key).c_str(),
                                              ReadTextField(rule.AccessoryID).c_str(),
                                              ReadTextField(rule.RuleKind).c_str(),
                                              ReadTextField(rule.QuantityBasis).c_str(), part.GetProductKey()));
        return false;
    }
    *quantity = value;
    return true;
}

void SetQuantity(Accessory& accessory, double quantity)
{
    accessory.RQuantity = quantity;
    accessory.IQuantity = quantity;
}

std::string QuantityText(double quantity) { return FixedText(quantity, 0); }

} // namespace

void FillBomItem(Part* part, const TBOM* rule, Accessory* accessory, BomItem* out, bool listed, bool mustBe,
                 bool exists)
{
    if (!part || !out || (!accessory && !rule))
        return;
    if (accessory) {
        CopyTextField(out->Code, accessory->GetProductKey());
        CopyTextField(out->Description, accessory->RDescription);
        CopyTextField(out->Unit, accessory->RUnit);
        CopyTextField(out->Quantity, QuantityText(accessory->RQuantity));
        CopyTextField(out->OwnerID, accessory->GetID());
    } else {
        CopyTextField(out->Code, "ACC-" + ReadTextField(rule->AccessoryID));
        CopyTextField(out->Description, ReadTextField(rule->Description));
        CopyTextField(out->Unit, ReadTextField(rule->Unit));
        CopyTextField(out->Quantity, "");
        CopyTextField(out->OwnerID, "");
    }
    out->Listed = listed;
    out->MustBe = mustBe;
    out->Exists = exists;
    CopyTextField(out->PartID, part->GetID());
}

void Part::CompareAccessoriesWithRules(bool clear, std::vector<TBOM>* mustBeMissing, std::vector<TBOM>* canBeMissing,
                                       std::vector<TBOM>* allMissing, std::vector<Accessory*>* excessList,
                                       std::vector<TBOM>* mustBeExisting, std::vector<TBOM>* canBeExisting,
                                       std::vector<TBOM>* allExisting, std::vector<TBOM>* allMustBe,
                                       std::vector<TBOM>* allCanBe, std::vector<TBOM>* allRules,
                                       std::vector<BomItem>* mustBeMissingItems,
                                       std::vector<BomItem>* canBeMissingItems, std::vector<BomItem>* allMissingItems,
                                       std::vector<BomItem>* mustBeExistingItems,
                                       std::vector<BomItem>* canBeExistingItems,
                                       std::vector<BomItem>* allExistingItems, std::vector<BomItem>* allMustBeItems,
                                       std::vector<BomItem>* allCanBeItems, std::vector<BomItem>* allItems)
{
    const RuleLists lists = {
        {nullptr, mustBeMissing, canBeMissing, allMissing, nullptr, mustBeExisting, canBeExisting, allExisting,
         allMustBe, allCanBe, allRules},
        excessList,
        {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
         mustBeMissingItems, canBeMissingItems, allMissingItems, mustBeExistingItems, canBeExistingItems,
         allExistingItems, allMustBeItems, allCanBeItems, allItems},
    };
    CompareWithRules(*this, RulesOf(Owner, RProductKey), clear, lists);
}

bool Part::UpdateBomAccessories()
{
    const BomKeyClass keyClass = GetBomKeyClass(RProductKey);
    if (!IsOfKeyClass(this, keyClass))
        return false;
    const std::vector<TBOM> rules = RulesOfPart(Owner, *this);
    std::vector<TBOM> mustBeMissing;
    std::vector<Accessory*> excess;
    RuleLists lists;
    lists.rules[1] = &mustBeMissing;
    lists.excess = &excess;
    if (IsColdAndHot(*this) && !dynamic_cast<Manifold_Tap*>(this))
        BL_WARNING(SOURCE_FILE, "Part::UpdateBomAccessories",
                   "manifold->IManifoldType_ID==COLDANDHOT but could not cast to Manifold_Tap *!");
    else
        CompareWithRules(*this, rules, true, lists);

    bool wrongClass = false;
    for (const TBOM& rule : mustBeMissing) {
        Part* added = AddPart("accessory", nullptr);
        if (!added) {
            BL_ERROR(SOURCE_FILE, "Part::UpdateBomAccessories", "Unable to add accessory!");
            return false;
        }
        Accessory* accessory = dynamic_cast<Accessory*>(added);
        if (!accessory) {
            BL_ERROR(SOURCE_FILE, "Part::UpdateBomAccessories", "Unable to cast to accessory!");
            return false;
        }
        CopyTextField(accessory->RID, ReadTextField(rule.AccessoryID));
        CopyTextField(accessory->RArticleID, ReadTextField(rule.ArticleID));
        CopyTextField(accessory->RDescription, ReadTextField(rule.Description));
        CopyTextField(accessory->RUnit, ReadTextField(rule.Unit));
        accessory->UpdateProductKeyAndCode();
        accessory->MustBe = true;
        // Before the rule is asked: the accessory stays when the rule's
        // basis fails the update, and is saved with this quantity.
        SetQuantity(*accessory, 1.0);
        double quantity = 1.0;
        RuleQuantity(*this, keyClass, rule, &quantity, &wrongClass);
        if (wrongClass)
            return false;
        SetQuantity(*accessory, quantity);
    }
    for (Accessory* accessory : excess)
        DeletePart(accessory->GetID());

    // The user's quantity stands until the part's data change the rule's;
    // the stored quantity may come from a file, which keeps fewer digits.
    std::vector<Accessory*> below;
    GetChildAccessories(below, true, true);
    for (Accessory* accessory : below) {
        const std::string code = ReadTextField(accessory->RID);
        for (const TBOM& rule : rules) {
            double quantity = 0;
            if (ReadTextField(rule.AccessoryID) != code)
                continue;
            if (RuleQuantity(*this, keyClass, rule, &quantity, &wrongClass) &&
                !SameInFile(quantity, accessory->RQuantity))
                SetQuantity(*accessory, quantity);
            if (wrongClass)
                return false;
        }
    }
    return false;
}

void Part::GetBomItems(std::vector<BomItem>& out)
{
    std::vector<BomItem> canBeItems;
    RuleLists lists;
    lists.items[18] = &canBeItems;
    CompareWithRules(*this, RulesOf(Owner, RProductKey), true, lists);
    out.insert(out.end(), canBeItems.begin(), canBeItems.end());
    std::vector<Accessory*> accessories;
    GetChildAccessories(accessories, false, true);
    for (Accessory* accessory : accessories)
        accessory->GetBomItems(out);
}

int Part::GetBomAccessories(std::vector<BomItem>& out, bool flag, bool clear, int depth)
{
    if (clear)
        out.clear();
    if (GetBomKeyClass(RProductKey) == BomKeyClass::Accessory && !dynamic_cast<Accessory*>(this)) {
        BL_WARNING(SOURCE_FILE, "Part::GetBomAccessories", "Strange: isaccessory && !thisAcc ");
        return 0;
    }
    std::vector<TBOM> mustBeMissing;
    std::vector<TBOM> canBeMissing;
    std::vector<Accessory*> excess;
    RuleLists lists;
    lists.rules[1] = &mustBeMissing;
    lists.rules[2] = &canBeMissing;
    lists.excess = &excess;
    CompareWithRules(*this, RulesOfPart(Owner, *this), true, lists);
    if (!mustBeMissing.empty())
        BL_WARNING(SOURCE_FILE, "Part::GetBomAccessories", "mustBeMissing.size()>0 indicating that update not ok!");
    if (!excess.empty())
        BL_WARNING(SOURCE_FILE, "Part::GetBomAccessories", "excessList.size()>0 indicating that update not ok!");

    std::vector<Accessory*> accessories;
    GetChildAccessories(accessories, false, true);
    for (Accessory* accessory : accessories) {
        BomItem item{};
        item.Set(accessory->GetProductKey(), nullptr, accessory->RDescription, accessory->RUnit,
                 QuantityText(accessory->IQuantity).c_str(), true, accessory->MustBe, true, GetID().c_str(),
                 accessory->GetID().c_str());
        out.push_back(item);
        accessory->GetBomAccessories(out, flag, false, depth + 1);
    }
    for (const TBOM& rule : canBeMissing) {
        BomItem item{};
        FillBomItem(this, &rule, nullptr, &item, true, false, false);
        out.push_back(item);
    }
    return 0;
}

void Part::GetAccessories(std::vector<Accessory*>& out, bool recursive, bool clear)
{
    if (clear)
        out.clear();
    for (DbObject* child : Children) {
        if (Accessory* accessory = dynamic_cast<Accessory*>(child)) {
            out.push_back(accessory);
            if (recursive)
                accessory->GetAccessories(out, true, false);
        }
    }
}

