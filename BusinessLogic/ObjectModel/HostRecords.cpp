#include "ObjectModel/HostRecords.h"

#include "Bl/ComboListHolder.h"
#include "BusinessLogic2.h"
#include "Logging.h"
#include "NullValues.h"
#include "TextField.h"
#include "ticpp.h"

#include <utility>

namespace {

const char* const SOURCE_FILE = ".\\ObjectModel\\Project";

} // namespace

// The reading of one host record's element. Each attribute is read on its
// own, so that one that cannot be read costs only its own field.
class HostRecordReader {
public:
    // Whether the record can do without an attribute that cannot be read.
    enum class Need { Optional, Required };

    // texts: where the notes of this reading go. parent: the reader of the
    // record this one belongs to, or NULL.
    HostRecordReader(ticpp::Element* xmlel, const char* operation, std::vector<std::string>& texts,
                     const HostRecordReader* parent)
        : xmlel(xmlel), operation(operation), texts(texts), parent(parent)
    {
    }

    // A missing attribute leaves the field as it is; one that cannot be
    // read too, and it is noted; a required one leaves the record out.
    template <class T>
    void Read(const char* name, T* field, Need need = Need::Optional)
    {
        if (Readable(name, field))
            return;
        const bool required = need == Need::Required;
        Note(name, required ? "the " + xmlel->Value() + " is left out"
                            : "taken as " + ticpp::conversion::ToText(*field));
        leftOut = leftOut || required;
    }

    // A number that must not be guessed: one that cannot be read is left
    // unset (NULLDOUBLE), and noted.
    void ReadOrUnset(const char* name, double* field)
    {
        if (Readable(name, field))
            return;
        *field = NULLDOUBLE;
        Note(name, "left unknown");
    }

    // The records of the element name among this element's children; their
    // notes are this record's.
    template <class Record>
    void ReadChildren(const char* element, const char* recordOperation, std::vector<Record>& out) const
    {
        ReadEach<Record>(xmlel, element, recordOperation, texts, this, [&](Record&& record, bool recordLeftOut) {
            if (!recordLeftOut)
                out.push_back(std::move(record));
        });
    }

    // Each element of the name among xmlel's children read as a Record and
    // handed to take with whether it was left out; its notes go to texts
    // before.
    template <class Record, class Take>
    static void ReadEach(ticpp::Element* xmlel, const char* element, const char* operation,
                         std::vector<std::string>& texts, const HostRecordReader* parent, Take take)
    {
        ticpp::Iterator<ticpp::Element> child(element);
        for (child = child.begin(xmlel); child != child.end(); ++child) {
            HostRecordReader read(child.Get(), operation, texts, parent);
            Record record(read);
            take(std::move(record), read.leftOut);
        }
    }

private:
    template <class T>
    bool Readable(const char* name, T* field)
    {
        try {
            xmlel->GetAttribute(name, field, false);
            return true;
        } catch (ticpp::Exception&) {
            return false;
        }
    }

    // The element's name, with the record's name where it has one, and the
    // record it belongs to.
    std::string Described() const
    {
        const std::string name = xmlel->GetAttribute("Name");
        std::string described = xmlel->Value() + (name.empty() ? "" : " '" + name + "'");
        return parent ? described + " of " + parent->Described() : described;
    }

    void Note(const char* name, const std::string& outcome)
    {
        const std::string text = Described() + ": attribute '" + name + "' cannot be read from \"" +
                                 xmlel->GetAttribute(name) + "\": " + outcome;
        BL_WARNING(SOURCE_FILE, operation, text);
        texts.push_back(text);
    }

    ticpp::Element* xmlel;
    const char* operation;
    std::vector<std::string>& texts;
    const HostRecordReader* parent;
    bool leftOut = false;
};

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
    read.ReadChildren("PipeSerieSize", "PipeSerieSize::PipeSerieSize", Sizes);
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

PlandorHeatingSystem::PlandorHeatingSystem(HostRecordReader& read)
{
    read.Read("ID", &ID, HostRecordReader::Need::Required);
    read.Read("Name", &Name);
    read.ReadOrUnset("TempSupply_C", &TempSupply_C);
    read.ReadOrUnset("TempReturn_C", &TempReturn_C);
}

PlandorWaterSystem::PlandorWaterSystem(HostRecordReader& read)
{
    read.Read("ID", &ID, HostRecordReader::Need::Required);
    read.Read("Name", &Name);
    read.Read("TempCold_C", &TempCold_C);
    read.Read("TempHot_C", &TempHot_C);
}

const char* HostRecordElement(HostRecordKind kind)
{
    switch (kind) {
    case HostRecordKind::HeatingSystem:
        return "HeatingSystem";
    case HostRecordKind::WaterSystem:
        return "WaterSystem";
    case HostRecordKind::PipeSerie:
        return "PipeSerie";
    }
    return "";
}

std::string HostSystemKey(int id) { return std::to_string(id); }

namespace {

std::string KeyOf(const PipeSerie& serie) { return serie.Name; }
std::string KeyOf(const PlandorHeatingSystem& system) { return HostSystemKey(system.ID); }
std::string KeyOf(const PlandorWaterSystem& system) { return HostSystemKey(system.ID); }

template <class Record>
void ReadRecords(ticpp::Element* xmlel, HostRecordKind kind, const char* operation, std::vector<Record>& out,
                 HostRecordNotes& notes)
{
    std::vector<std::string> texts;
    HostRecordReader::ReadEach<Record>(xmlel, HostRecordElement(kind), operation, texts, nullptr,
                                       [&](Record&& record, bool leftOut) {
                                           for (std::string& text : texts)
                                               notes.push_back({kind, KeyOf(record), leftOut, std::move(text)});
                                           texts.clear();
                                           if (!leftOut)
                                               out.push_back(std::move(record));
                                       });
}

} // namespace

void ReadHostRecords(ticpp::Element* xmlel, std::vector<PipeSerie>& out, HostRecordNotes& notes)
{
    ReadRecords(xmlel, HostRecordKind::PipeSerie, "PipeSerie::PipeSerie", out, notes);
}

void ReadHostRecords(ticpp::Element* xmlel, std::vector<PlandorHeatingSystem>& out, HostRecordNotes& notes)
{
    ReadRecords(xmlel, HostRecordKind::HeatingSystem, "PlandorHeatingSystem::PlandorHeatingSystem", out, notes);
}

void ReadHostRecords(ticpp::Element* xmlel, std::vector<PlandorWaterSystem>& out, HostRecordNotes& notes)
{
    ReadRecords(xmlel, HostRecordKind::WaterSystem, "PlandorWaterSystem::PlandorWaterSystem", out, notes);
}
