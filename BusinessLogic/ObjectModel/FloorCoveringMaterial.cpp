/*
 * Holds a floor covering's name and thermal numbers and moves them to and from the fixed-width
 * text item of the dialogs. Set checks a new name and new numbers, stores zero as unset, and
 * derives an R-value from thickness and conductivity. GetRValue prefers the entered R-value. The
 * read and write helpers convert each number through BL_Converter in that number's own unit.
 */
#include "ObjectModel/FloorCoveringMaterial.h"

#include "Bl/Converter.h"
#include "Support/Logging.h"
#include "ResultRows/ErrorListItem.h"
#include "TextAPI.h"
#include "Support/TextField.h"
#include "Bl/TextFieldNumber.h"
#include "XmlText.h"

#include <string>

namespace {

const char* const SOURCE_FILE = "..\\BusinessLogic\\ObjectModel\\Project";
const char* const OPERATION = "FloorCoveringMaterial::Set";

// NULLDOUBLE is accepted as "unset", and zero passes here too.
bool ValidNumber(double value) { return value >= 0 || value == NULLDOUBLE; }

// 20 stays 20; 0 becomes NULLDOUBLE.
double PositiveOrUnset(double value) { return value > 0 ? value : NULLDOUBLE; }

// A name of blanks alone shows as nothing in a list of choices.
bool ShowsNothing(const std::string& name) { return name.find_first_not_of(" \t\r\n") == std::string::npos; }

template <size_t N>
double ReadShownNumber(const BL_Converter& converter, char (&field)[N], double stored, int unit)
{
    return ReadShownTextFieldNumber(converter, field, unit, stored, unit, unit);
}

} // namespace

// Name() value-initialises the array, so the name starts empty and every number starts unset.
FloorCoveringMaterial::FloorCoveringMaterial()
    : Name(), Thickness_mm(NULLDOUBLE), Lambda(NULLDOUBLE), RValue(NULLDOUBLE), ComputedRValue(NULLDOUBLE),
      Active(false)
{
}

int FloorCoveringMaterial::Set(const char* name, double thickness_mm, double lambda, double rValue, bool active)
{
    // Circuits name their material in the project file, which cannot carry
    // these; a name that kept them here would list the material twice after
    // the next load.
    const std::string written = name ? ticpp::WithoutUnwritable(name) : std::string();
    // The test runs on the stripped name, so a name made only of control characters is rejected as
    // blank.
    if (ShowsNothing(written)) {
        BL_ERROR_IF_TEXT(SOURCE_FILE, OPERATION, "_Name==NULL||(_Name&&*_Name==0)", "Wrong parameter");
        return -1;
    }
    if (!ValidNumber(thickness_mm)) {
        BL_ERROR_ASSERT(SOURCE_FILE, OPERATION, "_Thickness_mm >= 0 || _Thickness_mm == NULLDOUBLE", "Wrong parameter");
        return -1;
    }
    if (!ValidNumber(lambda)) {
        BL_ERROR_ASSERT(SOURCE_FILE, OPERATION, "_Lambda >= 0 || _Lambda == NULLDOUBLE", "Wrong parameter");
        return -1;
    }
    if (!ValidNumber(rValue)) {
        BL_ERROR_ASSERT(SOURCE_FILE, OPERATION, "_RValue >= 0 || _RValue == NULLDOUBLE", "Wrong parameter");
        return -1;
    }
    // A null name has already returned as blank, so name is non-null here.
    if (written != name)
        BL_WARNING(SOURCE_FILE, OPERATION,
                   PDebug::FormatOutputString("Name '%s' holds control characters a project file cannot carry: "
                                              "taken without them",
                                              written.c_str()));
    CopyTextField(Name, written);
    Thickness_mm = PositiveOrUnset(thickness_mm);
    Lambda = PositiveOrUnset(lambda);
    RValue = PositiveOrUnset(rValue);
    // Uses the arguments, not the stored values. With 20 mm and lambda 0.2: 20/0.2/1000 = 0.1, the
    // 1000 turning millimetres into metres. A thickness of 0 gives a computed value of 0, although
    // Thickness_mm is stored unset.
    const bool computable = lambda > 0 && thickness_mm != NULLDOUBLE;
    ComputedRValue = computable ? thickness_mm / lambda / 1000 : NULLDOUBLE;
    Active = active;
    return 0;
}

