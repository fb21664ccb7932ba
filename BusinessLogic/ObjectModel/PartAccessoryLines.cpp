// The accessory lines of the part dialogs: a part's optional accessories
// listed for the user to tick, clear and count, and the user's changes
// applied to the part.
#include "ObjectModel/PartAccessoryLines.h"

#include "Bl/Converter.h"
#include "BusinessLogic2.h"
#include "Support/CLocaleNumber.h"
#include "Support/FreeArrayBlock.h"
#include "Support/Logging.h"
#include "NullValues.h"
#include "ObjectModel/Accessory.h"
#include "TextAPI.h"
#include "Support/TextField.h"
#include "Bl/TextFieldNumber.h"

#include <charconv>
#include <string>
#include <system_error>

namespace {

const char* const LINES_SOURCE = ".\\ObjectModel\\Part";
const char* const CHANGES_SOURCE = "PartBom";
const char* const DELETED = "DELETED: INVALID!!!";
constexpr int TEXT_QUANTITY = 10190;
// A quantity has no unit code of its own: it reads as the unit-less numbers
// of three decimals.
constexpr int QUANTITY_NUMBER = -2;

// The accessory code of a line's code: everything after the first '-', so a
// code that holds '-' itself (a list of package keys) stays whole.
std::string AccessoryCodeOf(const char* code)
{
    const std::string text = ReadTextField(code, sizeof(AccItem::Code));
    const size_t separator = text.find('-');
    return separator == std::string::npos ? std::string() : text.substr(separator + 1);
}

void CopyLine(const BomItem& item, AccItem& line)
{
    CopyTextField(line.Code, item.Code);
    CopyTextField(line.AccessoryCode, AccessoryCodeOf(item.Code));
    CopyTextField(line.Text, item.Text);
    CopyTextField(line.Description, item.Description);
    CopyTextField(line.Unit, item.Unit);
    CopyTextField(line.Quantity, item.Quantity);
    line.Listed = item.Listed ? 1 : 0;
    line.MustBe = item.MustBe ? 1 : 0;
    line.Exists = item.Exists ? 1 : 0;
    CopyTextField(line.PartID, item.PartID);
    CopyTextField(line.OwnerID, item.OwnerID);
}

// The shortest decimal text that reads back as the value, or, where that
// is longer than the width, the value rounded to the decimals that fit;
// without trailing zeros, so a whole number shows none.
std::string QuantityText(double value, size_t width)
{
    char shortest[400];
    const std::to_chars_result result =
        std::to_chars(shortest, shortest + sizeof(shortest), value, std::chars_format::fixed);
    std::string text(shortest, result.ec == std::errc() ? result.ptr : shortest);
    const size_t point = text.find('.');
    if (text.size() <= width || point == std::string::npos || point + 1 >= width)
        return text;
    text = FixedText(value, static_cast<int>(width - point - 1));
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// The quantity text a line shows for the accessory: the quantity that counts,
// the user's, as it is kept, within the field; empty when it is not set.
std::string ShownQuantity(const Accessory& accessory)
{
    if (accessory.IQuantity == NULLDOUBLE)
        return std::string();
    const size_t width = sizeof(AccItem::Quantity) - 1;
    return FitNumberText(QuantityText(accessory.IQuantity, width).c_str(), accessory.IQuantity, width);
}

Accessory* FindAccessory(const std::vector<Accessory*>& accessories, const std::string& id)
{
    for (Accessory* accessory : accessories) {
        if (accessory->GetID() == id)
            return accessory;
    }
    return nullptr;
}

struct LineQuantity {
    double value;
    bool refused;
};

// The quantity the line gives the accessory. A text the user left as it was
// shown keeps what is stored, rounded in the text, 0 or unset; otherwise the
// number typed, read as the dialogs read their numbers, or the rule's for an
// emptied text, 0 or no number. A negative number is refused and keeps what
// is stored.
LineQuantity QuantityOfLine(const BL_Converter& converter, AccItem& line, const Accessory& accessory)
{
    const std::string text = ReadTextField(line.Quantity);
    if (text == ShownQuantity(accessory))
        return {accessory.IQuantity, false};
    const double typed = ReadTextFieldNumber(converter, line.Quantity, QUANTITY_NUMBER);
    // The number that stands for no number is a negative one itself: the text tells.
    const bool negative = typed == NULLDOUBLE ? ParseDoubleC(text.c_str()) < 0 : typed < 0;
    if (negative)
        return {accessory.IQuantity, true};
    return {typed != NULLDOUBLE && typed != 0 ? typed : accessory.RQuantity, false};
}

// Each line of an accessory among accessories, up to the end line, with it.
template <class Visit>
void ForEachAccessoryLine(AccItem* lines, const std::vector<Accessory*>& accessories, Visit visit)
{
    for (AccItem* line = lines; line->PartID[0]; ++line) {
        const std::string owner = ReadTextField(line->OwnerID);
        if (owner.empty())
            continue;
        for (Accessory* accessory : accessories) {
            if (accessory->GetID() == owner)
                visit(*line, *accessory);
        }
    }
}

// What a row names a line by: its description, else its accessory code.
std::string LineName(const AccItem& line)
{
    const std::string description = ReadTextField(line.Description);
    return description.empty() ? ReadTextField(line.AccessoryCode) : description;
}

int DeleteAccessory(Accessory& accessory, AccItem& line)
{
    Part* parent = dynamic_cast<Part*>(accessory.GetParent());
    if (!parent) {
        BL_WARNING(CHANGES_SOURCE, "Part::AddOrDeleteBomAccessories", "Could not get parts parent!");
        return 0;
    }
    const std::string id = accessory.GetID();
    parent->DeletePart(id);
    CopyTextField(line.Description, DELETED);
    return 1;
}

// The accessory of a ticked line of a missing one, under the target.
int AddAccessory(Part& target, const AccItem& line)
{
    Part* added = target.AddPart("accessory", nullptr);
    if (!added) {
        BL_WARNING(CHANGES_SOURCE, "Part::AddOrDeleteBomAccessories", "Could not create new part");
        return 0;
    }
    Accessory* accessory = dynamic_cast<Accessory*>(added);
    if (!accessory) {
        BL_WARNING(CHANGES_SOURCE, "Part::AddOrDeleteBomAccessories", "Could not cast new part to class Accessory");
        return 0;
    }
    accessory->IQuantity = 1.0;
    accessory->RQuantity = 1.0;
    CopyTextField(accessory->RUnit, ReadTextField(line.Unit));
    CopyTextField(accessory->RID, ReadTextField(line.AccessoryCode));
    CopyTextField(accessory->RArticleID, ReadTextField(line.Text));
    CopyTextField(accessory->RDescription, ReadTextField(line.Description));
    accessory->MustBe = false;
    // The check gives it the key and code of its accessory code.
    accessory->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, false);
    return 1;
}

} // namespace

