/*
 * Tests three Part methods that take user defaults from the settings registry and check input
 * against limits from combo rows: GetRegistryDefault, GetRegistryComboDefault and CheckInputField.
 * The fixture gives texts for a label (700) and a unit (8017) and two clB rows: Field with limits
 * 10 and 50 and default 20, and NoDefault, whose default column the tests treat as no default.
 * SetUp opens a new project holding one circuit part, and Store writes a value of a chosen kind
 * under a name, or points the registry at a file that cannot be made. Each case stores first and
 * then calls the part.
 */
#include "Bl/ComboListData.h"
#include "Bl/ComboListHolder.h"
#include "EngineTest.h"
#include "LogCapture.h"
#include "NullValues.h"
#include "PRegistryApp.h"
#include "ObjectModel/Project.h"
#include "ObjectModel/RegistrySettings.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace {

// NaN is a second kind of unset number the checks must handle besides NULLDOUBLE.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// How a test leaves the value "Field" in the registry.
enum class Stored { Nothing, Integer, Text, OtherKind, NoKey };

// Only the member that matches kind is used, integer for Integer and text for Text; text is also
// printed in failure messages, so it is never null.
struct Registry {
    Stored kind;
    int integer;
    const char* text;
};

const Registry kNothing{Stored::Nothing, 0, ""};

class RegistryDefaultsTest : public EngineTest {
protected:
    std::string TextSource() const override
    {
        return EngineTest::TextSource() + "700\tLength\n8017\tmm\n10099\tout of range\n10100\tempty\n";
    }
    std::string TechSource() const override
    {
        return "clB\tField\t1603\t10\t50\t20\n"
               "clB\tNoDefault\t1603\t10\t50\t-9999\n";
    }
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_EQ(engine->CreateProject(), 0);
        part = engine->PartFactory.CreatePart("c1", "circuit", engine);
        ASSERT_NE(part, nullptr);
        engine->GetOpenProject()->AddDbObject(part);
    }

    // Stores the value under every name the tests read.
    void Store(const Registry& value)
    {
        // CheckInputField cases use either name, so both are set the same way.
        for (const char* name : {"Field", "NoDefault"})
            Store(name, value);
    }
    void Store(const char* name, const Registry& value)
    {
        // Every call starts from the test's own file again, since a NoKey case leaves the override
        // pointing at a folder that does not exist.
        PRegistryApp::SetFileOverride(environment.PathOf("registry.db").c_str());
        std::unique_ptr<PRegistryApp> registry(PRegistryApp::Get());
        ASSERT_EQ(registry->OpenKey(RegistrySettingsKey().c_str()), 0);
        // Removing first makes Nothing mean no value at all and keeps an older value of another
        // type from surviving.
        registry->DeleteValue(name);
        switch (value.kind) {
        case Stored::Integer:
            ASSERT_EQ(registry->WriteInt(name, value.integer), 0);
            break;
        case Stored::Text:
            ASSERT_EQ(registry->WriteString(name, value.text), 0);
            break;
        case Stored::OtherKind:
            ASSERT_EQ(registry->WriteInt(name, 1), 0);
            MakeBinary(name);
            break;
        case Stored::NoKey:
            // A registry file that cannot be made: no key opens.
            PRegistryApp::SetFileOverride((environment.Directory() + "/missing/registry.db").c_str());
            break;
        case Stored::Nothing:
            break;
        }
    }
    // The registry API writes only texts and integers; a binary value comes
    // from the file itself.
    void MakeBinary(const char* name)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(environment.PathOf("registry.db").c_str(), &db), SQLITE_OK);
        // The type is changed directly in the file's registry_values table, which keeps one type
        // per named value.
        const std::string sql = "UPDATE registry_values SET type = 3 WHERE name = '" + std::string(name) + "'";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    ComboListItem* ListOf(std::initializer_list<float> values)
    {
        // Each value is inserted through the engine into the list headed by list; the caller takes
        // ownership, here through ComboListHolder.
        ComboListItem* list = nullptr;
        for (float value : values)
            engine->InsertComboListDataItem(&list, value, 0, "v");
        return list;
    }

    Part* part = nullptr;
};

void ExpectSameNumber(double actual, double expected, const std::string& context)
{
    // NaN never compares equal, so an expected NaN is checked with isnan instead.
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << context;
    else
        EXPECT_DOUBLE_EQ(actual, expected) << context;
}

