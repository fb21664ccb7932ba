#include "ObjectModel/Part.h"

#include "BusinessLogic2.h"
#include "Logging.h"
#include "MemoryTracker.h"
#include "ObjectModel/ResultRowsScope.h"
#include "TextAPI.h"
#include "TextField.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

const char* const SOURCE_FILE = ".\\ObjectModel\\Part";

constexpr size_t ROW_BYTES = sizeof(CalculationResultItem);
// The fewest rows a collection grows its block by.
constexpr size_t MIN_GROWTH_ROWS = 8;

// A part's flag set for as long as its rows are collected.
class FlagScope {
public:
    FlagScope(bool& flag, bool value) : flag(flag), before(flag) { flag = value; }
    ~FlagScope() { flag = before; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag;
    bool before;
};

} // namespace

ErrorListItem::ErrorListItem(int level, const char* text, const char* value, const char* unit) : Level(level)
{
    CopyTextField(Text, text);
    CopyTextField(Value, value);
    CopyTextField(Unit, unit);
}

int Part::ClearErrorList(bool recursive)
{
    ErrorList.clear();
    if (recursive) {
        for (DbObject* child : Children)
            static_cast<Part*>(child)->ClearErrorList(true);
    }
    return 0;
}

int Part::AddErrorListText(int level, int textId, const char* value)
{
    return AddErrorListItem(level, TextAPI_Str(Owner->GetTextDbHandle(), textId), value, "");
}

int Part::AddErrorListItem(int level, const char* _Text, const char* value, const char* unit)
{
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
    // A collection of this array knows its count.
    ResultRowsScope* scope = ResultRowsScope::Collecting(_Results);
    const int n = scope ? scope->Count() : CountResultRows(*_Results);
    const size_t needed = static_cast<size_t>(n) + 2;
    const size_t known = scope ? scope->Capacity() : 0;
    if (needed > known) {
        // Alone, a row grows the block to n + 2 rows; in a collection by half and more.
        const size_t rows = scope ? std::max(needed, known + known / 2 + MIN_GROWTH_ROWS) : needed;
        void* grown = *_Results ? MT_Realloc(*_Results, rows * ROW_BYTES, SOURCE_FILE, __LINE__)
                                : MT_Alloc(rows * ROW_BYTES, SOURCE_FILE, __LINE__);
        if (!grown)
            return -1; // the caller's array is still the old, intact block
        *_Results = static_cast<CalculationResultItem*>(grown);
        if (scope)
            scope->Grown(*_Results, rows);
    }
    CalculationResultItem& row = (*_Results)[n];
    std::memset(&row, 0, 2 * sizeof(CalculationResultItem));
    CopyTextField(row.Text, _Text);
    CopyTextField(row.Value, value);
    CopyTextField(row.Unit, unit);
    CopyTextField(row.Extra, extra);
    row.Type = type;
    row.Sequence = n + 1;
    row.Flag = flag >= 0 ? flag : (type == 5 ? 1 : 0);
    // A row with an empty text ends the array at itself.
    if (scope && row.Text[0])
        scope->Appended();
    return 0;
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
    if (NumberOfDecimals < 0 || NumberOfDecimals > static_cast<int>(sizeof(CalculationResultItem::Value))) {
        BL_ERROR_IF_TEXT(SOURCE_FILE, "Part::AddCalculationResultItem",
                         "NumberOfDecimals < 0 || NumberOfDecimals > sizeof(Value)", "");
        return -1;
    }
    const int hTextDb = Owner->GetTextDbHandle();
    const std::string text = TextAPI_Str(hTextDb, _TextID);
    char value[sizeof(CalculationResultItem::Value)];
    Owner->Converter.NumberToText(number, value, sizeof(value), unitId, -1, NumberOfDecimals);
    const std::string unit = unitId >= 1 ? TextAPI_Str(hTextDb, unitId) : "";
    return AddCalculationResultItem(_Results, text.c_str(), value, unit.c_str(), type, flag);
}

int Part::AddErrorsToCalculationResults(CalculationResultItem** _Results, int level)
{
    if (!_Results) {
        BL_ERROR_IF_TEXT(SOURCE_FILE, "Part::AddErrorsToCalculationResults", "_Results == NULL", "Wrong parameters");
        return -1;
    }
    const std::string name = GetName();
    const auto add = [&](const char* text, const char* value, const char* unit, int type) {
        return AddNamedRow(_Results, name, text, value, unit, type);
    };
    int sum = 0;
    for (const ErrorListItem& item : ErrorList) {
        if (sum != 0)
            break;
        if (item.Level <= level)
            sum += add(item.Text, item.Value, item.Unit, item.Level);
    }
    if (level < WARNING)
        return sum;
    DropLapsedReplacements();
    std::vector<std::string> notes = LoadNotes;
    for (const auto& note : ChangeNotes)
        notes.push_back(note.second);
    // Records that several uses of the part share are named once; the
    // records a part above names for this one are named there.
    if (!HostNotesNamedAbove) {
        for (const std::string& note : NotesOnUsedHostRecords()) {
            if (std::find(notes.begin(), notes.end(), note) == notes.end())
                notes.push_back(note);
        }
    }
    for (const std::string& note : notes) {
        if (sum == 0)
            sum += add(note.c_str(), "", "", WARNING);
    }
    return sum;
}

