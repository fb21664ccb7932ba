#pragma once
// Steps that the checks of the part classes share. A stored choice is checked
// against the list that the part's product key offers: a choice that is not
// in the list is no error, it takes the user's registry default and the
// caller checks again with the rebuilt key.
class Part;
struct ComboListItem;

enum class ChoiceCheck {
    InList,   // the choice is offered
    Replaced, // the choice became the registry default
    NoList,   // the builder gave no list (logged)
};

// Where a missing list is reported: "ASSERT(condition) text" as an error
// under the caller's file, line and operation.
struct ChoiceListReport {
    const char* file;
    int line;
    const char* operation;
    const char* condition;
    const char* text;
};

// Takes the list (NULL when the builder gave none) and releases it. A value
// that is not in it becomes Part::GetRegistryComboDefault of registryName.
[[nodiscard]] ChoiceCheck CheckChoice(Part& part, ComboListItem* list, const char* registryName,
                                      const ChoiceListReport& report, double* value);
// The same for an integer choice: the default truncated toward zero.
[[nodiscard]] ChoiceCheck CheckChoice(Part& part, ComboListItem* list, const char* registryName,
                                      const ChoiceListReport& report, int* value);

// An unset number (NULLDOUBLE) takes the user's registry default stored under
// the name, or stays unset without one. Whether the field was unset.
bool FillUnsetFromRegistry(Part& part, double* field, const char* registryName);
