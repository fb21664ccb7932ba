#pragma once
// Packing the field values of a source line into an attribute's layout.
#include "TechDefinition.h"

#include <string>
#include <vector>

// The packed item of the values (one per field, in field order); false with
// the fault in *error when a value does not fit its field.
bool PackItem(const TechLayout& layout, const std::vector<std::string>& values, std::string* item, std::string* error);
