/*
 * Decides whether the items matched for an attribute have the size of the record type that will be
 * read from them. No items at all count as fitting; a size mismatch logs a warning and fails, so
 * the items are treated as missing.
 */
#include "Bl/TechAttribute.h"

#include "Support/Logging.h"

namespace {

const char* const SOURCE_FILE = ".\\Bl\\TechAttribute";

} // namespace

bool TechItemsFitRecord(const TechMatch& match, int attId, size_t recordSize)
{
    if (match.count < 1 || static_cast<size_t>(match.itemSize) == recordSize)
        return true;
    BL_WARNING(SOURCE_FILE, "TechAttribute::TechAttribute",
               PDebug::FormatOutputString("Attribute %d of record '%s' has items of %d bytes, not the %d bytes of "
                                          "the record read from them: taken as missing",
                                          attId, match.recordName.c_str(), match.itemSize,
                                          static_cast<int>(recordSize)));
    return false;
}
