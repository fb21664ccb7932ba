/*
 * Tests the product key and code builders and the field helpers under them. Each builder rewrites
 * a dash-separated key and code in place over the previous texts. In the key, a number whose text
 * the field cannot hold becomes '*' and is reported as a warning. SetIthProductCodeField replaces
 * one field by index, and the int and double formatters write '*' for null values. The builders
 * are wrapped as Builder lambdas so one table loop can run them over chosen previous buffers. The
 * last test reloads a saved example with a rewritten code and checks that loading restores the
 * code from the key.
 */
#include "ExampleEngineTest.h"
#include "HostRecords.h"
#include "NullValues.h"
#include "ObjectModel/Part.h"
#include "ObjectModel/Project.h"
#include "PDebug.h"
#include "ObjectModel/ProductKeyAndCode.h"
#include "TestEnvironment.h"
#include "Support/TextField.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Copies of the key and code texts, so they outlive the fixed buffers inside Build.
struct Built {
    std::string key;
    std::string code;
};

using Builder = std::function<void(char* key, char* code)>;

// Builds over the given previous key and code.
Built Build(const Builder& builder, const char* key, const char* code)
{
    // The buffers have the library's sizes; snprintf cuts a previous text that would not fit and
    // always terminates it.
    char keyBuffer[PRODUCT_KEY_SIZE];
    char codeBuffer[PRODUCT_CODE_SIZE];
    std::snprintf(keyBuffer, sizeof(keyBuffer), "%s", key);
    std::snprintf(codeBuffer, sizeof(codeBuffer), "%s", code);
    builder(keyBuffer, codeBuffer);
    return {keyBuffer, codeBuffer};
}

// Arguments are captured by value so the builder can run later inside Build; every builder also
// expects a return of 0.
Builder Floor(int manifoldType, int cabinetType, int valveType, int pipePosition, int circuits, int diameter)
{
    return [=](char* key, char* code) {
        EXPECT_EQ(SetManifoldFloorProductKey(key, code, manifoldType, cabinetType, valveType, pipePosition, circuits,
                                             diameter),
                  0);
    };
}

Builder Tap(int side, int cabinetType, int valveType, int mainPipePosition, double diameter, int up, int down,
            int kind, int spacing)
{
    return [=](char* key, char* code) {
        EXPECT_EQ(SetManifoldTapProductKey(key, code, side, cabinetType, valveType, mainPipePosition, diameter, up,
                                           down, kind, spacing),
                  0);
    };
}

Builder Circuit(int manifoldType, int installation, double diameter, double spacing, int series, int control)
{
    return [=](char* key, char* code) {
        EXPECT_EQ(SetCircuitProductKey(key, code, manifoldType, installation, diameter, spacing, series, control), 0);
    };
}

Builder Thermostat(int type, int floorSensor)
{
    return [=](char* key, char* code) { EXPECT_EQ(SetThermostatProductKey(key, code, type, floorSensor), 0); };
}

Builder Accessory(const char* accessoryCode)
{
    return [=](char* key, char* code) { EXPECT_EQ(SetAccessoryProductKey(key, code, accessoryCode), 0); };
}

