/*
 * Parses definition text into one packed layout per attribute id. Comments are stripped and
 * continuation lines joined first, and each definition keeps its first line number for error
 * messages. Each definition is then split into id, name, size and name:type fields, with offsets
 * running on from zero. A layout is accepted only when its field widths add up exactly to its size
 * and its id is new; any fault clears all layouts.
 */
#include "TechDefinition.h"

#include "NumberText.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

namespace {

// For example, "double" gives width 8 and "char12" a text of 12 bytes; "char0" is refused by the
// width < 1 test.
bool ParseType(const std::string& text, TechField* field)
{
    static const struct {
        const char* name;
        TechField::Type type;
        int width;
    } fixedTypes[] = {{"int32", TechField::Int32, 4}, {"float", TechField::Float, 4}, {"double", TechField::Double, 8}};
    for (const auto& fixed : fixedTypes) {
        if (text == fixed.name) {
            field->type = fixed.type;
            field->width = fixed.width;
            return true;
        }
    }
    int32_t width = 0;
    if (text.compare(0, 4, "char") != 0 || ParseNumber(std::string_view(text).substr(4), &width) != NumberParse::Ok ||
        width < 1)
        return false;
    field->type = TechField::Text;
    field->width = width;
    return true;
}

bool ParseField(const std::string& word, int offset, TechField* field, std::string* error)
{
    const size_t colon = word.find(':');
    // Splits at the first colon: an empty name or a missing colon is refused, and "a:b:int32"
    // fails because "b:int32" is no type.
    if (colon == 0 || colon == std::string::npos || !ParseType(word.substr(colon + 1), field)) {
        *error = "field '" + word + "' is not name:type (types int32, float, double, charN)";
        return false;
    }
    field->name = word.substr(0, colon);
    field->offset = offset;
    return true;
}

struct DefinitionText {
    int line;
    std::string text;
};

// The definitions of the text, each with its continuation lines joined.
std::vector<DefinitionText> DefinitionTexts(const std::string& text)
{
    std::vector<DefinitionText> definitions;
    std::istringstream lines(text);
    std::string line;
    // The counter advances on every line, blank ones included, so reported numbers match the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        line.erase(std::min(line.find('#'), line.size()));
        const size_t content = line.find_first_not_of(" \t\r");
        if (content == std::string::npos)
            continue;
        // An indented line with no definition before it starts a definition of its own.
        if (content > 0 && !definitions.empty())
            definitions.back().text += " " + line;
        else
            definitions.push_back(DefinitionText{number, line});
    }
    return definitions;
}

} // namespace

bool TechDefinition::Parse(const std::string& text, std::string* error)
{
    layouts.clear();
    for (const DefinitionText& definition : DefinitionTexts(text)) {
        std::string fault;
        if (!ParseDefinition(definition.text, &fault)) {
            if (error)
                *error = "line " + std::to_string(definition.line) + ": " + fault;
            // Cleared again so that a failed parse leaves no layouts from the earlier good lines.
            layouts.clear();
            return false;
        }
    }
    return true;
}

const TechLayout* TechDefinition::Find(int attributeId) const
{
    const auto found = layouts.find(attributeId);
    // The pointer stays valid until the next Parse.
    return found == layouts.end() ? nullptr : &found->second;
}

bool TechDefinition::ParseDefinition(const std::string& text, std::string* error)
{
    std::istringstream words(text);
    std::string idText, name, sizeText;
    TechLayout layout;
    if (!(words >> idText >> name >> sizeText) || ParseNumber(idText, &layout.attributeId) != NumberParse::Ok ||
        ParseNumber(sizeText, &layout.size) != NumberParse::Ok || layout.size < 1) {
        *error = "expected: id layout-name size field:type ...";
        return false;
    }
    layout.name = name;
    int offset = 0;
    for (std::string word; words >> word;) {
        TechField field;
        if (!ParseField(word, offset, &field, error))
            return false;
        // Checked before adding, so offset never passes size; with size 10 and fields w:int32
        // h:double, h fails because 8 > 10 - 4.
        if (field.width > layout.size - offset) {
            *error = "fields of " + name + " are longer than its size " + sizeText;
            return false;
        }
        offset += field.width;
        layout.fields.push_back(field);
    }
    // For example, "7 Dim 12 w:int32 h:float n:char4" gives offsets 0, 4 and 8 and ends at 12. A
    // definition with no fields fails here too, since offset stays 0 and size is at least 1.
    if (offset != layout.size) {
        *error = "fields of " + name + " add up to " + std::to_string(offset) + " bytes, less than its size " + sizeText;
        return false;
    }
    // A repeated id fails rather than replacing the earlier layout.
    if (!layouts.emplace(layout.attributeId, layout).second) {
        *error = "attribute " + idText + " is defined twice";
        return false;
    }
    return true;
}
