#pragma once
// The items of one attribute of the technical database, held for one read
// and handed back to the database when done.
#include "TechAPI.h"

template <class Record>
class TechAttribute {
public:
    // By class and key.
    TechAttribute(int handle, const char* recordClass, const char* key, int attId)
        : items(static_cast<const Record*>(Tech_GetAtt(handle, recordClass, key, attId, &count, nullptr, 0)))
    {
    }
    // By key alone, over all classes.
    TechAttribute(int handle, const char* key, int attId)
        : items(static_cast<const Record*>(Tech_GetAtt(handle, key, attId, &count, nullptr, 0)))
    {
    }
    // By attribute id and exact record name.
    TechAttribute(int handle, int attId, const char* recordName)
        : items(static_cast<const Record*>(Tech_GetAtt(handle, attId, recordName, &count, nullptr, 0)))
    {
    }
    ~TechAttribute() { Tech_ReleaseAtt(const_cast<Record*>(items)); }
    TechAttribute(const TechAttribute&) = delete;
    TechAttribute& operator=(const TechAttribute&) = delete;

    bool Empty() const { return !items || count < 1; }
    const Record* begin() const { return items; }
    const Record* end() const { return Empty() ? items : items + count; }

private:
    int count = 0;
    const Record* items;
};
