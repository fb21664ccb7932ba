#pragma once
// Text attributes of the project file into fixed fields.
#include "TextField.h"
#include "ticpp.h"

// A missing attribute empties the field; a longer text is cut to the field.
template <size_t N>
void ReadTextAttribute(ticpp::Element* xmlel, const char* name, char (&field)[N])
{
    std::string text;
    xmlel->GetAttribute(name, &text, false);
    CopyTextField(field, text);
}
