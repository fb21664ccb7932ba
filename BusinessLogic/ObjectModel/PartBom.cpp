#include "ObjectModel/Part.h"

#include "ObjectModel/Accessory.h"

// Accessory rules and the accessory lines of the dialogs come with the bill
// of materials; until then a part has no rules and lists no lines.

int Part::DialogVarUpdateAccessories(AccItem**, bool, bool, bool, bool) { return -1; }

int Part::GetBomAccessories(std::vector<BomItem>& out, bool, bool clear, int)
{
    if (clear)
        out.clear();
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

bool Part::UpdateBomAccessories() { return false; }

void Part::SetBomAccessoryQuantities(std::vector<Accessory*>&, AccItem**) {}

void Part::GetBomItems(std::vector<BomItem>&) {}

int Part::AddOrDeleteBomAccessories(std::vector<Accessory*>&, AccItem**) { return -1; }

void Part::CompareAccessoriesWithRules(bool, std::vector<TBOM>*, std::vector<TBOM>*, std::vector<TBOM>*,
                                       std::vector<Accessory*>*, std::vector<TBOM>*, std::vector<TBOM>*,
                                       std::vector<TBOM>*, std::vector<TBOM>*, std::vector<TBOM>*, std::vector<TBOM>*,
                                       std::vector<BomItem>*, std::vector<BomItem>*, std::vector<BomItem>*,
                                       std::vector<BomItem>*, std::vector<BomItem>*, std::vector<BomItem>*,
                                       std::vector<BomItem>*, std::vector<BomItem>*, std::vector<BomItem>*)
{
}
