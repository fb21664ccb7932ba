// Which notes on the host's records a part's choice uses, and what the
// choice takes now.
#include "Notes/HostNoteTexts.h"
#include "ObjectModel/Project.h"

#include <algorithm>

namespace {

// The IDs of the kept systems of the kind.
std::vector<int> SystemIds(const Project& project, HostRecordKind kind)
{
    std::vector<int> ids;
    if (kind == HostRecordKind::HeatingSystem) {
        for (const PlandorHeatingSystem& system : project.HeatingSystems)
            ids.push_back(system.ID);
    } else {
        for (const PlandorWaterSystem& system : project.WaterSystems)
            ids.push_back(system.ID);
    }
    return ids;
}

// The index of the first series of the name; -1 when there is none.
int SerieIndex(const std::vector<PipeSerie>& series, const std::string& name)
{
    const auto found =
        std::find_if(series.begin(), series.end(), [&](const PipeSerie& serie) { return serie.Name == name; });
    return found == series.end() ? -1 : static_cast<int>(found - series.begin());
}

// The index of the first size of the series that a choice of the diameter
// names; -1 when there is none.
int SizeIndex(const PipeSerie& serie, double diameter)
{
    const auto found = std::find_if(serie.Sizes.begin(), serie.Sizes.end(),
                                    [&](const PipeSerieSize& size) { return IsSizeOfDiameter(size.Dout, diameter); });
    return found == serie.Sizes.end() ? -1 : static_cast<int>(found - serie.Sizes.begin());
}

// The note of the kept record that accepts; none when it has no note.
template <class Accept>
const HostRecordNote* KeptNote(const HostRecordNotes& notes, Accept accept)
{
    for (const HostRecordNote& note : notes) {
        if (!note.leftOut && accept(note))
            return &note;
    }
    return nullptr;
}

// What a choice that the file gave and that no kept record has took from
// the records left out: the first that had its key, else every one whose
// key is not known; hasKey tells a record's key (true), another key
// (false), or none known (nullopt).
template <class HasKey>
void AddLeftOut(std::vector<HostNoteUse>& uses, const HostRecordNotes& notes, HasKey hasKey)
{
    HostNoteUse unknown{{}, true};
    for (const HostRecordNote& note : notes) {
        if (!note.leftOut)
            continue;
        const std::optional<bool> has = hasKey(note);
        if (has && *has) {
            uses.push_back({{&note}, true});
            return;
        }
        if (!has)
            unknown.notes.push_back(&note);
    }
    if (!unknown.notes.empty())
        uses.push_back(std::move(unknown));
}

} // namespace

std::vector<HostNoteUse> Project::HostNotesOnSystem(HostRecordKind kind, int current,
                                                    std::optional<int> loaded) const
{
    std::vector<HostNoteUse> uses;
    const std::vector<int> ids = SystemIds(*this, kind);
    // The first system of the ID is the one every use takes.
    const auto chosen = std::find(ids.begin(), ids.end(), current);
    if (chosen != ids.end()) {
        const int index = static_cast<int>(chosen - ids.begin());
        if (const HostRecordNote* note =
                KeptNote(HostNotes, [&](const HostRecordNote& n) { return n.kind == kind && n.index == index; }))
            uses.push_back({{note}, false});
    }
    if (loaded && std::find(ids.begin(), ids.end(), *loaded) == ids.end()) {
        AddLeftOut(uses, HostNotes, [&](const HostRecordNote& note) -> std::optional<bool> {
            if (note.kind != kind)
                return false;
            if (!note.id)
                return std::nullopt;
            return *note.id == *loaded;
        });
    }
    return uses;
}

std::vector<HostNoteUse> Project::HostNotesOnPipe(const std::string& serieName, double current,
                                                  std::optional<double> loaded) const
{
    std::vector<HostNoteUse> uses;
    const int serie = SerieIndex(PipeSeries, serieName);
    if (serie < 0)
        return uses;
    if (const HostRecordNote* note = KeptNote(HostNotes, [&](const HostRecordNote& n) {
            return n.kind == HostRecordKind::PipeSerie && n.index == serie;
        }))
        uses.push_back({{note}, false});
    const int size = SizeIndex(PipeSeries[serie], current);
    if (size >= 0) {
        if (const HostRecordNote* note = KeptNote(HostNotes, [&](const HostRecordNote& n) {
                return n.kind == HostRecordKind::PipeSerieSize && n.serieIndex == serie && n.index == size;
            }))
            uses.push_back({{note}, false});
    }
    if (loaded && SizeIndex(PipeSeries[serie], *loaded) < 0) {
        AddLeftOut(uses, HostNotes, [&](const HostRecordNote& note) -> std::optional<bool> {
            if (note.kind != HostRecordKind::PipeSerieSize || note.serieIndex != serie)
                return false;
            if (!note.dout)
                return std::nullopt;
            return IsSizeOfDiameter(*note.dout, *loaded);
        });
    }
    return uses;
}

std::string Project::TakenSystemText(int hTextDb, HostRecordKind kind, int id) const
{
    const std::vector<int> ids = SystemIds(*this, kind);
    const auto chosen = std::find(ids.begin(), ids.end(), id);
    if (chosen == ids.end())
        return HostText(hTextDb, host_text::NO_SYSTEM);
    const size_t index = static_cast<size_t>(chosen - ids.begin());
    const std::string& name =
        kind == HostRecordKind::HeatingSystem ? HeatingSystems[index].Name : WaterSystems[index].Name;
    return FillText(HostText(hTextDb, host_text::SYSTEM), {SystemLabel(id, name)});
}

std::string Project::TakenSizeText(int hTextDb, const std::optional<std::string>& serieName, double diameter) const
{
    const int serie = serieName ? SerieIndex(PipeSeries, *serieName) : -1;
    const int size = serie >= 0 ? SizeIndex(PipeSeries[serie], diameter) : -1;
    if (size < 0)
        return HostText(hTextDb, host_text::NO_SIZE);
    return Quoted(PipeSeries[serie].Sizes[size].Name);
}
