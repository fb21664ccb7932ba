/*
 * Element reads attributes by walking the TinyXML attribute list itself and writes them as text.
 * Typed conversion is left to the templates in the header, which call the private helpers here for
 * lookup, error reporting and storage. Every failure throws Exception with the element's
 * Description in its message.
 */
#include "Element.h"

#include "Exception.h"
#include "XmlText.h"

#include <tinyxml.h>

namespace ticpp {

// The owning Node constructor gives this standalone element a pool of its own.
Element::Element(const std::string& name) : Node(std::make_unique<TiXmlElement>(name)) {}

// Wraps an element already inside a tree and shares that tree's pool; only ElementPool, a friend,
// creates these.
Element::Element(TiXmlElement* element, ElementPool* pool) : Node(element, pool) {}

Element::~Element() = default;

std::string Element::GetAttribute(std::string_view name) const
{
    const std::string* text = FindAttribute(name, false);
    // An attribute with an empty value and a missing attribute both give an empty text here.
    return text ? *text : std::string();
}

bool Element::HasAttribute(std::string_view name) const { return FindAttribute(name, false) != nullptr; }

void Element::SetAttribute(const std::string& name, const char* value)
{
    SetAttributeText(name, conversion::ToText(value));
}

void Element::SetAttribute(const std::string& name, const std::string& value) { SetAttributeText(name, value); }

TiXmlElement* Element::Xml() const { return TiXml()->ToElement(); }

const std::string* Element::FindAttribute(std::string_view name, bool throwIfNotFound) const
{
    // Walked here rather than through TinyXML's lookup, which wants the name
    // as a string of its own.
    for (const TiXmlAttribute* attribute = Xml()->FirstAttribute(); attribute; attribute = attribute->Next()) {
        // The first attribute with exactly this name wins.
        if (attribute->NameTStr() == name)
            return &attribute->ValueStr();
    }
    if (throwIfNotFound)
        throw Exception("Attribute '" + std::string(name) + "' not found in " + Description());
    return nullptr;
}

void Element::ThrowConversionFailure(std::string_view name, const std::string& text) const
{
    throw Exception("Can't convert attribute '" + std::string(name) + "' of " + Description() + ": \"" + text + "\"");
}

void Element::ThrowNotFinite(const std::string& name, const std::string& text) const
{
    throw Exception("Can't write attribute '" + name + "' of " + Description() + ": " + text +
                    " is not a number a load can read");
}

void Element::SetAttributeText(const std::string& name, const std::string& text)
{
    Xml()->SetAttribute(name, HoldsUnwritable(text) ? WithoutUnwritable(text) : text);
}

} // namespace ticpp
