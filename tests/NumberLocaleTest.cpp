// Numbers written, stored and shown by the engine keep their value and their
// decimal point whatever locale the host process has set.
#include "Bl/ComboListData.h"
#include "EngineTest.h"
#include "PRegistryApp.h"
#include "ObjectModel/Project.h"
#include "ObjectModel/ProductKeyAndCode.h"
#include "ObjectModel/RegistrySettings.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <locale>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Decimal-comma locales a machine may have; scripts/setup generates the first.
const char* const kCommaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "nl_NL.UTF-8"};

// Each test runs once per value: Classic keeps the C locale, and DecimalComma asks for a locale
// whose decimal point is a comma.
enum class HostLocale { Classic, DecimalComma };

// The host process's locale for the length of a test, as setlocale(LC_ALL,
// ...) in the host would set it (the C++ global locale too).
class LocaleOfTheHost {
public:
    // Tries each listed name as the global locale, and a name the machine lacks throws and is
    // skipped. For a named locale, std::locale::global also sets the C locale, which is why
    // localeconv sees its comma.
    explicit LocaleOfTheHost(HostLocale wanted)
    {
        if (wanted == HostLocale::Classic) {
            active = true;
            return;
        }
        for (const char* name : kCommaLocales) {
            try {
                std::locale::global(std::locale(name));
            } catch (const std::runtime_error&) {
                continue;
            }
            // A locale that loads but still uses a point is not enough, so the loop goes on to the
            // next name.
            if (std::localeconv()->decimal_point[0] == ',') {
                active = true;
                return;
            }
        }
        // No comma locale was found, so the process goes back to classic and active stays false,
        // which makes SetUp skip the test.
        std::locale::global(std::locale::classic());
    }
    // Restores classic whichever locale was chosen, so later tests start from the C locale.
    ~LocaleOfTheHost() { std::locale::global(std::locale::classic()); }
    LocaleOfTheHost(const LocaleOfTheHost&) = delete;
    LocaleOfTheHost& operator=(const LocaleOfTheHost&) = delete;

    // True once the wanted locale is in effect, and always true for Classic.
    bool active = false;
};

class NumberLocaleTest : public EngineTest, public ::testing::WithParamInterface<HostLocale> {
protected:
    std::string TextSource() const override
    {
        return EngineTest::TextSource() + "20001\tCeramic tiles\n700\tLength\n10099\tout of range\n";
    }
    std::string TechSource() const override
    {
        // LIST-KEY 1609 holds 12.5 and 2 for the choice list, and the 10 and 50 of Field appear as
        // the range in the input error checked below.
        return "clC\tFLOORCOVER-*\t1615\t0.02\t20001\t\n"
               "clC\tLIST-KEY\t1609\t12.5\t0\t\n"
               "clC\tLIST-KEY\t1609\t2\t0\t\n"
               "clB\tField\t1603\t10\t50\t20\n";
    }
    void SetUp() override
    {
        EngineTest::SetUp();
        // Set after the engine's own SetUp, so the project load and every test step run under the
        // host locale.
        host = std::make_unique<LocaleOfTheHost>(GetParam());
        if (!host->active)
            GTEST_SKIP() << "no decimal-comma locale on this machine (scripts/setup generates de_DE.UTF-8)";
        ASSERT_EQ(LoadProjectText("<Project id=\"0\"/>"), 0);
    }
    void TearDown() override
    {
        // The locale is restored before the engine is torn down.
        host.reset();
        EngineTest::TearDown();
    }
    // Reads a saved setting back as raw text from a zero-filled buffer, so a test can check the
    // written form itself, such as a point rather than a comma.
    std::string Stored(const char* name) const
    {
        std::unique_ptr<PRegistryApp> registry(PRegistryApp::Get());
        char text[256] = {};
        EXPECT_EQ(registry->OpenKey(RegistrySettingsKey().c_str()), 0);
        registry->ReadString(name, text, sizeof(text), 0);
        return text;
    }

    std::unique_ptr<LocaleOfTheHost> host;
};

// Stone passes NULLDOUBLE for its R value, and Cork passes it for thickness and lambda.
FloorCoveringMaterial Material(const char* name, double thickness, double lambda, double rValue, bool active)
{
    FloorCoveringMaterial material;
    EXPECT_EQ(material.Set(name, thickness, lambda, rValue, active), 0);
    return material;
}

