#pragma once
// One accessory line of a part dialog, exchanged with the user interface.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct AccItem {
    char Code[128];
    char AccessoryCode[128];
    char Text[128];
    char Description[128];
    char Unit[16];
    char Quantity[8];
    uint8_t Listed;
    uint8_t MustBe;
    uint8_t Exists;
    char PartID[128]; // empty: end of the array
    char OwnerID[128];
};
#pragma pack(pop)

static_assert(sizeof(AccItem) == 795, "AccItem layout");
static_assert(offsetof(AccItem, Unit) == 512, "AccItem layout");
static_assert(offsetof(AccItem, Quantity) == 528, "AccItem layout");
static_assert(offsetof(AccItem, Listed) == 536, "AccItem layout");
static_assert(offsetof(AccItem, PartID) == 539, "AccItem layout");
static_assert(offsetof(AccItem, OwnerID) == 667, "AccItem layout");

