#pragma once
// Matching a lookup key against record names of the technical database.
// Both are split into fields at the separator characters; a record field "*"
// matches any key field, a key field "*" only a record field "*", so an unset
// property never picks a specific product.
#include <string_view>
#include <vector>

// Fields of text split at every separator character (neighbouring separators
// give an empty field between them), as views into text.
std::vector<std::string_view> SplitKeyFields(std::string_view text, std::string_view separators);

// The number of record fields other than "*" when the record matches the key,
// -1 when it does not (also for unequal field counts).
int KeyMatchSpecificity(const std::vector<std::string_view>& recordFields,
                        const std::vector<std::string_view>& keyFields);
