#pragma once
// Numbers and their texts by unit code: each code has a default number of
// decimals, and the codes 8000 to 8004 are water-flow units that convert
// into one another through the base unit 8000 (litres per second).
// Every operation converts from the second unit argument to the first.
#include <cstddef>
#include <string>

class C_BLDll2;

// The fixed-point text of value within width characters. A longer text is
// cut, not rounded again, while that drops decimals only; a whole part that
// does not fit gives the shortest exponent form that reads back as the value
// ("1e99"), else the longest that fits ("6.666e8" for 666639936 in 7);
// empty when even that does not fit.
std::string FitNumberText(const char* fixedText, double value, size_t width);

class BL_Converter {
public:
    BL_Converter();
    ~BL_Converter();

    // Set by the interface object; the conversions do not use it.
    C_BLDll2* Owner;

    // decimals 0 stands for the unit's default; returns buffer.
    char* NumberToText(double value, char* buffer, int size, int unitA, int unitB, int decimals) const;
    std::string NumberToTextString(double value, int unitA, int unitB, int decimals) const;
    // decimals -1 stands for the unit's default. The first comma of text
    // becomes a point, in the caller's buffer.
    double TextToNumber(char* text, int unitA, int unitB, int decimals) const;
    double ConvertValue(double value, int unitA, int unitB, int decimals) const;
    // The value rounded to decimals, within size - 1 characters as
    // FitNumberText gives it. 0, or -1 when there is no buffer to write into.
    int NumberToString(double value, char* buffer, int size, int decimals) const;

    // The steps of the operations above.
    int GetBaseUnit(int unit) const;
    int GetNumberOfDecimals(int unit) const;
    double StringToNumber(const char* text, int decimals) const;
    double ConvertUnit(double value, int from, int to, int decimals) const;
    double ConvertAndRound(double value, int from, int to, int decimals) const;

private:
    // The default decimals of unitA, else of unitB; fallback when both are -1.
    int UnitDecimals(int unitA, int unitB, int fallback) const;
    // A missing unit becomes the base unit of the other; decimals -1 the default.
    void CompleteUnits(int& unitA, int& unitB, int& decimals) const;
};
