#include "ObjectModel/HostRecords.h"

#include "Bl/ComboListHolder.h"
#include "BusinessLogic2.h"
#include "Support/Logging.h"
#include "Support/TextField.h"
#include "ticpp.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

// The reading of one host record's element. Each attribute is read on its
// own, so that one that is missing or cannot be read costs only its own
// field, or, where the record cannot do without it, the record.
class HostRecordReader {
public:
    // Whether the record can do without an attribute.
    enum class Need { Optional, Required };

    // notes: where the notes of records read below this one go (a series'
    // sizes); serieIndex: the series this record is or belongs to, or -1.
    HostRecordReader(ticpp::Element* xmlel, HostRecordNotes& notes, int serieIndex)
        : RecordElement(xmlel), Notes(notes), SerieIndex(serieIndex)
    {
    }

    // A missing optional attribute leaves the field as it is, unsaid: the
    // engine takes nothing from it but its default. One that cannot be read
    // leaves the field too, and is noted. A required one that is missing or
    // cannot be read leaves the record out. Whether the field was read.
    template <class T>
    bool Read(const char* name, T* field, Need need = Need::Optional)
    {
        const bool required = need == Need::Required;
        if (!RecordElement->HasAttribute(name)) {
            if (required)
                Note(name, HostAttributeProblem::Cause::Missing, HostAttributeProblem::Outcome::LeavesOut, "");
            return false;
        }
        if (Readable(name, field))
            return true;
        Note(name, HostAttributeProblem::Cause::Unreadable,
             required ? HostAttributeProblem::Outcome::LeavesOut : HostAttributeProblem::Outcome::TakenAsDefault,
             required ? "" : ticpp::conversion::ToText(*field));
        return false;
    }

    // A number that must not be guessed: missing or unreadable, it stays
    // unknown, and is noted.
    void ReadOrUnknown(const char* name, std::optional<double>* field)
    {
        field->reset();
        double value = 0;
        if (!RecordElement->HasAttribute(name)) {
            Note(name, HostAttributeProblem::Cause::Missing, HostAttributeProblem::Outcome::Unknown, "");
        } else if (!Readable(name, &value)) {
            Note(name, HostAttributeProblem::Cause::Unreadable, HostAttributeProblem::Outcome::Unknown, "");
        } else {
            *field = value;
        }
    }

    // A system's ID, read, that a choice carries as a float: one it cannot
    // hold exactly would turn into another system's ID, or into none, so
    // the system is left out, as if the host had not written it.
    void RequireChoiceID(const char* name, int id)
    {
        if (static_cast<double>(static_cast<float>(id)) != id)
            Note(name, HostAttributeProblem::Cause::NotHeld, HostAttributeProblem::Outcome::LeavesOut, "");
    }

    // The series' sizes, in element order; the notes on them are notes on sizes
    // of this series.
    void ReadSizes(std::vector<PipeSerieSize>& out);

    bool LeftOut() const { return RecordLeftOut; }
    // The problems that left the record out, or every problem of a record kept.
    std::vector<HostAttributeProblem> Problems() const
    {
        if (!RecordLeftOut)
            return Noted;
        std::vector<HostAttributeProblem> leaving;
        std::copy_if(Noted.begin(), Noted.end(), std::back_inserter(leaving),
                     [](const HostAttributeProblem& p) { return p.outcome == HostAttributeProblem::Outcome::LeavesOut; });
        return leaving;
    }
    // Whether the attribute's value was not read (missing or unreadable).
    bool Lacks(const char* name) const
    {
        return std::any_of(Noted.begin(), Noted.end(), [&](const HostAttributeProblem& p) {
            return p.attribute == name && p.cause != HostAttributeProblem::Cause::NotHeld;
        });
    }

private:
    template <class T>
    bool Readable(const char* name, T* field)
    {
        try {
            RecordElement->GetAttribute(name, field, false);
            return true;
        } catch (ticpp::Exception&) {
            return false;
        }
    }

    void Note(const char* name, HostAttributeProblem::Cause cause, HostAttributeProblem::Outcome outcome,
              const std::string& taken)
    {
        const std::string text = cause == HostAttributeProblem::Cause::Missing ? "" : RecordElement->GetAttribute(name);
        Noted.push_back({name, cause, text, outcome, taken});
        RecordLeftOut = RecordLeftOut || outcome == HostAttributeProblem::Outcome::LeavesOut;
    }