TEST_P(NumberLocaleTest, SettingsRoundTripKeepsEveryNumberFlagAndActiveState)
{
    EXPECT_TRUE(project()->DataCircle_ManifoldAndCircuitNumber) << "defaults without stored flags";
    EXPECT_TRUE(project()->DataCircle_CircuitLength);
    EXPECT_FALSE(project()->DataCircle_HeatingEffect);

    const std::vector<FloorCoveringMaterial> saved = {
        Material("Stone", 12.5, 1.3, NULLDOUBLE, true),
        Material("Cork", NULLDOUBLE, NULLDOUBLE, 0.15, false),
        Material("Felt", 0.5, 0.04, 0.0625, true),
    };
    project()->FloorCoveringMaterials = saved;
    project()->DataCircle_ManifoldAndCircuitNumber = false;
    project()->DataCircle_HeatingEffect = true;
    ASSERT_EQ(engine->SaveProjectSettings(), 0);
    // Six decimals and a point, even under the comma locale, so a comma written on save fails here
    // even if the reload could parse it.
    EXPECT_EQ(Stored("FloorCoveringMaterial_Thickness_mm_0"), "12.500000");
    EXPECT_EQ(Stored("FloorCoveringMaterial_RValue_1"), "0.150000");

    ASSERT_EQ(LoadProjectText("<Project id=\"0\"/>"), 0);
    const std::vector<FloorCoveringMaterial>& loaded = project()->FloorCoveringMaterials;
    ASSERT_EQ(loaded.size(), saved.size());
    for (size_t i = 0; i < saved.size(); ++i) {
        EXPECT_STREQ(loaded[i].Name, saved[i].Name);
        EXPECT_EQ(loaded[i].Thickness_mm, saved[i].Thickness_mm) << saved[i].Name;
        EXPECT_EQ(loaded[i].Lambda, saved[i].Lambda) << saved[i].Name;
        EXPECT_EQ(loaded[i].RValue, saved[i].RValue) << saved[i].Name;
        // The derived R value is compared too, so it must come out the same after the reload.
        EXPECT_EQ(loaded[i].ComputedRValue, saved[i].ComputedRValue) << saved[i].Name;
        EXPECT_EQ(loaded[i].Active, saved[i].Active) << saved[i].Name;
    }
    EXPECT_FALSE(project()->DataCircle_ManifoldAndCircuitNumber);
    EXPECT_TRUE(project()->DataCircle_CircuitLength);
    EXPECT_TRUE(project()->DataCircle_HeatingEffect);
}

TEST_P(NumberLocaleTest, ChoiceDialogAndRangeTextsHaveADecimalPoint)
{
    ComboListItem* list = nullptr;
    ASSERT_EQ(engine->GetComboListDataFromPTech(&list, engine->GetTechDbHandle(), "LIST-KEY", 1609), 0);
    EXPECT_STREQ(list[0].Text, "12.50");
    EXPECT_STREQ(list[1].Text, "2");
    engine->FreeComboListData(&list);

    project()->FloorCoveringMaterials = {Material("Stone", 12.5, 1.3, NULLDOUBLE, true)};
    FloorCoveringMaterialItem* items = nullptr;
    ASSERT_EQ(project()->DialogVarUpdateFloorCoveringMaterials(&items, 0, false, true, false), 0);
    // 12.5 mm shows as 13 because millimetres carry no decimals and the half rounds up.
    EXPECT_STREQ(items[0].Thickness_mm, "13") << "no decimals for millimetres";
    EXPECT_STREQ(items[0].Lambda, "1.300");
    // 0.0125 m over lambda 1.3 is about 0.0096, shown with three decimals as 0.010.
    EXPECT_STREQ(items[0].ComputedRValue, "0.010");
    // Typed by the user: read back with the unit's decimals.
    std::memcpy(items[0].Thickness_mm, "12.5\0\0\0", 8);
    // A comma typed by the user is read as a decimal separator too, so 1,25 becomes 1.25 in either
    // locale.
    std::memcpy(items[0].Lambda, "1,25\0\0\0", 8);
    ASSERT_EQ(project()->DialogVarUpdateFloorCoveringMaterials(&items, 0, true, false, false), 0);
    EXPECT_EQ(project()->FloorCoveringMaterials[0].Thickness_mm, 13);
    EXPECT_EQ(project()->FloorCoveringMaterials[0].Lambda, 1.25);
    engine->FreeArray(reinterpret_cast<void**>(&items));

    double length = 60;
    // 60 lies above the upper bound of 50, so exactly one error is listed, with the value and the
    // range printed with two decimals and points.
    project()->CheckInputField(&length, "Field", true, 700, 0, false);
    ASSERT_EQ(project()->GetErrorList().size(), 1u);
    EXPECT_STREQ(project()->GetErrorList()[0].Value, "60.00 [10.00..50.00]");

    char key[PRODUCT_KEY_SIZE] = "CIRCUIT-*";
    SetIthProductCodeFieldDouble(key, sizeof(key), 1, 12.5, 0, 1);
    EXPECT_STREQ(key, "CIRCUIT-12.5");
    const double position[] = {1.5, -2};
    EXPECT_EQ(engine->DoubleArrayToString(position, 2), "1.50000000000000000000 -2.00000000000000000000");
}

// Names each instance Classic or DecimalComma instead of an index.
INSTANTIATE_TEST_SUITE_P(HostLocales, NumberLocaleTest,
                         ::testing::Values(HostLocale::Classic, HostLocale::DecimalComma),
                         [](const ::testing::TestParamInfo<HostLocale>& info) {
                             return info.param == HostLocale::Classic ? "Classic" : "DecimalComma";
                         });

} // namespace
