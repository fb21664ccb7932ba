#pragma once
// Truncation of outside numbers (file, dialog block, registry) to an integer,
// defined for every double: NaN and values outside the int range become the
// unset integer -9999.
#include <cmath>
#include <climits>

constexpr int UNSET_INT = -9999;

inline int TruncateToInt(double value)
{
    if (std::isnan(value) || value <= static_cast<double>(INT_MIN) - 1.0 || value >= static_cast<double>(INT_MAX) + 1.0)
        return UNSET_INT;
    return static_cast<int>(value);
}

#include "NullValues.h"

// NaN and infinities from outside count as not set.
inline double FiniteOrUnset(double value) { return std::isfinite(value) ? value : NULLDOUBLE; }
