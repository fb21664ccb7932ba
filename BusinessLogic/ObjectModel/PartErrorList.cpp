/*
 * Keeps a part's messages and turns them into result rows. Error-list items carry a level, and a
 * query or collection at a level takes every item whose level is at or below it, down through the
 * children when asked. Change notes are kept one per subject, and a noted replacement keeps its
 * note only while its predicate holds, so lapsed replacements are dropped before notes are read.
 * Rows are appended through a ResultRowCollection wrapped round the caller's array pointer,
 * prefixed with the part's name, and sorted when each part finishes collecting.
 */
#include "ObjectModel/Part.h"

#include "BusinessLogic2.h"
#include "Support/Logging.h"
#include "ResultRows/ResultRowCollection.h"
#include "TextAPI.h"

#include <algorithm>
#include <vector>

namespace {

const char* const SOURCE_FILE = ".\\ObjectModel\\Part";

} // namespace

int Part::ClearErrorList(bool recursive)
{
    // Always returns 0; with recursive every descendant's list is emptied too, each child taken as
    // a Part.
    ErrorList.clear();
    if (recursive) {
        for (DbObject* child : Children)
            static_cast<Part*>(child)->ClearErrorList(true);
    }
    return 0;
}

int Part::AddErrorListText(int level, int textId, const char* value)
{
    // The message text comes from the owner's text database by id; the unit is left empty.
    return AddErrorListItem(level, TextAPI_Str(Owner->GetTextDbHandle(), textId), value, "");
}

int Part::AddErrorListItem(int level, const char* _Text, const char* value, const char* unit)
{
    // A NULL text is refused with -1 and nothing is added; value and unit are passed on as given.
    if (!_Text) {
        BL_ERROR_IF_TEXT(SOURCE_FILE, "Part::AddErrorListItem", "_Text == NULL", "Wrong parameter");
        return -1;
    }
    ErrorList.emplace_back(level, _Text, value, unit);
    return 0;
}

bool Part::HasErrors(int level, bool recursive)
{
    for (const ErrorListItem& item : ErrorList) {
        // An item counts when its level is at or below the one asked, so asking at a higher level
        // also finds lower-level items; the own list is searched before any child.
        if (item.Level <= level)
            return true;
    }
    if (recursive) {
        for (DbObject* child : Children) {
            if (static_cast<Part*>(child)->HasErrors(level, true))
                return true;
        }
    }
    return false;
}

int Part::AddCalculationResultItem(CalculationResultItem** _Results, const char* _Text, const char* value,
                                   const char* unit, const char* extra, int type, int flag)
{
    if (!_Results || !_Text) {
        BL_ERROR_IF_TEXT(SOURCE_FILE, "Part::AddCalculationResultItem", "_Results == NULL || _Text == NULL",
                         "Wrong parameters");
        return -1;
    }
    return ResultRowCollection::AddAlone(_Results, _Text, value, unit, extra, type, flag);
}

int Part::AddCalculationResultItem(CalculationResultItem** _Results, const char* _Text, const char* value,
                                   const char* unit, int type, int flag)
{
    return AddCalculationResultItem(_Results, _Text, value, unit, "", type, flag);
}

int Part::AddCalculationResultItem(CalculationResultItem** _Results, int _TextID, double number, int unitId, int type,
                                   int flag, int NumberOfDecimals)
{
    if (!_Results) {
        BL_ERROR_IF_TEXT(SOURCE_FILE, "Part::AddCalculationResultItem", "_Results == NULL", "Wrong parameters");
        return -1;
    }
    // The decimals are bounded by the size of the value buffer, so 0 to sizeof(Value) is accepted
    // and anything else returns -1 before any text is looked up.
    if (NumberOfDecimals < 0 || NumberOfDecimals > static_cast<int>(sizeof(CalculationResultItem::Value))) {
        BL_ERROR_IF_TEXT(SOURCE_FILE, "Part::AddCalculationResultItem",
                         "NumberOfDecimals < 0 || NumberOfDecimals > sizeof(Value)", "");
        return -1;
    }
    const int hTextDb = Owner->GetTextDbHandle();
    const std::string text = TextAPI_Str(hTextDb, _TextID);
    char value[sizeof(CalculationResultItem::Value)];
    Owner->Converter.NumberToText(number, value, sizeof(value), unitId, -1, NumberOfDecimals);
    // A unit id below 1 means the row has no unit text.
    const std::string unit = unitId >= 1 ? TextAPI_Str(hTextDb, unitId) : "";
    return AddCalculationResultItem(_Results, text.c_str(), value, unit.c_str(), type, flag);
}

