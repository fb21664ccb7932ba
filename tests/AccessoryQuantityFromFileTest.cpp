// A negative accessory quantity in a project file would take from the bill:
// the load refuses it, the accessory takes the rule's quantity, and the part
// it belongs to says so in its rows. Living room 1's edge strip of the
// example is saved with the user's quantity 18 and the rule's 15.
#include "ClipboardContents.h"
#include "HostRowsTest.h"
#include "NullValues.h"
#include "ObjectModel/Accessory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const EDGE_STRIP = R"(IQuantity_ID="18" RQuantity_ID="15")";
const char* const LIVING_ROOM = "Living room 1";

class AccessoryQuantityFromFileTest : public HostRowsTest {
protected:
    void LoadWithQuantities(const std::string& quantities)
    {
        LoadEdited(FLOOR_EXAMPLE, {{EDGE_STRIP, quantities}});
    }
    Accessory& EdgeStrip() const
    {
        return *dynamic_cast<Accessory*>(engine->GetOpenProject()->FindDbObject("1561371000_8", true));
    }
    std::string Bill()
    {
        EXPECT_EQ(engine->CreateBillOfMaterials(), 0);
        return ClipboardText();
    }
    static std::string Note(const std::string& quantity)
    {
        return Warning(LIVING_ROOM, "the quantity " + quantity +
                                        " of 'Edge insulation strip 8x150 mm' in the file is refused, as it is "
                                        "negative: the accessory takes the rule's quantity");
    }
};

TEST_F(AccessoryQuantityFromFileTest, ANegativeQuantityIsRefusedOnLoadAndTheRulesQuantityBilled)
{
    LoadWithQuantities(R"(IQuantity_ID="15" RQuantity_ID="15")");
    const std::string billOfTheRule = Bill();
    const struct {
        const char* quantity; // the user's, as the file gives it
        const char* rule;     // the rule's, as the file gives it
        bool refused;
        double kept;
    } cases[] = {
        {"-3", "15", true, 15},
        {"-0.5", "15", true, 15},
        {"-3", "-3", true, 15}, // the check gives the rule's quantity to both
        {"-3", "-2", true, 15},
        {"0", "15", false, 0},
        {"18", "15", false, 18},
        {"-1e+09", "15", false, NULLDOUBLE}, // what a save writes for a quantity never set
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " for " + c.rule);
        LoadWithQuantities("IQuantity_ID=\"" + std::string(c.quantity) + "\" RQuantity_ID=\"" + c.rule + "\"");
        EXPECT_EQ(EdgeStrip().IQuantity, c.kept);
        const Texts rows = AllManifoldRows();
        EXPECT_EQ(std::count(rows.begin(), rows.end(), Note(c.quantity)), c.refused ? 1 : 0);
        EXPECT_EQ(Holds(DialogRows<CircuitDialogVars>(LIVING_ROOM_1), Note(c.quantity)), c.refused)
            << "the circuit's own dialog";
        if (c.refused) {
            EXPECT_EQ(Bill(), billOfTheRule);
            EXPECT_NE(Tag(SavedText(), "accessory", "1561371000_8").find(R"( IQuantity_ID="15")"), std::string::npos);
        }
    }
}

} // namespace
