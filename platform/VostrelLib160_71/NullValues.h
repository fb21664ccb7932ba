#pragma once
// The "not set" values: negative, exact in float and double, unchanged by
// "%f", six-digit stream output and rounding, and inside the int range.
constexpr double NULLDOUBLE = -1e9;
constexpr float NULLFLOAT = -1e9f;
