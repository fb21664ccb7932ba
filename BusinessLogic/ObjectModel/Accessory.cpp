#include "ObjectModel/Accessory.h"

#include "Logging.h"
#include "NullValues.h"
#include "ObjectModel/ProductKeyAndCode.h"
#include "ObjectModel/XmlFields.h"

namespace {

const char* const SOURCE_FILE = ".\\ObjectModel\\Accessory";

} // namespace

Accessory::Accessory(const char* id, C_BLDll2* owner)
    : Part(id, owner), MemoryTestTagB(MEMORY_TEST_TAG_B), IQuantity(NULLDOUBLE), RQuantity(NULLDOUBLE), RUnit(),
      RID(), RArticleID(), RDescription(), RDescriptionTextID(0), MustBe(false), MemoryTestTagE(MEMORY_TEST_TAG_E)
{
}

Accessory::~Accessory() { CheckGuardWords(MemoryTestTagB, MemoryTestTagE, SOURCE_FILE, "Accessory::~Accessory"); }

int Accessory::Load(ticpp::Element* xmlel)
{
    return RunPartStep(SOURCE_FILE, __LINE__, "Accessory::Load", xmlel, [&] { return Part::Load(xmlel); },
                       [&] { ReadXmlFields(xmlel, OwnFields()); });
}

std::vector<XmlField> Accessory::OwnFields()
{
    return {
        {"IQuantity_ID", IQuantity},
        {"RQuantity_ID", RQuantity},
        {"RID_ID", RID, XmlField::Missing::Clear},
        {"RArticleID_ID", RArticleID, XmlField::Missing::Clear},
        {"RUnit_ID", RUnit, XmlField::Missing::Clear},
        {"RDescription_ID", RDescription, XmlField::Missing::Clear},
        {"RDescriptionTextID_ID", RDescriptionTextID},
    };
}

int Accessory::Save(ticpp::Element* xmlel)
{
    return RunPartStep(SOURCE_FILE, __LINE__, "Accessory::Save", xmlel, [&] { return Part::Save(xmlel); },
                       [&] { WriteXmlFields(xmlel, OwnFields()); });
}

bool Accessory::CheckAndUpdate(int flags, int options, bool addMessages)
{
    return Part::CheckAndUpdate(flags, options, addMessages);
}

bool Accessory::CheckAndUpdateBomAccessories(int flags, int options, bool addMessages)
{
    return Part::CheckAndUpdateBomAccessories(flags, options, addMessages);
}

int Accessory::UpdateProductKeyAndCode()
{
    SetAccessoryProductKey(RProductKey, RProductCode, RID);
    return 0;
}