TEST(ProductKey, Builders)
{
    // Forty characters: the key keeps "ACC-" plus the first 35, which is 39 characters, while the
    // larger code buffer holds all 44.
    const std::string code40 = "0123456789012345678901234567890123456789";
    const struct {
        const char* name;
        Builder builder;
        const char* previousKey;
        const char* previousCode;
        const char* key;
        // Traced from the table: manifold type 2 writes "WGF" and 1 writes "PRO", pipe position 1
        // writes "L" and 2 writes "R", cabinet 3 and -9999 write '*'. With a previous key, fields
        // 8 to 10 ("a-b-c") survive while fields 1 to 7 are rewritten. With side 3, up and down
        // counts of 2 appear as 4 and 4. Circuit spacing 200.9 is truncated to 200, and 1e300,
        // beyond int range, becomes '*'. A thermostat rebuilds its whole eight-field key, dropping
        // the old one.
        const char* code;
    } cases[] = {
        {"floor", Floor(2, 1, 5, 1, 6, 17), "", "", "MANIFOLD-F-1-5-L-WGF-17-6-*-*-*", "MANIFOLD-F-1-5-L-WGF-17-6-*-*-*"},
        {"floor valve 0, cabinet 3", Floor(1, 3, 0, 2, 4, -9999), "", "", "MANIFOLD-F-*-0-R-PRO-*-4-*-*-*",
         "MANIFOLD-F-*-0-R-PRO-*-4-*-*-*"},
        {"floor valve 13, fields 8 to 10 kept", Floor(3, 0, 13, 3, 2, 20), "MANIFOLD-X-X-X-X-X-X-X-a-b-c",
         "MANIFOLD-X-X-X-X-X-X-X-d-e-f", "MANIFOLD-F-0-0-*-*-20-2-a-b-c", "MANIFOLD-F-0-0-*-*-20-2-d-e-f"},
        {"floor valve 12", Floor(1, 2, 12, 1, 1, 16), "", "", "MANIFOLD-F-2-12-L-PRO-16-1-*-*-*",
         "MANIFOLD-F-2-12-L-PRO-16-1-*-*-*"},
        {"tap cold", Tap(1, 7, 3, 2, 25.6, 2, 3, 1, 50), "", "", "MANIFOLD-T-7-3-R-C-26-2-3-M-50",
         "MANIFOLD-T-7-3-R-C-26-2-3-M-50"},
        {"tap hot", Tap(2, 8, -9999, 1, NULLDOUBLE, 1, 0, 2, 0), "", "", "MANIFOLD-T-*-*-L-H-*-1-0-C-*",
         "MANIFOLD-T-*-*-L-H-*-1-0-C-*"},
        {"tap both sides", Tap(3, 0, 1, 0, 20, 2, 2, 0, -1), "", "MANIFOLD-T-0-1-*-*-20-4-4-*-*",
         "MANIFOLD-T-0-1-*-*-*-*-*-*-*", "MANIFOLD-T-0-1-*-*-20-4-4-*-*"},
        {"circuit", Circuit(1, 2, 17.4, 200.9, 5, 3), "", "", "CIRCUIT-PRO-2-200-17-*-5-*-3-*-*",
         "CIRCUIT-PRO-2-200-17-*-5-*-3-*-*"},
        {"circuit spacing 150, fields 9 and 10 kept", Circuit(0, -9999, NULLDOUBLE, 150, -9999, 0),
         "CIRCUIT-A-B-C-D-E-F-G-H-I-J", "", "CIRCUIT-*-*-*-*-*-*-*-*-I-J", "CIRCUIT-*-*-*-*-*-*-*-*-*-*"},
        {"circuit spacings 125 and 300", Circuit(2, 1, 16, 125, 1, 1), "", "", "CIRCUIT-WGF-1-125-16-*-1-*-1-*-*",
         "CIRCUIT-WGF-1-125-16-*-1-*-1-*-*"},
        {"circuit spacing 300", Circuit(2, 1, 16, 300.5, 1, 1), "", "", "CIRCUIT-WGF-1-300-16-*-1-*-1-*-*",
         "CIRCUIT-WGF-1-300-16-*-1-*-1-*-*"},
        {"circuit spacing out of int range", Circuit(2, 1, 16, 1e300, 1, 1), "", "",
         "CIRCUIT-WGF-1-*-16-*-1-*-1-*-*", "CIRCUIT-WGF-1-*-16-*-1-*-1-*-*"},
        {"thermostat rebuilt", Thermostat(0, 1), "THE-9-9-9-9-9-9-9", "anything", "THE-*-1-*-*-*-*-*",
         "THE-*-1-*-*-*-*-*"},
        {"thermostat", Thermostat(4, 0), "", "", "THE-4-0-*-*-*-*-*", "THE-4-0-*-*-*-*-*"},
        {"thermostat sensor 2", Thermostat(1, 2), "", "", "THE-1-*-*-*-*-*-*", "THE-1-*-*-*-*-*-*"},
        {"accessory", Accessory("AB-12"), "old", "old", "ACC-AB-12", "ACC-AB-12"},
        {"accessory without code", Accessory(nullptr), "", "", "ACC-*", "ACC-*"},
        {"accessory code of 40", Accessory(code40.c_str()), "", "",
         "ACC-01234567890123456789012345678901234", "ACC-0123456789012345678901234567890123456789"},
    };
    // The case name is streamed into each failure message to identify the row.
    for (const auto& c : cases) {
        const Built built = Build(c.builder, c.previousKey, c.previousCode);
        EXPECT_EQ(built.key, c.key) << c.name;
        EXPECT_EQ(built.code, c.code) << c.name;
    }
}