    ticpp::Element* RecordElement;
    HostRecordNotes& Notes;
    int SerieIndex;
    std::vector<HostAttributeProblem> Noted;
    bool RecordLeftOut = false;
};

namespace {

// The element name of the kind's records, and the operation of their
// reader, under which a record's note is logged.
struct KindNames {
    const char* element;
    const char* operation;
};

KindNames NamesOf(HostRecordKind kind)
{
    switch (kind) {
    case HostRecordKind::HeatingSystem:
        return {"HeatingSystem", "PlandorHeatingSystem::PlandorHeatingSystem"};
    case HostRecordKind::WaterSystem:
        return {"WaterSystem", "PlandorWaterSystem::PlandorWaterSystem"};
    case HostRecordKind::PipeSerie:
        return {"PipeSerie", "PipeSerie::PipeSerie"};
    case HostRecordKind::PipeSerieSize:
        return {"PipeSerieSize", "PipeSerieSize::PipeSerieSize"};
    }
    return {"", ""};
}

// What a note tells of the record it is on, beside its problems: of a
// heating or water system.
template <class System>
void Describe(HostRecordNote& note, const System& system, const HostRecordReader& read, int index)
{
    note.name = system.Name;
    note.index = index;
    // An ID that was read is known, also one a choice cannot hold.
    if (!read.Lacks("ID"))
        note.id = system.ID;
}

void Describe(HostRecordNote& note, const PipeSerie& serie, const HostRecordReader&, int index)
{
    note.name = serie.Name;
    note.serie = serie.Name;
    note.serieIndex = index;
    note.index = index;
}

void Describe(HostRecordNote& note, const PipeSerieSize& size, const HostRecordReader& read, int index)
{
    note.name = size.Name;
    if (!read.Lacks("Dout"))
        note.dout = size.Dout;
    note.index = index;
}

// Each element of the kind among xmlel's children read as a Record and
// appended to out unless it is left out; a record with a problem gets a
// note, before the notes on the records below it. prototype: what the notes
// share (a size's series).
template <class Record>
void ReadEach(ticpp::Element* xmlel, HostRecordKind kind, std::vector<Record>& out, HostRecordNotes& notes,
              const HostRecordNote& prototype)
{
    ticpp::Iterator<ticpp::Element> child(HostRecordElement(kind));
    for (child = child.begin(xmlel); child != child.end(); ++child) {
        const size_t at = notes.size();
        const int index = static_cast<int>(out.size());
        HostRecordReader read(child.Get(), notes, kind == HostRecordKind::PipeSerie ? index : prototype.serieIndex);
        Record record(read);
        const bool leftOut = read.LeftOut();
        std::vector<HostAttributeProblem> problems = read.Problems();
        if (!problems.empty()) {
            HostRecordNote note = prototype;
            note.kind = kind;
            note.leftOut = leftOut;
            note.problems = std::move(problems);
            note.operation = NamesOf(kind).operation;
            Describe(note, record, read, leftOut ? -1 : index);
            notes.insert(notes.begin() + static_cast<std::ptrdiff_t>(at), std::move(note));
        }
        if (!leftOut)
            out.push_back(std::move(record));
    }
}

} // namespace

void HostRecordReader::ReadSizes(std::vector<PipeSerieSize>& out)
{
    HostRecordNote prototype;
    prototype.serieIndex = SerieIndex;
    prototype.serie = RecordElement->GetAttribute("Name");
    ReadEach(RecordElement, HostRecordKind::PipeSerieSize, out, Notes, prototype);
}

PipeSerieSize::PipeSerieSize(HostRecordReader& read)
{
    read.Read("Name", &Name);
    read.Read("Bend_R_D", &Bend_R_D);
    read.Read("Din", &Din, HostRecordReader::Need::Required);
    read.Read("Dout", &Dout, HostRecordReader::Need::Required);
    read.Read("DNvalve", &DNvalve);
    read.Read("FitOnLength", &FitOnLength);
}

