#pragma once
// The wrappers handed out for the elements of one tree. The object that owns
// the tree (a Document or a constructed Element) owns its pool, so every
// wrapper lives exactly as long as the tree it was taken from.
#include <memory>
#include <unordered_map>

class TiXmlElement;
class TiXmlNode;

namespace ticpp {

class Element;

class ElementPool {
public:
    ElementPool();
    ~ElementPool();
    ElementPool(const ElementPool&) = delete;
    ElementPool& operator=(const ElementPool&) = delete;

    // One wrapper per element, however often it is asked for; NULL for NULL.
    Element* Wrap(TiXmlElement* element);
    // For a tree whose elements were all deleted.
    void Clear();
    // For the elements below a node, before they are deleted.
    void ForgetBelow(const TiXmlNode* node);

private:
    std::unordered_map<const TiXmlElement*, std::unique_ptr<Element>> m_wrappers;
};

} // namespace ticpp