TEST_F(RegistryDefaultsTest, RegistryDefaultReadsTextsAndSignedDoubleWords)
{
    // Texts accept a decimal comma and are rounded, 7.1234567 to 7.12346; text that is no number
    // or empty gives NULLDOUBLE, while inf, nan and a value too large for a double give the
    // fallback 3.5. Integers are read as signed, so -1 and -9999 keep their sign and the largest
    // int stays whole. No value gives the fallback; a value of another kind and an unopenable key
    // give -1.
    struct Case {
        Registry stored;
        double expected;
    } cases[] = {
        {{Stored::Text, 0, "12,5"}, 12.5},
        {{Stored::Text, 0, "7.1234567"}, 7.12346},
        {{Stored::Text, 0, "-3"}, -3},
        {{Stored::Text, 0, "abc"}, NULLDOUBLE},
        {{Stored::Text, 0, ""}, NULLDOUBLE},
        {{Stored::Text, 0, "inf"}, 3.5},
        {{Stored::Text, 0, "nan"}, 3.5},
        {{Stored::Text, 0, "1e999"}, 3.5},
        {{Stored::Integer, 42, ""}, 42},
        {{Stored::Integer, -9999, ""}, -9999},
        {{Stored::Integer, -1, ""}, -1},
        {{Stored::Integer, 2147483647, ""}, 2147483647},
        {kNothing, 3.5},
        {{Stored::OtherKind, 0, ""}, -1},
        {{Stored::NoKey, 0, ""}, -1},
    };
    for (const Case& c : cases) {
        Store("Field", c.stored);
        EXPECT_EQ(part->GetRegistryDefault("Field", 3.5), c.expected)
            << static_cast<int>(c.stored.kind) << " " << c.stored.integer << " '" << c.stored.text << "'";
    }
    Store("Field", kNothing);
    // A null name returns the fallback.
    EXPECT_EQ(part->GetRegistryDefault(nullptr, 3.5), 3.5);
}

TEST_F(RegistryDefaultsTest, ComboDefaultIsTheStoredChoiceWhenOffered)
{
    // The holders own both lists, so they are freed at the end of the test.
    ComboListHolder list(ListOf({1, 2, 3}));
    ComboListHolder withMinusOne(ListOf({5, -1}));
    // A stored number counts only if the list offers it; otherwise the first item, 1 or 5, is
    // chosen. Text within a small distance of an item counts and returns its own value, so 2,00005
    // gives 2.00005 while 2.0002 does not count. A value of another kind acts like -1, chosen only
    // where offered, and an unopenable key returns -1 whatever the list.
    struct Case {
        Registry stored;
        float expected;
        float expectedWithMinusOne;
    } cases[] = {
        {{Stored::Integer, 3, ""}, 3, 5},
        {{Stored::Integer, 7, ""}, 1, 5},
        {{Stored::Integer, -1, ""}, 1, -1},
        {{Stored::Text, 0, "2,00005"}, 2.00005f, 5},
        {{Stored::Text, 0, "2.0002"}, 1, 5},
        {{Stored::Text, 0, "inf"}, 1, 5},
        {kNothing, 1, 5},
        {{Stored::OtherKind, 0, ""}, 1, -1},
        {{Stored::NoKey, 0, ""}, -1, -1},
    };
    for (const Case& c : cases) {
        Store("Field", c.stored);
        const std::string context = std::to_string(static_cast<int>(c.stored.kind)) + " " +
                                    std::to_string(c.stored.integer) + " '" + c.stored.text + "'";
        EXPECT_EQ(part->GetRegistryComboDefault("Field", &list.p), c.expected) << context;
        EXPECT_EQ(part->GetRegistryComboDefault("Field", &withMinusOne.p), c.expectedWithMinusOne) << context;
    }
    Store("Field", kNothing);
    ComboListItem* none = nullptr;
    // An empty list or a null list address gives NULLFLOAT.
    EXPECT_EQ(part->GetRegistryComboDefault("Field", &none), NULLFLOAT);
    EXPECT_EQ(part->GetRegistryComboDefault("Field", nullptr), NULLFLOAT);
}