// Circuits and manifolds prefix their messages with their name.
int Part::AddNamedRow(CalculationResultItem** _Results, const std::string& name, const char* text, const char* value,
                      const char* unit, int type)
{
    const std::string row = name != "?" ? PDebug::FormatOutputString("%s: %s", name.c_str(), text) : std::string(text);
    return AddCalculationResultItem(_Results, row.c_str(), value, unit, "", type, -1);
}

void Part::AddChangeNoteRows(CalculationResultItem** _Results)
{
    DropLapsedReplacements();
    const std::string name = GetName();
    for (const auto& note : ChangeNotes)
        AddNamedRow(_Results, name, note.second.c_str(), "", "", WARNING);
}

void Part::AddLoadNote(const std::string& text) { LoadNotes.push_back(text); }

void Part::SetChangeNote(const std::string& subject, const std::string& text)
{
    const auto found = std::find_if(ChangeNotes.begin(), ChangeNotes.end(),
                                    [&](const auto& note) { return note.first == subject; });
    if (found != ChangeNotes.end())
        found->second = text;
    else
        ChangeNotes.emplace_back(subject, text);
}

void Part::ClearChangeNote(const std::string& subject)
{
    ChangeNotes.erase(std::remove_if(ChangeNotes.begin(), ChangeNotes.end(),
                                     [&](const auto& note) { return note.first == subject; }),
                      ChangeNotes.end());
}

void Part::NoteReplacement(const std::string& subject, const std::string& replaced, const std::string& takes,
                           std::function<bool()> holds)
{
    auto found = std::find_if(Replacements.begin(), Replacements.end(),
                              [&](const Replacement& replacement) { return replacement.subject == subject; });
    if (found == Replacements.end())
        found = Replacements.insert(Replacements.end(), {subject, replaced, {}});
    found->holds = std::move(holds);
    if (found->replaced.empty())
        ClearChangeNote(subject);
    else
        SetChangeNote(subject, found->replaced + ": " + takes);
}

void Part::DropLapsedReplacements()
{
    const auto lapsed = std::remove_if(Replacements.begin(), Replacements.end(),
                                       [](const Replacement& replacement) { return !replacement.holds(); });
    for (auto replacement = lapsed; replacement != Replacements.end(); ++replacement)
        ClearChangeNote(replacement->subject);
    Replacements.erase(lapsed, Replacements.end());
}

int Part::GetCalculationResults(CalculationResultItem** _Results, int flags, int options, int level)
{
    if (!_Results) {
        BL_ERROR_IF_TEXT(SOURCE_FILE, "Part::GetCalculationResults", "_Results == NULL", "Wrong parameters");
        return -1;
    }
    ResultRowsScope rows(_Results);
    if (flags & 1)
        AddErrorsToCalculationResults(_Results, level);
    if (flags & 4) {
        const bool named = HostNotesNamedAbove || ((flags & 1) && level >= WARNING && NamesHostRecordsOfChildren());
        for (DbObject* child : Children) {
            Part* part = static_cast<Part*>(child);
            const FlagScope namedAbove(part->HostNotesNamedAbove, named);
            part->GetCalculationResults(_Results, flags, options, level);
        }
    } else if ((flags & 1) && level >= WARNING && NamesHostRecordsOfChildren()) {
        // Rows without the children's name what the engine changed of them,
        // as they name the host records the children use.
        for (DbObject* child : Children)
            static_cast<Part*>(child)->AddChangeNoteRows(_Results);
    }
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
    if (HasErrors(1, true)) {
        GetCalculationResults(_CalculationResults, 1, 7, 1);
        return 1;
    }
    if (HasErrors(2, true)) {
        GetCalculationResults(_CalculationResults, 5, 7, 2);
        return 1;
    }
    if (always)
        GetCalculationResults(_CalculationResults, 1, 7, 5);
    return 0;
}

// Messages: warnings before errors before input errors; rows of one level,
// and any pair with a value row, in the order they were added.
int Part::CompareCalculationResultItems(const void* a, const void* b)
{
    if (!a || !b)
        return 0;
    const CalculationResultItem& x = *static_cast<const CalculationResultItem*>(a);
    const CalculationResultItem& y = *static_cast<const CalculationResultItem*>(b);
    if (IsMessageRow(x) && IsMessageRow(y) && x.Type != y.Type)
        return x.Type > y.Type ? -1 : 1;
    return x.Sequence < y.Sequence ? -1 : (x.Sequence > y.Sequence ? 1 : 0);
}
