/*
 * Node either owns its TinyXML node and a pool, or views a node inside another tree and uses that
 * tree's pool. Child lookups pass through Found, which either throws or wraps the result through
 * the pool, so repeated lookups of one element in a tree give the same pointer. LinkEndChild hands
 * the owned node over to the parent tree while the wrapper goes on viewing it.
 */
#include "Node.h"

#include "ElementPool.h"
#include "Exception.h"

#include <tinyxml.h>

namespace ticpp {

// m_owned and m_ownPool are declared first, so both are set before m_node and m_pool read them.
Node::Node(std::unique_ptr<TiXmlNode> owned)
    : m_owned(std::move(owned)), m_ownPool(new ElementPool), m_node(m_owned.get()), m_pool(m_ownPool.get())
{
}

Node::Node(TiXmlNode* node, ElementPool* pool) : m_node(node), m_pool(pool) {}

Node::~Node() = default;

std::string Node::Value() const { return m_node->ValueStr(); }

void Node::SetValue(const std::string& value) { m_node->SetValue(value); }

Element* Node::FirstChildElement(bool throwIfNoChildren) const
{
    return Found(m_node->FirstChildElement(), throwIfNoChildren, "child", nullptr);
}

Element* Node::FirstChildElement(const std::string& name, bool throwIfNoChildren) const
{
    return Found(m_node->FirstChildElement(name), throwIfNoChildren, "child", &name);
}

Element* Node::FirstChildElement(const char* name, bool throwIfNoChildren) const
{
    return FirstChildElement(std::string(name), throwIfNoChildren);
}

Element* Node::NextSiblingElement(bool throwIfNoSiblings) const
{
    return Found(m_node->NextSiblingElement(), throwIfNoSiblings, "next sibling", nullptr);
}

Element* Node::NextSiblingElement(const std::string& name, bool throwIfNoSiblings) const
{
    return Found(m_node->NextSiblingElement(name), throwIfNoSiblings, "next sibling", &name);
}

Element* Node::NextSiblingElement(const char* name, bool throwIfNoSiblings) const
{
    return NextSiblingElement(std::string(name), throwIfNoSiblings);
}

Node* Node::LinkEndChild(Node* child)
{
    if (!child)
        throw Exception("Can't link a null node to " + Description());
    if (child->m_node->ToDocument())
        throw Exception("Can't link " + child->Description() + " into another node");
    // Only a tree's owner may move; a node already inside a tree has a parent.
    if (!child->m_owned)
        throw Exception("Can't link " + child->Description() + ": it is already inside a tree");
    // IsBelow walks up the parents from this node; finding the child there means linking would
    // form a cycle.
    if (IsBelow(child->m_node))
        throw Exception("Can't link " + child->Description() + " below itself");
    // The taker is handed the child's TinyXML element, and then the child's descendants are
    // deleted; the child keeps owning its node.
    if (m_taker) {
        m_taker->Take(*child->m_node->ToElement());
        child->ClearChildren();
        return child;
    }
    // After release m_owned is empty, so linking the same child again throws.
    m_node->LinkEndChild(child->m_owned.release());
    return child;
}

void Node::ClearChildren()
{
    // Wrappers are dropped first because they are keyed by addresses that Clear frees.
    m_pool->ForgetBelow(m_node);
    m_node->Clear();
}

std::string Node::Description() const
{
    return (m_node->ToDocument() ? "document '" : "element '") + Value() + "'";
}

Element* Node::Found(TiXmlElement* element, bool throwIfNone, const char* relation, const std::string* name) const
{
    // For example: No child element 'circuit' of element 'root'.
    if (!element && throwIfNone)
        throw Exception(std::string("No ") + relation + " element" + (name ? " '" + *name + "'" : "") + " of " +
                        Description());
    // Wrap returns NULL for NULL, so the no-throw path returns NULL.
    return m_pool->Wrap(element);
}

bool Node::IsBelow(const TiXmlNode* node) const
{
    for (const TiXmlNode* n = m_node; n; n = n->Parent())
        if (n == node)
            return true;
    return false;
}

} // namespace ticpp
