#include "Bl/OperationGuard.h"

#include "Support/Logging.h"

void LogStoppedException(const char* file, int line, const char* operation, const char* what) noexcept
{
    try {
        BL_LOG_AT(Error, file, line, operation, PDebug::FormatOutputString("Unexpected exception: %s", what));
    } catch (...) {
        // Out of memory even for the message: the failure result still tells.
    }
}
