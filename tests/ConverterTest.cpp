/*
 * Checks BL_Converter's unit conversion and number formatting through one shared const instance.
 * Units 8000 to 8004 form one family whose base unit is 8000. Values convert within the family,
 * pass through unchanged towards a unit outside it and become NULLDOUBLE when coming from outside.
 * Text and Read wrap NumberToText and TextToNumber. Formatting rounds halves upwards, cuts
 * decimals to fit the field and switches to exponent form when the whole part does not fit, while
 * reading accepts a comma, rounds to the unit's decimals and rejects non-numbers.
 */
#include "Bl/Converter.h"
#include "NullValues.h"
#include "PDebug.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

const BL_Converter converter;

std::string Text(double value, int size, int unitA, int unitB, int decimals)
{
    // The 512-byte buffer is larger than any size passed, so size alone limits the text, its
    // terminator included.
    char buffer[512];
    return converter.NumberToText(value, buffer, size, unitA, unitB, decimals);
}

double Read(const char* text, int unitA, int unitB, int decimals = -1)
{
    // TextToNumber writes into its text, so a copy is passed.
    std::string copy = text;
    return converter.TextToNumber(&copy[0], unitA, unitB, decimals);
}

TEST(Converter, FlowFactorsAreExactDoubles)
{
    const struct {
        int unit;
        uint64_t bits;
    } cases[] = {
        {8000, 0x3FF0000000000000}, {8001, 0x3F323456789ABCDF}, {8002, 0x408F833A15833A16},
        {8003, 0x3FD1ED5B11ED5B12}, {8004, 0x3FDE34630C7E58AE},
    };
    for (const auto& c : cases) {
        // One unit in the base unit, unrounded, is the factor itself.
        const double factor = converter.ConvertUnit(1.0, c.unit, 8000, -1);
        uint64_t bits;
        std::memcpy(&bits, &factor, sizeof(bits));
        EXPECT_EQ(bits, c.bits) << c.unit;
        EXPECT_EQ(converter.GetBaseUnit(c.unit), 8000);
    }
    // Only 8000 to 8004 have a base unit. The codes just outside that range and -1 give -1.
    EXPECT_EQ(converter.GetBaseUnit(7999), -1);
    EXPECT_EQ(converter.GetBaseUnit(8005), -1);
    EXPECT_EQ(converter.GetBaseUnit(-1), -1);
}

TEST(Converter, DefaultDecimalsByUnit)
{
    const struct {
        int unit;
        int decimals;
    } cases[] = {
        {8000, 4}, {8005, 3}, {8032, 3}, {8034, 3}, {-2, 3},
        {8007, 1}, {8009, 1}, {8013, 1}, {8015, 1}, {8018, 1}, {8031, 1}, {8033, 1},
        {8003, 0}, {8004, 0}, {8006, 0}, {8008, 0}, {8010, 0}, {8011, 0}, {8012, 0}, {8014, 0},
        {8016, 0}, {8017, 0}, {8019, 0}, {8027, 0}, {8028, 0}, {8029, 0}, {8030, 0}, {-3, 0},
        {8001, 2}, {8002, 2}, {8020, 2}, {8026, 2}, {-1, 2}, {0, 2}, {8035, 2},
    };
    // -2 and -3 show that negative codes have defaults of their own, not the 2 of -1.
    for (const auto& c : cases)
        EXPECT_EQ(converter.GetNumberOfDecimals(c.unit), c.decimals) << c.unit;
}

TEST(Converter, ConvertValueInsideAndAcrossTheFamily)
{
    const struct {
        double value;
        int unitA;
        int unitB;
        int decimals;
        double expected;
    } cases[] = {
        {0.5, 8001, -1, -1, 1800.0},          // 0.5 l/s in 8001, 2 decimals
        {0.5, -1, 8001, -1, 0.0001},          // 0.5 of 8001 in l/s, 4 decimals
        {1000.0, 8003, 8002, -1, 3600000.0},  // through the base unit
        {0.123456789, 8001, 8000, 6, 444.44444},  // at most 5 decimals inside the family
        {2.0, 8000, 8000, 2, 2.0},
        {1.23456, 8000, 8000, 2, 1.23},
        {1234.0, 8000, 8000, -2, 1200.0},     // negative decimals round to hundreds
        {1.0, 8001, 8017, -1, NULLDOUBLE},    // from outside the family
        {1.0, 8001, 8035, 2, NULLDOUBLE},
        {1.23456, 8017, 8001, -1, 1.23456},   // to outside the family: unchanged, unrounded
        {3.14159, 8017, 8017, 2, 3.14159},
        {3.14159, -1, -1, 2, 3.14159},
        {NULLDOUBLE, 8001, 8000, -1, NULLDOUBLE},
        {-9999.0, 8001, 8000, -1, -9999.0},
        {-9999.0, 8000, 8000, 2, -9999.0},
    };
    // NULLDOUBLE and -9999 come back untouched, whether the units would convert or only round.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(converter.ConvertValue(c.value, c.unitA, c.unitB, c.decimals), c.expected)
            << c.value << " " << c.unitA << " " << c.unitB << " " << c.decimals;
}

