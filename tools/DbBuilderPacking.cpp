/*
 * Turns the text values of one source line into a fixed-size binary item laid out as an
 * attribute's TechLayout describes. PackItem checks the value count against the layout, allocates
 * a zero-filled buffer of layout.size bytes and hands each value to PackField at its field's
 * offset. Numbers are parsed and copied in their in-memory representation, and text is
 * space-padded to its field width. The first value that does not fit stops the packing and leaves
 * *item unchanged.
 */
#include "DbBuilderPacking.h"

#include "NumberText.h"

#include <cstdint>
#include <cstring>

namespace {

// Used only in error messages; Text and any value not listed read as "text".
const char* TypeName(TechField::Type type)
{
    switch (type) {
    case TechField::Int32:
        return "int32";
    case TechField::Float:
        return "float";
    case TechField::Double:
        return "double";
    case TechField::Text:
        break;
    }
    return "text";
}

// Parses into T and copies sizeof(T) bytes to target, so an int32 field holding "12" takes 4
// bytes. The error message distinguishes an out-of-range value from one that is not a number.
template <class T>
bool PackNumber(const TechField& field, const std::string& value, char* target, std::string* error)
{
    T number{};
    const NumberParse result = ParseNumber(value, &number);
    if (result == NumberParse::Ok) {
        std::memcpy(target, &number, sizeof(number));
        return true;
    }
    *error = "field " + field.name + " (" + TypeName(field.type) + "): '" + value + "' " +
             (result == NumberParse::OutOfRange ? "is out of range" : "is not a number");
    return false;
}

bool PackText(const TechField& field, const std::string& value, char* target, std::string* error)
{
    // Longer text is rejected rather than cut; text of exactly the width fits with no padding.
    if (value.size() > static_cast<size_t>(field.width)) {
        *error = "field " + field.name + ": the text '" + value + "' is longer than its width " +
                 std::to_string(field.width);
        return false;
    }
    // Spaces first, then the value over them: width 4 and "ab" give 'a','b',' ',' ', not trailing
    // zeros from the buffer.
    std::memset(target, ' ', static_cast<size_t>(field.width));
    std::memcpy(target, value.data(), value.size());
    return true;
}

bool PackField(const TechField& field, const std::string& value, char* target, std::string* error)
{
    switch (field.type) {
    case TechField::Int32:
        return PackNumber<int32_t>(field, value, target, error);
    case TechField::Float:
        return PackNumber<float>(field, value, target, error);
    case TechField::Double:
        return PackNumber<double>(field, value, target, error);
    case TechField::Text:
        break;
    }
    // Text falls out of the switch to here, as does any type not named above.
    return PackText(field, value, target, error);
}

} // namespace

bool PackItem(const TechLayout& layout, const std::vector<std::string>& values, std::string* item, std::string* error)
{
    // For example, a layout with 3 fields and a line with 2 values is rejected here, before
    // anything is packed.
    if (values.size() != layout.fields.size()) {
        *error = "attribute " + std::to_string(layout.attributeId) + " (" + layout.name + ") takes " +
                 std::to_string(layout.fields.size()) + " values, the line has " + std::to_string(values.size());
        return false;
    }
    // Bytes that no field covers stay zero.
    std::string packed(static_cast<size_t>(layout.size), '\0');
    for (size_t i = 0; i < values.size(); ++i) {
        const TechField& field = layout.fields[i];
        // Values and fields are paired by index, so values[i] lands at fields[i].offset.
        if (!PackField(field, values[i], &packed[static_cast<size_t>(field.offset)], error))
            return false;
    }
    *item = std::move(packed);
    return true;
}
