// Long material lists sent back: read by what their rows keep, in time and
// memory that grow with the list, not with its square.
#include "Bl/Converter.h"
#include "ObjectModel/ShownFloorCoveringMaterials.h"
#include "Support/TextField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class ShownFloorCoveringMaterialsTest : public ::testing::Test {
protected:
    // count materials "M 0", "M 1", ... with R-values that repeat every period.
    void Show(size_t count, size_t period = 50)
    {
        for (size_t i = 0; i < count; ++i)
            ShowOne("M " + std::to_string(i), 0.001 * static_cast<double>(i % period + 1));
    }
    void ShowOne(const std::string& name, double rValue)
    {
        FloorCoveringMaterial material;
        ASSERT_EQ(material.Set(name.c_str(), NULLDOUBLE, NULLDOUBLE, rValue, true), 0);
        materials.push_back(material);
        FloorCoveringMaterialItem item = {};
        WriteFloorCoveringMaterialItem(converter, material, item);
        shown.push_back(item);
    }
    // The rows of the materials in the order given, sent back.
    std::vector<int> Match(const std::vector<int>& order, const std::vector<FloorCoveringMaterialItem>& edited) const
    {
        std::vector<const FloorCoveringMaterialItem*> sent;
        for (int material : order)
            sent.push_back(&edited[static_cast<size_t>(material)]);
        return ShownFloorCoveringMaterials(converter, materials).Match(sent);
    }

    BL_Converter converter;
    std::vector<FloorCoveringMaterial> materials;
    std::vector<FloorCoveringMaterialItem> shown;
};

std::vector<int> InOrder(int count)
{
    std::vector<int> order;
    for (int i = 0; i < count; ++i)
        order.push_back(i);
    return order;
}

TEST_F(ShownFloorCoveringMaterialsTest, ALongListWithEditsFarApartIsReadRowByRow)
{
    Show(20000);
    std::vector<FloorCoveringMaterialItem> edited = shown;
    CopyTextField(edited[2000].Name, "Renamed");
    CopyTextField(edited[4000].RValue, "0,5");
    CopyTextField(edited[6000].Name, "Both");
    CopyTextField(edited[6000].RValue, "0,5");
    std::vector<int> order = InOrder(20000);
    order.erase(order.begin() + 10);
    order.erase(order.begin() + 14999);
    order.insert(order.begin(), 15000);
    EXPECT_EQ(Match(order, edited), order);
}

TEST_F(ShownFloorCoveringMaterialsTest, ALongRunOfRetypedRowsKeepsItsMaterialsByName)
{
    Show(1030);
    std::vector<FloorCoveringMaterialItem> edited = shown;
    for (FloorCoveringMaterialItem& item : edited)
        CopyTextField(item.RValue, "0,9");
    std::vector<int> order = InOrder(1030);
    order.erase(order.begin());
    EXPECT_EQ(Match(order, edited), order);
}

// Renamed rows tell by numbers only their material shows, retyped ones by
// their names; in reverse order neither needs its place.
TEST_F(ShownFloorCoveringMaterialsTest, ALongListWithEditsAndSortedInReverseIsReadByWhatItsRowsKeep)
{
    Show(20000, 20000);
    std::vector<FloorCoveringMaterialItem> edited = shown;
    std::vector<int> order;
    for (int i = 0; i < 20000; ++i) {
        if (i % 11 == 3)
            continue;
        if (i % 7 == 0)
            CopyTextField(edited[static_cast<size_t>(i)].Name, "Renamed " + std::to_string(i));
        else if (i % 5 == 0)
            CopyTextField(edited[static_cast<size_t>(i)].RValue, "0,5");
        order.push_back(i);
    }
    std::reverse(order.begin(), order.end());
    EXPECT_EQ(Match(order, edited), order);
}

// Rows that keep their names and each take the next row's R-value are
// those materials retyped, one edit each, however long the run: read as
// the next materials renamed they would leave the first out.
TEST_F(ShownFloorCoveringMaterialsTest, RowsThatEachTakeTheNextRowsNumberKeepTheirMaterials)
{
    for (size_t run : {size_t(20), size_t(21), size_t(300)}) {
        SCOPED_TRACE("a run of " + std::to_string(run));
        materials.clear();
        shown.clear();
        Show(run + 10, run + 10);
        std::vector<FloorCoveringMaterialItem> edited = shown;
        for (size_t i = 5; i < 5 + run; ++i)
            CopyTextField(edited[i].RValue, ReadTextField(shown[i + 1].RValue));
        EXPECT_EQ(Match(InOrder(static_cast<int>(run + 10)), edited), InOrder(static_cast<int>(run + 10)));
    }
}

// Rows that keep neither name nor numbers, too many to align between the
// rows around them, are paired row by row, as far as the shorter side goes.
TEST_F(ShownFloorCoveringMaterialsTest, ARunOfChangedRowsTooLongToAlignIsPairedRowByRow)
{
    Show(1200);
    std::vector<FloorCoveringMaterialItem> edited = shown;
    for (size_t i = 1; i + 1 < edited.size(); ++i) {
        CopyTextField(edited[i].Name, "Renamed " + std::to_string(i));
        CopyTextField(edited[i].RValue, "0,9");
    }
    EXPECT_EQ(Match(InOrder(1200), edited), InOrder(1200));

    std::vector<int> oneLeftOut = InOrder(1200);
    oneLeftOut.erase(oneLeftOut.begin() + 600);
    std::vector<int> rowByRow = InOrder(1199);
    rowByRow.back() = 1199;
    EXPECT_EQ(Match(oneLeftOut, edited), rowByRow);
}

// A material retyped to the numbers of many twins, which stand apart from
// their renamed rows: weighed, each twin is its own row and the retyped row
// its own material. More than 64 twins, or a list of more than 1,000 rows,
// pair them in order, so the retyped row's rank takes the first twin, each
// renamed row the twin after its own, and the last is a row of its own.
TEST_F(ShownFloorCoveringMaterialsTest, SixtyFourTwinsAreWeighedInAListOfAThousandRows)
{
    const struct {
        int twins;
        int rows;
        bool weighed;
    } cases[] = {{64, 66, true}, {65, 67, false}, {64, 1000, true}, {64, 1001, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.twins) + " twins, " + std::to_string(c.rows) + " rows");
        materials.clear();
        shown.clear();
        ShowOne("Retyped", 0.5);
        for (int twin = 0; twin < c.twins; ++twin)
            ShowOne("Twin " + std::to_string(twin), 0.1);
        for (int kept = c.twins + 1; kept < c.rows; ++kept)
            ShowOne("Kept " + std::to_string(kept), 1.0 + 0.001 * kept);
        std::vector<FloorCoveringMaterialItem> edited = shown;
        CopyTextField(edited[0].RValue, ReadTextField(shown[1].RValue));
        for (int twin = 1; twin <= c.twins; ++twin)
            CopyTextField(edited[static_cast<size_t>(twin)].Name, "Renamed " + std::to_string(twin));
        std::vector<int> order = InOrder(c.rows);
        std::rotate(order.begin(), order.begin() + c.twins + 1, order.begin() + c.twins + 2);
        std::vector<int> read = order;
        if (!c.weighed) {
            for (int row = 2; row < c.twins + 1; ++row)
                read[static_cast<size_t>(row)] = row;
            read[static_cast<size_t>(c.twins + 1)] = -1;
        }
        EXPECT_EQ(Match(order, edited), read);
    }
}

} // namespace
