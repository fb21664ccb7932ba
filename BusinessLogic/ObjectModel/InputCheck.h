#pragma once
// Steps that the checks of the part classes share. A stored choice is checked
// against the list that the part's product key offers: a choice that is not
// in the list is no error, it takes the user's registry default and the
// caller checks again with the rebuilt key.
#include "NullValues.h"
#include "Notes/ReplacedValueTexts.h"

#include <functional>
#include <optional>
#include <string>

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

// How the part's rows name a choice that a check replaced (Part::NoteReplacement):
// "cabinet type 5 is not offered: the manifold takes 1 'Flush-mounted cabinet'".
struct ChoiceNote {
    int label;    // text id naming the choice with its value: "cabinet type %s"
    int takes;    // text id of the part or side taking the new value: "the manifold takes %s"
    double unset; // the value of a choice never set, whose default no note names
    int unit = 0; // text id of the unit after its number; 0 none
    // Asked once a value is replaced, with the value: what more is known of
    // it, or none when another row says the replacement already (a host
    // record left out that the value named). None set: nothing more.
    std::function<std::optional<ReplacedChoice>(double replaced)> explain = nullptr;
};

// The same as CheckChoice above; a value replaced is named in the part's
// rows as note says, under registryName.
[[nodiscard]] ChoiceCheck CheckChoice(Part& part, ComboListItem* list, const char* registryName,
                                      const ChoiceListReport& report, const ChoiceNote& note, double* value);
[[nodiscard]] ChoiceCheck CheckChoice(Part& part, ComboListItem* list, const char* registryName,
                                      const ChoiceListReport& report, const ChoiceNote& note, int* value);

// Names in the part's rows, as note says, a choice a check replaced: its
// value before, and what value holds now, which its list names listText.
void NoteReplacedChoice(Part& part, const char* subject, const ChoiceNote& note, double replaced, const int* value,
                        const std::string& listText);

// Part::CheckInputField of the part's field (reported with addMessages, else
// replaced where out of range); a value that was set (neither NULLDOUBLE nor
// unset) and that it replaces by another is named in the part's rows under
// the edit field's key: "Room temperature 99 °C is out of range [5..35]: the
// circuit takes 20 °C", takes being the text id of "the circuit takes %s".
// Whether the value changed.
bool CheckNotedInputField(Part& part, double* value, const char* editField, bool addMessages, int textId,
                          int unitId, int takes, double unset = NULLDOUBLE);

// An unset number (NULLDOUBLE) takes the user's registry default stored under
// the name, or stays unset without one. Whether the field was unset.
bool FillUnsetFromRegistry(Part& part, double* field, const char* registryName);
