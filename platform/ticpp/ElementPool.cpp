/*
 * Keeps one Element wrapper per TinyXML element, keyed by address, so repeated lookups return the
 * same pointer. Clear and ForgetBelow drop entries before their elements are freed, so an element
 * later allocated at the same address gets a fresh wrapper.
 */
#include "ElementPool.h"

#include "Element.h"

#include <tinyxml.h>

#include <vector>

namespace ticpp {

ElementPool::ElementPool() = default;

ElementPool::~ElementPool() = default;

Element* ElementPool::Wrap(TiXmlElement* element)
{
    if (!element)
        return nullptr;
    // operator[] inserts an empty slot on the first lookup, which is filled just below.
    std::unique_ptr<Element>& wrapper = m_wrappers[element];
    if (!wrapper)
        wrapper.reset(new Element(element, this));
    return wrapper.get();
}

void ElementPool::Clear() { m_wrappers.clear(); }

void ElementPool::ForgetBelow(const TiXmlNode* node)
{
    if (m_wrappers.empty())
        return;
    // Without recursion: a tree may be nested deeply.
    std::vector<const TiXmlNode*> open{node};
    while (!open.empty()) {
        const TiXmlNode* next = open.back();
        open.pop_back();
        for (const TiXmlNode* child = next->FirstChild(); child; child = child->NextSibling()) {
            if (const TiXmlElement* element = child->ToElement())
                m_wrappers.erase(element);
            open.push_back(child);
        }
    }
}

} // namespace ticpp
