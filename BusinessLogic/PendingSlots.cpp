// Interface operations whose features are not built yet: each logs that it
// is not available and reports a failure.
#include "BusinessLogic2.h"

#include "Bl/OperationGuard.h"
#include "Logging.h"

namespace {

const char* const SOURCE_FILE = ".\\BusinessLogic2";

int NotAvailable(const char* operation)
{
    return GuardedOperation(SOURCE_FILE, __LINE__, operation, -1, [&] {
        BL_ERROR(SOURCE_FILE, operation, "Operation not available in this version");
        return -1;
    });
}

} // namespace

int C_BLDll2::DialogVarUpdate(ManifoldTapDialogVars*, bool, bool, bool, bool)
{
    return NotAvailable("C_BLDll2::DialogVarUpdate");
}
