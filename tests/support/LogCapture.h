#pragma once
// Captures the log entries made while it lives.
#include "PDebug.h"

#include <string>
#include <vector>

class LogCapture {
public:
    LogCapture() { PDebug::StartCapture(); }
    ~LogCapture() { PDebug::StopCapture(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<PDebug::Entry> Entries() const { return PDebug::CapturedEntries(); }
    // The entries whose message equals the text.
    int Count(const std::string& message) const
    {
        int count = 0;
        for (const PDebug::Entry& entry : Entries())
            count += entry.message == message ? 1 : 0;
        return count;
    }
    bool Has(const std::string& message) const { return Count(message) > 0; }
    // The first entry whose message contains the text, or an entry with an empty message.
    PDebug::Entry Find(const std::string& part) const
    {
        for (const PDebug::Entry& entry : Entries()) {
            if (entry.message.find(part) != std::string::npos)
                return entry;
        }
        return PDebug::Entry{PDebug::KindError, "", "", 0, ""};
    }
    void Clear() const { PDebug::ClearCaptured(); }
};
