#pragma once
// The accessory lines of the part dialogs, beside the part's own operations
// on them.
#include "ObjectModel/AccItem.h"
#include "ResultRows/ErrorListItem.h"
#include "ObjectModel/Part.h"

#include <vector>

// The input errors of the quantities typed on the lines that the
// accessories below the part refuse (a negative number), one for each line,
// named by the line and holding the text typed; the accessories keep the
// quantities they had. Lines of accessories no longer below the part name
// nothing. lines may be NULL.
[[nodiscard]] std::vector<ErrorListItem> RefusedLineQuantities(Part& part, AccItem* lines);
