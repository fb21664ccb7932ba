#pragma once
// An XML element with typed attribute access. Values go through the C
// locale; a text that does not start with a value of the asked type throws.
#include "Conversion.h"
#include "Node.h"

#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>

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
    void GetAttribute(std::string_view name, T* value, bool throwIfNotFound = true) const
    {
        const std::string* text = FindAttribute(name, throwIfNotFound);
        if (text && !conversion::FromText(*text, value))
            ThrowConversionFailure(name, *text);
    }
    // The text, or an empty one when the attribute is missing.
    std::string GetAttribute(std::string_view name) const;
    bool HasAttribute(std::string_view name) const;

    // A number that is not finite throws: no load could read it back. A text
    // is stored less the bytes XML cannot carry (HoldsUnwritable, XmlText.h);
    // a caller that reports the loss asks before.
    template <class T>
    void SetAttribute(const std::string& name, const T& value)
    {
        if constexpr (std::is_floating_point<T>::value) {
            if (!std::isfinite(value))
                ThrowNotFinite(name, conversion::ToText(value));
        }
        SetAttributeText(name, conversion::ToText(value));
    }
    void SetAttribute(const std::string& name, const char* value);
    void SetAttribute(const std::string& name, const std::string& value);

private:
    friend class ElementPool;
    Element(TiXmlElement* element, ElementPool* pool);

    TiXmlElement* Xml() const;
    // The attribute's own text, valid until the attribute changes; NULL
    // when it is missing and throwIfNotFound is false.
    const std::string* FindAttribute(std::string_view name, bool throwIfNotFound) const;
    [[noreturn]] void ThrowConversionFailure(std::string_view name, const std::string& text) const;
    [[noreturn]] void ThrowNotFinite(const std::string& name, const std::string& text) const;
    void SetAttributeText(const std::string& name, const std::string& text);
};

} // namespace ticpp