int Part::DialogVarUpdateAccessories(AccItem** items, bool, bool fromDialog, bool toDialog, bool)
{
    if (!items) {
        BL_ERROR_IF_TEXT(LINES_SOURCE, "Part::DialogVarUpdateAccessories", "_AccItems == NULL", "Wrong parameter");
        return -1;
    }
    std::vector<Accessory*> accessories;
    if (fromDialog && *items) {
        GetChildAccessories(accessories, true, true);
        AddOrDeleteBomAccessories(accessories, items);
        GetChildAccessories(accessories, true, true);
        SetBomAccessoryQuantities(accessories, items);
    }
    if (toDialog) {
        DeleteFreeArrayBlock(items);
        std::vector<BomItem> lines;
        GetBomItems(lines);
        *items = NewFreeArrayBlock<AccItem>(lines.size() + 1);
        if (!*items) {
            BL_ERROR_IF_TEXT(LINES_SOURCE, "Part::DialogVarUpdateAccessories", "*_AccItems==NULL",
                             "Can't allocate memory for Accessories");
            return -1;
        }
        std::vector<Accessory*> below;
        GetChildAccessories(below, true, true);
        for (size_t i = 0; i < lines.size(); ++i) {
            CopyLine(lines[i], (*items)[i]);
            // The user's quantity, not the rule's, so that it survives the next exchange.
            if (const Accessory* accessory = FindAccessory(below, lines[i].OwnerID))
                CopyTextField((*items)[i].Quantity, ShownQuantity(*accessory));
        }
        Owner->FillAccessoryQuantities(accessories, items);
    }
    return 0;
}

int Part::AddOrDeleteBomAccessories(std::vector<Accessory*>& accessories, AccItem** items)
{
    if (!items || !*items)
        return 0;
    for (AccItem* line = *items; line->PartID[0]; ++line) {
        const std::string owner = ReadTextField(line->OwnerID);
        const std::string partId = ReadTextField(line->PartID);
        const bool ticked = line->Exists != 0;
        const bool missingTicked = ticked && owner.empty();
        Part* target = missingTicked && partId == GetID() ? this : nullptr;
        bool matched = false;
        for (Accessory* accessory : accessories) {
            if (!matched && accessory->GetID() == owner) {
                matched = true;
                if (!ticked)
                    return DeleteAccessory(*accessory, *line);
            }
            if (!target && missingTicked && accessory->GetID() == partId)
                target = accessory;
        }
        if (!matched && missingTicked && target)
            return AddAccessory(*target, *line);
    }
    return 0;
}

void Part::SetBomAccessoryQuantities(std::vector<Accessory*>& accessories, AccItem** items)
{
    if (!items || !*items)
        return;
    ForEachAccessoryLine(*items, accessories, [&](AccItem& line, Accessory& accessory) {
        accessory.IQuantity = QuantityOfLine(Owner->Converter, line, accessory).value;
    });
}

std::vector<ErrorListItem> RefusedLineQuantities(Part& part, AccItem* lines)
{
    std::vector<ErrorListItem> rows;
    if (!lines)
        return rows;
    std::vector<Accessory*> accessories;
    part.GetChildAccessories(accessories, true, true);
    const BL_Converter& converter = part.GetOwner()->Converter;
    const int hTextDb = part.GetOwner()->GetTextDbHandle();
    ForEachAccessoryLine(lines, accessories, [&](AccItem& line, Accessory& accessory) {
        const std::string typed = ReadTextField(line.Quantity);
        if (!QuantityOfLine(converter, line, accessory).refused)
            return;
        const std::string text = PDebug::FormatOutputString("%s : %s : %s", LineName(line).c_str(),
                                                            TextAPI_Str(hTextDb, TEXT_QUANTITY),
                                                            TextAPI_Str(hTextDb, TEXT_OUT_OF_RANGE));
        rows.emplace_back(INPUT_ERROR, text.c_str(), typed.c_str(), ReadTextField(line.Unit).c_str());
    });
    return rows;
}
