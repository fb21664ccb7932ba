#pragma once
// Text ids of the units that numbers are shown and checked with; a unit also
// chooses the decimals of its number.
constexpr int UNIT_L_S = 8000;
constexpr int UNIT_KPA = 8007;
constexpr int UNIT_C = 8013;
constexpr int UNIT_M = 8016;
constexpr int UNIT_MM = 8017;
constexpr int UNIT_W = 8030;
// Square metres typed in tenths, shown whole.
constexpr int UNIT_M2_TENTHS = 8031;
constexpr int UNIT_M2K_W = 8032;
constexpr int UNIT_W_M2 = 8033;
constexpr int UNIT_W_MK = 8034;
