#pragma once
// The designer's words for what the host records of a project file could
// not give, and for what a part's choice became on their account: display
// texts of the text database, each with its English built in for a database
// that lacks it. A text's "%s" are filled in turn (FillText), never used as
// a format.
#include "Notes/HostRecordNotes.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace host_text {
// Ids of the text database's texts (data/Tarvex_Text.tsv), without a gap.
enum Id {
    HEATING_SYSTEM = 10230,
    WATER_SYSTEM = 10231,
    PIPE_SERIE = 10232,
    PIPE_SIZE = 10233,
    MISSING = 10234,
    UNREADABLE = 10235,
    NOT_HELD = 10236,
    LEFT_OUT = 10237,
    TAKEN_AS = 10238,
    NOT_KNOWN = 10239,
    CIRCUIT_TAKES = 10240,
    NAMED_CIRCUIT_TAKES = 10241,
    NAMED_CIRCUITS_TAKE = 10242,
    MANIFOLD_TAKES = 10243,
    SYSTEM = 10244,
    NO_SYSTEM = 10245,
    NO_SIZE = 10246,
    COLD_SIDE_TAKES = 10247,
    HOT_SIDE_TAKES = 10248,
    BOTH_SIDES_TAKE = 10249,
    HEATING_SYSTEMS_LEFT = 10250,
    WATER_SYSTEMS_LEFT = 10251,
    PIPE_SIZES_LEFT = 10252,
    AND = 10253,
};
// Every id above with its built-in text, in id order.
const std::vector<std::pair<int, const char*>>& BuiltInTexts();
} // namespace host_text

// The text of the id in the text database; the built-in one when the
// database has none.
[[nodiscard]] std::string HostText(int hTextDb, int id);
// The same with the built-in texts of the list.
[[nodiscard]] std::string DisplayText(int hTextDb, int id,
                                      const std::vector<std::pair<int, const char*>>& builtIn);
// The pattern with each "%s" replaced by the next of values; a "%s" past the
// last value becomes empty.
[[nodiscard]] std::string FillText(const std::string& pattern, std::initializer_list<std::string> values);
// A name as the rows quote it: 'name'.
[[nodiscard]] std::string Quoted(const std::string& name);
// A heating or water system as the rows name it: its ID, then its name
// quoted where it has one: "2 'Floor heating 35/28'".
[[nodiscard]] std::string SystemLabel(int id, const std::string& name);

// What the designer reads of a note: the record, and what it lacks and what
// became of it. "size '17x2.0' of pipe series 'PE-X Heating' left out, as
// attribute 'Dout' cannot be read from "abc"".
[[nodiscard]] std::string HostRecordNoteText(int hTextDb, const HostRecordNote& note);
// The text of a use: its note's, or for several records left out that a
// choice may have named, one text naming them all.
[[nodiscard]] std::string HostNoteUseText(int hTextDb, const HostNoteUse& use);

// The rows a part gives for the uses of host records by its choices and
// those of the parts it names them for: each record (or group of records)
// once, in the order of first use, and where a choice changed, what each
// part or side that made it takes now.
class HostNoteRows {
public:
    // Who made a choice: the part itself (a circuit or a manifold), a
    // circuit of a manifold by name, or a side of a tap-water manifold.
    enum class Chooser { TheCircuit, TheManifold, Circuit, ColdSide, HotSide };

    explicit HostNoteRows(int hTextDb) : TextDb(hTextDb) {}
    // taken: what the chooser's choice is now ("'12x1.5'", "system 2 ..."),
    // said when the use changed it.
    void Add(const HostNoteUse& use, Chooser chooser, const std::string& name, const std::string& taken);
    void Add(const std::vector<HostNoteUse>& uses, Chooser chooser, const std::string& name, const std::string& taken);
    [[nodiscard]] std::vector<std::string> Texts() const;

private:
    struct Change {
        Chooser chooser;
        std::string name;
        std::string taken;
    };
    struct Row {
        HostNoteUse use;
        std::vector<Change> changes;
    };
    std::string Consequence(const std::vector<Change>& changes) const;

    int TextDb;
    std::vector<Row> Rows;
};
