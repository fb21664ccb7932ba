#include "ObjectModel/HostRecords.h"

#include "Bl/ComboListHolder.h"
#include "BusinessLogic2.h"
#include "Logging.h"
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

    // parent: the reader of the record this one belongs to, or NULL.
    HostRecordReader(ticpp::Element* xmlel, const char* operation, HostRecordNotes& notes,
                     const HostRecordReader* parent)
        : xmlel(xmlel), operation(operation), notes(notes), parent(parent)
    {
    }

    // A missing attribute leaves the field as it is; one that cannot be
    // read too, and it is noted; a required one leaves the record out.
    template <class T>
    void Read(const char* name, T* field, Need need = Need::Optional)
    {
        try {
            xmlel->GetAttribute(name, field, false);
        } catch (ticpp::Exception&) {
            const bool required = need == Need::Required;
            Note(name, required ? "the " + xmlel->Value() + " is left out"
                                : "taken as " + ticpp::conversion::ToText(*field));
            leftOut = leftOut || required;
        }
    }

    // The records of the element name among this element's children.
    template <class Record>
    void ReadChildren(const char* element, const char* recordOperation, std::vector<Record>& out) const
    {
        ReadChildRecords(xmlel, element, recordOperation, out, notes, this);
    }

    template <class Record>
    static void ReadChildRecords(ticpp::Element* xmlel, const char* element, const char* recordOperation,
                                 std::vector<Record>& out, HostRecordNotes& notes, const HostRecordReader* parent)
    {
        ticpp::Iterator<ticpp::Element> child(element);
        for (child = child.begin(xmlel); child != child.end(); ++child) {
            HostRecordReader read(child.Get(), recordOperation, notes, parent);
            Record record(read);
            if (!read.leftOut)
                out.push_back(std::move(record));
        }
    }

private:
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
        notes.push_back(text);
    }

    ticpp::Element* xmlel;
    const char* operation;
    HostRecordNotes& notes;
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

std::string HostPipeSerieIDOfChoice(const std::vector<PipeSerie>& series, ComboListItem* list, int choice,
                                    const ChoiceListReport& report)
{
    ComboListHolder held(list);
    if (!held.p) {
        BL_LOG_AT(Error, report.file, report.line, report.operation,
                  PDebug::FormatOutputString("ASSERT(%s) %s", report.condition, report.text));
        return "0";
    }
    const ComboListItem* item = C_BLDll2::FindComboListDataItem(&held.p, choice);
    return item ? HostPipeSerieID(series, ReadTextField(item->Text)) : "0";
}

PlandorHeatingSystem::PlandorHeatingSystem(HostRecordReader& read)
{
    read.Read("ID", &ID, HostRecordReader::Need::Required);
    read.Read("Name", &Name);
    read.Read("TempSupply_C", &TempSupply_C, HostRecordReader::Need::Required);
    read.Read("TempReturn_C", &TempReturn_C, HostRecordReader::Need::Required);
}

PlandorWaterSystem::PlandorWaterSystem(HostRecordReader& read)
{
    read.Read("ID", &ID, HostRecordReader::Need::Required);
    read.Read("Name", &Name);
    read.Read("TempCold_C", &TempCold_C);
    read.Read("TempHot_C", &TempHot_C);
}

void ReadHostRecords(ticpp::Element* xmlel, std::vector<PipeSerie>& out, HostRecordNotes& notes)
{
    HostRecordReader::ReadChildRecords(xmlel, "PipeSerie", "PipeSerie::PipeSerie", out, notes, nullptr);
}

void ReadHostRecords(ticpp::Element* xmlel, std::vector<PlandorHeatingSystem>& out, HostRecordNotes& notes)
{
    HostRecordReader::ReadChildRecords(xmlel, "HeatingSystem", "PlandorHeatingSystem::PlandorHeatingSystem", out,
                                       notes, nullptr);
}

void ReadHostRecords(ticpp::Element* xmlel, std::vector<PlandorWaterSystem>& out, HostRecordNotes& notes)
{
    HostRecordReader::ReadChildRecords(xmlel, "WaterSystem", "PlandorWaterSystem::PlandorWaterSystem", out, notes,
                                       nullptr);
}
