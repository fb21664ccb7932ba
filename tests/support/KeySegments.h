#pragma once
// The parts of a product key or accessory code between its dashes.
#include <string>
#include <vector>

// Every part, the empty ones too, in order.
inline std::vector<std::string> KeySegments(const std::string& key)
{
    std::vector<std::string> segments;
    for (size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
        end = key.find('-', start);
        segments.push_back(key.substr(start, end == std::string::npos ? end : end - start));
    }
    return segments;
}
