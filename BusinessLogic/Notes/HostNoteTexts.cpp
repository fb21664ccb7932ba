/*
 * Resolves display texts by id, preferring the text database and falling back to built-in English,
 * and fills their "%s" placeholders in order. From these it builds notes about heating systems,
 * water systems, pipe series and pipe sizes whose attributes were missing, unreadable or not held,
 * and that were either left out or taken with some value. HostNoteRows gathers the uses of these
 * notes into rows keyed by the same note set, and records per row each distinct choice that
 * changed. Texts then renders each row's note with a consequence sentence grouped by what is now
 * taken.
 */
#include "Notes/HostNoteTexts.h"

#include "Notes/BuiltInTexts.h"
#include "TextAPI.h"

#include <algorithm>

namespace host_text {

const std::vector<std::pair<int, const char*>>& BuiltInTexts()
{
    // Built once, on the first call, from the built-in texts for HEATING_SYSTEM through AND.
    static const std::vector<std::pair<int, const char*>> texts = BuiltInTextsBetween(HEATING_SYSTEM, AND);
    return texts;
}

} // namespace host_text

using namespace host_text;

std::string HostText(int hTextDb, int id) { return DisplayText(hTextDb, id, BuiltInTexts()); }

std::string DisplayText(int hTextDb, int id, const std::vector<std::pair<int, const char*>>& builtIn)
{
    // A null or empty database text falls back to the built-in list. An id found in neither gives
    // "".
    const char* text = TextAPI_Str(hTextDb, id);
    if (text && *text)
        return text;
    const auto found = std::find_if(builtIn.begin(), builtIn.end(), [id](const auto& entry) { return entry.first == id; });
    return found != builtIn.end() ? found->second : "";
}

// Each "%s" takes the next value in turn. A "%s" with no value left is dropped, and surplus values
// are ignored. Example: "%s and %s" with {"a"} gives "a and ".
std::string FillText(const std::string& pattern, std::initializer_list<std::string> values)
{
    std::string filled;
    const std::string* value = values.begin();
    for (size_t at = 0; at < pattern.size(); ++at) {
        // At the last character only one character is compared, so a trailing '%' is copied
        // unchanged.
        if (pattern.compare(at, 2, "%s") == 0) {
            if (value != values.end())
                filled += *value++;
            // Skips the 's' of the placeholder just consumed.
            ++at;
        } else {
            filled += pattern[at];
        }
    }
    return filled;
}

std::string Quoted(const std::string& name) { return "'" + name + "'"; }

std::string SystemLabel(int id, const std::string& name)
{
    // Example: id 7 and name Floor give "7 'Floor'". An empty name gives "7" alone.
    return std::to_string(id) + (name.empty() ? "" : " " + Quoted(name));
}

namespace {

std::string Joined(const std::vector<std::string>& parts, const std::string& separator)
{
    std::string joined;
    // The separator is added only once the result is non-empty, so {"", "b"} joins to "b".
    for (const std::string& part : parts)
        joined += (joined.empty() ? "" : separator) + part;
    return joined;
}

// A system by its ID where that was read, and its name.
std::string SystemKey(const HostRecordNote& note)
{
    return note.id ? SystemLabel(*note.id, note.name) : Quoted(note.name);
}

std::string Label(int hTextDb, const HostRecordNote& note)
{
    switch (note.kind) {
    case HostRecordKind::HeatingSystem:
        return FillText(HostText(hTextDb, HEATING_SYSTEM), {SystemKey(note)});
    case HostRecordKind::WaterSystem:
        return FillText(HostText(hTextDb, WATER_SYSTEM), {SystemKey(note)});
    case HostRecordKind::PipeSerie:
        return FillText(HostText(hTextDb, PIPE_SERIE), {Quoted(note.name)});
    case HostRecordKind::PipeSerieSize:
        return FillText(HostText(hTextDb, PIPE_SIZE), {Quoted(note.name), Quoted(note.serie)});
    }
    // Reached only for a kind outside the enumeration.
    return "";
}

std::string Cause(int hTextDb, const HostAttributeProblem& problem)
{
    switch (problem.cause) {
    case HostAttributeProblem::Cause::Missing:
        return FillText(HostText(hTextDb, MISSING), {problem.attribute});
    case HostAttributeProblem::Cause::Unreadable:
        return FillText(HostText(hTextDb, UNREADABLE), {problem.attribute, problem.text});
    case HostAttributeProblem::Cause::NotHeld:
        return HostText(hTextDb, NOT_HELD);
    }
    // Reached only for a cause outside the enumeration.
    return "";
}

} // namespace

std::string HostRecordNoteText(int hTextDb, const HostRecordNote& note)
{
    // The causes are chained in pairs through the AND pattern. For three causes the result is
    // AND(AND(c1, c2), c3).
    if (note.leftOut) {
        std::string causes;
        for (const HostAttributeProblem& problem : note.problems) {
            const std::string cause = Cause(hTextDb, problem);
            causes = causes.empty() ? cause : FillText(HostText(hTextDb, AND), {causes, cause});
        }
        return FillText(HostText(hTextDb, LEFT_OUT), {Label(hTextDb, note), causes});
    }
    // A record that was kept gives one clause per problem, either "not known" or "taken as". With
    // no problems it gives only the label and ": ".
    std::vector<std::string> clauses;
    for (const HostAttributeProblem& problem : note.problems) {
        const std::string cause = Cause(hTextDb, problem);
        clauses.push_back(problem.outcome == HostAttributeProblem::Outcome::Unknown
                              ? FillText(HostText(hTextDb, NOT_KNOWN), {cause})
                              : FillText(HostText(hTextDb, TAKEN_AS), {cause, problem.taken}));
    }
    return Label(hTextDb, note) + ": " + Joined(clauses, "; ");
}

