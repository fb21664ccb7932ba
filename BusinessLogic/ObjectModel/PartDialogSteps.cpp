/*
 * Helpers that a part dialog's exchange calls in turn. Read steps store a block value in the
 * part's field and report whether it differed, and the check and recalculation steps decide
 * whether the manifold may calculate. Write steps put fresh tree, accessory, list and result data
 * into the block's packed pointer fields. Each packed field is read into a local pointer, handed
 * by address to the part, then written back.
 */
#include "ObjectModel/PartDialogSteps.h"

#include "BusinessLogic2.h"
#include "Support/Logging.h"
#include "Support/NumberCast.h"
#include "ResultRows/ErrorListItem.h"
#include "ObjectModel/Manifold.h"
#include "ObjectModel/PartAccessoryLines.h"
#include "ObjectModel/Part.h"
#include "ObjectModel/Project.h"
#include "ObjectModel/TreeItem.h"
#include "ObjectModel/UnitTexts.h"
#include "Support/PackedPointer.h"

#include <cstring>

bool HasDialogBlock(const void* dlg, const char* file, int line, const char* operation)
{
    if (!dlg)
        BL_LOG_AT(Error, file, line, operation, PDebug::FormatOutputString("ASSERT(%s) %s", "dlg", "Wrong parameter"));
    return dlg != nullptr;
}

bool ReadDialogChoice(int* field, float value)
{
    const int typed = TruncateToInt(value);
    const bool changed = typed != *field;
    *field = typed;
    return changed;
}

bool ReadDialogChoices(std::initializer_list<DialogChoice> choices)
{
    bool changed = false;
    // Uses |= rather than || so that every choice is stored even after an earlier one has already
    // reported a change.
    for (const DialogChoice& choice : choices)
        changed |= ReadDialogChoice(choice.field, choice.value);
    return changed;
}

bool ReadDialogDiameter(const BL_Converter& converter, double* field, float value)
{
    // A zero is ignored entirely: the field keeps its value and no change is reported.
    if (value == 0)
        return false;
    const double typed = FiniteOrUnset(converter.ConvertValue(value, UNIT_MM, UNIT_MM, -1));
    // A value within the tolerance of the old one is still stored but reports no change.
    const bool changed = std::fabs(typed - *field) > DIALOG_NUMBER_TOLERANCE;
    *field = typed;
    return changed;
}

int CheckDialogInputs(Part& part, bool clearBelow)
{
    // Only the part's own inputs are checked first; an input error there returns 1 before any list
    // is cleared, so its messages stay for the dialog to show.
    part.CheckAndUpdate(CHECK_SELF, CHECK_OPTIONS, true);
    if (part.HasErrors(INPUT_ERROR, false))
        return 1;
    part.ClearErrorList(clearBelow);
    part.CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, true);
    return 0;
}

Manifold* RecalculateDialogManifold(Part& part, bool withheld)
{
    Manifold* manifold = part.GetManifold();
    // With the calculation withheld the old results are emptied rather than left beside the new
    // input errors, and nothing is calculated.
    if (manifold && withheld)
        manifold->EmptyCalculationResults();
    if (!manifold || withheld)
        return nullptr;
    manifold->UpdateAndCalculate();
    return manifold;
}

void WriteDialogTree(Part& part, void* treeField)
{
    // The block holds the previous tree, which is freed through the owner before the project
    // refills the same pointer.
    TreeItem* items = ReadPackedPointer<TreeItem>(treeField);
    part.GetOwner()->FreeTreeItems(&items);
    if (Project* project = part.GetProject())
        project->FillTreeItems(&items);
    WritePackedPointer(treeField, items);
}

namespace {

// The lines in the field exchanged with the part in one direction; the lines then in the field.
AccItem* ExchangeDialogAccessories(Part& part, void* linesField, bool fromDialog)
{
    AccItem* lines = ReadPackedPointer<AccItem>(linesField);
    part.DialogVarUpdateAccessories(&lines, false, fromDialog, !fromDialog, false);
    WritePackedPointer(linesField, lines);
    return lines;
}

} // namespace

std::vector<ErrorListItem> TakeDialogAccessories(Part& part, void* linesField)
{
    // Asked after the lines were taken: an accessory its line deleted refuses nothing.
    return RefusedLineQuantities(part, ExchangeDialogAccessories(part, linesField, true));
}

void WriteDialogAccessories(Part& part, void* linesField) { ExchangeDialogAccessories(part, linesField, false); }

bool AddRefusedInputs(Part& part, const std::vector<ErrorListItem>& refused)
{
    for (const ErrorListItem& item : refused)
        part.AddErrorListItem(item.Level, item.Text, item.Value, item.Unit);
    // True as soon as one item was refused; the results of AddErrorListItem are not looked at.
    return !refused.empty();
}

void WriteDialogResults(Part& part, Manifold* recalculated, void* resultsField, bool recalc)
{
    CalculationResultItem* rows = ReadPackedPointer<CalculationResultItem>(resultsField);
    // The lists of a manifold recalculated were checked just now: every input
    // error in them kept it from calculating. Without a recalculation the
    // lists of parts other than this one and those below it may be left from
    // before.
    if (recalculated && recalculated->HasErrors(INPUT_ERROR, true))
        recalculated->GetCalculationResults(&rows, ROWS_OF_ALL, CHECK_OPTIONS, INPUT_ERROR);
    else if (!part.HasErrors(INPUT_ERROR, false) && part.HasErrors(INPUT_ERROR, true))
        part.GetCalculationResults(&rows, ROWS_OF_ALL, CHECK_OPTIONS, INPUT_ERROR);
    else
        part.GetDialogCalculationResults(&rows, recalc);
    // The result calls take the pointer's address and may replace it, so the local copy is written
    // back into the packed field.
    WritePackedPointer(resultsField, rows);
}

bool StoreDialogList(void* field, ComboListItem* list, const ChoiceListReport& report)
{
    // The field is written before the test, so a missing list leaves NULL there rather than an
    // earlier pointer.
    WritePackedPointer(field, list);
    if (!list)
        BL_LOG_AT(Error, report.file, report.line, report.operation,
                  PDebug::FormatOutputString("ASSERT(%s) %s", report.condition, report.text));
    return list != nullptr;
}
