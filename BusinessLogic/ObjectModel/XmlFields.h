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

// One class's share of a part's load or save: a NULL element is logged and
// gives -1; else the base class's share runs, then the class's own fields
// as an XML step. The result is the base's, or -1 for an XML failure.
template <class BaseStep, class OwnStep>
int RunPartStep(const char* file, int line, const char* operation, ticpp::Element* xmlel, BaseStep base,
                OwnStep own)
{
    if (!xmlel) {
        BL_LOG_AT(Error, file, line, operation, PDebug::FormatOutputString("(%s) %s", "xmlel==NULL", ""));
        return -1;
    }
    const int result = base();
    return RunXmlStep(file, line, operation, [&] {
        own();
        return result;
    });
}
