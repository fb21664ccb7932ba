#pragma once
// Text attributes of the project file into fixed fields.
#include "Logging.h"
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

// Runs one class's share of a load or save. An XML failure is logged under
// the caller's file, line and operation and gives -1.
template <class Step>
int RunXmlStep(const char* file, int line, const char* operation, Step step)
{
    try {
        return step();
    } catch (ticpp::Exception& e) {
        BL_LOG_AT(Error, file, line, operation, e.what());
        return -1;
    }
}
