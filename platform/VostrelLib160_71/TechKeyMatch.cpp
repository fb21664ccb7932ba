/*
 * Splits record names and lookup keys into fields, then scores how specifically a record's fields
 * match a key's, position by position.
 */
#include "TechKeyMatch.h"

#include <algorithm>
#include <array>

std::vector<std::string_view> SplitKeyFields(std::string_view text, std::string_view separators)
{
    // Looked up for every character of the text.
    std::array<bool, 256> isSeparator{};
    for (char separator : separators)
        isSeparator[static_cast<unsigned char>(separator)] = true;
    const auto splits = [&](char c) { return isSeparator[static_cast<unsigned char>(c)]; };
    std::vector<std::string_view> fields;
    // n separators give n + 1 fields, so the vector is sized once; an empty text gives one empty
    // field.
    fields.reserve(1 + static_cast<size_t>(std::count_if(text.begin(), text.end(), splits)));
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (splits(text[i])) {
            fields.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // This is the field after the last separator, which may be empty: "AB-" gives {"AB", ""}.
    fields.push_back(text.substr(start));
    return fields;
}

int KeyMatchSpecificity(const std::vector<std::string_view>& recordFields,
                        const std::vector<std::string_view>& keyFields)
{
    if (recordFields.size() != keyFields.size())
        return -1;
    int specific = 0;
    for (size_t i = 0; i < recordFields.size(); ++i) {
        // A record "*" accepts any key field but adds nothing, so {"ABC","*"} scores 1 against
        // {"ABC","12"}.
        if (recordFields[i] == "*")
            continue;
        if (recordFields[i] != keyFields[i])
            return -1;
        ++specific;
    }
    return specific;
}
