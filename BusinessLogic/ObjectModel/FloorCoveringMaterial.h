#pragma once
// A floor covering above the pipes; the circuit calculation takes its
// thermal resistance.
#include "NullValues.h"
#include "ObjectModel/UnitTexts.h"

#include <cstddef>
#include <string>

class BL_Converter;

struct FloorCoveringMaterial {
    FloorCoveringMaterial();

    // 0, or -1 (logged, nothing changed) for an empty name (also one of
    // blanks only) or a negative number that is not NULLDOUBLE. The name is
    // taken without the control characters a project file cannot carry, with
    // a warning.
    int Set(const char* name, double thickness_mm, double lambda, double rValue, bool active);
    double GetRValue() const;
    // Takes the other's four numbers as they stand, checked or not.
    void KeepNumbersOf(const FloorCoveringMaterial& other);

    char Name[128];
    double Thickness_mm;
    double Lambda;
    double RValue;
    double ComputedRValue;
    bool Active;
};

// The text form of a material exchanged with the dialogs.
#pragma pack(push, 1)
struct FloorCoveringMaterialItem {
    char Name[128];
    char Thickness_mm[8];
    char Lambda[8];
    char ComputedRValue[8];
    char RValue[8];
    char Active;
};
#pragma pack(pop)

static_assert(sizeof(FloorCoveringMaterialItem) == 161, "FloorCoveringMaterialItem layout");
static_assert(offsetof(FloorCoveringMaterialItem, Thickness_mm) == 128, "FloorCoveringMaterialItem layout");
static_assert(offsetof(FloorCoveringMaterialItem, Lambda) == 136, "FloorCoveringMaterialItem layout");
static_assert(offsetof(FloorCoveringMaterialItem, ComputedRValue) == 144, "FloorCoveringMaterialItem layout");
static_assert(offsetof(FloorCoveringMaterialItem, RValue) == 152, "FloorCoveringMaterialItem layout");
static_assert(offsetof(FloorCoveringMaterialItem, Active) == 160, "FloorCoveringMaterialItem layout");

// The dialog texts of a material: thickness in mm, conductivity, R-values;
// the units only choose the decimals.
constexpr int FLOOR_COVERING_THICKNESS_UNIT = UNIT_MM;
constexpr int FLOOR_COVERING_LAMBDA_UNIT = UNIT_W_MK;
constexpr int FLOOR_COVERING_R_VALUE_UNIT = UNIT_M2K_W;
// The labels of the name and the three numbers in the text database.
constexpr int FLOOR_COVERING_NAME_TEXT = 10082;
constexpr int FLOOR_COVERING_THICKNESS_TEXT = 10087;
constexpr int FLOOR_COVERING_LAMBDA_TEXT = 10088;
constexpr int FLOOR_COVERING_R_VALUE_TEXT = 10089;

// Whether the name names no material: it is empty, or blanks only, once the
// characters a project file cannot carry are left out.
[[nodiscard]] bool IsBlankName(const std::string& name);
// The same of the item's name.
[[nodiscard]] bool IsUnnamed(const FloorCoveringMaterialItem& item);
// The input error of an item that names no material, in the texts of the
// text database: "Name : Value missing or out of range".
[[nodiscard]] std::string UnnamedMaterialError(int hTextDb);

// The numbers typed into an item; NULLDOUBLE where a text is empty or no number.
struct FloorCoveringMaterialNumbers {
    double Thickness_mm;
    double Lambda;
    double RValue;
};

// Reads the item's thickness, conductivity and R-value; a decimal comma
// counts as a point and becomes one in the item too. With the material the
// item was shown from, a text left as it was shown keeps that material's value.
FloorCoveringMaterialNumbers ReadFloorCoveringMaterialNumbers(const BL_Converter& converter,
                                                              FloorCoveringMaterialItem& item,
                                                              const FloorCoveringMaterial* shown = nullptr);
// Writes the three numbers' texts (an unset number as an empty text).
void WriteFloorCoveringMaterialNumbers(const BL_Converter& converter, const FloorCoveringMaterialNumbers& numbers,
                                       FloorCoveringMaterialItem& item);
// Writes the whole item from the material, computed R-value included.
void WriteFloorCoveringMaterialItem(const BL_Converter& converter, const FloorCoveringMaterial& material,
                                    FloorCoveringMaterialItem& item);