PipeSerie::PipeSerie(HostRecordReader& read)
{
    read.Read("ID", &ID);
    read.Read("Name", &Name);
    read.Read("UserCode", &UserCode);
    read.Read("Nationalcode", &Nationalcode);
    read.Read("k_Heating", &k_Heating);
    read.Read("k_Water", &k_Water);
    read.Read("IsFlexible", &IsFlexible);
    read.ReadSizes(Sizes);
}

std::string HostPipeSerieID(const std::vector<PipeSerie>& series, const std::string& name)
{
    for (const PipeSerie& serie : series) {
        if (serie.Name == name)
            return serie.ID;
    }
    return "0";
}

std::optional<std::string> HostPipeSerieNameOfChoice(ComboListItem* list, int choice,
                                                     const ChoiceListReport& report)
{
    ComboListHolder held(list);
    if (!held.p) {
        BL_LOG_AT(Error, report.file, report.line, report.operation,
                  PDebug::FormatOutputString("ASSERT(%s) %s", report.condition, report.text));
        return std::nullopt;
    }
    const ComboListItem* item = C_BLDll2::FindComboListDataItem(&held.p, choice);
    if (!item)
        return std::nullopt;
    return ReadTextField(item->Text);
}

bool IsSizeOfDiameter(double dout, double diameter)
{
    // A list holds the diameter as a float.
    return std::fabs(static_cast<double>(static_cast<float>(dout)) - diameter) < CHOICE_TOLERANCE;
}

namespace {

template <class T>
std::optional<T> NumberInFile(ticpp::Element* xmlel, const char* name)
{
    T value{};
    if (!xmlel || !xmlel->HasAttribute(name))
        return std::nullopt;
    try {
        xmlel->GetAttribute(name, &value, false);
    } catch (ticpp::Exception&) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<int> ChoiceInFile(ticpp::Element* xmlel, const char* name) { return NumberInFile<int>(xmlel, name); }

std::optional<double> DiameterInFile(ticpp::Element* xmlel, const char* name)
{
    return NumberInFile<double>(xmlel, name);
}

std::optional<PipeChoice> PipeChoiceInFile(ticpp::Element* xmlel, const char* serie, const char* diameter)
{
    const std::optional<int> serieId = ChoiceInFile(xmlel, serie);
    const std::optional<double> outer = DiameterInFile(xmlel, diameter);
    if (!serieId || !outer)
        return std::nullopt;
    return PipeChoice{*serieId, *outer};
}

std::optional<double> LoadedDiameterInSerie(const std::optional<PipeChoice>& loaded, int serie)
{
    return loaded && loaded->serie == serie ? std::optional<double>(loaded->diameter) : std::nullopt;
}

PlandorHeatingSystem::PlandorHeatingSystem(HostRecordReader& read)
{
    if (read.Read("ID", &ID, HostRecordReader::Need::Required))
        read.RequireChoiceID("ID", ID);
    read.Read("Name", &Name);
    read.ReadOrUnknown("TempSupply_C", &TempSupply_C);
    read.ReadOrUnknown("TempReturn_C", &TempReturn_C);
}

PlandorWaterSystem::PlandorWaterSystem(HostRecordReader& read)
{
    if (read.Read("ID", &ID, HostRecordReader::Need::Required))
        read.RequireChoiceID("ID", ID);
    read.Read("Name", &Name);
    read.Read("TempCold_C", &TempCold_C);
    read.Read("TempHot_C", &TempHot_C);
}

const char* HostRecordElement(HostRecordKind kind) { return NamesOf(kind).element; }

void ReadHostRecords(ticpp::Element* xmlel, std::vector<PipeSerie>& out, HostRecordNotes& notes)
{
    ReadEach(xmlel, HostRecordKind::PipeSerie, out, notes, HostRecordNote());
}

void ReadHostRecords(ticpp::Element* xmlel, std::vector<PlandorHeatingSystem>& out, HostRecordNotes& notes)
{
    ReadEach(xmlel, HostRecordKind::HeatingSystem, out, notes, HostRecordNote());
}

void ReadHostRecords(ticpp::Element* xmlel, std::vector<PlandorWaterSystem>& out, HostRecordNotes& notes)
{
    ReadEach(xmlel, HostRecordKind::WaterSystem, out, notes, HostRecordNote());
}
