// The drawing-configuration dialog of the open project.
#include "Dialogs/DrawingConfiguration.h"

#include "BusinessLogic2.h"
#include "Bl/OperationGuard.h"
#include "Support/NumberCast.h"
#include "ObjectModel/Project.h"

namespace {

// The file name given to the guard and the log.
const char* const SOURCE_FILE = ".\\Dialogs\\DrawingConfiguration";

// Written into the block's three Choices whenever the dialog is filled.
const float CHOICES[] = {1.0f, 2.0f, 3.0f};

// Stores the block's number; whether the project's value changed.
bool TakeNumber(float number, int& field)
{
    // The comparison uses the converted int, so a float that converts to the stored value counts
    // as no change.
    const int value = TruncateToInt(number);
    const bool changed = value != field;
    field = value;
    return changed;
}

} // namespace

int C_BLDll2::DrawingConfigurationDialogVarUpdate(DrawingConfigurationDialogVars* dlg, bool, bool fromDialog,
                                                  bool toDialog, bool)
{
    const char* const operation = "C_BLDll2::DrawingConfigurationDialogVarUpdate";
    return GuardedOperation(SOURCE_FILE, __LINE__, operation, -1, [&] {
        if (!HasBlockAndProject(dlg, SOURCE_FILE, __LINE__, operation))
            return -1;
        if (fromDialog) {
            // Uses |= instead of ||, so the second field is always stored even when the first has
            // already changed.
            bool changed = TakeNumber(dlg->IDrawingConfiguration_ID, Project->IDrawingConfiguration_ID);
            changed |= TakeNumber(dlg->IDrawingConfigurationResult, Project->IDrawingConfigurationResult);
            if (changed)
                Project->SetModified(true, false);
        }
        if (toDialog) {
            for (size_t i = 0; i < 3; ++i)
                dlg->Choices[i] = CHOICES[i];
            // Only the ID is sent back. The result field is read from the dialog but never written
            // to it.
            dlg->IDrawingConfiguration_ID = static_cast<float>(Project->IDrawingConfiguration_ID);
        }
        return 0;
    });
}