// An entered R-value wins. Otherwise the value is computed from the stored thickness and
// conductivity.
double FloorCoveringMaterial::GetRValue() const
{
    if (RValue > 0)
        return RValue;
    if (Thickness_mm > 0 && Lambda > 0)
        return Thickness_mm / Lambda / 1000;
    return NULLDOUBLE;
}

// Stripping before the blank test matches the check in Set.
bool IsBlankName(const std::string& name) { return ShowsNothing(ticpp::WithoutUnwritable(name)); }

bool IsUnnamed(const FloorCoveringMaterialItem& item) { return IsBlankName(ReadTextField(item.Name)); }

std::string UnnamedMaterialError(int hTextDb)
{
    return PDebug::FormatOutputString("%s : %s", TextAPI_Str(hTextDb, FLOOR_COVERING_NAME_TEXT),
                                      TextAPI_Str(hTextDb, TEXT_OUT_OF_RANGE));
}

// Name and Active stay as they were.
void FloorCoveringMaterial::KeepNumbersOf(const FloorCoveringMaterial& other)
{
    Thickness_mm = other.Thickness_mm;
    Lambda = other.Lambda;
    RValue = other.RValue;
    ComputedRValue = other.ComputedRValue;
}

FloorCoveringMaterialNumbers ReadFloorCoveringMaterialNumbers(const BL_Converter& converter,
                                                              FloorCoveringMaterialItem& item,
                                                              const FloorCoveringMaterial* shown)
{
    // With no shown material, a default material supplies the stored values, all NULLDOUBLE.
    const FloorCoveringMaterial none;
    const FloorCoveringMaterial& stored = shown ? *shown : none;
    return {ReadShownNumber(converter, item.Thickness_mm, stored.Thickness_mm, FLOOR_COVERING_THICKNESS_UNIT),
            ReadShownNumber(converter, item.Lambda, stored.Lambda, FLOOR_COVERING_LAMBDA_UNIT),
            ReadShownNumber(converter, item.RValue, stored.RValue, FLOOR_COVERING_R_VALUE_UNIT)};
}

void WriteFloorCoveringMaterialNumbers(const BL_Converter& converter, const FloorCoveringMaterialNumbers& numbers,
                                       FloorCoveringMaterialItem& item)
{
    WriteDialogNumber(converter, numbers.Thickness_mm, item.Thickness_mm, FLOOR_COVERING_THICKNESS_UNIT,
                      FLOOR_COVERING_THICKNESS_UNIT);
    WriteDialogNumber(converter, numbers.Lambda, item.Lambda, FLOOR_COVERING_LAMBDA_UNIT, FLOOR_COVERING_LAMBDA_UNIT);
    WriteDialogNumber(converter, numbers.RValue, item.RValue, FLOOR_COVERING_R_VALUE_UNIT, FLOOR_COVERING_R_VALUE_UNIT);
}

void WriteFloorCoveringMaterialItem(const BL_Converter& converter, const FloorCoveringMaterial& material,
                                    FloorCoveringMaterialItem& item)
{
    // ComputedRValue is written as stored, not recomputed. Active becomes 1 or 0 in the one-byte
    // field.
    CopyTextField(item.Name, material.Name);
    WriteFloorCoveringMaterialNumbers(converter, {material.Thickness_mm, material.Lambda, material.RValue}, item);
    WriteDialogNumber(converter, material.ComputedRValue, item.ComputedRValue, FLOOR_COVERING_R_VALUE_UNIT,
                      FLOOR_COVERING_R_VALUE_UNIT);
    item.Active = material.Active ? 1 : 0;
}
