/*
 * Builds an error item by copying three texts into its fixed arrays.
 */
#include "ResultRows/ErrorListItem.h"

#include "Support/TextField.h"

ErrorListItem::ErrorListItem(int level, const char* text, const char* value, const char* unit) : Level(level)
{
    CopyTextField(Text, text);
    CopyTextField(Value, value);
    CopyTextField(Unit, unit);
}
