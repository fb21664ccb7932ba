/*
 * Checks a part's stored choices against the lists its product key offers, and its numbers against
 * the edit fields' ranges, and names each replaced value in the part's rows. CheckInList holds the
 * list through ComboListHolder and looks the value up. On a miss it takes the registry combo
 * default and that default's list text. CheckNotedChoice passes the old and new values to
 * NoteChoice, which builds the "not offered" and "takes" texts. Each note carries a Holds
 * predicate, which stays true only while the field keeps the value taken.
 */
#include "ObjectModel/InputCheck.h"

#include "BusinessLogic2.h"
#include "Bl/ComboListHolder.h"
#include "Support/Logging.h"
#include "NullValues.h"
#include "Support/NumberCast.h"
#include "ObjectModel/EditField.h"
#include "Notes/HostNoteTexts.h"
#include "ObjectModel/Part.h"
#include "Support/TextField.h"
#include "Notes/ReplacedValueTexts.h"

#include <cmath>
#include <type_traits>

namespace {

bool SameValue(double a, double b) { return std::fabs(a - b) < CHOICE_TOLERANCE; }

// Whether the field still holds the value a check gave it.
template <class T>
std::function<bool()> Holds(const T* field)
{
    // The taken value is captured now; once something later overwrites the field beyond
    // CHOICE_TOLERANCE, the predicate turns false.
    const double taken = *field;
    return [field, taken] { return SameValue(*field, taken); };
}

// The check of the value against the list, which it takes and releases; of
// a value replaced, the text the list gives the value taken.
ChoiceCheck CheckInList(Part& part, ComboListItem* list, const char* registryName, const ChoiceListReport& report,
                        double* value, std::string* takenText)
{
    ComboListHolder holder(list);
    if (!holder.p) {
        BL_LOG_AT(Error, report.file, report.line, report.operation,
                  PDebug::FormatOutputString("ASSERT(%s) %s", report.condition, report.text));
        return ChoiceCheck::NoList;
    }
    // A value found in the list is left as it is.
    if (C_BLDll2::FindComboListDataItem(&holder.p, *value))
        return ChoiceCheck::InList;
    *value = part.GetRegistryComboDefault(registryName, &holder.p);
    // takenText stays empty when the registry default is itself not in the list.
    if (const ComboListItem* taken = C_BLDll2::FindComboListDataItem(&holder.p, *value))
        *takenText = TrimmedField(taken->Text);
    return ChoiceCheck::Replaced;
}

void NoteChoice(Part& part, const char* subject, const ChoiceNote& note, double replaced, double taken,
                const std::string& takenText, std::function<bool()> holds)
{
    const int hTextDb = part.GetOwner()->GetTextDbHandle();
    // No note text is known for an unset value or when explain answers none; without an explain an
    // empty ReplacedChoice still yields the texts.
    const std::optional<ReplacedChoice> known =
        replaced == note.unset ? std::nullopt : note.explain ? note.explain(replaced) : ReplacedChoice{};
    if (!known) {
        // The replacement is still recorded with its predicate, only with empty texts.
        part.NoteReplacement(subject, "", "", std::move(holds));
        return;
    }
    part.NoteReplacement(
        subject,
        NotOfferedText(hTextDb, note.label, ChoiceValueText(hTextDb, replaced, note.unit, known->name), *known),
        FillText(ReplacedText(hTextDb, note.takes), {ChoiceValueText(hTextDb, taken, note.unit, takenText)}),
        std::move(holds));
}

template <class T>
ChoiceCheck CheckNotedChoice(Part& part, ComboListItem* list, const char* registryName,
                             const ChoiceListReport& report, const ChoiceNote& note, T* value)
{
    // The value before the check, kept apart because choice, a double copy, is what CheckInList
    // overwrites, so an int value can go through it too.
    const double replaced = *value;
    double choice = *value;
    std::string takenText;
    const ChoiceCheck result = CheckInList(part, list, registryName, report, &choice, &takenText);
    if (result != ChoiceCheck::Replaced)
        return result;
    // An int choice gets the default truncated: 2.9 becomes 2, and the note then names 2, the
    // value actually held.
    if constexpr (std::is_same_v<T, int>)
        *value = TruncateToInt(choice);
    else
        *value = choice;
    // Holds is made after the assignment, so it watches the new value.
    NoteChoice(part, registryName, note, replaced, *value, takenText, Holds(value));
    return result;
}

} // namespace

ChoiceCheck CheckChoice(Part& part, ComboListItem* list, const char* registryName, const ChoiceListReport& report,
                        double* value)
{
    std::string takenText;
    return CheckInList(part, list, registryName, report, value, &takenText);
}

ChoiceCheck CheckChoice(Part& part, ComboListItem* list, const char* registryName, const ChoiceListReport& report,
                        int* value)
{
    // The int goes through the double check and is written back only on Replaced, so InList and
    // NoList leave it untouched.
    double choice = *value;
    const ChoiceCheck result = CheckChoice(part, list, registryName, report, &choice);
    if (result == ChoiceCheck::Replaced)
        *value = TruncateToInt(choice);
    return result;
}

ChoiceCheck CheckChoice(Part& part, ComboListItem* list, const char* registryName, const ChoiceListReport& report,
                        const ChoiceNote& note, double* value)
{
    return CheckNotedChoice(part, list, registryName, report, note, value);
}

ChoiceCheck CheckChoice(Part& part, ComboListItem* list, const char* registryName, const ChoiceListReport& report,
                        const ChoiceNote& note, int* value)
{
    return CheckNotedChoice(part, list, registryName, report, note, value);
}

void NoteReplacedChoice(Part& part, const char* subject, const ChoiceNote& note, double replaced, const int* value,
                        const std::string& listText)
{
    NoteChoice(part, subject, note, replaced, *value, listText, Holds(value));
}

bool CheckNotedInputField(Part& part, double* value, const char* editField, bool addMessages, int textId,
                          int unitId, int takes, double unset)
{
    const double replaced = *value;
    if (!part.CheckInputField(value, editField, addMessages, textId, unitId, false))
        return false;
    const std::optional<TEDITFIELD> field = ReadEditField(part.GetOwner()->GetTechDbHandle(), editField);
    // The note is skipped for NULLDOUBLE, unset, an unchanged value within tolerance, or no
    // edit-field record to give Min and Max; true is still returned.
    if (replaced == NULLDOUBLE || replaced == unset || SameValue(replaced, *value) || !field)
        return true;
    const int hTextDb = part.GetOwner()->GetTextDbHandle();
    part.NoteReplacement(editField, OutOfRangeText(hTextDb, textId, replaced, field->Min, field->Max, unitId),
                         FillText(ReplacedText(hTextDb, takes), {NumberValueText(hTextDb, *value, unitId)}),
                         Holds(value));
    return true;
}

bool FillUnsetFromRegistry(Part& part, double* field, const char* registryName)
{
    // Only NULLDOUBLE counts as unset; any other value, 0 included, is kept.
    if (*field != NULLDOUBLE)
        return false;
    *field = part.GetRegistryDefault(registryName, NULLDOUBLE);
    // True even when the registry has no default and the field stays NULLDOUBLE.
    return true;
}
