#include "Bl/Converter.h"

#include "CLocale.h"
#include "Support/CLocaleNumber.h"
#include "Support/Logging.h"
#include "NullValues.h"
#include "Support/TextConstants.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace {

const char* const SOURCE_FILE = ".\\Bl\\Converter";

constexpr int NO_UNIT = -1;
constexpr int BASE_UNIT = 8000;
constexpr int LAST_FLOW_UNIT = 8004;
// Conversions inside the family are first rounded to at most this many decimals.
constexpr int MAX_CONVERSION_DECIMALS = 5;
// Large enough for any double printed with up to 49 decimals.
constexpr int FORMAT_BUFFER_SIZE = 400;
// A double has at most 1074 decimals; asking printf for more only adds zeros.
constexpr int MAX_PRINTED_DECIMALS = 1100;

// Size of one unit in litres per second, written bit-exact.
constexpr double FLOW_FACTORS[] = {
    0x1.0000000000000p+0,  // 8000: l/s
    0x1.23456789abcdfp-12, // 8001: 1/3600
    0x1.f833a15833a16p+9,  // 8002: 3600/3.57
    0x1.1ed5b11ed5b12p-2,  // 8003: 1/3.57
    0x1.e34630c7e58aep-2,  // 8004
};
static_assert(FLOW_FACTORS[1] == 1.0 / 3600 && FLOW_FACTORS[2] == 3600 / 3.57 && FLOW_FACTORS[3] == 1 / 3.57,
              "flow factors");
static_assert(FLOW_FACTORS[4] == 0.4719474431998475, "flow factors");

bool IsFlowUnit(int unit) { return unit >= BASE_UNIT && unit <= LAST_FLOW_UNIT; }

double FlowFactor(int unit) { return FLOW_FACTORS[unit - BASE_UNIT]; }

bool IsNotSet(double value) { return value == NULLDOUBLE || value == -9999.0; }

double PowerOfTen(int n)
{
    return n >= 0 ? std::pow(10.0, n) : 1.0 / std::pow(10.0, -static_cast<double>(n));
}

// Halves go up, towards positive infinity. A value that is already whole at
// that scale (or beyond the range of double there) is kept as it is: adding
// the half would itself round.
double Round(double value, int decimals)
{
    const double scale = PowerOfTen(decimals);
    const double scaled = value * scale;
    if (scale == 0.0 || !(std::fabs(scaled) < 0x1p52))
        return value;
    return std::floor(scaled + 0.5) / scale;
}

// Digits after the point that tell every double apart.
constexpr int MAX_EXPONENT_DECIMALS = 16;

// The exponent form without its plus sign, leading exponent zeros and
// trailing mantissa zeros: "6.6640e+08" becomes "6.664e8".
std::string CompactExponentText(double value, int decimals)
{
    char text[32];
    const std::to_chars_result result =
        std::to_chars(text, text + sizeof(text), value, std::chars_format::scientific, decimals);
    const std::string full(text, result.ec == std::errc() ? result.ptr : text);
    const size_t e = full.find('e');
    if (e == std::string::npos)
        return full;
    std::string mantissa = full.substr(0, e);
    if (mantissa.find('.') != std::string::npos) {
        mantissa.erase(mantissa.find_last_not_of('0') + 1);
        if (mantissa.back() == '.')
            mantissa.pop_back();
    }
    std::string exponent = full.substr(e + 1);
    const bool negative = exponent[0] == '-';
    exponent.erase(0, std::min(exponent.find_first_not_of("+-0"), exponent.size() - 1));
    return mantissa + (negative ? "e-" : "e") + exponent;
}

// The shortest exponent form that reads back as the value, else the longest
// that fits the width; empty when not even one digit with its exponent fits.
std::string ExponentText(double value, size_t width)
{
    std::string fitting;
    for (int decimals = 0; decimals <= MAX_EXPONENT_DECIMALS; ++decimals) {
        const std::string text = CompactExponentText(value, decimals);
        if (text.size() > width)
            break;
        fitting = text;
        if (ParseDoubleC(text.c_str()) == value)
            break;
    }
    return fitting;
}

} // namespace

std::string FitNumberText(const char* fixedText, double value, size_t width)
{
    const size_t length = std::strlen(fixedText);
    if (length <= width || !std::isfinite(value) || std::strcspn(fixedText, ".") <= width)
        return std::string(fixedText, std::min(length, width));
    return ExponentText(value, width);
}

BL_Converter::BL_Converter() : Owner(nullptr) {}

BL_Converter::~BL_Converter() { Owner = nullptr; }

