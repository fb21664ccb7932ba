#include "ObjectModel/XmlFields.h"

#include "TextField.h"

#include <type_traits>
#include <utility>

XmlField::XmlField(const char* name, std::function<std::string()> value)
    : name(name), binding(std::move(value)), loaded(false)
{
}

XmlField XmlField::ReadOnly() const
{
    XmlField only = *this;
    only.saved = false;
    return only;
}

XmlField XmlField::WrittenOnly() const
{
    XmlField only = *this;
    only.loaded = false;
    return only;
}

void XmlField::Read(ticpp::Element* xmlel) const
{
    if (!loaded)
        return;
    std::visit(
        [&](const auto& bound) {
            using Bound = std::decay_t<decltype(bound)>;
            if constexpr (std::is_same_v<Bound, Text>) {
                if (bound.missing == Missing::Keep && !xmlel->HasAttribute(name))
                    return;
                std::string text;
                xmlel->GetAttribute(name, &text, false);
                CopyTextField(bound.field, bound.width, text);
            } else if constexpr (!std::is_same_v<Bound, Computed>) {
                if (bound.read) {
                    bound.read(xmlel, name, bound.field);
                    return;
                }
                if (bound.missing == Missing::Clear)
                    *bound.field = {};
                xmlel->GetAttribute(name, bound.field, false);
            }
        },
        binding);
}

void XmlField::Write(ticpp::Element* xmlel) const
{
    if (!saved)
        return;
    std::visit(
        [&](const auto& bound) {
            using Bound = std::decay_t<decltype(bound)>;
            if constexpr (std::is_same_v<Bound, Text>)
                xmlel->SetAttribute(name, ReadTextField(bound.field, bound.width));
            else if constexpr (std::is_same_v<Bound, Computed>)
                xmlel->SetAttribute(name, bound());
            else
                xmlel->SetAttribute(name, *bound.field);
        },
        binding);
}

void ReadXmlFields(ticpp::Element* xmlel, const std::vector<XmlField>& fields)
{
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
    return ticpp::conversion::ToText(a) == ticpp::conversion::ToText(b);
}
