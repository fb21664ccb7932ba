// The part dialogs' operations and their common frame.
#include "BusinessLogic2.h"

#include "Bl/OperationGuard.h"
#include "Support/Logging.h"
#include "ObjectModel/Circuit.h"
#include "ObjectModel/CircuitDialogVars.h"
#include "ObjectModel/ManifoldFloor.h"
#include "ObjectModel/ManifoldFloorDialogVars.h"
#include "ObjectModel/ManifoldTap.h"
#include "ObjectModel/ManifoldTapDialogVars.h"
#include "ObjectModel/PartDialogSteps.h"
#include "ObjectModel/Project.h"
#include "ObjectModel/Thermostat.h"
#include "Support/TextField.h"

namespace {

// These two names label every log that FindDialogPart and the overloads below write.
const char* const SOURCE_FILE = "..\\BusinessLogic\\BusinessLogic2";
const char* const OPERATION = "C_BLDll2::DialogVarUpdate";

} // namespace

bool C_BLDll2::HasOpenProject(const char* file, int line, const char* operation)
{
    // Logs at the caller's file, line and operation, not this file's.
    if (!Project)
        BL_LOG_AT(Error, file, line, operation,
                  PDebug::FormatOutputString("(%s) %s", "Proj == NULL", "Project is NULL"));
    return Project != nullptr;
}

bool C_BLDll2::HasBlockAndProject(const void* dlg, const char* file, int line, const char* operation)
{
    // Because && stops at the first failure, only the first missing item is logged, and the block
    // is checked first.
    return HasDialogBlock(dlg, file, line, operation) && HasOpenProject(file, line, operation);
}

// Reads the id from a fixed-width field, looks it up in the open project and returns it only if
// isClass accepts the object.
Part* C_BLDll2::FindDialogPart(const char* partId, size_t width, bool (*isClass)(DbObject*))
{
    if (!partId) {
        BL_ERROR_IF_TEXT(SOURCE_FILE, OPERATION, "_dlg == NULL", "Wrong parameter");
        return nullptr;
    }
    if (!HasOpenProject(SOURCE_FILE, __LINE__, OPERATION))
        return nullptr;
    const std::string id = ReadTextField(partId, width);
    DbObject* object = Project->FindDbObject(id.c_str(), true);
    // A wrong-class object is reported exactly like a missing one, and this check is what makes
    // the static_cast below valid.
    if (!object || !isClass(object)) {
        BL_ERROR_IF_TEXT(SOURCE_FILE, OPERATION, "part == NULL", ("Can't find part with id=" + id).c_str());
        return nullptr;
    }
    Part* part = static_cast<Part*>(object);
    // Every part this method returns has had ClearErrorList(true) called on it.
    part->ClearErrorList(true);
    return part;
}

int C_BLDll2::DialogVarUpdate(ManifoldFloorDialogVars* dlg, bool check, bool fromDialog, bool toDialog,
                              bool calculate)
{
    // The flags are passed on unchanged by reference capture, and the class template argument
    // selects the part class.
    return GuardedOperation(SOURCE_FILE, __LINE__, OPERATION, -1, [&] {
        return PartDialogVarUpdate<Manifold_Floor>(dlg, check, fromDialog, toDialog, calculate);
    });
}

int C_BLDll2::DialogVarUpdate(ManifoldTapDialogVars* dlg, bool check, bool fromDialog, bool toDialog,
                              bool calculate)
{
    return GuardedOperation(SOURCE_FILE, __LINE__, OPERATION, -1, [&] {
        return PartDialogVarUpdate<Manifold_Tap>(dlg, check, fromDialog, toDialog, calculate);
    });
}

int C_BLDll2::DialogVarUpdate(CircuitDialogVars* dlg, bool check, bool fromDialog, bool toDialog, bool calculate)
{
    return GuardedOperation(SOURCE_FILE, __LINE__, OPERATION, -1, [&] {
        return PartDialogVarUpdate<Circuit>(dlg, check, fromDialog, toDialog, calculate);
    });
}

int C_BLDll2::DialogVarUpdate(ThermostatDialogVars* dlg, bool check, bool fromDialog, bool toDialog, bool calculate)
{
    return GuardedOperation(SOURCE_FILE, __LINE__, OPERATION, -1, [&] {
        return PartDialogVarUpdate<Thermostat>(dlg, check, fromDialog, toDialog, calculate);
    });
}

int C_BLDll2::DialogVarUpdate(ProjectDialogVars* dlg, bool check, bool fromDialog, bool toDialog, bool calculate)
{
    return GuardedOperation(SOURCE_FILE, __LINE__, OPERATION, -1, [&] {
        // Written as ::Project because an unqualified Project inside a C_BLDll2 member would name
        // the member pointer.
        return PartDialogVarUpdate<::Project>(dlg, check, fromDialog, toDialog, calculate);
    });
}
