#pragma once
// Text database: display texts by numeric id.

// Opens the database; the handle (1 or more), or 0 on failure. The
// definition file must exist.
int TextAPI_Open(const char* databasePath, const char* definitionPath);
void TextAPI_Close(int handle);
void TextAPI_SetMode(int handle, int, int);
// The text of the id; the empty text for an unknown id or handle. The pointer
// stays valid until the database is closed.
const char* TextAPI_Str(int handle, int id);

// Test support: the number of text databases open now.
int TextAPI_OpenCount();
