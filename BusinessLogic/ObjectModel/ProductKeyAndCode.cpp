/*
 * Builds product keys and codes, texts of '-'-separated fields, in buffers the caller passes. Each
 * builder writes a pattern of "*" fields, unless onlyWhenEmpty is set and the buffer already holds
 * text; the key-and-code ApplyFields then fits the field texts to the key and writes them one by
 * one with SetIthProductCodeField. The code gets its own fitting, from an untouched copy of the
 * list and without key-only fields. The key and code buffers must be at least PRODUCT_KEY_SIZE and
 * PRODUCT_CODE_SIZE long, since the pattern and field writes rely on those sizes.
 */
#include "ObjectModel/ProductKeyAndCode.h"

#include "CLocale.h"
#include "Support/Logging.h"
#include "NullValues.h"
#include "Support/NumberCast.h"
#include "Support/TextConstants.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

const char* const SOURCE_FILE = ".\\ObjectModel\\ProductKeyAndCode";

const char* const MANIFOLD_PATTERN = "MANIFOLD-*-*-*-*-*-*-*-*-*-*";
const char* const CIRCUIT_PATTERN = "CIRCUIT-*-*-*-*-*-*-*-*-*-*";
const char* const THERMOSTAT_PATTERN = "THE-*-*-*-*-*-*-*";

// Scratch size for SetIthProductCodeField: a spliced key is first cut to 127 characters, then to
// the buffer's size - 1.
constexpr int WORK_TEXT_SIZE = 128;
// The formatters' field texts hold at most FIELD_TEXT_SIZE - 1 characters.
constexpr size_t FIELD_TEXT_SIZE = 64;
constexpr char SEPARATOR = '-';
const char* const ANY_VALUE = "*";

// One field a builder sets; a key-only field leaves the code's field as it is.
struct KeyField {
    // Field number, counted in separators: 0 is the text before the first '-'.
    int index;
    std::string text;
    // Key-only fields are dropped from the code's list, so the code's field keeps whatever it
    // held.
    bool keyOnly = false;
};

// Width 0 gives plain decimal text; IntFieldText(7, 3) gives "007". A width near FIELD_TEXT_SIZE
// is cut to 63 characters.
std::string IntFieldText(int value, int width)
{
    if (value == UNSET_INT)
        return "*";
    char text[FIELD_TEXT_SIZE];
    std::snprintf(text, sizeof(text), "%0*d", width, value);
    return text;
}

// Whole, however long the number is.
std::string DoubleFieldText(double value, int width, int decimals)
{
    if (std::fabs(value - NULLDOUBLE) <= 0.00001)
        return "*";
    // The scope is held across the measuring call and the writing call.
    const CLocaleScope cLocale;
    // The first call only measures. DoubleFieldText(3.14159, 6, 2) gives length 6, then "003.14".
    // The second call writes into the string's own storage, terminator included.
    const int length = std::snprintf(nullptr, 0, "%0*.*f", width, decimals, value);
    std::string text(static_cast<size_t>(std::max(length, 0)), '\0');
    std::snprintf(&text[0], text.size() + 1, "%0*.*f", width, decimals, value);
    return text;
}

// The decimal text of a value from low to high, else the given text.
std::string RangeText(int value, int low, int high, const char* otherwise)
{
    // Width 0, so any value in range is written whole: RangeText(5, 1, 12, "0") gives "5",
    // RangeText(13, 1, 12, "0") gives "0".
    return value >= low && value <= high ? IntFieldText(value, 0) : otherwise;
}

// The text for the choices 1 and 2; anything else is "*".
const char* ChoiceText(int value, const char* first, const char* second)
{
    return value == 1 ? first : value == 2 ? second : "*";
}

const char* ManifoldTypeText(int manifoldType) { return ChoiceText(manifoldType, "PRO", "WGF"); }

const char* PipePositionText(int pipePosition) { return ChoiceText(pipePosition, "L", "R"); }

std::string PipeSpacingText(double pipeSpacing)
{
    // Only the three listed spacings are written, after truncation to int; any other spacing is
    // "*".
    const int spacing = TruncateToInt(pipeSpacing);
    return spacing == 125 || spacing == 200 || spacing == 300 ? IntFieldText(spacing, 0) : "*";
}

void SetPattern(char* text, int size, const char* pattern, bool onlyWhenEmpty)
{
    // A non-empty buffer with onlyWhenEmpty set keeps its text, so a builder changes only its own
    // fields of an existing key. snprintf cuts a pattern to size - 1.
    if (text && (!onlyWhenEmpty || !*text))
        std::snprintf(text, static_cast<size_t>(size), "%s", pattern);
}

void StartFromPattern(char* key, char* code, const char* pattern, bool onlyWhenEmpty)
{
    SetPattern(key, PRODUCT_KEY_SIZE, pattern, onlyWhenEmpty);
    SetPattern(code, PRODUCT_CODE_SIZE, pattern, onlyWhenEmpty);
}

