#include "TechKeyMatch.h"

std::vector<std::string> SplitKeyFields(const std::string& text, const std::string& separators)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find_first_of(separators, start);
        fields.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return fields;
        start = end + 1;
    }
}

int KeyMatchSpecificity(const std::vector<std::string>& recordFields, const std::vector<std::string>& keyFields)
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
