#pragma once
// One accessory line as the accessory rules see it; kept in memory only.

struct BomItem {
    char Code[128];
    char Text[128];
    char Description[128];
    char Unit[16];
    char Quantity[8];
    bool Listed;
    bool MustBe;
    bool Exists;
    char PartID[128];
    char OwnerID[128];
};
