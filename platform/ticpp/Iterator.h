#pragma once
// Walks the child elements of a node in document order, all of them or only
// those of one name:
//     ticpp::Iterator<ticpp::Element> it("circuit");
//     for (it = it.begin(parent); it != it.end(); ++it)
//         it->GetAttribute("id", &id);
#include "Element.h"
#include "Exception.h"

#include <string>

namespace ticpp {

template <class T = Element>
class Iterator {
public:
    // An empty name walks every child element.
    explicit Iterator(const std::string& name = "") : m_name(name) {}

    T* begin(const Node* parent) const
    {
        return m_name.empty() ? parent->FirstChildElement(false) : parent->FirstChildElement(m_name, false);
    }
    T* end() const { return nullptr; }

    Iterator& operator=(T* current)
    {
        m_current = current;
        return *this;
    }
    Iterator& operator++()
    {
        if (!m_current)
            throw Exception("Can't advance an iterator past the last element");
        m_current = m_name.empty() ? m_current->NextSiblingElement(false) : m_current->NextSiblingElement(m_name, false);
        return *this;
    }

    bool operator==(const T* other) const { return m_current == other; }
    bool operator!=(const T* other) const { return m_current != other; }
    T* operator->() const { return m_current; }
    T& operator*() const { return *m_current; }
    T* Get() const { return m_current; }

private:
    std::string m_name;
    T* m_current = nullptr;
};

} // namespace ticpp
