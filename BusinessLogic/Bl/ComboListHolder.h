#pragma once
// Owns one choice list for the length of an operation, so the list is
// released on every way out of it.
#include "Bl/ComboListData.h"

class ComboListHolder {
public:
    explicit ComboListHolder(ComboListItem* list) : p(list) {}
    ~ComboListHolder() { FreeComboListDataArray(&p); }
    ComboListHolder(const ComboListHolder&) = delete;
    ComboListHolder& operator=(const ComboListHolder&) = delete;

    ComboListItem* p; // NULL when the builder gave no list
};
