/*
 * Builds the sentences a part's rows give for a value a check replaced. Each text is looked up in
 * the text database, falling back to the built-in English of these ids and then to that of the
 * host notes' ids. Number and choice texts feed OutOfRangeText and NotOfferedText, whose patterns
 * FillText fills in order. ReplacedPipeSerie and ReplacedPipeSize find why a pipe choice is not
 * offered by comparing the product database with the file's pipe series, matched by name.
 * UnlessHostNotesTell drops that reason where a host note already reports the change.
 */
#include "Notes/ReplacedValueTexts.h"

#include "Bl/TechPipeData.h"
#include "Notes/BuiltInTexts.h"
#include "Notes/HostNoteTexts.h"
#include "NullValues.h"
#include "ObjectModel/EditField.h"
#include "ObjectModel/Project.h"
#include "ObjectModel/UnitTexts.h"
#include "TextAPI.h"
#include "ticpp.h"

#include <algorithm>

namespace replaced_text {

const std::vector<std::pair<int, const char*>>& BuiltInTexts()
{
    // Built once, on the first call, as a function-local static, from the ids OUT_OF_RANGE to
    // THERMOSTAT_TAKES, which the enum keeps without a gap.
    static const std::vector<std::pair<int, const char*>> texts = BuiltInTextsBetween(OUT_OF_RANGE, THERMOSTAT_TAKES);
    return texts;
}

} // namespace replaced_text

using namespace replaced_text;

namespace {

// The file's first pipe series of the name; NULL when there is none.
const PipeSerie* HostSerieNamed(const Project& project, const std::string& name)
{
    // The first match wins, so of two series of one name the earlier is used; the pointer points
    // into project.PipeSeries and is only valid while that vector is unchanged.
    const auto found = std::find_if(project.PipeSeries.begin(), project.PipeSeries.end(),
                                    [&](const PipeSerie& serie) { return serie.Name == name; });
    return found == project.PipeSeries.end() ? nullptr : &*found;
}

} // namespace

std::string ReplacedText(int hTextDb, int id)
{
    // Where this gives an empty text, the id is looked up again with the host notes' built-in
    // texts, so ids such as host_text::AND work here too.
    const std::string text = DisplayText(hTextDb, id, BuiltInTexts());
    return text.empty() ? HostText(hTextDb, id) : text;
}

std::string NumberValueText(int hTextDb, double value, int unitId)
{
    // Checked first, so that an empty value never prints as a number.
    if (value == NULLDOUBLE)
        return TextAPI_Str(hTextDb, TEXT_EMPTY_VALUE);
    // A unitId of 0 or below, or a unit whose text is empty, adds nothing, not even the space: 20
    // with the text "°C" gives "20 °C".
    const std::string unit = unitId > 0 ? TextAPI_Str(hTextDb, unitId) : "";
    return ticpp::conversion::ToText(value) + (unit.empty() ? "" : " " + unit);
}

std::string ChoiceValueText(int hTextDb, double value, int unitId, const std::string& listText)
{
    const std::string number = NumberValueText(hTextDb, value, unitId);
    // The list text is added only where it says more than the number: value 1 with "Flush-mounted
    // cabinet" gives "1 'Flush-mounted cabinet'", while a list text "17" for 17 adds nothing.
    if (listText.empty() || listText == ticpp::conversion::ToText(value))
        return number;
    return number + " " + Quoted(listText);
}

std::string OutOfRangeText(int hTextDb, int labelId, double value, double min, double max, int unitId)
{
    // The four "%s" take, in turn, the label, the value with its unit, min and max; min and max
    // carry no unit.
    return FillText(ReplacedText(hTextDb, OUT_OF_RANGE),
                    {TextAPI_Str(hTextDb, labelId), NumberValueText(hTextDb, value, unitId),
                     ticpp::conversion::ToText(min), ticpp::conversion::ToText(max)});
}

std::string NotOfferedText(int hTextDb, int labelId, const std::string& value, const ReplacedChoice& known)
{
    // Filled twice: the label's pattern takes the value, then the why sentence takes that phrase
    // and the detail, which is empty for a plain NOT_OFFERED.
    return FillText(ReplacedText(hTextDb, known.why),
                    {FillText(ReplacedText(hTextDb, labelId), {value}), known.detail});
}

ReplacedChoice ReplacedPipeSerie(int hTechDb, const Project* project, const std::string& key, int serieId)
{
    ReplacedChoice known;
    known.name = TechPipeSerieName(hTechDb, serieId, key.c_str());
    // A reason is set only with a project, a name, and no file series of that name; otherwise why
    // stays NOT_OFFERED with no detail.
    if (project && !known.name.empty() && !HostSerieNamed(*project, known.name)) {
        known.why = NOT_OFFERED_NO_SERIE;
        known.detail = Quoted(known.name);
    }
    return known;
}

ReplacedChoice ReplacedPipeSize(int hTextDb, int hTechDb, const Project* project, const std::string& key,
                                int serieId, double diameter)
{
    // The series is matched by the product database's name for serieId, not by the id.
    const PipeSerie* serie =
        project ? HostSerieNamed(*project, TechPipeSerieName(hTechDb, serieId, key.c_str())) : nullptr;
    // Without a project or such a series there is no known reason: the default, a plain
    // NOT_OFFERED.
    if (!serie)
        return {};
    const auto size = std::find_if(serie->Sizes.begin(), serie->Sizes.end(), [&](const PipeSerieSize& candidate) {
        return IsSizeOfDiameter(candidate.Dout, diameter);
    });
    if (size == serie->Sizes.end())
        return {};
    // The list takes a size of the file only where the database gives it the
    // file's inner diameter.
    if (TechPipeInnerDim(hTechDb, serieId, size->Dout, key.c_str()) <= 0)
        return {"", NOT_OFFERED_NO_SIZE, ""};
    // The database gives this size an inner diameter, so the sentence names the file's Din in
    // millimetres for the designer to compare.
    return {"", NOT_OFFERED_INNER, NumberValueText(hTextDb, size->Din, UNIT_MM)};
}

std::optional<ReplacedChoice> UnlessHostNotesTell(const std::vector<HostNoteUse>& uses, const ReplacedChoice& known)
{
    // A use that changed the choice already has a host-note row saying so; returning none keeps
    // the change from being reported twice.
    if (std::any_of(uses.begin(), uses.end(), [](const HostNoteUse& use) { return use.changed; }))
        return std::nullopt;
    return known;
}
