#pragma once
// One accessory line as the accessory rules see it; kept in memory only.
#include "Support/TextField.h"

#include <cstring>

class Accessory;
class Part;
struct TBOM;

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

    // Every field; each text cut to its width, a NULL text clears the field.
    void Set(const char* code, const char* text, const char* description, const char* unit, const char* quantity,
             bool listed, bool mustBe, bool exists, const char* partID, const char* ownerID)
    {
        SetText(Code, code);
        SetText(Text, text);
        SetText(Description, description);
        SetText(Unit, unit);
        SetText(Quantity, quantity);
        Listed = listed;
        MustBe = mustBe;
        Exists = exists;
        SetText(PartID, partID);
        SetText(OwnerID, ownerID);
    }

private:
    template <size_t N>
    static void SetText(char (&field)[N], const char* text)
    {
        std::memset(field, 0, N);
        CopyTextField(field, text);
    }
};

// The item of a rule of the part: from the accessory that satisfies it, or,
// with a NULL accessory, from the rule itself (no quantity, no owner). Text
// is left as it was; nothing happens without a part.
void FillBomItem(Part* part, const TBOM* rule, Accessory* accessory, BomItem* out, bool listed, bool mustBe,
                 bool exists);
