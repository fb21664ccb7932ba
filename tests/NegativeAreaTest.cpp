// A negative room area is an input error, typed or in the file: a row says
// so, its manifold is not calculated, and its accessories take no quantity
// from it, so the bill subtracts nothing.
#include "ClipboardContents.h"
#include "HostRowsTest.h"
#include "NullValues.h"
#include "ObjectModel/Accessory.h"
#include "ObjectModel/Circuit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const KITCHEN = "1561371000_3";
const char* const KITCHEN_AREA = R"(IArea_m2="11")";
const std::string AREA_ERROR = "1:Kitchen: Room area : Value missing or out of range";

class NegativeAreaTest : public HostRowsTest {
protected:
    Circuit* Kitchen() const
    {
        return dynamic_cast<Circuit*>(engine->GetOpenProject()->FindDbObject(KITCHEN, true));
    }
    // The quantities of every accessory of the project, as it keeps them.
    std::vector<double> Quantities() const
    {
        std::vector<Accessory*> accessories;
        engine->GetOpenProject()->GetAccessories(accessories, true, true);
        std::vector<double> quantities;
        for (const Accessory* accessory : accessories) {
            quantities.push_back(accessory->IQuantity);
            quantities.push_back(accessory->RQuantity);
        }
        return quantities;
    }
    // The quantity column of each line of the bill.
    std::vector<std::string> BillQuantities()
    {
        EXPECT_EQ(engine->CreateBillOfMaterials(), 0);
        std::istringstream bill(ClipboardText());
        std::vector<std::string> quantities;
        for (std::string line; std::getline(bill, line);) {
            std::vector<std::string> cells;
            std::istringstream cellsOf(line);
            for (std::string cell; std::getline(cellsOf, cell, '\t');)
                cells.push_back(cell);
            if (cells.size() >= 4)
                quantities.push_back(cells[2]);
        }
        return quantities;
    }
    // The bill's line of the reinforcement mesh, which only Kitchen has.
    std::string MeshLine()
    {
        EXPECT_EQ(engine->CreateBillOfMaterials(), 0);
        const std::string bill = ClipboardText();
        const size_t at = bill.find("Reinforcement mesh");
        return at == std::string::npos ? "" : bill.substr(at, bill.find('\r', at) - at);
    }
    static bool NoneNegative(const std::vector<double>& quantities)
    {
        return std::none_of(quantities.begin(), quantities.end(),
                            [](double quantity) { return quantity < 0 && quantity != NULLDOUBLE; });
    }
};

// Typed into Kitchen's dialog, -5 is refused with a row, kept as typed, and
// keeps the manifold from calculating; the mesh keeps the quantity of the
// area before, and the bill orders it as before.
TEST_F(NegativeAreaTest, ANegativeAreaTypedIsAnInputErrorThatTheBillDoesNotSubtract)
{
    LoadEdited(FLOOR_EXAMPLE, {});
    const std::string meshBefore = MeshLine();
    ASSERT_NE(meshBefore, "");

    CircuitDialogVars dlg = {};
    CopyTextField(dlg.PartID, KITCHEN);
    ASSERT_EQ(engine->DialogVarUpdate(&dlg, false, false, true, false), 0);
    ReleaseListsAndRows(*engine, dlg);
    CopyTextField(dlg.IArea_m2, "-5");
    EXPECT_EQ(engine->DialogVarUpdate(&dlg, true, true, true, true), 1);
    EXPECT_EQ(RowTexts(ReadPackedPointer<CalculationResultItem>(&dlg.Results)), Texts{AREA_ERROR});
    ReleaseDialogBlock(*engine, dlg);

    EXPECT_EQ(Kitchen()->IArea_m2, -5) << "the input is kept";
    EXPECT_EQ(AllManifoldRows(), Texts{AREA_ERROR}) << "GF is not calculated";
    EXPECT_EQ(DialogRows<ManifoldFloorDialogVars>(GF), Texts{AREA_ERROR});
    EXPECT_TRUE(NoneNegative(Quantities()));
    EXPECT_EQ(MeshLine(), meshBefore);
    EXPECT_NE(Tag(SavedText(), "circuit", KITCHEN).find(R"( IArea_m2="-5")"), std::string::npos);
}

// In the file, a negative area gives the same row once in the calculation
// of all manifolds, and no accessory a negative quantity; it is kept, in
// whole units as every area.
TEST_F(NegativeAreaTest, ANegativeAreaInTheFileIsAnInputErrorOnLoadAndNoAccessoryTakesItsQuantity)
{
    for (const char* area : {R"(IArea_m2="-5")", R"(IArea_m2="-0.6")"}) {
        SCOPED_TRACE(area);
        LoadEdited(FLOOR_EXAMPLE, {{KITCHEN_AREA, area}});
        EXPECT_EQ(AllManifoldRows(), Texts{AREA_ERROR});
        EXPECT_EQ(DialogRows<CircuitDialogVars>(KITCHEN), Texts{AREA_ERROR});
        EXPECT_TRUE(NoneNegative(Quantities()));
        for (const std::string& quantity : BillQuantities())
            EXPECT_EQ(quantity.find('-'), std::string::npos) << quantity;
        EXPECT_LT(Kitchen()->IArea_m2, 0) << "kept";
    }
    EXPECT_NE(Tag(SavedText(), "circuit", KITCHEN).find(R"( IArea_m2="-1")"), std::string::npos)
        << "kept in whole units, as every area";
}

} // namespace
