// A project saved and loaded again, with the host's records put back as the
// host writes them, comes back as it was saved: what the designer typed
// survives, and the second save writes the same file.
#include "BomSource.h"
#include "FloorHeatingData.h"
#include "HostRecords.h"
#include "ObjectModel/Accessory.h"
#include "ObjectModel/Circuit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using floor_heating::CircuitXml;
using floor_heating::ManifoldXml;
using floor_heating::ProjectXml;

// The file text without the values of its RModified flags, which record
// what changed in the session that saved it.
std::string WithoutModifiedFlags(std::string text)
{
    const std::string flag = "RModified=\"";
    for (size_t at = text.find(flag); at != std::string::npos; at = text.find(flag, at + flag.size()))
        text.erase(at + flag.size(), 1);
    return text;
}

class TypedQuantityTest : public floor_heating::FloorHeatingTest {
protected:
    std::string TechSource() const override
    {
        return floor_heating::kTechSource +
               BomRule("R-AREA", "CIRCUIT-*-*-*-*-*-*-*-*-*-*", "BYAREA", "MUSTBE", "AREA", "0.3") +
               BomRule("R-LENGTH", "CIRCUIT-*-*-*-*-*-*-*-*-*-*", "BYLENGTH", "MUSTBE", "LENGTH", "1.5");
    }
    Accessory* Child(const char* code)
    {
        std::vector<Accessory*> accessories;
        Find<Circuit>("c")->GetChildAccessories(accessories, false, true);
        for (Accessory* accessory : accessories) {
            if (accessory->RID == std::string(code))
                return accessory;
        }
        ADD_FAILURE() << "no accessory " << code;
        return nullptr;
    }
};

TEST_F(TypedQuantityTest, ATypedQuantityOfARuleOfMoreThanSixDigitsSurvivesSaveAndReload)
{
    const struct {
        const char* name;
        const char* code;
        double computed; // what the rule gives; the file keeps six digits of it
    } cases[] = {
        {"a factor not exact in binary", "BYAREA", 0.3f * 12.0},
        {"seven digits", "BYLENGTH", 1.5 * 123457},
    };
    const std::string source =
        ProjectXml(ManifoldXml("m", "", CircuitXml("c", "IPipesDrawn_Flag=\"1\" ILength_m=\"123457\"")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(LoadProjectText(source), 0);
        Accessory* accessory = Child(c.code);
        ASSERT_NE(accessory, nullptr);
        EXPECT_EQ(accessory->RQuantity, c.computed);
        accessory->IQuantity = 7;
        const std::string saved = SaveProjectText();
        ASSERT_EQ(LoadProjectText(WithHostRecords(saved, source), "reloaded.xml"), 0);
        accessory = Child(c.code);
        ASSERT_NE(accessory, nullptr);
        EXPECT_EQ(accessory->IQuantity, 7) << "the quantity typed";
        EXPECT_EQ(WithoutModifiedFlags(SaveProjectText("again.xml")), WithoutModifiedFlags(saved));
    }
}

} // namespace
