#pragma once
// What the host records of a project file could not give, noted for the
// designer: each note names its record and each attribute's problem, and a
// part's choice that uses such a record says so in its rows.
#include <optional>
#include <string>
#include <vector>

// The kinds of host record.
enum class HostRecordKind { HeatingSystem, WaterSystem, PipeSerie, PipeSerieSize };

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
