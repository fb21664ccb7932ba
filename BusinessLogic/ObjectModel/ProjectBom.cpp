// Walks of the whole design for the user interface: the tree of floor-heating
// manifolds and their circuits, and the bill of materials.
#include "ObjectModel/Project.h"

#include "BusinessLogic2.h"
#include "Support/Logging.h"
#include "MemoryTracker.h"
#include "NullValues.h"
#include "ObjectModel/Accessory.h"
#include "ObjectModel/Circuit.h"
#include "ObjectModel/ManifoldFloor.h"
#include "ObjectModel/Thermostat.h"
#include "ObjectModel/TreeItem.h"
#include "TextAPI.h"
#include "Support/TextConstants.h"
#include "Support/TextField.h"

#include <cstring>
#include <map>

namespace {

// File name handed, with __LINE__, to the memory tracker and the error log.
const char* const SOURCE_FILE = ".\\ObjectModel\\Project";

// Text numbers in the host's text database: the bill's title, then its five column headings in the
// order they are written.
constexpr int TEXT_BOM_TITLE = 10187;
constexpr int TEXT_BOM_HEADER[] = {10188, 10189, 10190, 10191, 10192};

// Makes room for count items; false when memory runs out, the array then
// released and NULL.
bool ResizeTreeItems(TreeItem** items, int count)
{
    // count is always n + 2 when AppendTreeItem calls this.
    const size_t size = sizeof(TreeItem) * static_cast<size_t>(count);
    // An array already there is grown with MT_Realloc, so *items must be NULL or a block from the
    // memory tracker on entry; FillTreeItems' first append grows whatever array the caller passed.
    void* resized = *items ? MT_Realloc(*items, size, SOURCE_FILE, __LINE__) : MT_Alloc(size, SOURCE_FILE, __LINE__);
    if (!resized) {
        // On failure the old array is released as well, so after a -1 from FillTreeItems the
        // caller has nothing left to free.
        MT_Free(*items, SOURCE_FILE, __LINE__);
        *items = nullptr;
        return false;
    }
    *items = static_cast<TreeItem*>(resized);
    return true;
}

// The part as item n - 1 of n, with room for the end item after it.
bool AppendTreeItem(TreeItem** items, int* n, Part& part)
{
    // Room for n + 2 items: the new one at index n and the end item at n + 1. For example, the
    // first manifold makes a two-item array.
    if (!ResizeTreeItems(items, *n + 2))
        return false;
    TreeItem& item = (*items)[*n];
    // Zeroed first, so every field not copied below stays 0.
    std::memset(&item, 0, sizeof(item));
    CopyTextField(item.id, part.GetID());
    CopyTextField(item.ClassName, part.GetTypeName());
    CopyTextField(item.Name, part.GetName());
    // n counts only filled items; the end item's slot is never counted.
    ++*n;
    return true;
}

// Sums of the quantities by accessory code, in byte-wise order of the codes.
using AccessoryTotals = std::map<std::string, double>;

// An accessory whose quantity is NULLDOUBLE adds nothing, not even its code. A code met under
// several parents sums into one total.
void AddToTotals(AccessoryTotals& totals, const std::vector<Accessory*>& accessories)
{
    for (const Accessory* accessory : accessories) {
        if (accessory->IQuantity != NULLDOUBLE)
            totals[ReadTextField(accessory->RID)] += accessory->IQuantity;
    }
}

} // namespace

int Project::FillTreeItems(TreeItem** items)
{
    if (!items)
        return -1;
    int n = 0;
    std::vector<Manifold*> manifolds;
    GetManifolds(manifolds, true);
    for (Manifold* manifold : manifolds) {
        // Other manifolds are skipped together with their circuits.
        if (!dynamic_cast<Manifold_Floor*>(manifold))
            continue;
        if (!AppendTreeItem(items, &n, *manifold))
            return -1;
        std::vector<Circuit*> circuits;
        manifold->GetCircuits(circuits, true);
        for (Circuit* circuit : circuits) {
            if (!AppendTreeItem(items, &n, *circuit)) {
                BL_ERROR_IF_TEXT(SOURCE_FILE, "Project::FillTreeItems", "*Items == NULL",
                                 "Project::FillTreeItems() : Unable to allocate memory for Items.");
                return -1;
            }
        }
    }
    // The end item goes at index n, in the spare slot the last append reserved. With nothing
    // appended the array was never touched, so nothing is written.
    if (n > 0)
        std::memset(&(*items)[n], 0, sizeof(TreeItem));
    return 0;
}

int Project::CreateBillOfMaterials(std::string& text)
{
    const int hTextDb = Owner->GetTextDbHandle();
    // The title is followed by an empty line.
    text += TextAPI_Str(hTextDb, TEXT_BOM_TITLE) + CRLF + CRLF;
    // Headings are separated by tabs and the last one ends the line: five headings give four tabs,
    // then CRLF.
    for (size_t i = 0; i < std::size(TEXT_BOM_HEADER); ++i)
        text += TextAPI_Str(hTextDb, TEXT_BOM_HEADER[i]) + (i + 1 < std::size(TEXT_BOM_HEADER) ? TAB : CRLF);

    // Only accessories under manifolds, their circuits and thermostats count.
    AccessoryTotals totals;
    std::vector<Accessory*> accessories;
    std::vector<Manifold*> manifolds;
    GetManifolds(manifolds, true);
    for (Manifold* manifold : manifolds) {
        manifold->GetAccessories(accessories, true, true);
        AddToTotals(totals, accessories);
        std::vector<Circuit*> circuits;
        manifold->GetCircuits(circuits, true);
        for (Circuit* circuit : circuits) {
            circuit->GetAccessories(accessories, true, true);
            AddToTotals(totals, accessories);
        }
    }
    std::vector<Thermostat*> thermostats;
    GetThermostats(thermostats, true);
    for (Thermostat* thermostat : thermostats) {
        thermostat->GetChildAccessories(accessories, true, true);
        AddToTotals(totals, accessories);
    }
    // Each code produces its own lines through the owner, in the map's sorted order rather than
    // the order the codes were met.
    for (const auto& total : totals)
        Owner->WriteBomLinesForQuantity(text, total.first.c_str(), total.second);
    return 0;
}