TEST(Converter, RoundsHalvesTowardsPositiveInfinity)
{
    // Halves go up, so 2.5 gives 3 but -2.5 gives -2, while -2.6 still gives -3. 0.125 is exact in
    // binary, so 0.13 shows a true half rounded up.
    EXPECT_EQ(Text(2.5, 32, -1, -1, 0), "3");
    EXPECT_EQ(Text(-2.5, 32, -1, -1, 0), "-2");
    EXPECT_EQ(Text(-2.6, 32, -1, -1, 0), "-3");
    EXPECT_EQ(Text(0.125, 32, 8032, 8032, 2), "0.13");
    // Whole numbers beyond 2^52 are not moved by the half.
    EXPECT_EQ(Text(4503599627370497.0, 32, -1, -1, 0), "4503599627370497");
    // 1e300 with no decimals gives all 301 whole digits when the field has room.
    EXPECT_EQ(Text(1e300, 400, -1, -1, 0).size(), 301u);
}

TEST(Converter, NumberToTextDecimalsAndCutting)
{
    const struct {
        double value;
        int size;
        int unitA;
        int unitB;
        int decimals;
        const char* expected;
    } cases[] = {
        {0.5, 32, 8001, -1, 0, "1800.00"},
        {0.5, 32, 8003, -1, 0, "2"},
        {0.5, 32, 8004, -1, 0, "1"},
        {0.5, 32, 8002, -1, 0, "0.00"},
        {1234.5678, 8, 8032, 8032, 0, "1234.56"},  // 1234.568 cut, not rounded again
        {1234.5678, 3, 8032, 8032, 0, ""},  // not even 1e3 fits
        {1.0, 1, 8032, 8032, 0, ""},
        {12.34, 32, 8017, 8017, 0, "12"},
        {12.34, 32, 8013, 8013, 0, "12.3"},
        {12.34, 32, -1, 8013, 0, "12.3"},           // default of unitB when unitA is -1
        {12.34, 32, -1, -1, 0, "12"},
        {12.34, 32, 8017, 8017, 3, "12.340"},
        {NULLDOUBLE, 32, 8001, -1, 0, ""},
        {-9999.0, 32, 8017, 8017, 0, ""},
        {1.0, 32, 8001, 8017, 0, ""},  // a cross-family pair is not set
    };
    // Decimals 0 takes the unit's default: 8001's 2 gives "1800.00", and 8032's 3 would give
    // "1234.568", which needs 9 bytes, so size 8 keeps 7 characters. With both units -1 it stays
    // 0, so 12.34 shows "12". Size counts the terminator, so size 1 leaves an empty text.
    for (const auto& c : cases)
        EXPECT_EQ(Text(c.value, c.size, c.unitA, c.unitB, c.decimals), c.expected)
            << c.value << " " << c.size << " " << c.unitA << " " << c.unitB;
    EXPECT_EQ(converter.NumberToTextString(0.5, 8001, -1, 0), "1800.00");
    EXPECT_EQ(converter.NumberToTextString(NULLDOUBLE, -1, -1, 0), "");
}

// Cutting whole digits would show another number: a whole part that does not
// fit its field is written in exponent form, the shortest that reads back as
// the value, else the longest that fits.
TEST(Converter, AWholePartTooLongForItsFieldIsShownInExponentForm)
{
    const struct {
        double value;
        int size;
        int unit;
        const char* expected;
    } cases[] = {
        {666639936, 8, 8016, "6.666e8"},    // a length of 666,639,936 m, not 6666399
        {4499999550, 8, 8030, "4.5e9"},     // a demand of 4,499,999,550 W, not 4499999
        {99999999, 8, 8016, "1e8"},
        {-1234567.5, 8, 8013, "-1.23e6"},
        {-12345678, 8, 8016, "-1.23e7"},
        {1e150, 128, 8007, "1e150"},
        {3.141592653589793e291, 128, 8007, "3.141592653589793e291"},
        {1234567.89, 8, 8013, "1234567"},   // only decimals are cut
        {-123456.7, 8, 8013, "-123456"},
        {1234567, 8, 8016, "1234567"},
    };
    // Size 8 leaves 7 characters. 666639936 needs 9, 99999999 needs 8, and each text must read
    // back within 0.5% of the value, so an exponent form never shows another magnitude.
    for (const auto& c : cases) {
        const std::string text = Text(c.value, c.size, c.unit, c.unit, 0);
        EXPECT_EQ(text, c.expected) << c.value << " in " << c.size;
        EXPECT_NEAR(Read(text.c_str(), -1, -1, 5) / c.value, 1.0, 5e-3) << text;
    }
    // With 4 bytes, 1234.5678 still fits as "1e3", where 3 bytes gave an empty text.
    EXPECT_EQ(Text(1234.5678, 4, 8032, 8032, 0), "1e3");
}

