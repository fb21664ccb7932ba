#pragma once
// An XML element with typed attribute access. Values go through the C
// locale; a text that does not start with a value of the asked type throws.
#include "Conversion.h"
#include "Node.h"

#include <string>

namespace ticpp {

class Element : public Node {
public:
    // A new element that owns itself until linked into a tree.
    explicit Element(const std::string& name);
    ~Element() override;

    // A missing attribute throws naming it, or leaves *value as it was when
    // throwIfNotFound is false. A text from which no value can be read
    // throws and leaves *value as it was (conversion::FromText).
    template <class T>
    void GetAttribute(const std::string& name, T* value, bool throwIfNotFound = true) const
    {
        std::string text;
        if (FindAttribute(name, &text, throwIfNotFound) && !conversion::FromText(text, value))
            ThrowConversionFailure(name, text);
    }
    // The text, or an empty one when the attribute is missing.
    std::string GetAttribute(const std::string& name) const;
    bool HasAttribute(const std::string& name) const;

    template <class T>
    void SetAttribute(const std::string& name, const T& value)
    {
        SetAttributeText(name, conversion::ToText(value));
    }
    void SetAttribute(const std::string& name, const char* value);
    void SetAttribute(const std::string& name, const std::string& value);

private:
    friend class ElementPool;
    Element(TiXmlElement* element, ElementPool* pool);

    TiXmlElement* Xml() const;
    bool FindAttribute(const std::string& name, std::string* text, bool throwIfNotFound) const;
    [[noreturn]] void ThrowConversionFailure(const std::string& name, const std::string& text) const;
    void SetAttributeText(const std::string& name, const std::string& text);
};

} // namespace ticpp
