#pragma once
// Numbers typed into the fixed-width text fields of dialog blocks.
#include "Bl/Converter.h"
#include "Support/NumberCast.h"
#include "Support/TextField.h"

#include <cmath>
#include <cstring>

// The number in the field, read within its width with the unit's default
// decimals; an empty, unreadable or infinite text gives NULLDOUBLE. A decimal
// comma counts as a point and becomes one in the field too, within its width.
template <size_t N>
double ReadTextFieldNumber(const BL_Converter& converter, char (&field)[N], int unit)
{
    const size_t length = strnlen(field, N);
    char text[N + 1] = {};
    std::memcpy(text, field, length);
    const double number = FiniteOrUnset(converter.TextToNumber(text, unit, unit, -1));
    std::memcpy(field, text, length);
    return number;
}

// The value printed into the block's text with the default decimals of
// unitA (of unitB when unitA is -1); empty when it is not set.
template <size_t N>
void WriteDialogNumber(const BL_Converter& converter, double value, char (&text)[N], int unitA, int unitB)
{
    converter.NumberToText(value, text, static_cast<int>(N), unitA, unitB, 0);
}

// The number the field stands for when it was shown with unitA and unitB
// (WriteDialogNumber): the stored value itself while the field holds exactly
// the text shown for it, as a shown text may be cut or in exponent form;
// otherwise the field read as ReadTextFieldNumber reads it.
template <size_t N>
double ReadShownTextFieldNumber(const BL_Converter& converter, char (&field)[N], int unit, double stored, int unitA,
                                int unitB)
{
    char shown[N];
    WriteDialogNumber(converter, stored, shown, unitA, unitB);
    if (std::isfinite(stored) && shown[0] && std::strncmp(field, shown, N) == 0)
        return stored;
    return ReadTextFieldNumber(converter, field, unit);
}
