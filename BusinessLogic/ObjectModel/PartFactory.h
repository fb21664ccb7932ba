#pragma once
// Creates parts by type name, gives new ids, finds and disposes parts. It is
// the only owner of parts: every live part is listed, parent before child.
// Parts are found by address and by id in constant expected time.
#include <list>
#include <string>
#include <unordered_map>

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
    // Whether the name is the type name, and element name, of a part class.
    [[nodiscard]] static bool IsPartType(const std::string& type);
    int DisposePart(DbObject* part);
    std::string GetPartType(Part* part);
    // Time prefix and counter; never the id of a listed part.
    std::string GetNewID(const char* unused);
    DbObject* FindPart(const void* part);
    // The first listed part with this id; NULL for a NULL or empty id.
    DbObject* FindPartById(const char* id);
    size_t GetPartCount() const { return Parts.size(); }
    // Changes the id of a part, listed or not, keeping the search by id right.
    void SetPartID(DbObject* part, const std::string& id);

    static void SetClock(Clock clock);

private:
    struct Listed {
        DbObject* part;
        unsigned long long order;
        // The next listed part with the same id, later in creation order.
        Listed* nextWithSameId;
    };
    using Position = std::list<Listed>::iterator;

    // Lists a new part; false, with nothing listed, when memory runs out.
    bool List(DbObject* part);
    void Unlist(Position position);
    // Puts the entry into the chain of parts with its id, in creation order.
    static void Link(Listed*& first, Listed* entry);
    void Unlink(Listed* entry);

    // Every live part in creation order.
    std::list<Listed> Parts;
    std::unordered_map<const void*, Position> ByAddress;
    // The first listed part of each id; the others follow in its chain.
    std::unordered_map<std::string, Listed*> FirstById;
    unsigned long long NextOrder = 0;
};
