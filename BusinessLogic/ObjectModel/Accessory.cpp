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
    if (!xmlel) {
        BL_ERROR_IF_TEXT(SOURCE_FILE, "Accessory::Load", "xmlel==NULL", "");
        return -1;
    }
    const int result = Part::Load(xmlel);
    return RunXmlStep(SOURCE_FILE, __LINE__, "Accessory::Load", [&] {
        LoadOwnAttributes(xmlel);
        return result;
    });
}

void Accessory::LoadOwnAttributes(ticpp::Element* xmlel)
{
    xmlel->GetAttribute("IQuantity_ID", &IQuantity, false);
    xmlel->GetAttribute("RQuantity_ID", &RQuantity, false);
    ReadTextAttribute(xmlel, "RID_ID", RID);
    ReadTextAttribute(xmlel, "RArticleID_ID", RArticleID);
    ReadTextAttribute(xmlel, "RUnit_ID", RUnit);
    ReadTextAttribute(xmlel, "RDescription_ID", RDescription);
    xmlel->GetAttribute("RDescriptionTextID_ID", &RDescriptionTextID, false);
}

int Accessory::Save(ticpp::Element* xmlel)
{
    if (!xmlel) {
        BL_ERROR_IF_TEXT(SOURCE_FILE, "Accessory::Save", "xmlel==NULL", "");
        return -1;
    }
    const int result = Part::Save(xmlel);
    return RunXmlStep(SOURCE_FILE, __LINE__, "Accessory::Save", [&] {
        xmlel->SetAttribute("IQuantity_ID", IQuantity);
        xmlel->SetAttribute("RQuantity_ID", RQuantity);
        xmlel->SetAttribute("RID_ID", ReadTextField(RID));
        xmlel->SetAttribute("RArticleID_ID", ReadTextField(RArticleID));
        xmlel->SetAttribute("RUnit_ID", ReadTextField(RUnit));
        xmlel->SetAttribute("RDescription_ID", ReadTextField(RDescription));
        xmlel->SetAttribute("RDescriptionTextID_ID", RDescriptionTextID);
        return result;
    });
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