// A value whose text its field cannot hold would cut the key or shift its
// fields: a negative number, and the longest numbers while the key would be
// too long, stand as any value, each reported.
TEST(ProductKey, ValuesTheirFieldsCannotHoldStandAsAnyValue)
{
    const struct {
        const char* name;
        Builder builder;
        const char* key;
        const char* code;
        // The warnings in order, each with its leading "Cannot fit " removed.
        std::vector<std::string> reported;
    } cases[] = {
        {"tap", Tap(1, 7, -4, 2, 1e30, 1000000, 1000000, 1, 50), "MANIFOLD-T-7-*-R-C-*-*-1000000-M-50",
         "MANIFOLD-T-7-*-R-C-1000000000000000019884624838656-1000000-1000000-M-50",
         {"'-4' into field 3 of product key MANIFOLD-T-7--4-*-*-*-*-*-*-*",
          "'1000000000000000019884624838656' into field 6 of product key "
          "MANIFOLD-T-7-*-R-C-1000000000000000019884624838656-1000000-1000000-M-50",
          "'1000000' into field 7 of product key MANIFOLD-T-7-*-R-C-*-1000000-1000000-M-50",
          "'-4' into field 3 of product key MANIFOLD-T-7--4-*-*-*-*-*-*-*"}},
        {"circuit", Circuit(1, 2147483647, 17, 200, 1, 2147483647), "CIRCUIT-PRO-*-200-17-*-1-*-*-*-*",
         "CIRCUIT-PRO-2147483647-200-17-*-1-*-2147483647-*-*",
         {"'2147483647' into field 2 of product key CIRCUIT-PRO-2147483647-200-17-*-1-*-2147483647-*-*",
          "'2147483647' into field 8 of product key CIRCUIT-PRO-*-200-17-*-1-*-2147483647-*-*"}},
        {"floor", Floor(1, 1, 1, 1, 123456, 1000000000), "MANIFOLD-F-1-1-L-PRO-*-123456-*-*-*",
         "MANIFOLD-F-1-1-L-PRO-1000000000-123456-*-*-*",
         {"'1000000000' into field 6 of product key MANIFOLD-F-1-1-L-PRO-1000000000-123456-*-*-*"}},
        // 39 characters fill the key's 40 bytes with the terminating zero.
        {"floor key of 39 characters", Floor(1, 1, 1, 1, 123456, 12345), "MANIFOLD-F-1-1-L-PRO-12345-123456-*-*-*",
         "MANIFOLD-F-1-1-L-PRO-12345-123456-*-*-*", {}},
        {"floor key of 40 characters", Floor(1, 1, 1, 1, 123456, 123456), "MANIFOLD-F-1-1-L-PRO-*-123456-*-*-*",
         "MANIFOLD-F-1-1-L-PRO-123456-123456-*-*-*",
         {"'123456' into field 6 of product key MANIFOLD-F-1-1-L-PRO-123456-123456-*-*-*"}},
    };
    for (const auto& c : cases) {
        PDebug::StartCapture();
        const Built built = Build(c.builder, "", "");
        const auto entries = PDebug::CapturedEntries();
        PDebug::StopCapture();
        EXPECT_EQ(built.key, c.key) << c.name;
        EXPECT_EQ(built.code, c.code) << c.name;
        std::vector<std::string> reported;
        for (const auto& entry : entries) {
            EXPECT_EQ(entry.kind, PDebug::KindWarning);
            // Assumes each warning message starts with "Cannot fit ".
            reported.push_back(entry.message.substr(std::strlen("Cannot fit ")));
        }
        EXPECT_EQ(reported, c.reported) << c.name;
    }
}

// A null code pointer is accepted and only the key is written.
TEST(ProductKey, TapKeyWithoutCode)
{
    char key[PRODUCT_KEY_SIZE] = "";
    EXPECT_EQ(SetManifoldTapProductKey(key, nullptr, 1, 0, 1, 1, 20, 1, 1, 1, 1), 0);
    EXPECT_STREQ(key, "MANIFOLD-T-0-1-L-C-20-1-1-M-1");
}

