#pragma once
// Root of the part hierarchy: id, place in the tree, guard words, and the
// searches over the tree. Tree links own nothing; the part factory deletes.
#include <string>
#include <vector>

namespace ticpp {
class Element;
}

constexpr int MEMORY_TEST_TAG_B = 0x42424242;
constexpr int MEMORY_TEST_TAG_E = 0x45454545;

class DbObject {
public:
    explicit DbObject(const char* id);
    virtual ~DbObject();
    virtual int Load(ticpp::Element* xmlel);
    virtual int Save(ticpp::Element* xmlel);
    virtual bool CheckAndUpdate(int flags, int options, bool addMessages);

    int AddDbObject(DbObject* child);
    // Detaches the child; returns the id of the child to show next.
    std::string DeleteDbObject(DbObject* child);
    // Pre-order search: this object, then each child and its subtree.
    DbObject* FindDbObject(const char* id, bool recursive);
    // "class Circuit" and so on: the text of the most derived class.
    std::string GetTypeName() const;
    DbObject* GetParent() const { return Parent; }
    std::string GetID() const { return id; }
    const std::vector<DbObject*>& GetChildren() const { return Children; }

    template <class T>
    void CollectChildren(std::vector<T*>& out, bool recursive, bool clear)
    {
        if (clear)
            out.clear();
        for (DbObject* child : Children) {
            if (T* match = dynamic_cast<T*>(child))
                out.push_back(match);
            if (recursive)
                child->CollectChildren(out, true, false);
        }
    }

protected:
    // Logs a warning for each guard word that no longer holds its value.
    static void CheckGuardWords(int tagB, int tagE, const char* file, const char* operation);
    // The id a load reads for the object from its element, less the
    // characters a project file cannot carry; it differs from the object's.
    // The object takes it; a part takes it only where it can serve, and keeps
    // its factory's search by id right.
    virtual void TakeLoadedID(ticpp::Element* xmlel, const std::string& loaded);

private:
    // The part factory indexes listed parts by this text and is the one to
    // change it for them.
    friend class CPartFactory;

    int MemoryTestTagB;
    std::string id;

protected:
    DbObject* Parent;
    std::vector<DbObject*> Children;

private:
    int MemoryTestTagE;

    DbObject(const DbObject&) = delete;
    DbObject& operator=(const DbObject&) = delete;
};
