/*
 * Implements the base node of the part tree. Each object carries an id between two guard words and
 * keeps raw links to its parent and its children. Load and Save move only the id through an XML
 * element. AddDbObject and DeleteDbObject change the children list without creating or deleting
 * objects. FindDbObject searches by id, and GetTypeName reports the most derived class as text.
 */
#include "ObjectModel/DbObject.h"

#include "ObjectModel/Accessory.h"
#include "ObjectModel/Circuit.h"
#include "Support/Logging.h"
#include "ObjectModel/ManifoldFloor.h"
#include "ObjectModel/ManifoldTap.h"
#include "ObjectModel/Project.h"
#include "ObjectModel/Thermostat.h"
#include "ObjectModel/XmlFields.h"

#include <algorithm>
#include <typeinfo>

namespace {

const char* const SOURCE_FILE = ".\\ObjectModel\\DbObject";

} // namespace

// A null id becomes an empty string. The guard words get their constants here so that the
// destructor can tell whether memory around the members was overwritten.
DbObject::DbObject(const char* id)
    : MemoryTestTagB(MEMORY_TEST_TAG_B), id(id ? id : ""), Parent(nullptr), MemoryTestTagE(MEMORY_TEST_TAG_E)
{
}

DbObject::~DbObject()
{
    CheckGuardWords(MemoryTestTagB, MemoryTestTagE, SOURCE_FILE, "DbObject::~DbObject");
    Parent = nullptr;
}

// Takes the words as arguments, so a caller can check any pair that should hold these two
// constants; a mismatch only logs a warning.
void DbObject::CheckGuardWords(int tagB, int tagE, const char* file, const char* operation)
{
    if (tagB != MEMORY_TEST_TAG_B)
        BL_WARNING(file, operation, "Memory corruption MemoryTestTagB!!!");
    if (tagE != MEMORY_TEST_TAG_E)
        BL_WARNING(file, operation, "Memory corruption MemoryTestTagE!!!");
}

int DbObject::Load(ticpp::Element* xmlel)
{
    if (!xmlel) {
        BL_ERROR_IF_TEXT(SOURCE_FILE, "DbObject::Load", "xmlel==NULL", "");
        return -1;
    }
    // The text starts as the current id. Only a different loaded id reaches the virtual
    // TakeLoadedID, so an equal one never triggers a take or reindex.
    return RunXmlStep(SOURCE_FILE, __LINE__, "DbObject::Load", [&] {
        std::string text = id;
        ReadTextAttribute(xmlel, "id", &text);
        if (text != id)
            TakeLoadedID(xmlel, text);
        return 0;
    });
}

int DbObject::Save(ticpp::Element* xmlel)
{
    if (!xmlel) {
        BL_ERROR_IF_TEXT(SOURCE_FILE, "DbObject::Save", "xmlel==NULL", "");
        return -1;
    }
    return RunXmlStep(SOURCE_FILE, __LINE__, "DbObject::Save", [&] {
        WriteTextAttribute(xmlel, "id", id);
        return 0;
    });
}

// The base object has nothing to check and reports no change.
bool DbObject::CheckAndUpdate(int, int, bool) { return false; }

void DbObject::TakeLoadedID(ticpp::Element*, const std::string& loaded) { id = loaded; }

// No check for duplicates or for a previous parent: adding a child twice lists it twice.
int DbObject::AddDbObject(DbObject* child)
{
    if (!child) {
        BL_ERROR(SOURCE_FILE, "DbObject::AddDbObject", "_DbObject == NULL");
        return -1;
    }
    child->Parent = this;
    Children.push_back(child);
    return 0;
}

// Only the first occurrence is removed. The child keeps its Parent and is not deleted.
std::string DbObject::DeleteDbObject(DbObject* child)
{
    if (!child) {
        BL_ERROR(SOURCE_FILE, "DbObject::DeleteDbObject", "_DbObject == NULL");
        return "";
    }
    const auto found = std::find(Children.begin(), Children.end(), child);
    if (found == Children.end()) {
        BL_ERROR(SOURCE_FILE, "DbObject::DeleteDbObject", "Object not found");
        return "";
    }
    const int removed = static_cast<int>(found - Children.begin());
    Children.erase(found);
    // The child that preceded the removed one, else the one that followed it.
    int next = removed - 1;
    if (next < 0 && !Children.empty())
        next = 0;
    return next >= 0 ? Children[static_cast<size_t>(next)]->id : "";
}

// Without recursion this object is still tested first, then only its direct children.
DbObject* DbObject::FindDbObject(const char* wanted, bool recursive)
{
    if (!wanted)
        return nullptr;
    if (id == wanted)
        return this;
    for (DbObject* child : Children) {
        DbObject* found = recursive ? child->FindDbObject(wanted, true) : (child->id == wanted ? child : nullptr);
        if (found)
            return found;
    }
    return nullptr;
}

std::string DbObject::GetTypeName() const
{
    // typeid on *this gives the dynamic type. Matching is exact, so a class not in the table
    // reports "class DbObject".
    const std::type_info& type = typeid(*this);
    struct Name {
        const std::type_info& type;
        const char* text;
    };
    static const Name names[] = {
        {typeid(Project), "class Project"},       {typeid(Manifold_Floor), "class Manifold_Floor"},
        {typeid(Manifold_Tap), "class Manifold_Tap"}, {typeid(Circuit), "class Circuit"},
        {typeid(Thermostat), "class Thermostat"}, {typeid(Accessory), "class Accessory"},
        {typeid(Part), "class Part"},             {typeid(DbObject), "class DbObject"},
    };
    for (const Name& name : names) {
        if (name.type == type)
            return name.text;
    }
    return "class DbObject";
}
