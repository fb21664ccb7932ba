#pragma once
// Records that the CAD host writes into the project file: its pipe series,
// heating systems and water systems. Read, never written back. Each reads
// its own element attribute by attribute: one that is missing or cannot be
// read is noted for the designer where it matters, and its field keeps its
// default or stays unknown, or, where the record cannot do without it, the
// record is left out.
#include "Notes/HostRecordNotes.h"
#include "ObjectModel/InputCheck.h"

#include <optional>
#include <string>
#include <vector>

namespace ticpp {
class Element;
}

// The element name of the kind's records in the project file.
const char* HostRecordElement(HostRecordKind kind);

// A choice of pipe series (its id in the series list) and outer diameter.
struct PipeChoice {
    int serie;
    double diameter;
};

// A choice as the file gives a part: the attribute's number; none when it is
// missing or cannot be read.
[[nodiscard]] std::optional<int> ChoiceInFile(ticpp::Element* xmlel, const char* name);
[[nodiscard]] std::optional<double> DiameterInFile(ticpp::Element* xmlel, const char* name);
// Both of a pipe choice, or none.
[[nodiscard]] std::optional<PipeChoice> PipeChoiceInFile(ticpp::Element* xmlel, const char* serie, const char* diameter);
// The diameter the file gave, where it gave it in the series now chosen: in
// another series it names no size of this one.
[[nodiscard]] std::optional<double> LoadedDiameterInSerie(const std::optional<PipeChoice>& loaded, int serie);

class HostRecordReader; // the reading of one record's element (HostRecords.cpp)

struct PipeSerieSize {
    // Without a Din or Dout, which its list entry is made of, the size is
    // left out.
    explicit PipeSerieSize(HostRecordReader& read);

    std::string Name;
    double Bend_R_D = 0;
    double Din = 0;
    double Dout = 0;
    double DNvalve = 0;
    double FitOnLength = 0;
};

struct PipeSerie {
    explicit PipeSerie(HostRecordReader& read);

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
// The name of the series chosen in a pipe-series list, which it takes and
// releases; none when there is no list (logged as the report says) or the
// choice is not in it.
std::optional<std::string> HostPipeSerieNameOfChoice(ComboListItem* list, int choice,
                                                     const ChoiceListReport& report);
// Whether a size of the outer diameter dout is the one a choice of diameter
// names, as a choice list compares them.
[[nodiscard]] bool IsSizeOfDiameter(double dout, double diameter);

struct PlandorHeatingSystem {
    // Without an ID, or with one a choice cannot hold, the system is left
    // out; a temperature that is missing or cannot be read is unknown, so
    // that nothing is compared with a number the host did not give.
    explicit PlandorHeatingSystem(HostRecordReader& read);

    int ID = 0;
    std::string Name;
    std::optional<double> TempSupply_C;
    std::optional<double> TempReturn_C;
};

struct PlandorWaterSystem {
    // Without an ID, or with one a choice cannot hold, the system is left out.
    explicit PlandorWaterSystem(HostRecordReader& read);

    int ID = 0;
    std::string Name;
    double TempCold_C = 0;
    double TempHot_C = 0;
};

// The records of their element name among the element's children, in
// document order, appended to out; a record left out is not. A note for each
// record with a problem is appended to notes (its text left empty). The
// pipe series' notes give their series' index as out.size() at the start
// plus its place.
void ReadHostRecords(ticpp::Element* xmlel, std::vector<PipeSerie>& out, HostRecordNotes& notes);
void ReadHostRecords(ticpp::Element* xmlel, std::vector<PlandorHeatingSystem>& out, HostRecordNotes& notes);
void ReadHostRecords(ticpp::Element* xmlel, std::vector<PlandorWaterSystem>& out, HostRecordNotes& notes);