// The inserted text is not escaped, so "x-y" adds a field. An empty text leaves an empty field. A
// missing trailing field after "A-" is filled. The size argument, not the buffer, limits the
// result to size minus one characters.
TEST(ProductKey, FieldReplacement)
{
    const struct {
        const char* key;
        int size;
        int index;
        const char* text;
        const char* expected;
    } cases[] = {
        {"MANIFOLD-*-*", 40, 0, "CIRCUIT", "CIRCUIT-*-*"},
        {"MANIFOLD-*-*", 40, 1, "ABC", "MANIFOLD-ABC-*"},
        {"MANIFOLD-*-*", 40, 2, "", "MANIFOLD-*-"},
        {"A--B", 40, 1, "x", "A-x-B"},
        {"A-", 40, 1, "x", "A-x"},
        {"", 40, 0, "x", "x"},
        {"A-B", 8, 1, "LONGTEXT", "A-LONGT"},  // cut to size - 1
        {"A-B-C", 40, 1, "x-y", "A-x-y-C"},
    };
    for (const auto& c : cases) {
        char key[PRODUCT_CODE_SIZE];
        std::snprintf(key, sizeof(key), "%s", c.key);
        EXPECT_EQ(SetIthProductCodeField(key, c.size, c.index, c.text), 0);
        EXPECT_STREQ(key, c.expected) << c.key << " " << c.index;
    }
}

// Though the buffer holds 300 bytes, the rebuilt text stops at 127 characters: "CC-" plus 124 of
// the 200 'b's.
TEST(ProductKey, WorkTextHoldsAtMost127Characters)
{
    char code[300];
    std::memset(code, 0, sizeof(code));
    std::string longKey = "A-" + std::string(200, 'b');
    std::snprintf(code, sizeof(code), "%s", longKey.c_str());
    EXPECT_EQ(SetIthProductCodeField(code, sizeof(code), 0, "CC"), 0);
    EXPECT_EQ(std::string(code), "CC-" + std::string(124, 'b'));

    // A key without terminator inside its size is read within it.
    char full[4] = {'A', '-', 'B', 'C'};
    EXPECT_EQ(SetIthProductCodeField(full, sizeof(full), 1, "x"), 0);
    EXPECT_STREQ(full, "A-x");
}

// The key has fields 0 to 10, so index 12 and index -1 both miss. Each miss is logged as a
// warning, returns 0 and leaves the key unchanged; only the first entry's details are checked.
TEST(ProductKey, MissingFieldIsLoggedAndKeyKept)
{
    PDebug::StartCapture();
    char key[PRODUCT_KEY_SIZE] = "MANIFOLD-*-*-*-*-*-*-*-*-*-*";
    EXPECT_EQ(SetIthProductCodeField(key, sizeof(key), 12, "x"), 0);
    EXPECT_EQ(SetIthProductCodeField(key, sizeof(key), -1, "x"), 0);
    const auto entries = PDebug::CapturedEntries();
    PDebug::StopCapture();

    EXPECT_STREQ(key, "MANIFOLD-*-*-*-*-*-*-*-*-*-*");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].kind, PDebug::KindWarning);
    EXPECT_EQ(entries[0].message, "Cannot find 12 field in product key MANIFOLD-*-*-*-*-*-*-*-*-*-*");
    EXPECT_EQ(entries[0].operation, "SetIthProductCodeField");
    EXPECT_EQ(entries[0].file, ".\\ObjectModel\\ProductKeyAndCode");
}

// A null key or zero size returns -1; a null text returns 0 and writes nothing.
TEST(ProductKey, NullArguments)
{
    char key[PRODUCT_KEY_SIZE] = "A-B";
    EXPECT_EQ(SetIthProductCodeField(nullptr, 40, 1, "x"), -1);
    EXPECT_EQ(SetIthProductCodeField(key, 0, 1, "x"), -1);
    EXPECT_EQ(SetIthProductCodeField(key, sizeof(key), 1, nullptr), 0);
    EXPECT_STREQ(key, "A-B");
}