TEST(Converter, NumberToStringClearsTheBuffer)
{
    char buffer[16];
    std::memset(buffer, 'x', sizeof(buffer));
    // -9999 is written as an empty text, and the whole given size is zeroed, not only the first
    // byte.
    EXPECT_EQ(converter.NumberToString(-9999.0, buffer, sizeof(buffer), 2), 0);
    for (char c : buffer)
        EXPECT_EQ(c, 0);
    std::memset(buffer, 'x', sizeof(buffer));
    // Size 8 bounds the writes, so the byte at index 8 keeps its 'x'.
    EXPECT_EQ(converter.NumberToString(1.5, buffer, 8, 2), 0);
    EXPECT_STREQ(buffer, "1.50");
    EXPECT_EQ(buffer[8], 'x');

    // A null buffer or a zero size fails with -1, and the zero size leaves the buffer as it was.
    EXPECT_EQ(converter.NumberToString(1.5, nullptr, 8, 2), -1);
    EXPECT_EQ(converter.NumberToText(1.5, nullptr, 8, 8000, 8000, 0), nullptr);
    EXPECT_EQ(converter.NumberToString(1.5, buffer, 0, 2), -1);
    EXPECT_EQ(buffer[0], '1');
}

TEST(Converter, StrangeDecimalsAreLoggedAndStillFormatted)
{
    PDebug::StartCapture();
    char buffer[32];
    // 49 decimals passes without a log. 50, INT_MAX and -1 each log one warning but still return
    // 0, the long texts cut to the 31 characters that a 32-byte buffer holds.
    EXPECT_EQ(converter.NumberToString(1.5, buffer, sizeof(buffer), 49), 0);
    EXPECT_TRUE(PDebug::CapturedEntries().empty());

    EXPECT_EQ(converter.NumberToString(1.5, buffer, sizeof(buffer), 50), 0);
    EXPECT_EQ(std::string(buffer), "1.5" + std::string(28, '0'));
    EXPECT_EQ(converter.NumberToString(1.5, buffer, sizeof(buffer), INT_MAX), 0);
    EXPECT_EQ(std::strlen(buffer), 31u);
    EXPECT_EQ(converter.NumberToString(1.5, buffer, sizeof(buffer), -1), 0);
    const auto entries = PDebug::CapturedEntries();
    PDebug::StopCapture();

    ASSERT_EQ(entries.size(), 3u);
    for (const auto& entry : entries) {
        EXPECT_EQ(entry.kind, PDebug::KindWarning);
        EXPECT_EQ(entry.message, "ASSERT(NumberOfDecimals >= 0 && NumberOfDecimals < 50) strange");
        EXPECT_EQ(entry.operation, "BL_Converter::NumberToString");
        EXPECT_EQ(entry.file, ".\\Bl\\Converter");
    }
}

TEST(Converter, TextToNumber)
{
    const struct {
        const char* text;
        int unitA;
        int unitB;
        int decimals;
        double expected;
    } cases[] = {
        {"12,345", 8032, 8032, -1, 12.345},
        {"12,345", 8017, 8017, -1, 12.0},
        {"3.14159", 8017, 8017, -1, 3.0},   // rounded while read
        {"3.14159", -1, -1, 5, 3.14159},
        {"3.14159", 8013, -1, -1, 3.1},     // a unit outside the family still gives its decimals
        {"1800", -1, 8001, -1, 0.5},        // 1800 of 8001 in l/s
        {"0.5", 8001, -1, -1, 1800.0},
        {"abc", 8017, 8017, -1, NULLDOUBLE},
        {"", 8017, 8017, -1, NULLDOUBLE},
        {" 5", 8017, 8017, -1, 5.0},
        {"5 mm", 8017, 8017, -1, 5.0},
        {"0abc", 8017, 8017, -1, 0.0},
        {"0", 8017, 8017, -1, 0.0},
        {" 0", 8017, 8017, -1, NULLDOUBLE},  // a zero must start with the digit 0
        {"-0", 8017, 8017, -1, NULLDOUBLE},
        {"-2.5", 8017, 8017, -1, -2.0},
        {"1e3", 8017, 8017, -1, 1000.0},
        {"inf", 8017, 8017, -1, NULLDOUBLE},
        {"nan", 8017, 8017, -1, NULLDOUBLE},
        {"1e999", 8017, 8017, -1, NULLDOUBLE},
        {"-9999", 8001, 8000, -1, -9999.0},
        {"7", 8001, 8017, -1, NULLDOUBLE},
    };
    // Reading rounds to the unit's decimals with halves up, so "-2.5" gives -2. Leading blanks and
    // trailing text are skipped, while an empty text, a non-number, inf, nan, an overflow or a
    // cross-family pair gives NULLDOUBLE.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Read(c.text, c.unitA, c.unitB, c.decimals), c.expected) << '"' << c.text << '"';
    // A null text gives NULLDOUBLE.
    EXPECT_EQ(converter.TextToNumber(nullptr, 8017, 8017, -1), NULLDOUBLE);
}

TEST(Converter, TextToNumberReplacesOnlyTheFirstComma)
{
    char text[] = "1,5,7";
    // The comma becomes a point in the caller's buffer, only the first one, so reading stops at
    // the second comma.
    EXPECT_DOUBLE_EQ(converter.TextToNumber(text, 8032, 8032, -1), 1.5);
    EXPECT_STREQ(text, "1.5,7");
}

} // namespace
