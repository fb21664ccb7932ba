// A project saved and loaded again, with the host's records put back as the
// host writes them, comes back as it was saved: what the designer typed
// survives, and the second save writes the same file.
#include "BomSource.h"
#include "FloorHeatingData.h"
#include "HostRecords.h"
#include "LogCapture.h"
#include "NullValues.h"
#include "ObjectModel/Accessory.h"
#include "ObjectModel/Circuit.h"
#include "ObjectModel/ErrorListItem.h"
#include "ticpp.h"

#include <gtest/gtest.h>

#include <cmath>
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

// Floor-heating data with accessory rules by area and by length.
class RoundTripTest : public floor_heating::FloorHeatingTest {
protected:
    std::string TechSource() const override
    {
        return floor_heating::kTechSource +
               BomRule("R-AREA", "CIRCUIT-*-*-*-*-*-*-*-*-*-*", "BYAREA", "MUSTBE", "AREA", "0.3") +
               BomRule("R-LENGTH", "CIRCUIT-*-*-*-*-*-*-*-*-*-*", "BYLENGTH", "MUSTBE", "LENGTH", "1.5") +
               BomRule("R-PLATES", "CIRCUIT-*-*-*-*-*-*-*-*-*-*", "PLATES", "MUSTBE", "AREA", "4");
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

TEST_F(RoundTripTest, ATypedQuantityOfARuleOfMoreThanSixDigitsSurvivesSaveAndReload)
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

TEST_F(RoundTripTest, AnAreaTheCompletionMakesNoNumberOfLeavesItsResultsUnsetAndTheFileLoadable)
{
    const struct {
        const char* attributes;
        std::vector<double Circuit::*> unset;
    } cases[] = {
        {R"(IArea_m2="1e308")", {&Circuit::ILength_m, &Circuit::IHeatingDemand_W}},
        {R"(IArea_m2="-1e308")", {&Circuit::IHeatingDemand_W}},
        {R"(IArea_m2="1e308" ICalcMethodHeating_ID="2")", {&Circuit::ILength_m}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        const std::string source = ProjectXml(ManifoldXml("m", "", CircuitXml("c", c.attributes)));
        LogCapture log;
        ASSERT_EQ(LoadProjectText(source), 0);
        Circuit* circuit = Find<Circuit>("c");
        for (double Circuit::*field : c.unset)
            EXPECT_EQ(circuit->*field, NULLDOUBLE);
        for (double value : {circuit->ILength_m, circuit->IHeatingDemand_W, circuit->IHeatingDemandPerArea_W_m2,
                             Child("PLATES")->IQuantity, Child("PLATES")->RQuantity, Child("BYLENGTH")->IQuantity})
            EXPECT_TRUE(std::isfinite(value)) << value;
        const std::string area = ticpp::conversion::ToText(circuit->IArea_m2);
        EXPECT_NE(log.Find(area + " gives no finite number").message, "") << "the input is named";

        const std::string saved = SaveProjectText();
        log.Clear();
        ASSERT_EQ(LoadProjectText(WithHostRecords(saved, source), "reloaded.xml"), 0);
        EXPECT_EQ(log.Count("Can't convert"), 0);
        EXPECT_EQ(WithoutModifiedFlags(SaveProjectText("again.xml")), WithoutModifiedFlags(saved));

        Find<Circuit>("c")->CheckAndUpdate(5, 7, true);
        ASSERT_FALSE(Find<Circuit>("c")->GetErrorList().empty());
        const ErrorListItem& error = Find<Circuit>("c")->GetErrorList().front();
        EXPECT_EQ(error.Level, 1);
        EXPECT_STREQ(error.Text, "Room area : out of range");
        EXPECT_EQ(error.Value, area);
        EXPECT_STREQ(error.Unit, "m2");
    }
}

} // namespace