// The int formatter pads to width with zeros ("007") and keeps a negative sign; only -9999 gives
// '*'.
TEST(ProductKey, FieldFormatters)
{
    const struct {
        int value;
        int width;
        const char* expected;
    } ints[] = {{-9999, 0, "*"}, {7, 0, "7"}, {7, 3, "007"}, {-5, 0, "-5"}, {0, 0, "0"}};
    for (const auto& c : ints) {
        char key[PRODUCT_KEY_SIZE] = "K-old";
        SetIthProductCodeFieldInt(key, sizeof(key), 1, c.value, c.width);
        EXPECT_EQ(std::string(key), std::string("K-") + c.expected) << c.value;
    }

    const struct {
        double value;
        int width;
        int decimals;
        const char* expected;
    } doubles[] = {
        {NULLDOUBLE, 0, 0, "*"}, {NULLDOUBLE + 0.000005, 0, 0, "*"}, {NULLDOUBLE + 0.0001, 0, 0, "-1000000000"},
        {16.5, 0, 0, "16"}, {17.5, 0, 0, "18"}, {16.25, 6, 2, "016.25"},
    };
    for (const auto& c : doubles) {
        char key[PRODUCT_KEY_SIZE] = "K-old";
        SetIthProductCodeFieldDouble(key, sizeof(key), 1, c.value, c.width, c.decimals);
        EXPECT_EQ(std::string(key), std::string("K-") + c.expected) << c.value;
    }

    char key[PRODUCT_CODE_SIZE] = "K-old";
    SetIthProductCodeFieldDouble(key, sizeof(key), 1, 1e300, 0, 0);
    // The 1e300 text is capped, so only "K-" plus 63 characters remain.
    EXPECT_EQ(std::strlen(key), 2u + 63u);  // the field text holds at most 63 characters
}

// The text with the attribute of the part element of the id set to the value.
std::string WithPartAttribute(std::string text, const std::string& id, const std::string& attribute,
                              const std::string& value)
{
    // Finds the element by its id attribute, then the attribute after it. The expectation checks
    // that the attribute lies before the element's closing '>'.
    const size_t element = text.find(" id=\"" + id + "\"");
    const size_t name = text.find(" " + attribute + "=\"", element);
    EXPECT_LT(name, text.find('>', element)) << id << " " << attribute;
    // Skips the leading space, the '=' and the opening quote to reach the value, which runs up to
    // the closing quote.
    const size_t at = name + attribute.size() + 3;
    return text.replace(at, text.find('"', at) - at, value);
}

class ProductCodeInFileTest : public ExampleEngineTest {};

// A saved example read back with the host's records, the part unmodified:
// with its code as saved the load's check leaves the part as it is; with a
// code of other choices beside its current key, the check writes the code of
// the key's choices and marks the part modified.
TEST_F(ProductCodeInFileTest, AStaleCodeBesideTheCurrentKeyIsReplacedAndMarksThePartModified)
{
    const struct {
        const char* example;
        const char* id;
    } parts[] = {
        {"tarvex_in.xml", "1561371000_0"}, // floor-heating manifold
        {"tarvex_in.xml", "1561371000_1"}, // its first circuit
        {"tarvex_in_tap.xml", "1561372000_0"}, // tap-water manifold
    };
    for (const auto& part : parts) {
        SCOPED_TRACE(part.id);
        // The example is loaded and saved first, so the saved text carries the library's own key
        // and code for the part.
        const std::string source = TestEnvironment::FileText(ExamplePath(part.example));
        ASSERT_EQ(LoadProjectText(source, "source.xml"), 0);
        std::string saved = environment.PathOf("saved.xml");
        ASSERT_EQ(engine->SaveProject(&saved[0]), 0);
        const Part* held = dynamic_cast<Part*>(engine->GetOpenProject()->FindDbObject(part.id, true));
        ASSERT_NE(held, nullptr);
        const std::string key = held->GetProductKey();
        const std::string code = held->GetProductCode();
        char stale[PRODUCT_CODE_SIZE];
        // Changing field 2 gives a code that differs from the one the key produces.
        CopyTextField(stale, code);
        ASSERT_EQ(SetIthProductCodeField(stale, sizeof(stale), 2, "9"), 0);
        ASSERT_NE(code, stale);
        // RModified is set to 0 in the file, so a modified part after loading can only come from
        // the load's check.
        const std::string reloaded = WithPartAttribute(
            WithHostRecords(TestEnvironment::FileText(saved), source), part.id, "RModified", "0");

        // First the code as saved, which must leave the part unmodified, then the stale code,
        // which must be replaced and mark the part modified.
        for (const std::string& file : {code, std::string(stale)}) {
            SCOPED_TRACE("code in the file " + file);
            ASSERT_EQ(LoadProjectText(WithPartAttribute(reloaded, part.id, "RProductCode", file), "reloaded.xml"), 0);
            const Part* loaded = dynamic_cast<Part*>(engine->GetOpenProject()->FindDbObject(part.id, true));
            ASSERT_NE(loaded, nullptr);
            EXPECT_EQ(loaded->GetProductKey(), key);
            EXPECT_EQ(loaded->GetProductCode(), code);
            EXPECT_EQ(loaded->IsModified(), file != code);
        }
    }
}

} // namespace