int Part::AddErrorsToCalculationResults(CalculationResultItem** _Results, int level)
{
    if (!_Results) {
        BL_ERROR_IF_TEXT(SOURCE_FILE, "Part::AddErrorsToCalculationResults", "_Results == NULL", "Wrong parameters");
        return -1;
    }
    ResultRowCollection rows(_Results);
    return AddErrorRows(rows, level);
}

int Part::AddErrorRows(ResultRowCollection& rows, int level)
{
    const std::string name = GetName();
    const auto add = [&](const char* text, const char* value, const char* unit, int type) {
        return AddNamedRow(rows, name, text, value, unit, type);
    };
    int sum = 0;
    for (const ErrorListItem& item : ErrorList) {
        // Once an added row returns nonzero no further item is added, and that value is what the
        // method returns.
        if (sum != 0)
            break;
        if (item.Level <= level)
            sum += add(item.Text, item.Value, item.Unit, item.Level);
    }
    // Below the warning level only the error list is used, since every note becomes a row at
    // warning level.
    if (level < WARNING)
        return sum;
    DropLapsedReplacements();
    // Load notes come first, then change notes in the order they were set; neither is checked for
    // duplicates, only the host-record notes appended after them are.
    std::vector<std::string> notes = LoadNotes;
    for (const auto& note : ChangeNotes)
        notes.push_back(note.second);
    // Records that several uses of the part share are named once; the
    // records a part above names for this one are named there.
    if (!rows.HostRecordsNamedAbove()) {
        for (const std::string& note : NotesOnUsedHostRecords()) {
            if (std::find(notes.begin(), notes.end(), note) == notes.end())
                notes.push_back(note);
        }
    }
    for (const std::string& note : notes) {
        // As with the error items, notes stop being added after the first nonzero return.
        if (sum == 0)
            sum += add(note.c_str(), "", "", WARNING);
    }
    return sum;
}

// Circuits and manifolds prefix their messages with their name.
int Part::AddNamedRow(ResultRowCollection& rows, const std::string& name, const char* text, const char* value,
                      const char* unit, int type)
{
    // A name of "?" gives the bare text; otherwise name M1 and text T give the row "M1: T".
    const std::string row = name != "?" ? PDebug::FormatOutputString("%s: %s", name.c_str(), text) : std::string(text);
    return rows.Add(row.c_str(), value, unit, "", type, DEFAULT_ROW_FLAG);
}

void Part::AddChangeNoteRows(ResultRowCollection& rows)
{
    // Lapsed replacements go first; each remaining change note becomes a warning row with no value
    // or unit, and the results of adding are ignored.
    DropLapsedReplacements();
    const std::string name = GetName();
    for (const auto& note : ChangeNotes)
        AddNamedRow(rows, name, note.second.c_str(), "", "", WARNING);
}

void Part::AddLoadNote(const std::string& text) { LoadNotes.push_back(text); }

void Part::SetChangeNote(const std::string& subject, const std::string& text)
{
    // One note per subject: an existing subject keeps its place and gets the new text, a new one
    // is appended.
    const auto found = std::find_if(ChangeNotes.begin(), ChangeNotes.end(),
                                    [&](const auto& note) { return note.first == subject; });
    if (found != ChangeNotes.end())
        found->second = text;
    else
        ChangeNotes.emplace_back(subject, text);
}

void Part::ClearChangeNote(const std::string& subject)
{
    // Removes every note with the subject; an unknown subject changes nothing.
    ChangeNotes.erase(std::remove_if(ChangeNotes.begin(), ChangeNotes.end(),
                                     [&](const auto& note) { return note.first == subject; }),
                      ChangeNotes.end());
}