TEST_F(RegistryDefaultsTest, CheckInputFieldAgainstTheLimits)
{
    // A value inside 10..50, limits included, is left alone. Outside them, with addError the value
    // stays and one error is added; without it the call returns true and replaces the value by a
    // stored registry value, which is not checked against the limits (99 is kept), or else by the
    // row's default 20. An unopenable key gives -1.
    struct Case {
        const char* field;
        double value;
        bool addError;
        bool allowEmpty;
        Registry stored;
        double after;
        bool changed;
        size_t errors;
    } cases[] = {
        {"Field", 35, false, false, kNothing, 35, false, 0},
        {"Field", 35, true, false, kNothing, 35, false, 0},
        {"Field", 10, true, false, kNothing, 10, false, 0},
        {"Field", 50, true, false, kNothing, 50, false, 0},
        {"Field", 60, true, false, kNothing, 60, false, 1},
        {"Field", 9.99, true, false, kNothing, 9.99, false, 1},
        {"Field", 60, false, false, kNothing, 20, true, 0},
        {"Field", 60, false, false, {Stored::Text, 0, "33,5"}, 33.5, true, 0},
        {"Field", 60, false, false, {Stored::Integer, 99, ""}, 99, true, 0},
        {"Field", 60, false, false, {Stored::NoKey, 0, ""}, -1, true, 0},
        {"Field", 20.00005, true, false, kNothing, 20.00005, false, 0},
        {"Field", NULLDOUBLE, false, false, kNothing, 20, true, 0},
        {"Field", NULLDOUBLE, false, true, kNothing, NULLDOUBLE, false, 0},
        {"Field", NULLDOUBLE, true, false, kNothing, NULLDOUBLE, false, 1},
        {"Field", kNaN, false, false, kNothing, 20, true, 0},
        {"Field", kNaN, true, false, kNothing, kNaN, false, 1},
        {"NoDefault", NULLDOUBLE, false, false, kNothing, NULLDOUBLE, false, 0},
        {"NoDefault", NULLDOUBLE, true, false, kNothing, NULLDOUBLE, false, 0},
        {"NoDefault", 60, false, false, kNothing, NULLDOUBLE, true, 0},
        {"NoDefault", 60, false, false, {Stored::Integer, 45, ""}, 45, true, 0},
        {"NoDefault", 60, true, false, kNothing, 60, false, 1},
    };
    for (const Case& c : cases) {
        Store(c.stored);
        // Errors are cleared per case so the count below belongs to this call alone.
        part->ClearErrorList(false);
        double value = c.value;
        const std::string context = std::string(c.field) + " " + std::to_string(c.value) + (c.addError ? " add" : "") +
                                    (c.allowEmpty ? " allowEmpty" : "") + " stored " + c.stored.text;
        // 700 and 8017 are the label and unit texts used when an error is added.
        EXPECT_EQ(part->CheckInputField(&value, c.field, c.addError, 700, 8017, c.allowEmpty), c.changed) << context;
        ExpectSameNumber(value, c.after, context);
        EXPECT_EQ(part->GetErrorList().size(), c.errors) << context;
    }
}

TEST_F(RegistryDefaultsTest, AnOutOfRangeValueIsReportedWithItsLimits)
{
    // The error holds the label with "out of range" at level 1, the value with two decimals
    // followed by the limits, "empty" for NULLDOUBLE, and a short exponent form for very large
    // values; unit 8017 gives mm, while 0 and -1 give no unit.
    struct Case {
        double value;
        int unitId;
        const char* valueText;
        const char* unit;
    } cases[] = {
        {60, 8017, "60.00 [10.00..50.00]", "mm"},
        {9.126, 0, "9.13 [10.00..50.00]", ""},
        {NULLDOUBLE, -1, "empty [10.00..50.00]", ""},
        {1e200, 8017, "1e200 [10.00..50.00]", "mm"}, // not 112 of its 201 digits
        {-1.25e120, 8017, "-1.25e120 [10.00..50.00]", "mm"},
    };
    for (const Case& c : cases) {
        part->ClearErrorList(false);
        double value = c.value;
        EXPECT_FALSE(part->CheckInputField(&value, "Field", true, 700, c.unitId, false));
        ASSERT_EQ(part->GetErrorList().size(), 1u) << c.value;
        const ErrorListItem& error = part->GetErrorList()[0];
        EXPECT_EQ(error.Level, 1);
        EXPECT_STREQ(error.Text, "Length : out of range");
        EXPECT_STREQ(error.Value, c.valueText);
        EXPECT_STREQ(error.Unit, c.unit);
    }
}

TEST_F(RegistryDefaultsTest, AFieldWithoutLimitsIsLeftAlone)
{
    LogCapture log;
    // A name with no combo row leaves the value alone and adds no error whether or not addError is
    // set, but logs a warning on each call.
    for (bool addError : {false, true}) {
        double value = 1e6;
        EXPECT_FALSE(part->CheckInputField(&value, "Unknown_Field", addError, 700, 8017, false));
        EXPECT_EQ(value, 1e6);
    }
    EXPECT_EQ(log.Count("Cannot find find TEDITFIELD for Unknown_Field"), 2);
    EXPECT_EQ(log.Find("TEDITFIELD").kind, PDebug::KindWarning);
    EXPECT_EQ(log.Find("TEDITFIELD").operation, "Part::CheckInputField");
    EXPECT_EQ(log.Find("TEDITFIELD").file, ".\\ObjectModel\\Part");
    EXPECT_TRUE(part->GetErrorList().empty());

    double value = 60;
    // A null name logs the failed check and returns false; a null value pointer also returns
    // false.
    EXPECT_FALSE(part->CheckInputField(&value, nullptr, false, 700, 8017, false));
    EXPECT_EQ(value, 60);
    EXPECT_EQ(log.Count("ASSERT(TechEditFieldID) TechEditFieldID == NULL"), 1);
    EXPECT_FALSE(part->CheckInputField(nullptr, "Field", false, 700, 8017, false));
}

} // namespace
