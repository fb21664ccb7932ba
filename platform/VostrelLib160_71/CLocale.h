#pragma once
// The C locale for number texts, whatever locale the host process has set.
#include <locale.h>

inline locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

// Makes the C locale the calling thread's locale while it lives, so that the
// printf family writes a decimal point.
class CLocaleScope {
public:
    CLocaleScope() : previous(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(previous); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous;
};
