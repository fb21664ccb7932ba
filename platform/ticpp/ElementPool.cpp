#include "ElementPool.h"

#include "Element.h"

namespace ticpp {

ElementPool::ElementPool() = default;

ElementPool::~ElementPool() = default;

Element* ElementPool::Wrap(TiXmlElement* element)
{
    if (!element)
        return nullptr;
    std::unique_ptr<Element>& wrapper = m_wrappers[element];
    if (!wrapper)
        wrapper.reset(new Element(element, this));
    return wrapper.get();
}

void ElementPool::Clear() { m_wrappers.clear(); }

} // namespace ticpp
