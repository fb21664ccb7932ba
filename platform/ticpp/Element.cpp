#include "Element.h"

#include "Exception.h"

#include <tinyxml.h>

namespace ticpp {

Element::Element(const std::string& name) : Node(std::make_unique<TiXmlElement>(name)) {}

Element::Element(TiXmlElement* element, ElementPool* pool) : Node(element, pool) {}

Element::~Element() = default;

std::string Element::GetAttribute(const std::string& name) const
{
    std::string text;
    FindAttribute(name, &text, false);
    return text;
}

bool Element::HasAttribute(const std::string& name) const { return Xml()->Attribute(name) != nullptr; }

void Element::SetAttribute(const std::string& name, const char* value)
{
    SetAttributeText(name, conversion::ToText(value));
}

void Element::SetAttribute(const std::string& name, const std::string& value) { SetAttributeText(name, value); }

TiXmlElement* Element::Xml() const { return TiXml()->ToElement(); }

bool Element::FindAttribute(const std::string& name, std::string* text, bool throwIfNotFound) const
{
    const std::string* found = Xml()->Attribute(name);
    if (found)
        *text = *found;
    else if (throwIfNotFound)
        throw Exception("Attribute '" + name + "' not found in " + Description());
    return found != nullptr;
}

void Element::ThrowConversionFailure(const std::string& name, const std::string& text) const
{
    throw Exception("Can't convert attribute '" + name + "' of " + Description() + ": \"" + text + "\"");
}

void Element::SetAttributeText(const std::string& name, const std::string& text) { Xml()->SetAttribute(name, text); }

} // namespace ticpp
