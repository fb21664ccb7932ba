#pragma once
// The items of one attribute of the technical database, held for one read
// and handed back to the database when done. Every read of a record goes
// through here: items whose size is not the record's count as missing (and
// a warning names them), so no read runs past an item.
#include "TechAPI.h"

#include <cstddef>

// Whether matched items have the size of the record read from them; logs a
// warning naming the attribute, the record and both sizes when not.
bool TechItemsFitRecord(const TechMatch& match, int attId, size_t recordSize);

template <class Record>
class TechAttribute {
public:
    // By class and key.
    TechAttribute(int handle, const char* recordClass, const char* key, int attId)
        : Items(Checked(Tech_GetAttMatch(handle, recordClass, key, attId, &Match), attId))
    {
    }
    // By key alone, over all classes.
    TechAttribute(int handle, const char* key, int attId)
        : Items(Checked(Tech_GetAttMatch(handle, key, attId, &Match), attId))
    {
    }
    // By attribute id and exact record name.
    TechAttribute(int handle, int attId, const char* recordName)
        : Items(Checked(Tech_GetAttMatch(handle, attId, recordName, &Match), attId))
    {
    }
    ~TechAttribute() { Tech_ReleaseAtt(const_cast<Record*>(Items)); }
    TechAttribute(const TechAttribute&) = delete;
    TechAttribute& operator=(const TechAttribute&) = delete;

    // The first item by class and key into *out; false, and *out untouched,
    // when there is none.
    [[nodiscard]] static bool ReadFirst(int handle, const char* recordClass, const char* key, int attId, Record* out)
    {
        const TechAttribute attribute(handle, recordClass, key, attId);
        if (attribute.Empty())
            return false;
        *out = *attribute.begin();
        return true;
    }

    bool Empty() const { return !Items || Match.count < 1; }
    const Record* begin() const { return Items; }
    const Record* end() const { return Empty() ? Items : Items + Match.count; }

private:
    const Record* Checked(void* block, int attId)
    {
        if (block && TechItemsFitRecord(Match, attId, sizeof(Record)))
            return static_cast<const Record*>(block);
        Tech_ReleaseAtt(block);
        Match.count = 0;
        return nullptr;
    }

    TechMatch Match; // filled before Items
    const Record* Items;
};
