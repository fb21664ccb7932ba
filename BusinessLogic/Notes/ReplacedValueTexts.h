#pragma once
// The designer's words for a value that a check replaced: what the value
// was, why it could not stand, and what the part takes now. Display texts of
// the text database, each with its English built in for a database that
// lacks it (DisplayText); a text's "%s" are filled in turn (FillText).
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Project;
struct HostNoteUse;

namespace replaced_text {
// Ids of the text database's texts (data/Tarvex_Text.tsv), without a gap.
enum Id {
    OUT_OF_RANGE = 10290,
    NOT_OFFERED = 10291,
    NOT_OFFERED_NO_SERIE = 10292,
    NOT_OFFERED_INNER = 10293,
    NOT_OFFERED_NO_SIZE = 10294,
    HEATING_SYSTEM = 10295,
    WATER_SYSTEM = 10296,
    PIPE_SERIE = 10297,
    PIPE_OUTER_DIAMETER = 10298,
    INSTALLATION = 10299,
    CONTROL_EQUIPMENT = 10300,
    MANIFOLD_TYPE = 10301,
    CABINET_TYPE = 10302,
    VALVE_TYPE = 10303,
    PIPE_POSITION = 10304,
    PIPES_DOWN = 10305,
    PIPES_UP = 10306,
    THERMOSTAT_TYPE = 10307,
    GIVEN_LEVEL = 10308,
    THERMOSTAT_TAKES = 10309,
};
// Every id above with its built-in text, in id order.
const std::vector<std::pair<int, const char*>>& BuiltInTexts();
} // namespace replaced_text

// The text of the id in the text database, else the built-in one of these
// or of the host notes' texts.
[[nodiscard]] std::string ReplacedText(int hTextDb, int id);

// A number as a row names it, with the unit's text after it (unitId 0:
// none): "20 °C"; NULLDOUBLE is the text of an empty value.
[[nodiscard]] std::string NumberValueText(int hTextDb, double value, int unitId);
// A choice as a row names it: its number, and the text its list gives it
// where that says more: "1 'Flush-mounted cabinet'", "17 mm".
[[nodiscard]] std::string ChoiceValueText(int hTextDb, double value, int unitId, const std::string& listText);

// "Room temperature 99 °C is out of range [5..35]", of the label's text id.
[[nodiscard]] std::string OutOfRangeText(int hTextDb, int labelId, double value, double min, double max,
                                         int unitId);

// What the rows know of a choice a check replaced, beyond its number.
struct ReplacedChoice {
    std::string name;                     // the text its list gave it, where known
    int why = replaced_text::NOT_OFFERED; // the sentence that it is not offered, and why where known
    std::string detail;                   // the value the sentence names after the choice, if any
};

// "Cabinet type 5 is not offered": the sentence of why, of the label's
// text id naming the choice with its value's text.
[[nodiscard]] std::string NotOfferedText(int hTextDb, int labelId, const std::string& value,
                                         const ReplacedChoice& known);

// Of a pipe series that the pipe-series list of the key does not offer: its
// name in the product database (of hTechDb), and, where the file has no
// series of that name, that this is why. The project may be NULL.
[[nodiscard]] ReplacedChoice ReplacedPipeSerie(int hTechDb, const Project* project, const std::string& key,
                                               int serieId);
// Of a diameter that the outer-diameter list of the key and series does not
// offer though the file's series has a size of it: why (the product
// database has no such size of the series, or another inner diameter for
// it, which the sentence names in the texts of hTextDb).
[[nodiscard]] ReplacedChoice ReplacedPipeSize(int hTextDb, int hTechDb, const Project* project,
                                              const std::string& key, int serieId, double diameter);
// What is known of a choice replaced, or none where the notes on the
// host's records that the choice uses say the change (a record left out that
// the value named), so that no other row says it again.
[[nodiscard]] std::optional<ReplacedChoice> UnlessHostNotesTell(const std::vector<HostNoteUse>& uses,
                                                                const ReplacedChoice& known);
