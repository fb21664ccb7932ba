#include "TechKeyMatch.h"

std::vector<std::string_view> SplitKeyFields(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find_first_of(separators, start);
        fields.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return fields;
        start = end + 1;
    }
}

int KeyMatchSpecificity(const std::vector<std::string_view>& recordFields,
                        const std::vector<std::string_view>& keyFields)
{
    if (recordFields.size() != keyFields.size())
        return -1;
    int specific = 0;
    for (size_t i = 0; i < recordFields.size(); ++i) {
        if (recordFields[i] == "*")
            continue;
        if (recordFields[i] != keyFields[i])
            return -1;
        ++specific;
    }
    return specific;
}
