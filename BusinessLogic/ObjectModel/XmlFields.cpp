/*
 * Binds each attribute of a part's XML element to one field and runs a class's table of such
 * bindings in order, for a load and for a save. Read and Write each pick their path from the kind
 * of binding held in the variant. Texts pass through ReadTextAttribute or WriteTextAttribute,
 * which warn about control characters the file cannot carry. Non-finite doubles are logged and
 * written as NULLDOUBLE. ReadOnly and WrittenOnly copy a binding with one direction switched off.
 */
#include "ObjectModel/XmlFields.h"

#include "NullValues.h"
#include "Support/TextField.h"

#include <cmath>
#include <type_traits>
#include <utility>

namespace {

const char* const SOURCE_FILE = ".\\ObjectModel\\XmlFields";

// A number no load could read back is written as not set.
double WrittenNumber(const char* name, double value)
{
    // NaN and both infinities take the error path, so a file never holds their text.
    if (std::isfinite(value))
        return value;
    BL_ERROR(SOURCE_FILE, "XmlField::Write",
             PDebug::FormatOutputString("Attribute '%s' is not a finite number: written as not set", name));
    return NULLDOUBLE;
}

// The part is named by its element and id, as the file has them.
void WarnUnwritable(ticpp::Element* xmlel, const char* name, const char* operation, const char* done)
{
    // The id is stripped as well, so the warning message itself carries no such characters.
    const std::string id = ticpp::WithoutUnwritable(xmlel->GetAttribute("id"));
    BL_WARNING(SOURCE_FILE, operation,
               PDebug::FormatOutputString("Attribute '%s' of %s '%s' holds control characters a project file cannot "
                                          "carry: %s without them",
                                          name, xmlel->Value().c_str(), id.c_str(), done));
}

} // namespace

void WriteTextAttribute(ticpp::Element* xmlel, const char* name, const std::string& text)
{
    // Written first, so that the part's own id names it.
    xmlel->SetAttribute(name, text);
    // The check runs after the attribute is set, and it only adds a warning.
    if (ticpp::HoldsUnwritable(text))
        WarnUnwritable(xmlel, name, "WriteTextAttribute", "written");
}

void ReadTextAttribute(ticpp::Element* xmlel, const char* name, std::string* text)
{
    // With throwIfNotFound false, a missing attribute leaves *text unchanged, and so nothing is
    // stripped or logged.
    xmlel->GetAttribute(name, text, false);
    if (!ticpp::HoldsUnwritable(*text))
        return;
    WarnUnwritable(xmlel, name, "ReadTextAttribute", "read");
    *text = ticpp::WithoutUnwritable(*text);
}

// A computed binding starts with Loaded false, so Read skips it and only Write calls the function.
XmlField::XmlField(const char* name, std::function<std::string()> value)
    : Name(name), Binding(std::move(value)), Loaded(false)
{
}

// Copies the whole binding, so the copy refers to the same field as the original.
XmlField XmlField::ReadOnly() const
{
    XmlField only = *this;
    only.Saved = false;
    return only;
}

XmlField XmlField::WrittenOnly() const
{
    XmlField only = *this;
    only.Loaded = false;
    return only;
}

void XmlField::Read(ticpp::Element* xmlel) const
{
    if (!Loaded)
        return;
    std::visit(
        [&](const auto& bound) {
            using Bound = std::decay_t<decltype(bound)>;
            if constexpr (std::is_same_v<Bound, Text>) {
                // Keep with no attribute leaves the char array as it was. With Clear, text stays
                // empty, so a missing "name" empties the field.
                if (bound.missing == Missing::Keep && !xmlel->HasAttribute(Name))
                    return;
                std::string text;
                ReadTextAttribute(xmlel, Name, &text);
                CopyTextField(bound.field, bound.width, text);
            } else if constexpr (!std::is_same_v<Bound, Computed>) {
                // A custom reader replaces the typed read completely, and the Missing setting is
                // not applied to it.
                if (bound.read) {
                    bound.read(xmlel, Name, bound.field);
                    return;
                }
                // Only the int constructor can set Clear. Zeroing first means an absent attribute
                // leaves 0 instead of the old value.
                if (bound.missing == Missing::Clear)
                    *bound.field = {};
                if constexpr (std::is_same_v<Bound, Value<std::string>>)
                    ReadTextAttribute(xmlel, Name, bound.field);
                else
                    xmlel->GetAttribute(Name, bound.field, false);
            }
        },
        Binding);
}

void XmlField::Write(ticpp::Element* xmlel) const
{
    if (!Saved)
        return;
    std::visit(
        [&](const auto& bound) {
            using Bound = std::decay_t<decltype(bound)>;
            // Ints and bools go through the plain SetAttribute, and a computed value is evaluated
            // at this point, once per write.
            if constexpr (std::is_same_v<Bound, Text>)
                WriteTextAttribute(xmlel, Name, ReadTextField(bound.field, bound.width));
            else if constexpr (std::is_same_v<Bound, Computed>)
                WriteTextAttribute(xmlel, Name, bound());
            else if constexpr (std::is_same_v<Bound, Value<std::string>>)
                WriteTextAttribute(xmlel, Name, *bound.field);
            else if constexpr (std::is_same_v<Bound, Value<double>>)
                xmlel->SetAttribute(Name, WrittenNumber(Name, *bound.field));
            else
                xmlel->SetAttribute(Name, *bound.field);
        },
        Binding);
}

void ReadXmlFields(ticpp::Element* xmlel, const std::vector<XmlField>& fields)
{
    // Nothing is caught here, so a throwing entry ends the loop and only the entries before it
    // have been read.
    for (const XmlField& field : fields)
        field.Read(xmlel);
}

void WriteXmlFields(ticpp::Element* xmlel, const std::vector<XmlField>& fields)
{
    for (const XmlField& field : fields)
        field.Write(xmlel);
}

bool SameInFile(double a, double b)
{
    // Compares the texts ToText produces, so two doubles that differ only beyond the printed
    // digits count as equal.
    return ticpp::conversion::ToText(a) == ticpp::conversion::ToText(b);
}