std::string HostNoteUseText(int hTextDb, const HostNoteUse& use)
{
    if (use.notes.empty())
        return "";
    // A single note gives its stored text. Several notes are listed by their quoted names in one
    // plural pattern.
    const HostRecordNote& first = *use.notes.front();
    if (use.notes.size() == 1)
        return first.text;
    std::vector<std::string> names;
    for (const HostRecordNote* note : use.notes)
        names.push_back(Quoted(note->name));
    switch (first.kind) {
    case HostRecordKind::HeatingSystem:
        return FillText(HostText(hTextDb, HEATING_SYSTEMS_LEFT), {Joined(names, ", ")});
    case HostRecordKind::WaterSystem:
        return FillText(HostText(hTextDb, WATER_SYSTEMS_LEFT), {Joined(names, ", ")});
    case HostRecordKind::PipeSerieSize:
        return FillText(HostText(hTextDb, PIPE_SIZES_LEFT), {Joined(names, ", "), Quoted(first.serie)});
    case HostRecordKind::PipeSerie:
        // Pipe series have no plural pattern, so they fall back to the first note's text.
        break;
    }
    return first.text;
}

void HostNoteRows::Add(const HostNoteUse& use, Chooser chooser, const std::string& name, const std::string& taken)
{
    if (use.notes.empty())
        return;
    // Rows match only on an identical sequence of note pointers, so the same notes in another
    // order form a new row.
    auto row = std::find_if(Rows.begin(), Rows.end(), [&](const Row& r) { return r.use.notes == use.notes; });
    if (row == Rows.end())
        row = Rows.insert(Rows.end(), Row{use, {}});
    // An unchanged use still gets its row, so its note is shown, but it records no change. Once
    // any use of a row has changed, the row stays marked as changed.
    if (!use.changed)
        return;
    row->use.changed = true;
    const bool known = std::any_of(row->changes.begin(), row->changes.end(), [&](const Change& c) {
        return c.chooser == chooser && c.name == name && c.taken == taken;
    });
    // A change with the same chooser, name and taken value is recorded once.
    if (!known)
        row->changes.push_back({chooser, name, taken});
}

void HostNoteRows::Add(const std::vector<HostNoteUse>& uses, Chooser chooser, const std::string& name,
                       const std::string& taken)
{
    for (const HostNoteUse& use : uses)
        Add(use, chooser, name, taken);
}

std::vector<std::string> HostNoteRows::Texts() const
{
    std::vector<std::string> texts;
    for (const Row& row : Rows) {
        const std::string text = HostNoteUseText(TextDb, row.use);
        // Rows come out in the order they were first added. The consequence is appended only to
        // rows with recorded changes.
        texts.push_back(row.changes.empty() ? text : text + ": " + Consequence(row.changes));
    }
    return texts;
}

// Each choice that changed, by what it takes now in the order first met:
// "circuits 'Hall', 'Kitchen' take '12x1.5'; circuit 'Bathroom' takes '16x2.0'".
std::string HostNoteRows::Consequence(const std::vector<Change>& changes) const
{
    // Collects the distinct taken values in the order first met, giving one group of phrases for
    // each value.
    std::vector<std::string> taken;
    for (const Change& change : changes) {
        if (std::find(taken.begin(), taken.end(), change.taken) == taken.end())
            taken.push_back(change.taken);
    }
    std::vector<std::string> phrases;
    for (const std::string& what : taken) {
        std::vector<std::string> circuits;
        bool cold = false, hot = false;
        for (const Change& change : changes) {
            if (change.taken != what)
                continue;
            switch (change.chooser) {
            case Chooser::TheCircuit:
                // Each such change adds its own phrase.
                phrases.push_back(FillText(HostText(TextDb, CIRCUIT_TAKES), {what}));
                break;
            case Chooser::TheManifold:
                phrases.push_back(FillText(HostText(TextDb, MANIFOLD_TAKES), {what}));
                break;
            case Chooser::Circuit:
                circuits.push_back(Quoted(change.name));
                break;
            case Chooser::ColdSide:
                cold = true;
                break;
            case Chooser::HotSide:
                hot = true;
                break;
            }
        }
        // Named circuits are gathered per taken value. One circuit uses the singular pattern, more
        // than one the plural.
        if (circuits.size() == 1)
            phrases.push_back(FillText(HostText(TextDb, NAMED_CIRCUIT_TAKES), {circuits[0], what}));
        else if (circuits.size() > 1)
            phrases.push_back(FillText(HostText(TextDb, NAMED_CIRCUITS_TAKE), {Joined(circuits, ", "), what}));
        // Cold and hot changes to the same value merge into one both-sides phrase.
        if (cold && hot)
            phrases.push_back(FillText(HostText(TextDb, BOTH_SIDES_TAKE), {what}));
        else if (cold || hot)
            phrases.push_back(FillText(HostText(TextDb, cold ? COLD_SIDE_TAKES : HOT_SIDE_TAKES), {what}));
    }
    return Joined(phrases, "; ");
}
