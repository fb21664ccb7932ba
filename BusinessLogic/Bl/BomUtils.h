#pragma once
// Searches over the sorted bill-of-materials table and the writing of its
// package lines. The table is sorted by Key, then AccessoryID.
#include "Bl/BomRecord.h"

#include <string>
#include <vector>

// The part class that the first word of a product key names: "MANIFOLD",
// "CIRCUIT", "THE" or "ACC"; the rules of a key are those of its class.
enum class BomKeyClass { None, Manifold, Circuit, Thermostat, Accessory };
BomKeyClass GetBomKeyClass(const char* key);

// The table's order: by Key, then by AccessoryID, byte-wise.
bool CompareBomRecords(const TBOM& a, const TBOM& b);
// strcmp of key against recordKey, or strncmp over prefixLength characters
// when it is above 0; a NULL recordKey gives 1, a NULL key 0.
int CompareBomKey(const char* key, const char* recordKey, int prefixLength);
// The first and last index of the records whose Key compares equal to the
// key under CompareBomKey; false (first and last untouched) when there are none.
bool FindBomRecordRange(const char* key, const std::vector<TBOM>& table, int* first, int* last, int prefixLength);
// Whether each '-' segment of recordKey equals the key's segment at the same
// place or is "*", up to where the key ends.
bool MatchBomKeySegments(const char* key, const char* recordKey);
// The first record keyed exactly key into out; false (out untouched) when none.
bool FindBomRecord(const std::vector<TBOM>& table, TBOM* out, const char* key);
// Appends the package records of an accessory code, one per '-' segment
// that has one, in segment order.
void SelectBomRecordsByKeyList(const std::vector<TBOM>& table, std::vector<TBOM>& out, const char* keys);
// Whether a holds more than b: sorts packages from the largest down.
bool IsLargerPackage(const TBOM& a, const TBOM& b);
// Appends "name TAB article TAB count TAB unit CRLF" for count packages.
void WriteBomLine(std::string& bom, const TBOM* tbom, double count, int hTextDb);
