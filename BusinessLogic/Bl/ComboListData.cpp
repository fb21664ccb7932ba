// Choice lists: building, lookup and release.
#include "Bl/ComboListData.h"

#include "BusinessLogic2.h"
#include "MemoryTracker.h"
#include "NullValues.h"
#include "Support/Logging.h"
#include "Support/TextField.h"
#include "TextAPI.h"

#include <cmath>
#include <string>

namespace {

const char* const SOURCE_FILE = "ComboListData";

size_t CountItems(const ComboListItem* list)
{
    size_t n = 0;
    // Counts items up to the NULLFLOAT terminator; a NULL list has none.
    while (list && list[n].Value != NULLFLOAT)
        ++n;
    return n;
}

// What an item shows: its own text, else the text database's, else a blank.
std::string ItemText(int hTextDb, int textId, const char* text)
{
    if (text && *text)
        return text;
    if (textId >= 0)
        return TextAPI_Str(hTextDb, textId);
    // A negative text id with no text of its own gives a single blank.
    return " ";
}

} // namespace

int FreeComboListDataArray(ComboListItem** list)
{
    if (!list)
        return 0;
    if (*list)
        MT_Free(*list, SOURCE_FILE, __LINE__);
    *list = nullptr;
    return 0;
}

int C_BLDll2::FreeComboListData(ComboListItem** list) { return FreeComboListDataArray(list); }

int C_BLDll2::InsertComboListDataItem(ComboListItem** list, double value, int textId, const char* text)
{
    if (!list) {
        BL_ERROR(SOURCE_FILE, "C_BLDll2::InsertComboListDataItem", "Wrong parameter ComboListData == NULL");
        return -1;
    }
    const size_t n = CountItems(*list);
    // Room for the n items, the new one and a new terminator: with 3 items the block grows to 5.
    const size_t size = (n + 2) * sizeof(ComboListItem);
    void* block = *list ? MT_Realloc(*list, size, SOURCE_FILE, __LINE__) : MT_Alloc(size, SOURCE_FILE, __LINE__);
    // A failed growth leaves the caller's list as it was.
    if (!block)
        return -1;
    *list = static_cast<ComboListItem*>(block);
    ComboListItem& item = (*list)[n];
    item = ComboListItem{};
    // Stored as a float, which is why FindComboListDataItem compares within CHOICE_TOLERANCE
    // instead of exactly.
    item.Value = static_cast<float>(value);
    CopyTextField(item.Text, ItemText(hTextDb, textId, text));
    (*list)[n + 1] = ComboListItem{NULLFLOAT, {}};
    return 0;
}

ComboListItem* C_BLDll2::FindComboListDataItem(ComboListItem** list, double value)
{
    if (!list || !*list)
        return nullptr;
    for (ComboListItem* item = *list; item->Value != NULLFLOAT; ++item) {
        // The first item within CHOICE_TOLERANCE of value is returned.
        if (std::fabs(static_cast<double>(item->Value) - value) < CHOICE_TOLERANCE)
            return item;
    }
    return nullptr;
}

char* C_BLDll2::TrimRight(char* text, int width) { return TrimFieldRight(text, width); }
