#include "ObjectModel/PartFactory.h"

#include "ObjectModel/Accessory.h"
#include "ObjectModel/Circuit.h"
#include "Support/Logging.h"
#include "ObjectModel/ManifoldFloor.h"
#include "ObjectModel/ManifoldTap.h"
#include "ObjectModel/Project.h"
#include "ObjectModel/Thermostat.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <new>

namespace {

const char* const SOURCE_FILE = ".\\ObjectModel\\PartFactory";

long long SystemClock() { return static_cast<long long>(std::time(nullptr)); }

// The id generator is shared by every factory of the library.
CPartFactory::Clock idClock = SystemClock;
std::string lastPrefix;
int idCounter = 0;

// Element names of host records that a part's load meets among its children.
bool IsHostRecordName(const std::string& type)
{
    return type == "PipeSerie" || type == "PipeSerieSize" || type == "HeatingSystem";
}

template <class T>
Part* Make(const char* id, C_BLDll2* owner)
{
    try {
        return new (std::nothrow) T(id, owner);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

template <class T>
bool Is(Part* part)
{
    return dynamic_cast<T*>(part) != nullptr;
}

// The part classes by type name, which is also their element name in the
// project file; the order is the order in which a part's class is tested.
struct PartType {
    const char* name;
    Part* (*make)(const char*, C_BLDll2*);
    bool (*is)(Part*);
};

const PartType partTypes[] = {
    {"project", Make<Project>, Is<Project>},
    {"manifold_floor", Make<Manifold_Floor>, Is<Manifold_Floor>},
    {"manifold_tap", Make<Manifold_Tap>, Is<Manifold_Tap>},
    {"circuit", Make<Circuit>, Is<Circuit>},
    {"accessory", Make<Accessory>, Is<Accessory>},
    {"thermostat", Make<Thermostat>, Is<Thermostat>},
};

// The next id of the generator: the time prefix and the counter, which
// restarts at 0 for every new prefix.
std::string DrawID()
{
    // The low 32 bits of the time, signed, as the ids have always been printed.
    const long seconds = static_cast<long>(static_cast<int32_t>(static_cast<uint32_t>(idClock())));
    char prefix[32];
    std::snprintf(prefix, sizeof(prefix), "%ld_", seconds);
    if (lastPrefix != prefix) {
        idCounter = 0;
        lastPrefix = prefix;
    } else {
        ++idCounter;
    }
    char counter[16];
    std::snprintf(counter, sizeof(counter), "%i", idCounter);
    return lastPrefix + counter;
}

const PartType* FindType(const std::string& name)
{
    for (const PartType& type : partTypes) {
        if (name == type.name)
            return &type;
    }
    return nullptr;
}

} // namespace

CPartFactory::CPartFactory() = default;

CPartFactory::~CPartFactory()
{
    // Each part's destructor disposes its children, which stand later in the
    // list, so the front is always a part whose parent is gone.
    while (!Parts.empty()) {
        DbObject* part = Parts.front().part;
        Unlist(Parts.begin());
        delete part;
    }
}

void CPartFactory::SetClock(Clock newClock) { idClock = newClock ? newClock : SystemClock; }

Part* CPartFactory::CreatePart(const char* id, const char* type, C_BLDll2* owner)
{
    if (!id || !type || !owner || !*id || !*type)
        return nullptr;
    const std::string typeName = type;
    if (IsHostRecordName(typeName))
        return nullptr;
    const PartType* partType = FindType(typeName);
    if (!partType) {
        BL_ERROR(SOURCE_FILE, "CPartFactory::CreatePart",
                 PDebug::FormatOutputString("Can't create object: unknown type Type='%s'", type));
        return nullptr;
    }
    const std::string partId = FindPartById(id) ? GetNewID(id) : std::string(id);
    Part* part = partType->make(partId.c_str(), owner);
    if (!part || !List(part)) {
        delete part;
        BL_ERROR(SOURCE_FILE, "CPartFactory::CreatePart",
                 PDebug::FormatOutputString("Can't create object no free memory Type='%s'", type));
        return nullptr;
    }
    return part;
}

bool CPartFactory::IsPartType(const std::string& type) { return FindType(type) != nullptr; }

int CPartFactory::DisposePart(DbObject* part)
{
    const auto found = ByAddress.find(part);
    if (found == ByAddress.end()) {
        BL_ERROR(SOURCE_FILE, "CPartFactory::DisposePart",
                 PDebug::FormatOutputString("Object do not exists %p", static_cast<const void*>(part)));
        return -1;
    }
    Unlist(found->second);
    delete part;
    return 0;
}

std::string CPartFactory::GetPartType(Part* part)
{
    for (const PartType& type : partTypes) {
        if (type.is(part))
            return type.name;
    }
    BL_ERROR(SOURCE_FILE, "CPartFactory::GetPartType",
             PDebug::FormatOutputString("Can't get part type: unknown type '%s'",
                                        part ? part->GetTypeName().c_str() : ""));
    return "";
}

std::string CPartFactory::GetNewID(const char*)
{
    // A file may hold ids of the same form: skip the counter values in use.
    std::string id = DrawID();
    while (FindPartById(id.c_str()))
        id = DrawID();
    return id;
}

DbObject* CPartFactory::FindPart(const void* part)
{
    const auto found = ByAddress.find(part);
    return found == ByAddress.end() ? nullptr : found->second->part;
}

DbObject* CPartFactory::FindPartById(const char* id)
{
    if (!id || !*id)
        return nullptr;
    const auto found = FirstById.find(id);
    return found == FirstById.end() ? nullptr : found->second->part;
}

void CPartFactory::SetPartID(DbObject* part, const std::string& id)
{
    if (part->id == id)
        return;
    const auto found = ByAddress.find(part);
    if (found == ByAddress.end()) {
        part->id = id;
        return;
    }
    // What needs memory comes first, so that a failure changes nothing.
    std::string text = id;
    Listed*& first = FirstById.try_emplace(text, nullptr).first->second;
    Listed* entry = &*found->second;
    Unlink(entry);
    part->id.swap(text);
    Link(first, entry);
}

bool CPartFactory::List(DbObject* part)
{
    try {
        Parts.push_back(Listed{part, NextOrder++, nullptr});
    } catch (const std::bad_alloc&) {
        return false;
    }
    const Position position = std::prev(Parts.end());
    try {
        ByAddress.emplace(part, position);
        Link(FirstById.try_emplace(part->id, nullptr).first->second, &*position);
        return true;
    } catch (const std::bad_alloc&) {
        ByAddress.erase(part);
        Parts.erase(position);
        return false;
    }
}

void CPartFactory::Unlist(Position position)
{
    Unlink(&*position);
    ByAddress.erase(position->part);
    Parts.erase(position);
}

void CPartFactory::Link(Listed*& first, Listed* entry)
{
    Listed** at = &first;
    while (*at && (*at)->order < entry->order)
        at = &(*at)->nextWithSameId;
    entry->nextWithSameId = *at;
    *at = entry;
}

void CPartFactory::Unlink(Listed* entry)
{
    const auto found = FirstById.find(entry->part->id);
    Listed** at = &found->second;
    while (*at != entry)
        at = &(*at)->nextWithSameId;
    *at = entry->nextWithSameId;
    entry->nextWithSameId = nullptr;
    if (!found->second)
        FirstById.erase(found);
}
