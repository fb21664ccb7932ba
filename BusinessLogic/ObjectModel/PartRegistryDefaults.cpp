// The user's defaults from the registry and the checks of number fields
// against their edit-field limits.
#include "ObjectModel/Part.h"

#include "BusinessLogic2.h"
#include "Support/CLocaleNumber.h"
#include "Bl/ComboListData.h"
#include "Bl/Converter.h"
#include "ObjectModel/EditField.h"
#include "ResultRows/ErrorListItem.h"
#include "Support/Logging.h"
#include "NullValues.h"
#include "PRegistryApp.h"
#include "ObjectModel/RegistrySettings.h"
#include "TextAPI.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

const char* const SOURCE_FILE = ".\\ObjectModel\\Part";

constexpr double NO_DEFAULT = -9999;
constexpr double TOLERANCE = 0.0001;

// What the registry holds under a name.
struct StoredNumber {
    enum State { NoKey, Missing, Unreadable, Number };
    State state;
    double value; // -1 unless a number was read
};

StoredNumber ReadStoredInteger(PRegistryApp& registry, const char* name)
{
    unsigned word = 0;
    if (registry.ReadInt(name, &word, 0) != 0)
        return {StoredNumber::Unreadable, -1};
    // The double word holds the signed value it was written with.
    return {StoredNumber::Number, static_cast<double>(static_cast<int32_t>(word))};
}

StoredNumber ReadStoredText(PRegistryApp& registry, const BL_Converter& converter, const char* name)
{
    char text[256] = {};
    if (registry.ReadString(name, text, sizeof(text), 0) != 0)
        return {StoredNumber::Unreadable, -1};
    text[sizeof(text) - 1] = 0;
    const double number = converter.TextToNumber(text, -1, -1, 5);
    // An infinity or NaN holds no value; the conversion has already made a
    // decimal comma a point.
    if (!std::isfinite(ParseDoubleC(text)))
        return {StoredNumber::Missing, -1};
    return {StoredNumber::Number, number};
}

StoredNumber ReadStoredNumber(const BL_Converter& converter, const char* name)
{
    std::unique_ptr<PRegistryApp> registry(PRegistryApp::Get());
    if (registry->OpenKey(RegistrySettingsKey().c_str()) < 0)
        return {StoredNumber::NoKey, -1};
    switch (registry->GetValueType(name)) {
    case PRegistryApp::NoValue:
    case PRegistryApp::NoKey:
        return {StoredNumber::Missing, -1};
    case PRegistryApp::TypeInteger:
        return ReadStoredInteger(*registry, name);
    case PRegistryApp::TypeString:
        return ReadStoredText(*registry, converter, name);
    default:
        return {StoredNumber::Unreadable, -1};
    }
}

bool IsNear(double a, double b) { return std::fabs(a - b) < TOLERANCE; }

// A list without items has no first value to fall back on.
float FirstValue(ComboListItem** list) { return list && *list ? (*list)[0].Value : NULLFLOAT; }

std::string Text(int hTextDb, int id) { return TextAPI_Str(hTextDb, id); }

// The value with its limits, within an error item's value text: a value too
// long to stand beside them whole is shown in exponent form, not cut.
std::string RangeText(int hTextDb, double value, const TEDITFIELD& field)
{
    const std::string range = PDebug::FormatOutputString(" [%.2f..%.2f]", field.Min, field.Max);
    if (value == NULLDOUBLE)
        return Text(hTextDb, TEXT_EMPTY_VALUE) + range;
    const size_t width = sizeof(ErrorListItem::Value) - 1 - std::min(range.size(), sizeof(ErrorListItem::Value) - 1);
    return FitNumberText(FixedText(value, 2).c_str(), value, width) + range;
}

} // namespace

double Part::GetRegistryDefault(const char* name, double dflt)
{
    const StoredNumber stored = ReadStoredNumber(Owner->Converter, name);
    return stored.state == StoredNumber::Missing ? dflt : stored.value;
}

float Part::GetRegistryComboDefault(const char* name, ComboListItem** list)
{
    const StoredNumber stored = ReadStoredNumber(Owner->Converter, name);
    if (stored.state == StoredNumber::NoKey)
        return -1;
    if (stored.state != StoredNumber::Missing && C_BLDll2::FindComboListDataItem(list, stored.value))
        return static_cast<float>(stored.value);
    return FirstValue(list);
}

bool Part::CheckInputField(double* value, const char* TechEditFieldID, bool addError, int textId, int unitId,
                           bool allowEmpty)
{
    const char* const operation = "Part::CheckInputField";
    if (!TechEditFieldID) {
        BL_ERROR_ASSERT(SOURCE_FILE, operation, "TechEditFieldID", "TechEditFieldID == NULL");
        return false;
    }
    if (!value) {
        BL_ERROR_ASSERT(SOURCE_FILE, operation, "value", "value == NULL");
        return false;
    }
    const std::optional<TEDITFIELD> record = ReadEditField(Owner->GetTechDbHandle(), TechEditFieldID);
    if (!record) {
        BL_WARNING(SOURCE_FILE, operation,
                   PDebug::FormatOutputString("Cannot find find TEDITFIELD for %s", TechEditFieldID));
        return false;
    }
    const TEDITFIELD& field = *record;
    const double dflt = IsNear(field.Default, NO_DEFAULT) ? NULLDOUBLE : field.Default;
    // A value equal to the default is never tested, an empty one included.
    if (IsNear(*value, dflt))
        return false;
    if (*value == NULLDOUBLE && !addError) {
        if (allowEmpty)
            return false;
        *value = GetRegistryDefault(TechEditFieldID, dflt);
        return true;
    }
    if (field.Min <= *value && *value <= field.Max)
        return false;
    if (addError) {
        const int hTextDb = Owner->GetTextDbHandle();
        const std::string text = Text(hTextDb, textId) + " : " + Text(hTextDb, TEXT_OUT_OF_RANGE);
        const std::string unit = unitId > 0 ? Text(hTextDb, unitId) : "";
        AddErrorListItem(INPUT_ERROR, text.c_str(), RangeText(hTextDb, *value, field).c_str(), unit.c_str());
        return false;
    }
    *value = GetRegistryDefault(TechEditFieldID, dflt);
    return true;
}