void Part::NoteReplacement(const std::string& subject, const std::string& replaced, const std::string& takes,
                           std::function<bool()> holds)
{
    auto found = std::find_if(Replacements.begin(), Replacements.end(),
                              [&](const Replacement& replacement) { return replacement.Subject == subject; });
    // A new subject is stored with this replaced text; a known one keeps the replaced text it was
    // first given, so A replaced by B and later by C gives the note "A: C".
    if (found == Replacements.end())
        found = Replacements.insert(Replacements.end(), {subject, replaced, {}});
    found->Holds = std::move(holds);
    // An empty replaced text removes the subject's note instead of writing one that starts with ":
    // ".
    if (found->Replaced.empty())
        ClearChangeNote(subject);
    else
        SetChangeNote(subject, found->Replaced + ": " + takes);
}

// Called before any notes are read or shown, so that a replacement whose predicate no longer holds
// loses its change note and its record.
void Part::DropLapsedReplacements()
{
    const auto lapsed = std::remove_if(Replacements.begin(), Replacements.end(),
                                       [](const Replacement& replacement) { return !replacement.Holds(); });
    for (auto replacement = lapsed; replacement != Replacements.end(); ++replacement)
        ClearChangeNote(replacement->Subject);
    Replacements.erase(lapsed, Replacements.end());
}

int Part::GetCalculationResults(CalculationResultItem** _Results, int flags, int options, int level)
{
    if (!_Results) {
        BL_ERROR_IF_TEXT(SOURCE_FILE, "Part::GetCalculationResults", "_Results == NULL", "Wrong parameters");
        return -1;
    }
    ResultRowCollection rows(_Results);
    return CollectResultRows(rows, flags, options, level);
}

int Part::CollectResultRows(ResultRowCollection& rows, int flags, int options, int level)
{
    // Value rows come first and only at VALUE_ROW level or above; if they fail, -1 is returned
    // before any error rows are added.
    if (level >= VALUE_ROW && CollectValueRows(rows) != 0)
        return -1;
    const bool ownRows = (flags & ROWS_OF_PART) != 0;
    // This part names its children's host records only when its own rows are collected at warning
    // level or above.
    const bool namesHostRecordsBelow = ownRows && level >= WARNING && NamesHostRecordsOfChildren();
    if (ownRows)
        AddErrorRows(rows, level);
    if (flags & ROWS_OF_CHILDREN) {
        // The flag is handed to the collection while the children add their rows with the same
        // flags, options and level.
        rows.CollectChildren(namesHostRecordsBelow, [&] {
            for (DbObject* child : Children)
                static_cast<Part*>(child)->CollectResultRows(rows, flags, options, level);
        });
    } else if (namesHostRecordsBelow) {
        // Rows without the children's name what the engine changed of them,
        // as they name the host records the children use.
        for (DbObject* child : Children)
            static_cast<Part*>(child)->AddChangeNoteRows(rows);
    }
    // Each part sorts at the end of its own collection, so a parent's sort runs after its
    // children's rows are in.
    rows.SortAtEnd();
    return 0;
}

int Part::GetDialogCalculationResults(CalculationResultItem** _CalculationResults, bool always)
{
    if (!_CalculationResults) {
        BL_ERROR_IF_TEXT(SOURCE_FILE, "Part::GetDialogCalculationResults", "_CalculationResults == NULL",
                         "Wrong parameter");
        return -1;
    }
    // Input errors anywhere at or below the part show only this part's own rows at input-error
    // level, and 1 is returned.
    if (HasErrors(INPUT_ERROR, true)) {
        GetCalculationResults(_CalculationResults, ROWS_OF_PART, CHECK_OPTIONS, INPUT_ERROR);
        return 1;
    }
    // Design errors show the rows of the part and those below at design-error level; both error
    // cases return 1 whatever always says.
    if (HasErrors(DESIGN_ERROR, true)) {
        GetCalculationResults(_CalculationResults, ROWS_OF_ALL, CHECK_OPTIONS, DESIGN_ERROR);
        return 1;
    }
    // With no errors rows are added only when always is set, and the result is 0 either way.
    if (always)
        GetCalculationResults(_CalculationResults, ROWS_OF_PART, CHECK_OPTIONS, VALUE_ROW);
    return 0;
}

int Part::CompareCalculationResultItems(const void* a, const void* b)
{
    // Fits a qsort-style comparator; a NULL on either side compares equal.
    if (!a || !b)
        return 0;
    return CompareResultRows(*static_cast<const CalculationResultItem*>(a),
                             *static_cast<const CalculationResultItem*>(b));
}
