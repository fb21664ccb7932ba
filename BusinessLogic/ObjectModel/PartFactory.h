#pragma once
// Creates parts by type name, gives new ids, finds and disposes parts. It is
// the only owner of parts: every live part is listed, parent before child.
#include <string>
#include <vector>

class C_BLDll2;
class DbObject;
class Part;

class CPartFactory {
public:
    // Seconds since 1970 (UTC); replaceable so that tests can fix the time.
    using Clock = long long (*)();

    CPartFactory();
    ~CPartFactory();
    CPartFactory(const CPartFactory&) = delete;
    CPartFactory& operator=(const CPartFactory&) = delete;

    Part* CreatePart(const char* id, const char* type, C_BLDll2* owner);
    int DisposePart(DbObject* part);
    std::string GetPartType(Part* part);
    std::string GetNewID(const char* unused);
    DbObject* FindPart(const void* part);
    DbObject* FindPartById(const char* id);
    size_t GetPartCount() const { return Parts.size(); }

    static void SetClock(Clock clock);

private:
    std::vector<DbObject*> Parts;
};
