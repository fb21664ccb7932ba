#pragma once
// xmllint, the strict XML 1.0 parser that scripts/setup installs, run on a file.
#include <string>

// The exit status of "xmllint --noout" on the file (0: well-formed), or -1
// when it cannot be run.
int XmlLintStatus(const std::string& path);
// The value of an XPath string expression such as "string(//circuit/@INote)"
// as xmllint reads the file, in UTF-8; empty, with a test failure, when
// xmllint cannot be run or fails.
std::string XmlLintString(const std::string& path, const std::string& expression);
