#pragma once
// Source lines of bill-of-materials records (class "clE", attribute 1621) for
// a test's technical database, and the codes of what the rules give.
#include "Bl/BomRecord.h"
#include "ObjectModel/Accessory.h"
#include "ObjectModel/BomItem.h"
#include "ObjectModel/Part.h"
#include "Support/TextField.h"

#include <string>
#include <vector>

// A rule of the part key or accessory code for the accessory code; article
// "ART-code", description "About code".
inline std::string BomRule(const std::string& name, const std::string& key, const std::string& code,
                           const std::string& kind, const std::string& basis, const std::string& factor,
                           const std::string& unit = "pcs")
{
    return "clE\t" + name + "\t1621\t" + key + "\t" + code + "\tART-" + code + "\t0\tAbout " + code + "\t" + kind +
           "\t" + unit + "\t" + basis + "\t" + factor + "\t\t\n";
}

// A package of the key: the bill's name comes from the text id unless it is 0.
inline std::string BomPackage(const std::string& key, const std::string& article, const std::string& textId,
                              const std::string& description, const std::string& unitWord, const std::string& size)
{
    return "clE\tPACK-" + key + "\t1621\t" + key + "\t0\t" + article + "\t" + textId + "\t" + description +
           "\t\t\t\t0\t" + unitWord + "\t" + size + "\n";
}

// The accessory codes of the records, in order.
inline std::vector<std::string> RuleCodes(const std::vector<TBOM>& records)
{
    std::vector<std::string> codes;
    for (const TBOM& record : records)
        codes.push_back(ReadTextField(record.AccessoryID));
    return codes;
}

// The codes of the part's child accessories, in order.
inline std::vector<std::string> ChildCodes(Part* part)
{
    std::vector<Accessory*> accessories;
    part->GetChildAccessories(accessories, false, true);
    std::vector<std::string> codes;
    for (const Accessory* accessory : accessories)
        codes.push_back(accessory->RID);
    return codes;
}

// The codes of the bill's items, in order.
inline std::vector<std::string> ItemCodes(const std::vector<BomItem>& items)
{
    std::vector<std::string> codes;
    for (const BomItem& item : items)
        codes.push_back(item.Code);
    return codes;
}
