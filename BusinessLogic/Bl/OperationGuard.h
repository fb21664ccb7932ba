#pragma once
// The body of every interface operation runs through GuardedOperation: an
// exception that would leave it becomes the operation's failure result and a
// logged error, so that none reaches the user interface.
//     return GuardedOperation(SOURCE_FILE, __LINE__, "C_BLDll2::SaveProject", -3, [&] { ... });
#include <exception>

// Logs "Unexpected exception: <text>" as an error; never throws.
void LogStoppedException(const char* file, int line, const char* operation, const char* what) noexcept;

template <class Result, class Body>
Result GuardedOperation(const char* file, int line, const char* operation, Result failure, Body body)
{
    try {
        return body();
    } catch (const std::exception& e) {
        LogStoppedException(file, line, operation, e.what());
    } catch (const char* text) {
        LogStoppedException(file, line, operation, text ? text : "");
    } catch (...) {
        LogStoppedException(file, line, operation, "of unknown type");
    }
    return failure;
}
