/*
 * Stores the message; what() returns it while the exception lives.
 */
#include "Exception.h"

namespace ticpp {

Exception::Exception(const std::string& details) : m_details(details) {}

const char* Exception::what() const noexcept { return m_details.c_str(); }

} // namespace ticpp
