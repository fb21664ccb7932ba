/*
 * Turns the engine's answers into text. PrintResultRows walks a result array up to its first row
 * with an empty text and prints one labelled line per row. LoggedCause makes itself the error
 * observer for its lifetime, keeps the last error message and passes each error on to the observer
 * it replaced. PrintFailure combines a step's status with that message after Text has stripped the
 * leading check condition.
 */
#include "ResultRows.h"

#include "ResultRows/ErrorListItem.h"
#include "Support/TextField.h"

#include <cstring>
#include <ostream>
#include <string>

namespace {

// What the engine puts before the message of a part whose name is empty.
const char* const UNNAMED_PREFIX = ": ";
// How the engine's failed checks begin: "ASSERT(condition) text" or
// "(condition) text".
const char* const ASSERT_PREFIX = "ASSERT(";

// Unknown type numbers are shown as "type <n>" rather than dropped.
std::string KindOf(int type)
{
    switch (type) {
    case INPUT_ERROR:
        return "input";
    case DESIGN_ERROR:
        return "error";
    case WARNING:
        return "warning";
    case VALUE_ROW:
        return "value";
    default:
        return "type " + std::to_string(type);
    }
}

// The text after the condition that an engine's failed check starts with; the
// message itself when it starts with none.
std::string WithoutCondition(const std::string& message)
{
    // The opening parenthesis sits at index 6 after "ASSERT", else at 0. A message with no
    // parenthesis there is returned unchanged.
    const size_t open = message.rfind(ASSERT_PREFIX, 0) == 0 ? std::strlen(ASSERT_PREFIX) - 1 : 0;
    if (message.compare(open, 1, "(") != 0)
        return message;
    // Counts nesting to find the parenthesis that closes the condition. "ASSERT(a(b)) too small"
    // gives "too small", and an unbalanced message is returned whole.
    int depth = 0;
    for (size_t i = open; i < message.size(); ++i) {
        if (message[i] == '(') {
            ++depth;
        } else if (message[i] == ')' && --depth == 0) {
            const size_t text = message.find_first_not_of(' ', i + 1);
            return text == std::string::npos ? std::string() : message.substr(text);
        }
    }
    return message;
}

} // namespace

void PrintResultRows(const CalculationResultItem* rows, std::ostream& out)
{
    // The array ends at a row whose text starts with a zero character.
    if (!rows || !rows->Text[0]) {
        out << "  (none)\n";
        return;
    }
    for (const CalculationResultItem* row = rows; row->Text[0]; ++row) {
        std::string text = ReadTextField(row->Text);
        // rfind at position 0 is a starts-with test.
        if (text.rfind(UNNAMED_PREFIX, 0) == 0)
            text.erase(0, std::strlen(UNNAMED_PREFIX));
        out << "  " << KindOf(row->Type) << ": " << text;
        const std::string value = ReadTextField(row->Value);
        const std::string unit = ReadTextField(row->Unit);
        const std::string extra = ReadTextField(row->Extra);
        // A value "12" with unit "kW" prints " = 12 kW"; a unit alone prints " =  kW".
        if (!value.empty() || !unit.empty())
            out << " = " << value << (unit.empty() ? "" : " ") << unit;
        if (!extra.empty())
            out << " (" << extra << ")";
        out << "\n";
    }
}

// Registers this object and keeps the observer it displaced, which the destructor puts back.
// Nested instances must therefore end in reverse order of creation.
LoggedCause::LoggedCause() : before(PDebug::ObserveErrors(this)) {}

LoggedCause::~LoggedCause() { PDebug::ObserveErrors(before); }

// Each error overwrites the last one and is forwarded, so outer observers still see every error.
void LoggedCause::Logged(const PDebug::Entry& error)
{
    lastError = error.message;
    if (before)
        before->Logged(error);
}

std::string LoggedCause::Text() const
{
    const std::string text = WithoutCondition(lastError);
    // When stripping leaves nothing, as with "(x > 0)", the raw message is used without its
    // trailing blanks; an all-blank message gives empty.
    return text.empty() ? lastError.substr(0, lastError.find_last_not_of(' ') + 1) : text;
}

void PrintFailure(const char* step, int status, const LoggedCause& cause, std::ostream& err)
{
    const std::string text = cause.Text();
    // Status 4 with cause "bad" prints "<step>: failed (4): bad (details in the log)"; with no
    // cause it prints "failed (4, details in the log)".
    err << step << ": failed (" << status << (text.empty() ? ", " : "): " + text + " (") << "details in the log)\n";
}
