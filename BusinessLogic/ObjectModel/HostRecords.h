#pragma once
// Records that the CAD host writes into the project file: its pipe series,
// heating systems and water systems. Read, never written back. Each reads
// its own element attribute by attribute: one that is missing or cannot be
// read is noted for the designer where it matters, and its field keeps its
// default or stays unknown, or, where the record cannot do without it, the
// record is left out.
#include "ObjectModel/InputCheck.h"

#include <optional>
#include <string>
#include <vector>

namespace ticpp {
class Element;
}

// The kinds of host record.
enum class HostRecordKind { HeatingSystem, WaterSystem, PipeSerie, PipeSerieSize };

// The element name of the kind's records in the project file.
const char* HostRecordElement(HostRecordKind kind);

// What one attribute of a host record could not give.
struct HostAttributeProblem {
    enum class Cause {
        Missing,    // the element has no such attribute
        Unreadable, // its text is no number of the field's type
        NotHeld,    // a system ID that a choice, a float, cannot hold exactly
    };
    // What became of the field.
    enum class Outcome {
        TakenAsDefault, // it keeps its default, taken
        Unknown,        // it is not known, and nothing is compared with it
        LeavesOut,      // the record cannot do without it and is left out
    };
    std::string attribute;
    Cause cause;
    std::string text; // the attribute's text in the file (Unreadable, NotHeld)
    Outcome outcome;
    std::string taken; // TakenAsDefault: the value the field is taken as
};

// What the host records of a file could not give: one note for each record
// with a problem, in file order.
struct HostRecordNote {
    HostRecordKind kind = HostRecordKind::HeatingSystem;
    std::string name;      // the record's Name
    std::optional<int> id; // a system: its ID when it was read
    // A series or a size: the index of the series among the project's
    // PipeSeries (no series is left out), and its Name.
    int serieIndex = -1;
    std::string serie;
    std::optional<double> dout; // a size: its Dout when it was read
    // A record kept: its index among the records of its kind (a size's
    // among its series' Sizes); -1 for one left out.
    int index = -1;
    bool leftOut = false;
    // The problems that left the record out, if it is; else every problem.
    std::vector<HostAttributeProblem> problems;
    const char* operation = ""; // the record's reader, under which the note is logged
    std::string text;           // what the designer reads (HostRecordNoteText); set by the project
};
using HostRecordNotes = std::vector<HostRecordNote>;

// A record with a note that a part's choice uses.
struct HostNoteUse {
    // The record's note; or the notes on the records left out, whose key
    // (a system's ID, a size's Dout) is not known, that the choice may have
    // named.
    std::vector<const HostRecordNote*> notes;
    // Whether the record was left out and the choice the file gave the part
    // named it, so that the part took another.
    bool changed = false;
};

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
