#pragma once
// Steps that the part dialogs share: the user's values read from the block
// with whether they changed, the check that names the part in the block on
// an input error, and the choice lists, tree, accessory lines and result
// rows written back. Pointer fields of a block are passed as the address of
// their bytes (PackedPointer.h).
#include "Bl/Converter.h"
#include "ObjectModel/CheckFlags.h"
#include "ResultRows/ErrorListItem.h"
#include "ObjectModel/InputCheck.h"
#include "Support/TextField.h"
#include "Bl/TextFieldNumber.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

class Manifold;
class Part;
struct ComboListItem;

// Real numbers that differ by no more than this are the same input.
constexpr double DIALOG_NUMBER_TOLERANCE = 0.0001;

// State words of the dialogs' controls.
constexpr int32_t STATE_ON = 1;        // enabled, or the current choice
constexpr int32_t STATE_OFF = -1;      // not the current choice, or an input off
constexpr int32_t STATE_DISABLED = -2; // disabled

// The block's text, read within its width, becomes the field's, cut to the
// field; whether the field changed.
template <size_t N, size_t M>
bool ReadDialogText(char (&field)[N], const char (&text)[M])
{
    const std::string typed = ReadTextField(text, std::min(N, M) - 1);
    const bool changed = typed != ReadTextField(field);
    CopyTextField(field, typed);
    return changed;
}

// The block's choice truncated toward zero; whether the field changed.
bool ReadDialogChoice(int* field, float value);

// A choice of the block and the part's field it goes into. The value is a
// copy: the user interface may place a packed block anywhere, so a reference
// into it may be misaligned.
struct DialogChoice {
    int* field;
    float value;
};
// Each choice as ReadDialogChoice reads it; whether a field changed.
bool ReadDialogChoices(std::initializer_list<DialogChoice> choices);

// The number in the block's text with the unit's default decimals, the
// field's own while the text is the one shown for it with shownUnitA and
// shownUnitB (ReadShownTextFieldNumber); whether it differs by more than the
// tolerance.
template <size_t N>
bool ReadDialogNumber(const BL_Converter& converter, double* field, char (&text)[N], int unit, int shownUnitA,
                      int shownUnitB)
{
    const double typed = ReadShownTextFieldNumber(converter, text, unit, *field, shownUnitA, shownUnitB);
    const bool changed = std::fabs(typed - *field) > DIALOG_NUMBER_TOLERANCE;
    *field = typed;
    return changed;
}

// The same for a text shown with the unit it is read with.
template <size_t N>
bool ReadDialogNumber(const BL_Converter& converter, double* field, char (&text)[N], int unit)
{
    return ReadDialogNumber(converter, field, text, unit, unit, unit);
}

// A diameter choice of the block in mm; 0 is no choice and leaves the field.
// Whether it changed.
bool ReadDialogDiameter(const BL_Converter& converter, double* field, float value);

// The check of an exchange: the part's inputs with messages. An input error
// in the part's own list gives 1; otherwise the lists are cleared (below the
// part too with clearBelow) and everything below is checked as well, and the
// result is 0.
int CheckDialogInputs(Part& part, bool clearBelow);

// The recalculation of an exchange: the manifold of the part (the part
// itself, or the manifold above a circuit) updated and calculated as the
// commands do it (Manifold::UpdateAndCalculate), so that no dialog
// calculates while an input error stands in the manifold or below it. The
// manifold; NULL when the part has none, or when the exchange found an input
// error (withheld): that holds the calculation back, and the manifold's
// results and those below it are emptied (Manifold::EmptyCalculationResults).
Manifold* RecalculateDialogManifold(Part& part, bool withheld);

// Releases the tree in the field and writes the project's tree of
// floor-heating manifolds and their circuits.
void WriteDialogTree(Part& part, void* treeField);

// The accessory lines in the field taken into the part; the input errors of
// the quantities refused (RefusedLineQuantities), for the exchange to add
// after its check.
[[nodiscard]] std::vector<ErrorListItem> TakeDialogAccessories(Part& part, void* linesField);
// The part's accessory lines written into the field.
void WriteDialogAccessories(Part& part, void* linesField);

// The refused inputs as input errors of the part's own list; whether there was one.
bool AddRefusedInputs(Part& part, const std::vector<ErrorListItem>& refused);

// The rows the dialog shows appended to the array in the field: after a
// recalculation that input errors kept from calculating, every input error
// of the manifold recalculated and below it; else the input errors of the
// part or, when only parts below it hold input errors, theirs; else its
// errors, else with recalc its results and warnings. recalculated is the
// manifold RecalculateDialogManifold calculated, NULL when none was.
void WriteDialogResults(Part& part, Manifold* recalculated, void* resultsField, bool recalc);

// One choice list of a block: built, stored in its field, then its value
// written. The builder and writer are plain functions of the part and block.
template <class PartClass, class Block>
struct DialogList {
    void* (*field)(Block& dlg);
    ComboListItem* (*build)(PartClass& part);
    void (*writeValue)(const PartClass& part, Block& dlg);
    const char* condition; // of the message when the list is missing
    const char* text;
};

