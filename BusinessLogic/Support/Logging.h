#pragma once
// One log entry per statement, through the utility library; the caller breaks
// into the debugger when the facility's result asks for it.
#include "PDebug.h"
#include "Win32.h"

#define BL_LOG_AT(kind, file, line, operation, message)                             \
    do {                                                                           \
        if (PDebug::kind((message), (file), (line), (operation)) & 2)              \
            DebugBreak();                                                          \
    } while (PDebug::DoInDefine())

#define BL_LOG(kind, file, operation, message) BL_LOG_AT(kind, file, __LINE__, operation, message)

#define BL_ERROR(file, operation, message) BL_LOG(Error, file, operation, message)
#define BL_WARNING(file, operation, message) BL_LOG(Warning, file, operation, message)

// "(condition) text": a failed check and what it means.
#define BL_ERROR_IF_TEXT(file, operation, condition, text) \
    BL_ERROR(file, operation, PDebug::FormatOutputString("(%s) %s", condition, text))

// "ASSERT(condition) text".
#define BL_ERROR_ASSERT(file, operation, condition, text) \
    BL_ERROR(file, operation, PDebug::FormatOutputString("ASSERT(%s) %s", condition, text))
#define BL_WARNING_ASSERT(file, operation, condition, text) \
    BL_WARNING(file, operation, PDebug::FormatOutputString("ASSERT(%s) %s", condition, text))
