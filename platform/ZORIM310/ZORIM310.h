#pragma once
// The two entries of ZORIM310 that the engine calls by ordinal.

int ZORIM310_Ordinal69();
int ZORIM310_Ordinal1(int);

// Test support: how often each entry was called.
int ZORIM310_Ordinal69Calls();
int ZORIM310_Ordinal1Calls();