// The texts of a key's fields.
std::vector<std::string> SplitFields(const char* key, int size)
{
    // Starts with one empty field, so an empty key gives one field and "a--b" gives "a", "", "b".
    // Reading stops at a terminator or after size characters.
    std::vector<std::string> fields(1);
    for (const char* c = key; c < key + size && *c; ++c) {
        if (*c == SEPARATOR)
            fields.emplace_back();
        else
            fields.back() += *c;
    }
    return fields;
}

// REQUIRES: at least one field, as SplitFields gives.
std::string JoinFields(const std::vector<std::string>& fields)
{
    std::string key = fields.front();
    for (size_t i = 1; i < fields.size(); ++i)
        key += SEPARATOR + fields[i];
    return key;
}

// A value that its field cannot hold would shift the fields after it or cut
// the key, so that no record matches the key: a text with a separator, and
// then the longest texts while the key would not hold them all, stand as
// "*" and are reported. The key stays whole, and the check finds the value
// in no list and replaces it.
void FitFields(const char* buffer, int size, std::vector<KeyField>& fields, const char* builder)
{
    // Works on a copy of the key's texts, to measure the key the fields would make.
    std::vector<std::string> texts = SplitFields(buffer, size);
    const auto place = [&](const KeyField& field) {
        // An index the key lacks is skipped here; SetIthProductCodeField later logs it and leaves
        // the key as it is.
        if (field.index >= 0 && static_cast<size_t>(field.index) < texts.size())
            texts[static_cast<size_t>(field.index)] = field.text;
    };
    const auto refuse = [&](KeyField& field) {
        BL_WARNING(SOURCE_FILE, builder,
                   PDebug::FormatOutputString("Cannot fit '%s' into field %i of product key %s", field.text.c_str(),
                                              field.index, JoinFields(texts).c_str()));
        // The field is changed through the reference, so ApplyFields then writes "*" instead of
        // the refused text.
        field.text = ANY_VALUE;
        place(field);
    };
    for (KeyField& field : fields) {
        place(field);
        if (field.text.find(SEPARATOR) != std::string::npos)
            refuse(field);
    }
    // If the joined key is 45 characters and size is 40, the longest text, say 10 characters,
    // becomes "*". That saves 9 and leaves 36, at most 39, so the loop stops.
    while (JoinFields(texts).size() > static_cast<size_t>(size - 1)) {
        // Of equally long texts, max_element picks the first in the list.
        const auto longest = std::max_element(fields.begin(), fields.end(), [](const KeyField& a, const KeyField& b) {
            return a.text.size() < b.text.size();
        });
        // Texts of one character are as short as "*".
        if (longest == fields.end() || longest->text.size() <= 1)
            return;
        refuse(*longest);
    }
}

// Takes its own copy of the fields because FitFields rewrites their texts; the caller's list stays
// intact for the code.
void ApplyFields(char* buffer, int size, std::vector<KeyField> fields, const char* builder)
{
    FitFields(buffer, size, fields, builder);
    // Fitted texts contain no '-', so each write leaves the indices of the later fields unchanged.
    for (const KeyField& field : fields)
        SetIthProductCodeField(buffer, size, field.index, field.text.c_str());
}

void ApplyFields(char* key, char* code, const std::vector<KeyField>& fields, const char* builder)
{
    ApplyFields(key, PRODUCT_KEY_SIZE, fields, builder);
    if (!code)
        return;
    std::vector<KeyField> codeFields;
    std::copy_if(fields.begin(), fields.end(), std::back_inserter(codeFields),
                 [](const KeyField& field) { return !field.keyOnly; });
    ApplyFields(code, PRODUCT_CODE_SIZE, codeFields, builder);
}

} // namespace

int SetIthProductCodeField(char* key, int size, int index, const char* text)
{
    if (!key || size < 1)
        return -1;
    if (!text)
        return 0;
    // strnlen keeps the scan inside size even if the buffer has no terminator.
    const int length = static_cast<int>(strnlen(key, static_cast<size_t>(size)));
    int start = 0;
    // Scans until index separators have been passed; start then points at the field's first
    // character. For "THE-*-*" with index 1, the '-' at 3 is counted and start stops at 4. Index 0
    // skips the loop, and a negative index is never reached, so it is logged as missing.
    for (int separators = 0; separators != index; ++start) {
        if (start == length) {
            BL_WARNING(SOURCE_FILE, "SetIthProductCodeField",
                       PDebug::FormatOutputString("Cannot find %i field in product key %.*s", index, length, key));
            return 0;
        }
        if (key[start] == '-')
            ++separators;
    }
    int end = start;
    // The field runs up to the next '-' or the end of the key: 5 in the example above.
    while (end < length && key[end] != '-')
        ++end;
    // The key before the field, the text and the key after it, cut to the
    // work text and then to the key's size.
    char work[WORK_TEXT_SIZE];
    size_t used = 0;
    const auto append = [&](const char* part, size_t partLength) {
        // Each part is cut to the room left in work, keeping one byte for the terminator.
        const size_t taken = std::min(partLength, sizeof(work) - 1 - used);
        std::memcpy(work + used, part, taken);
        used += taken;
    };
    append(key, static_cast<size_t>(start));
    append(text, std::strlen(text));
    append(key + end, static_cast<size_t>(length - end));
    // Cutting to size - 1 makes the terminator written next fall inside the buffer.
    const size_t kept = std::min(used, static_cast<size_t>(size - 1));
    std::memcpy(key, work, kept);
    key[kept] = 0;
    return 0;
}

