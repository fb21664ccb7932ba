// Interface operations whose features are not built yet: each logs that it
// is not available and reports a failure.
#include "BusinessLogic2.h"

#include "Logging.h"

namespace {

const char* const SOURCE_FILE = ".\\BusinessLogic2";

int NotAvailable(const char* operation)
{
    BL_ERROR(SOURCE_FILE, operation, "Operation not available in this version");
    return -1;
}

} // namespace

int C_BLDll2::DialogVarUpdate(ManifoldFloorDialogVars*, bool, bool, bool, bool)
{
    return NotAvailable("C_BLDll2::DialogVarUpdate");
}

int C_BLDll2::DialogVarUpdate(ManifoldTapDialogVars*, bool, bool, bool, bool)
{
    return NotAvailable("C_BLDll2::DialogVarUpdate");
}

int C_BLDll2::DialogVarUpdate(CircuitDialogVars*, bool, bool, bool, bool)
{
    return NotAvailable("C_BLDll2::DialogVarUpdate");
}

int C_BLDll2::DialogVarUpdate(ThermostatDialogVars*, bool, bool, bool, bool)
{
    return NotAvailable("C_BLDll2::DialogVarUpdate");
}

int C_BLDll2::DialogVarUpdate(ProjectDialogVars*, bool, bool, bool, bool)
{
    return NotAvailable("C_BLDll2::DialogVarUpdate");
}

int C_BLDll2::FloorCoveringMaterialDialogVarUpdate(FloorCoveringMaterialDialogVars*, bool, bool, bool, bool)
{
    return NotAvailable("C_BLDll2::FloorCoveringMaterialDialogVarUpdate");
}

int C_BLDll2::DrawingConfigurationDialogVarUpdate(DrawingConfigurationDialogVars*, bool, bool, bool, bool)
{
    return NotAvailable("C_BLDll2::DrawingConfigurationDialogVarUpdate");
}

int C_BLDll2::EditFloorCoveringMaterialDialogVarUpdate(EditFloorCoveringMaterialDialogVars*, bool, bool, bool, bool)
{
    return NotAvailable("C_BLDll2::EditFloorCoveringMaterialDialogVarUpdate");
}

int C_BLDll2::DeleteFloorCoveringMaterial(int) { return NotAvailable("C_BLDll2::DeleteFloorCoveringMaterial"); }
