#pragma once
// One bill-of-materials line attached to a part.
#include "ObjectModel/Part.h"

#include <vector>

class Accessory : public Part {
public:
    Accessory(const char* id, C_BLDll2* owner);
    ~Accessory() override;

    int Load(ticpp::Element* xmlel) override;
    int Save(ticpp::Element* xmlel) override;
    bool CheckAndUpdate(int flags, int options, bool addMessages) override;
    bool CheckAndUpdateBomAccessories(int flags, int options, bool addMessages) override;
    int UpdateProductKeyAndCode() override;

private:
    int MemoryTestTagB;

public:
    double IQuantity;
    double RQuantity;
    char RUnit[16];
    char RID[128];
    char RArticleID[128];
    char RDescription[128];
    int RDescriptionTextID;
    bool MustBe;

private:
    int MemoryTestTagE;

    std::vector<XmlField> OwnFields();
    // A negative quantity the element gives would take from the bill: it is
    // refused, the accessory takes the rule's quantity (none when the
    // element gives a negative one too, so that the check gives it), and the
    // part it belongs to carries a load note. The number that stands for
    // none is no quantity.
    void RefuseNegativeQuantity(ticpp::Element& xmlel);
};
