#pragma once
// Records that the CAD host writes into the project file: its pipe series,
// heating systems and water systems. Read, never written back. Each reads
// its own element attribute by attribute: one that cannot be read is logged
// and noted for the designer, and its field keeps its default or is left
// unset, or, where the record cannot do without it, the record is left out.
#include "ObjectModel/InputCheck.h"

#include <optional>
#include <string>
#include <vector>

namespace ticpp {
class Element;
}

// The kinds of host record that a part's choice names.
enum class HostRecordKind { HeatingSystem, WaterSystem, PipeSerie };

// The element name of the kind's records in the project file.
const char* HostRecordElement(HostRecordKind kind);
// The key of a host system in notes: its ID, as a choice names it.
std::string HostSystemKey(int id);

// What the host records of a file could not give, for the designer: one
// note on each attribute that could not be read and each record left out.
struct HostRecordNote {
    HostRecordKind kind;
    // The system's key (HostSystemKey) or the pipe series' Name; a note on a
    // size is one on its series.
    std::string record;
    // Whether the system or series was left out, so that no choice names it
    // any more; a size left out leaves its series in.
    bool leftOut;
    std::string text;
};
using HostRecordNotes = std::vector<HostRecordNote>;

class HostRecordReader; // the reading of one record's element (HostRecords.cpp)

struct PipeSerieSize {
    // Without a readable Din or Dout, which its list entry is made of, the
    // size is left out.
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

struct PlandorHeatingSystem {
    // Without a readable ID the system is left out; a temperature that
    // cannot be read is unset (NULLDOUBLE), so that nothing is compared with
    // a number the host did not give.
    explicit PlandorHeatingSystem(HostRecordReader& read);

    int ID = 0;
    std::string Name;
    double TempSupply_C = 0;
    double TempReturn_C = 0;
};

struct PlandorWaterSystem {
    // Without a readable ID the system is left out.
    explicit PlandorWaterSystem(HostRecordReader& read);

    int ID = 0;
    std::string Name;
    double TempCold_C = 0;
    double TempHot_C = 0;
};

// The records of their element name among the element's children, in
// document order, appended to out; a record left out is not. Each note of
// the reading is appended to notes.
void ReadHostRecords(ticpp::Element* xmlel, std::vector<PipeSerie>& out, HostRecordNotes& notes);
void ReadHostRecords(ticpp::Element* xmlel, std::vector<PlandorHeatingSystem>& out, HostRecordNotes& notes);
void ReadHostRecords(ticpp::Element* xmlel, std::vector<PlandorWaterSystem>& out, HostRecordNotes& notes);
