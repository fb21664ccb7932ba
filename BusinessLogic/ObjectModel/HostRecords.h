#pragma once
// Records that the CAD host writes into the project file: its pipe series,
// heating systems and water systems. Read, never written back. Each reads
// its own element; a broken attribute ends that record's reading only.
#include "ObjectModel/InputCheck.h"

#include <string>
#include <vector>

namespace ticpp {
class Element;
}

struct PipeSerieSize {
    explicit PipeSerieSize(ticpp::Element* xmlel);

    std::string Name;
    double Bend_R_D = 0;
    double Din = 0;
    double Dout = 0;
    double DNvalve = 0;
    double FitOnLength = 0;
};

struct PipeSerie {
    explicit PipeSerie(ticpp::Element* xmlel);

    std::string ID;
    std::string Name;
    std::string UserCode;
    std::string Nationalcode;
    double k_Heating = 0;
    double k_Water = 0;
    int IsFlexible = 0;
    std::vector<PipeSerieSize> Sizes;
};

// The host's id text of its pipe series of that name; "0" when it has none.
std::string HostPipeSerieID(const std::vector<PipeSerie>& series, const std::string& name);
// The same for the series chosen in a pipe-series list, which it takes and
// releases; "0" also when there is no list (logged as the report says) or
// the choice is not in it.
std::string HostPipeSerieIDOfChoice(const std::vector<PipeSerie>& series, ComboListItem* list, int choice,
                                    const ChoiceListReport& report);

struct PlandorHeatingSystem {
    explicit PlandorHeatingSystem(ticpp::Element* xmlel);

    int ID = 0;
    std::string Name;
    double TempSupply_C = 0;
    double TempReturn_C = 0;
};

struct PlandorWaterSystem {
    explicit PlandorWaterSystem(ticpp::Element* xmlel);

    int ID = 0;
    std::string Name;
    double TempCold_C = 0;
    double TempHot_C = 0;
};
