/*
 * Loads and saves an accessory's own fields after those of Part, each step run through RunPartStep
 * under this file's name, and leaves the checks to Part. The one field list of OwnFields serves
 * both directions. On load, a negative quantity from the element is replaced and reported as a
 * load note on the owning part, and the destructor checks the guard words around the public
 * fields.
 */
#include "ObjectModel/Accessory.h"

#include "BusinessLogic2.h"
#include "Support/Logging.h"
#include "NullValues.h"
#include "Notes/HostNoteTexts.h"
#include "ObjectModel/ProductKeyAndCode.h"
#include "ObjectModel/XmlFields.h"
#include "TextAPI.h"
#include "Support/TextField.h"

namespace {

const char* const SOURCE_FILE = ".\\ObjectModel\\Accessory";
const char* const QUANTITY = "IQuantity_ID";
constexpr int TEXT_NEGATIVE_QUANTITY = 10310;

} // namespace

// Both quantities start as NULLDOUBLE, meaning no quantity, and each text field starts empty.
Accessory::Accessory(const char* id, C_BLDll2* owner)
    : Part(id, owner), MemoryTestTagB(MEMORY_TEST_TAG_B), IQuantity(NULLDOUBLE), RQuantity(NULLDOUBLE), RUnit(),
      RID(), RArticleID(), RDescription(), RDescriptionTextID(0), MustBe(false), MemoryTestTagE(MEMORY_TEST_TAG_E)
{
}

Accessory::~Accessory() { CheckGuardWords(MemoryTestTagB, MemoryTestTagE, SOURCE_FILE, "Accessory::~Accessory"); }

int Accessory::Load(ticpp::Element* xmlel)
{
    // Part's load runs first; the own fields are then read, and the quantity check comes after
    // them because it uses RQuantity, RDescription and RID as just read.
    return RunPartStep(SOURCE_FILE, __LINE__, "Accessory::Load", xmlel, [&] { return Part::Load(xmlel); },
                       [&] {
                           ReadXmlFields(xmlel, OwnFields());
                           RefuseNegativeQuantity(*xmlel);
                       });
}

void Accessory::RefuseNegativeQuantity(ticpp::Element& xmlel)
{
    // Returns where the element gives no quantity, a non-negative one, or NULLDOUBLE, which is no
    // quantity whatever its sign.
    if (!xmlel.HasAttribute(QUANTITY) || IQuantity >= 0 || IQuantity == NULLDOUBLE)
        return;
    // IQuantity -2 with RQuantity 3 becomes 3; with RQuantity -1 both become NULLDOUBLE, leaving
    // the quantity to the check.
    if (RQuantity < 0)
        RQuantity = NULLDOUBLE;
    IQuantity = RQuantity;
    const std::string description = ReadTextField(RDescription);
    const std::string named = description.empty() ? ReadTextField(RID) : description;
    // The note quotes the attribute's text as the file has it, not the number parsed from it.
    const std::string note = FillText(TextAPI_Str(Owner->GetTextDbHandle(), TEXT_NEGATIVE_QUANTITY),
                                      {xmlel.GetAttribute(QUANTITY), named});
    BL_WARNING(SOURCE_FILE, "Accessory::Load", note);
    // The note goes on the parent where that is a Part, else on the accessory itself.
    Part* owner = dynamic_cast<Part*>(GetParent());
    (owner ? owner : this)->AddLoadNote(note);
}

std::vector<XmlField> Accessory::OwnFields()
{
    return {
        {QUANTITY, IQuantity},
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
    // Always returns 0.
    SetAccessoryProductKey(RProductKey, RProductCode, RID);
    return 0;
}
