/*
 * Both ordinal entries only count their calls atomically and return 0; the count readers let tests
 * check them.
 */
#include "ZORIM310.h"

#include <atomic>

namespace {
std::atomic<int> calls69{0};
std::atomic<int> calls1{0};
} // namespace

int ZORIM310_Ordinal69()
{
    ++calls69;
    return 0;
}

int ZORIM310_Ordinal1(int)
{
    ++calls1;
    return 0;
}

int ZORIM310_Ordinal69Calls() { return calls69; }

int ZORIM310_Ordinal1Calls() { return calls1; }
