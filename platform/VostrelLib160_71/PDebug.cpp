/*
 * Logs errors and warnings. Each entry is appended as one line to the file that TARVEX_LOG names,
 * or to stderr. It is also stored while capturing is on, and errors go to the single registered
 * observer. State lives in one heap object that is never freed. FormatOutputString formats
 * printf-style in the C locale and makes a second pass only for texts too long for its stack
 * buffer.
 */
#include "PDebug.h"

#include "CLocale.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

// Shared by all logging calls: the capture switch and list, the break request and the one error
// observer.
struct LogState {
    bool capturing = false;
    bool breakRequested = false;
    std::vector<PDebug::Entry> captured;
    PDebug::ErrorObserver* errorObserver = nullptr;
};

LogState& State()
{
    static LogState* state = new LogState; // outlives every static destructor that may log
    return *state;
}

void WriteLine(const PDebug::Entry& e)
{
    const char* kind = e.kind == PDebug::KindError ? "ERROR" : "WARNING";
    const char* path = std::getenv("TARVEX_LOG");
    // Opened and closed for each line, so every line reaches the file at once; an unset or empty
    // variable sends lines to stderr.
    FILE* out = path && *path ? std::fopen(path, "a") : nullptr;
    std::fprintf(out ? out : stderr, "%s %s(%d) %s: %s\n", kind, e.file.c_str(), e.line, e.operation.c_str(),
                 e.message.c_str());
    if (out)
        std::fclose(out);
}

int Log(PDebug::Kind kind, const std::string& message, const char* file, int line, const char* operation)
{
    // A null file or operation is stored as an empty string.
    PDebug::Entry entry{kind, message, file ? file : "", line, operation ? operation : ""};
    WriteLine(entry);
    LogState& state = State();
    if (state.capturing)
        state.captured.push_back(entry);
    if (kind == PDebug::KindError && state.errorObserver)
        state.errorObserver->Logged(entry);
    // Callers get 2 while a break is requested, else 0.
    return state.breakRequested ? 2 : 0;
}

} // namespace

int PDebug::Error(const std::string& message, const char* file, int line, const char* operation)
{
    return Log(KindError, message, file, line, operation);
}

int PDebug::Warning(const std::string& message, const char* file, int line, const char* operation)
{
    return Log(KindWarning, message, file, line, operation);
}

std::string PDebug::FormatOutputString(const char* format, ...)
{
    // Numbers in messages, registry values and placement texts alike.
    const CLocaleScope cLocale;
    va_list args;
    va_start(args, format);
    va_list copy;
    // vsnprintf consumes its va_list, so the first pass uses a copy and args stays usable for a
    // second pass.
    va_copy(copy, args);
    // Most texts are short: formatted once, into the buffer; a longer one again.
    char buffer[256];
    // length is the full text length without the terminating zero, even when the buffer was too
    // small.
    const int length = std::vsnprintf(buffer, sizeof(buffer), format, copy);
    va_end(copy);
    std::string text;
    // A zero or negative length (empty text or a format error) leaves the result empty.
    if (length > 0 && static_cast<size_t>(length) < sizeof(buffer)) {
        text.assign(buffer, static_cast<size_t>(length));
    } else if (length > 0) {
        // One extra byte for the zero that vsnprintf writes, trimmed afterwards; a 300-character
        // text gets 301 bytes.
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(&text[0], text.size(), format, args);
        text.resize(static_cast<size_t>(length));
    }
    va_end(args);
    return text;
}

void PDebug::SetLogMode(unsigned, unsigned, unsigned, unsigned) {}

bool PDebug::DoInDefine() { return false; }

PDebug::ErrorObserver* PDebug::ObserveErrors(ErrorObserver* observer)
{
    LogState& state = State();
    // Only one observer is held; the previous one is returned so the caller can restore it.
    ErrorObserver* const before = state.errorObserver;
    state.errorObserver = observer;
    return before;
}

void PDebug::StartCapture()
{
    LogState& state = State();
    state.capturing = true;
    // Starting a capture drops entries from an earlier one.
    state.captured.clear();
}

void PDebug::StopCapture()
{
    LogState& state = State();
    state.capturing = false;
    state.captured.clear();
    // Also gives the list's memory back.
    state.captured.shrink_to_fit();
}

std::vector<PDebug::Entry> PDebug::CapturedEntries()
{
    LogState& state = State();
    // Returns a copy; capturing goes on.
    return state.captured;
}

void PDebug::ClearCaptured()
{
    LogState& state = State();
    state.captured.clear();
}

void PDebug::SetBreakRequested(bool requested)
{
    LogState& state = State();
    // From now on every Log call returns 2 until this is cleared.
    state.breakRequested = requested;
}
