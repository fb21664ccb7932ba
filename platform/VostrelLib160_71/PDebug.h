#pragma once
// Logging facility: one entry per call, to stderr or to the file named by
// TARVEX_LOG. Messages are finished texts, never used as a format.
#include <string>
#include <vector>

class PDebug {
public:
    enum Kind { KindError = 1, KindWarning = 2 };

    struct Entry {
        Kind kind;
        std::string message;
        std::string file;
        int line;
        std::string operation;
    };

    // Result bit value 2 asks the caller to break into the debugger.
    static int Error(const std::string& message, const char* file, int line, const char* operation);
    static int Warning(const std::string& message, const char* file, int line, const char* operation);
    // printf in the C locale, whatever locale the process has set.
    static std::string FormatOutputString(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void SetLogMode(unsigned, unsigned, unsigned, unsigned);
    static bool DoInDefine();

    // Is handed each error as it is logged, so that a caller that sees a step
    // fail can name the cause.
    class ErrorObserver {
    public:
        virtual void Logged(const Entry& error) = 0;

    protected:
        ~ErrorObserver() = default;
    };
    // From now on errors also go to `observer` (NULL: to none). Returns the
    // observer before, which the caller puts back when it is done.
    static ErrorObserver* ObserveErrors(ErrorObserver* observer);

    // Test support: while capturing, entries are kept (and still written).
    static void StartCapture();
    static void StopCapture();
    static std::vector<Entry> CapturedEntries();
    static void ClearCaptured();
    // Makes every following result carry the value-2 bit (false by default).
    static void SetBreakRequested(bool requested);
};
