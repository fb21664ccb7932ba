#pragma once
// What documents and elements share: the name, the walk over child elements
// and the appending of children.
//
// Ownership: a Document or an Element the caller constructs owns its tree.
// The Element pointers handed out for the nodes inside a tree belong to the
// tree's owner and stay valid while it lives; never delete them.
#include <memory>
#include <string>

class TiXmlElement;
class TiXmlNode;

namespace ticpp {

class Element;
class ElementPool;

class Node {
public:
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string Value() const;
    void SetValue(const std::string& value);

    // NULL when there is none and the caller does not want an exception.
    Element* FirstChildElement(bool throwIfNoChildren = true) const;
    Element* FirstChildElement(const std::string& name, bool throwIfNoChildren = true) const;
    // Without this a literal name would pick the bool overload.
    Element* FirstChildElement(const char* name, bool throwIfNoChildren = true) const;
    Element* NextSiblingElement(bool throwIfNoSiblings = true) const;
    Element* NextSiblingElement(const std::string& name, bool throwIfNoSiblings = true) const;
    Element* NextSiblingElement(const char* name, bool throwIfNoSiblings = true) const;

    // Deletes every node below this one, so that a tree read once can give
    // its memory back piece by piece. Wrappers of those elements, and
    // iterators on them, become invalid; this node's siblings are untouched.
    void ClearChildren();

    // Moves a constructed element, with all below it, to the end of this
    // node's children; the tree owns it from then on and `child` remains a
    // view of it:
    //     ticpp::Element child("circuit");
    //     parent->LinkEndChild(&child);
    //     child.SetAttribute("id", id);   // lands in the tree as well
    // Construct the child on the stack (or own it otherwise): the wrapper
    // itself is never taken over. Throws for a document, for an element
    // that is already inside a tree and for a node linked below itself.
    // The root of a StreamedDocument takes a child as it stands at the link
    // instead, and empties it.
    Node* LinkEndChild(Node* child);

    // What takes the elements linked to a node that keeps no children. Public
    // so that a derived class may name it among its bases; only a node's own
    // class can hand its children to one.
    class ChildTaker {
    public:
        virtual void Take(const TiXmlElement& child) = 0;

    protected:
        ~ChildTaker() = default;
    };

protected:
    // From now on, elements linked to this node go to the taker.
    void HandChildrenTo(ChildTaker* taker) { m_taker = taker; }

    explicit Node(std::unique_ptr<TiXmlNode> owned);
    Node(TiXmlNode* node, ElementPool* pool);

    TiXmlNode* TiXml() const { return m_node; }
    ElementPool& Pool() const { return *m_pool; }
    // "element 'name'" or "document 'file'", for messages.
    std::string Description() const;

private:
    Element* Found(TiXmlElement* element, bool throwIfNone, const char* relation, const std::string* name) const;
    bool IsBelow(const TiXmlNode* node) const;

    std::unique_ptr<TiXmlNode> m_owned;
    std::unique_ptr<ElementPool> m_ownPool;
    TiXmlNode* m_node;
    ElementPool* m_pool;
    ChildTaker* m_taker = nullptr;
};

} // namespace ticpp
