#include "ObjectModel/HostRecords.h"

#include "Bl/ComboListHolder.h"
#include "BusinessLogic2.h"
#include "Logging.h"
#include "TextField.h"
#include "ticpp.h"

namespace {

const char* const SOURCE_FILE = ".\\ObjectModel\\Project";

// Runs a record's reading; an XML failure is a warning and keeps what was read.
template <class Read>
void ReadRecord(const char* operation, Read read)
{
    try {
        read();
    } catch (ticpp::Exception& e) {
        BL_WARNING(SOURCE_FILE, operation, e.what());
    }
}

} // namespace

PipeSerieSize::PipeSerieSize(ticpp::Element* xmlel)
{
    ReadRecord("PipeSerieSize::PipeSerieSize", [&] {
        xmlel->GetAttribute("Name", &Name, false);
        xmlel->GetAttribute("Bend_R_D", &Bend_R_D, false);
        xmlel->GetAttribute("Din", &Din, false);
        xmlel->GetAttribute("Dout", &Dout, false);
        xmlel->GetAttribute("DNvalve", &DNvalve, false);
        xmlel->GetAttribute("FitOnLength", &FitOnLength, false);
    });
}

PipeSerie::PipeSerie(ticpp::Element* xmlel)
{
    ReadRecord("PipeSerie::PipeSerie", [&] {
        xmlel->GetAttribute("ID", &ID, false);
        xmlel->GetAttribute("Name", &Name, false);
        xmlel->GetAttribute("UserCode", &UserCode, false);
        xmlel->GetAttribute("Nationalcode", &Nationalcode, false);
        xmlel->GetAttribute("k_Heating", &k_Heating, false);
        xmlel->GetAttribute("k_Water", &k_Water, false);
        xmlel->GetAttribute("IsFlexible", &IsFlexible, false);
        ticpp::Iterator<ticpp::Element> size("PipeSerieSize");
        for (size = size.begin(xmlel); size != size.end(); ++size)
            Sizes.emplace_back(size.Get());
    });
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

PlandorHeatingSystem::PlandorHeatingSystem(ticpp::Element* xmlel)
{
    ReadRecord("PlandorHeatingSystem::PlandorHeatingSystem", [&] {
        xmlel->GetAttribute("ID", &ID, false);
        xmlel->GetAttribute("Name", &Name, false);
        xmlel->GetAttribute("TempSupply_C", &TempSupply_C, false);
        xmlel->GetAttribute("TempReturn_C", &TempReturn_C, false);
    });
}

PlandorWaterSystem::PlandorWaterSystem(ticpp::Element* xmlel)
{
    ReadRecord("PlandorWaterSystem::PlandorWaterSystem", [&] {
        xmlel->GetAttribute("ID", &ID, false);
        xmlel->GetAttribute("Name", &Name, false);
        xmlel->GetAttribute("TempCold_C", &TempCold_C, false);
        xmlel->GetAttribute("TempHot_C", &TempHot_C, false);
    });
}