int SetIthProductCodeFieldInt(char* key, int size, int index, int value, int width)
{
    return SetIthProductCodeField(key, size, index, IntFieldText(value, width).c_str());
}

int SetIthProductCodeFieldDouble(char* key, int size, int index, double value, int width, int decimals)
{
    // The double text can be any length, so it is cut to the longest field text.
    const std::string text = DoubleFieldText(value, width, decimals).substr(0, FIELD_TEXT_SIZE - 1);
    return SetIthProductCodeField(key, size, index, text.c_str());
}

int SetManifoldFloorProductKey(char* key, char* code, int manifoldType, int cabinetType, int valveType,
                               int pipePosition, int circuitCount, int pipeDiameter)
{
    StartFromPattern(key, code, MANIFOLD_PATTERN, true);
    // A valve type outside 1 to 12 is written "0", not "*". An unset diameter or count gives "*".
    ApplyFields(key, code,
                {
                    {1, "F"},
                    {2, RangeText(cabinetType, 0, 2, "*")},
                    {3, RangeText(valveType, 1, 12, "0")},
                    {4, PipePositionText(pipePosition)},
                    {5, ManifoldTypeText(manifoldType)},
                    {6, IntFieldText(pipeDiameter, 0)},
                    {7, IntFieldText(circuitCount, 0)},
                },
                "SetManifoldFloorProductKey");
    return 0;
}

int SetManifoldTapProductKey(char* key, char* code, int side, int cabinetType, int valveType, int mainPipePosition,
                             double pipeDiameter, int pipesUp, int pipesDown, int kind, int outletSpacing)
{
    // A key for both sides (or none) leaves the outlet fields open; the code keeps its own.
    const bool bothSides = side != 1 && side != 2;
    StartFromPattern(key, code, MANIFOLD_PATTERN, true);
    ApplyFields(key, code,
                {
                    {1, "T"},
                    {2, RangeText(cabinetType, 0, 7, "*")},
                    {3, IntFieldText(valveType, 0)},
                    {4, PipePositionText(mainPipePosition)},
                    {5, ChoiceText(side, "C", "H")},
                    {6, bothSides ? "*" : DoubleFieldText(pipeDiameter, 0, 0), bothSides},
                    {7, bothSides ? "*" : IntFieldText(pipesUp, 0), bothSides},
                    {8, bothSides ? "*" : IntFieldText(pipesDown, 0), bothSides},
                    {9, ChoiceText(kind, "M", "C")},
                    {10, RangeText(outletSpacing, 1, INT_MAX, "*")},
                },
                "SetManifoldTapProductKey");
    return 0;
}

int SetCircuitProductKey(char* key, char* code, int manifoldType, int installation, double pipeDiameter,
                         double pipeSpacing, int pipeSeries, int controlEquipment)
{
    StartFromPattern(key, code, CIRCUIT_PATTERN, true);
    // Fields 5 and 7 are always set to "*", replacing whatever they held.
    ApplyFields(key, code,
                {
                    {1, ManifoldTypeText(manifoldType)},
                    {2, IntFieldText(installation, 0)},
                    {3, PipeSpacingText(pipeSpacing)},
                    {4, DoubleFieldText(pipeDiameter, 0, 0)},
                    {5, "*"},
                    {6, IntFieldText(pipeSeries, 0)},
                    {7, "*"},
                    {8, RangeText(controlEquipment, 1, INT_MAX, "*")},
                },
                "SetCircuitProductKey");
    return 0;
}

int SetThermostatProductKey(char* key, char* code, int thermostatType, int floorSensor)
{
    // Rebuilt every time; fields 3 to 7 stay "*" from the pattern.
    StartFromPattern(key, code, THERMOSTAT_PATTERN, false);
    ApplyFields(key, code,
                {
                    {1, RangeText(thermostatType, 1, INT_MAX, "*")},
                    {2, RangeText(floorSensor, 0, 1, "*")},
                },
                "SetThermostatProductKey");
    return 0;
}

int SetAccessoryProductKey(char* key, char* code, const char* accessoryCode)
{
    // No fitting is done: the text is cut by snprintf, and a '-' in accessoryCode adds fields.
    const char* field = accessoryCode ? accessoryCode : "*";
    if (key)
        std::snprintf(key, PRODUCT_KEY_SIZE, "ACC-%s", field);
    if (code)
        std::snprintf(code, PRODUCT_CODE_SIZE, "ACC-%s", field);
    return 0;
}
