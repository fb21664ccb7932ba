#pragma once
// Printing what the engine's steps gave back: result arrays and failures.
#include "PDebug.h"

#include <iosfwd>
#include <string>

struct CalculationResultItem;

// One line per row up to the array's end mark: its kind, text, value and unit
// (and its extra text when there is one); "(none)" for an empty or NULL array.
// The ": " that a part without a name leaves before its message is dropped.
void PrintResultRows(const CalculationResultItem* rows, std::ostream& out);

// Watches the errors the engine logs while it lives, so that a step that
// fails can name the cause the log gives.
class LoggedCause : private PDebug::ErrorObserver {
public:
    LoggedCause();
    ~LoggedCause();
    LoggedCause(const LoggedCause&) = delete;
    LoggedCause& operator=(const LoggedCause&) = delete;

    // The last error logged since, without the condition its text starts
    // with ("(condition) " or "ASSERT(condition) "); empty when none was.
    std::string Text() const;

private:
    void Logged(const PDebug::Entry& error) override;

    PDebug::ErrorObserver* before;
    std::string lastError;
};

// "<step>: failed (<status>): <cause> (details in the log)", or
// "<step>: failed (<status>, details in the log)" when the log gave no cause.
void PrintFailure(const char* step, int status, const LoggedCause& cause, std::ostream& err);
