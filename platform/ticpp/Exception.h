#pragma once
// The one exception the XML layer throws: parse, save and conversion failures.
#include <exception>
#include <string>

namespace ticpp {

class Exception : public std::exception {
public:
    explicit Exception(const std::string& details);
    const char* what() const noexcept override;

    std::string m_details;
};

} // namespace ticpp
