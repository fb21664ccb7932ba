#pragma once
// One entry of the tree of floor-heating manifolds and their circuits that a
// dialog shows; an array of them ends with an all-zero item.
#include <cstddef>

#pragma pack(push, 1)
struct TreeItem {
    char id[32];
    char ClassName[128];
    char Name[128];
};
#pragma pack(pop)

static_assert(sizeof(TreeItem) == 288, "TreeItem layout");
static_assert(offsetof(TreeItem, ClassName) == 32, "TreeItem layout");
static_assert(offsetof(TreeItem, Name) == 160, "TreeItem layout");