// Stores the list in the field (NULL too); false, logged as "ASSERT(%s) %s"
// of the report, when there is no list.
bool StoreDialogList(void* field, ComboListItem* list, const ChoiceListReport& report);

// The lists in their order; false at the first that is missing (logged under
// the file, line and operation), the fields after it untouched.
template <class PartClass, class Block, size_t N>
bool WriteDialogLists(PartClass& part, Block& dlg, const std::array<DialogList<PartClass, Block>, N>& lists,
                      const char* file, int line, const char* operation)
{
    for (const DialogList<PartClass, Block>& list : lists) {
        if (!StoreDialogList(list.field(dlg), list.build(part), {file, line, operation, list.condition, list.text}))
            return false;
        list.writeValue(part, dlg);
    }
    return true;
}

// Where most blocks keep their accessory lines and their tree.
template <class Block>
void* AccItemsField(Block& dlg)
{
    return &dlg.AccItems;
}
template <class Block>
void* TreeItemsField(Block& dlg)
{
    return &dlg.TreeItems;
}

// What a part's dialog does of its own; the exchange runs the steps in the
// order of the members. A part sets each member by its name:
//     DialogExchange<Circuit, CircuitDialogVars, 6> exchange;
//     exchange.read = ...;
// Every function must be set but writeValues, which may be left out when
// there is nothing to write, and treeField, for a block without a tree.
template <class PartClass, class Block, size_t N>
struct DialogExchange {
    bool (*read)(PartClass& part, Block& dlg) = nullptr;        // the user's values; whether one changed
    bool clearBelow = false;                                    // the check clears the lists below the part too
    void (*presetStates)(Block& dlg) = nullptr;
    void (*writeValues)(PartClass& part, Block& dlg) = nullptr; // after the tree, name and note
    std::array<DialogList<PartClass, Block>, N> lists = {};
    void (*writeStates)(PartClass& part, Block& dlg) = nullptr; // after the lists
    void* (*linesField)(Block& dlg) = nullptr;                  // AccItemsField for most blocks
    void* (*treeField)(Block& dlg) = nullptr;                   // TreeItemsField for most blocks
};

// False, logged as "ASSERT(dlg) Wrong parameter" under the operation, for no block.
bool HasDialogBlock(const void* dlg, const char* file, int line, const char* operation);

// One exchange of a part with its block: fromDialog reads the values and
// the accessory lines and marks the part and its ancestors when a value
// changed; check checks the inputs; a quantity refused on a line is an input
// error of the part, whatever the check found; recalc calculates the manifold
// (RecalculateDialogManifold) unless an input error stands in the part's own
// list, which empties its results instead; toDialog writes the part back: states, values, tree (for a block
// that has one), name, note, lists, accessory lines and the rows to show. 1
// when the check found an input error in the part's own list or a quantity
// was refused, else 0; -1 (logged) for no block or a missing list.
template <class PartClass, class Block, size_t N>
int RunDialogExchange(PartClass& part, Block* dlg, bool check, bool fromDialog, bool toDialog, bool recalc,
                      const DialogExchange<PartClass, Block, N>& exchange, const char* file, int line,
                      const char* operation)
{
    if (!HasDialogBlock(dlg, file, line, operation))
        return -1;
    std::vector<ErrorListItem> refused;
    if (fromDialog) {
        const bool changed = exchange.read(part, *dlg);
        refused = TakeDialogAccessories(part, exchange.linesField(*dlg));
        if (changed)
            part.SetModified(true, true);
    }
    int result = check ? CheckDialogInputs(part, exchange.clearBelow) : 0;
    // Added after the check, which clears the lists it checks.
    if (AddRefusedInputs(part, refused))
        result = 1;
    // The user interface shows the part with the input error.
    if (result == 1)
        std::memcpy(dlg->ErrorPartID, dlg->PartID, sizeof(dlg->ErrorPartID));
    Manifold* const recalculated = recalc ? RecalculateDialogManifold(part, result != 0) : nullptr;
    if (!toDialog)
        return result;
    exchange.presetStates(*dlg);
    // Without a check the values written are made consistent first, unless
    // the recalculation has just checked the manifold and all below it: a
    // second check would add its rows again.
    if (!check && !recalculated)
        part.CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, false);
    if (exchange.treeField)
        WriteDialogTree(part, exchange.treeField(*dlg));
    CopyTextField(dlg->IName, part.IName);
    CopyTextField(dlg->INote, part.INote);
    if (exchange.writeValues)
        exchange.writeValues(part, *dlg);
    if (!WriteDialogLists(part, *dlg, exchange.lists, file, line, operation))
        return -1;
    exchange.writeStates(part, *dlg);
    WriteDialogAccessories(part, exchange.linesField(*dlg));
    WriteDialogResults(part, recalculated, &dlg->Results, recalc);
    return result;
}