char* BL_Converter::NumberToText(double value, char* buffer, int size, int unitA, int unitB, int decimals) const
{
    if (decimals == 0)
        decimals = UnitDecimals(unitA, unitB, decimals);
    NumberToString(ConvertValue(value, unitA, unitB, decimals), buffer, size, decimals);
    return buffer;
}

std::string BL_Converter::NumberToTextString(double value, int unitA, int unitB, int decimals) const
{
    char buffer[32];
    return NumberToText(value, buffer, sizeof(buffer), unitA, unitB, decimals);
}

double BL_Converter::TextToNumber(char* text, int unitA, int unitB, int decimals) const
{
    if (char* comma = text ? std::strchr(text, ',') : nullptr)
        *comma = '.';
    CompleteUnits(unitA, unitB, decimals);
    return ConvertAndRound(StringToNumber(text, decimals), unitB, unitA, decimals);
}

double BL_Converter::ConvertValue(double value, int unitA, int unitB, int decimals) const
{
    CompleteUnits(unitA, unitB, decimals);
    return ConvertAndRound(value, unitB, unitA, decimals);
}

int BL_Converter::NumberToString(double value, char* buffer, int size, int decimals) const
{
    if (!buffer || size < 1)
        return -1;
    std::memset(buffer, 0, static_cast<size_t>(size));
    if (IsNotSet(value))
        return 0;
    const double rounded = Round(value, decimals);
    if (!(decimals >= 0 && decimals < 50))
        BL_WARNING_ASSERT(SOURCE_FILE, "BL_Converter::NumberToString", "NumberOfDecimals >= 0 && NumberOfDecimals < 50",
                          "strange");
    char text[FORMAT_BUFFER_SIZE];
    {
        const CLocaleScope cLocale;
        std::snprintf(text, sizeof(text), "%.*f", std::min(decimals, MAX_PRINTED_DECIMALS), rounded);
    }
    const std::string fitting = FitNumberText(text, rounded, static_cast<size_t>(size - 1));
    std::memcpy(buffer, fitting.data(), fitting.size());
    return 0;
}

int BL_Converter::GetBaseUnit(int unit) const { return IsFlowUnit(unit) ? BASE_UNIT : NO_UNIT; }

int BL_Converter::GetNumberOfDecimals(int unit) const
{
    switch (unit) {
    case 8000:
        return 4;
    case 8005: case 8032: case 8034: case -2:
        return 3;
    case 8007: case 8009: case 8013: case 8015: case 8018: case 8031: case 8033:
        return 1;
    case 8003: case 8004: case 8006: case 8008: case 8010: case 8011: case 8012: case 8014:
    case 8016: case 8017: case 8019: case 8027: case 8028: case 8029: case 8030: case -3:
        return 0;
    default:
        return 2;
    }
}

// A text that reads as zero without starting with the digit 0 is no number
// (also " 0" and "-0"); infinities and NaN are no values either.
double BL_Converter::StringToNumber(const char* text, int decimals) const
{
    if (!text || !*text)
        return NULLDOUBLE;
    const double value = ParseDoubleC(text);
    if (!std::isfinite(value) || (value == 0.0 && text[0] != '0'))
        return NULLDOUBLE;
    return Round(value, decimals);
}

double BL_Converter::ConvertUnit(double value, int from, int to, int decimals) const
{
    if (value == NULLDOUBLE)
        return NULLDOUBLE;
    double result = value;
    if (from != to) {
        if (!IsFlowUnit(from))
            return NULLDOUBLE;
        result = IsFlowUnit(to) ? value * FlowFactor(from) / FlowFactor(to) : NULLDOUBLE;
    }
    if (decimals < 0 || result == NULLDOUBLE)
        return result;
    return Round(result, std::min(decimals, MAX_CONVERSION_DECIMALS));
}

double BL_Converter::ConvertAndRound(double value, int from, int to, int decimals) const
{
    if (IsNotSet(value) || !IsFlowUnit(to))
        return value;
    const double converted = ConvertUnit(value, from, to, decimals);
    return converted == NULLDOUBLE ? converted : Round(converted, decimals);
}

int BL_Converter::UnitDecimals(int unitA, int unitB, int fallback) const
{
    if (unitA != NO_UNIT)
        return GetNumberOfDecimals(unitA);
    if (unitB != NO_UNIT)
        return GetNumberOfDecimals(unitB);
    return fallback;
}

void BL_Converter::CompleteUnits(int& unitA, int& unitB, int& decimals) const
{
    if (unitA == NO_UNIT)
        unitA = GetBaseUnit(unitB);
    else if (unitB == NO_UNIT)
        unitB = GetBaseUnit(unitA);
    if (decimals == -1)
        decimals = UnitDecimals(unitA, unitB, decimals);
}
