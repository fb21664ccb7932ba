/*
 * C-style entry points over text databases kept in a process-wide handle table. Open loads a whole
 * database and registers it, Str reads texts from it by handle, and Close removes it. An unknown
 * handle reads as the empty text.
 */
#include "TextAPI.h"

#include "HandleTable.h"
#include "PDebug.h"
#include "TextDatabase.h"

#include <memory>

namespace {

// Never destroyed: a static destructor elsewhere may still close a database.
HandleTable<TextDatabase>& Databases()
{
    static HandleTable<TextDatabase>* databases = new HandleTable<TextDatabase>;
    return *databases;
}

int OpenFailed(const std::string& reason)
{
    // Logs the reason and returns 0, the handle that means the open failed.
    PDebug::Error("Cannot open the text database: " + reason, __FILE__, __LINE__, "TextAPI_Open");
    return 0;
}

} // namespace

int TextAPI_Open(const char* databasePath, const char* definitionPath)
{
    if (!databasePath || !definitionPath)
        return OpenFailed("missing argument");
    auto database = std::make_unique<TextDatabase>();
    std::string reason;
    if (!database->Load(databasePath, definitionPath, &reason))
        return OpenFailed(reason);
    const int handle = Databases().Add(std::move(database));
    // A handle of 0 from Add is reported as having no handle left.
    return handle ? handle : OpenFailed("no handle left");
}

void TextAPI_Close(int handle)
{
    Databases().Remove(handle);
}

void TextAPI_SetMode(int, int, int) {}

const char* TextAPI_Str(int handle, int id)
{
    const TextDatabase* database = Databases().Find(handle);
    // An unknown handle gives "" rather than a null pointer.
    return database ? database->Text(id) : "";
}

int TextAPI_OpenCount()
{
    return Databases().Count();
}
