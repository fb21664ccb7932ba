/*
 * Fixed-layout record of the bill-of-materials attribute. It is packed to byte alignment so that
 * the struct matches the stored bytes, and the static asserts pin each field's offset and the
 * 461-byte total. Text fields are fixed-width and may fill their whole width with no terminating
 * zero. Factor is the only numeric field.
 */
#pragma once
// Bill-of-materials record of the technical database (class "clE",
// attribute 1621): accessory rules and package descriptions.
#include <cstddef>

#pragma pack(push, 1)
struct TBOM {
    char Key[32];
    char AccessoryID[99];
    char ArticleID[32];
    char DescriptionTextID[32];
    char Description[99];
    char RuleKind[16];
    char Unit[16];
    char QuantityBasis[16];
    float Factor;
    char PackageUnit[16];
    char PackageSize[99];
};
#pragma pack(pop)

static_assert(sizeof(TBOM) == 461, "TBOM layout");
static_assert(offsetof(TBOM, AccessoryID) == 32, "TBOM layout");
static_assert(offsetof(TBOM, ArticleID) == 131, "TBOM layout");
static_assert(offsetof(TBOM, DescriptionTextID) == 163, "TBOM layout");
static_assert(offsetof(TBOM, Description) == 195, "TBOM layout");
static_assert(offsetof(TBOM, RuleKind) == 294, "TBOM layout");
static_assert(offsetof(TBOM, Unit) == 310, "TBOM layout");
static_assert(offsetof(TBOM, QuantityBasis) == 326, "TBOM layout");
static_assert(offsetof(TBOM, Factor) == 342, "TBOM layout");
static_assert(offsetof(TBOM, PackageUnit) == 346, "TBOM layout");
static_assert(offsetof(TBOM, PackageSize) == 362, "TBOM layout");
