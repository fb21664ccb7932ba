/*
 * Builds the notes that tell the designer how a circuit's floor covering was changed without being
 * asked. Each note is a text-database pattern looked up by id, falling back to the built-in
 * English texts of this file's id range, with its "%s" filled in turn. FloorCoveringSentBackCause
 * compares the material the circuit had with the one it has now and reports only the first
 * difference it finds. The other two functions each fill a single pattern. An R-value is printed
 * through the converter, and only when the material gives one.
 */
#include "Notes/FloorCoveringNotes.h"

#include "Bl/Converter.h"
#include "Notes/BuiltInTexts.h"
#include "Notes/HostNoteTexts.h"
#include "Support/TextField.h"

#include <cmath>

namespace floor_covering_text {

const std::vector<std::pair<int, const char*>>& BuiltInTexts()
{
    // Built once, on the first call, from the built-in texts for LEFT_OUT through WITH_R_VALUE.
    // Later calls return the same vector.
    static const std::vector<std::pair<int, const char*>> texts = BuiltInTextsBetween(LEFT_OUT, WITH_R_VALUE);
    return texts;
}

} // namespace floor_covering_text

using namespace floor_covering_text;

namespace {

// R-values closer than this are the same: no typed change is this small,
// and a computed one may differ by rounding alone.
constexpr double R_VALUE_TOLERANCE = 1e-9;

// The database text wins when it is non-empty. Otherwise the built-in text for the id is used, and
// an id with neither gives "".
std::string Text(int hTextDb, int id) { return DisplayText(hTextDb, id, BuiltInTexts()); }

std::string QuotedName(const FloorCoveringMaterial& material) { return Quoted(ReadTextField(material.Name)); }

// The material quoted with the R-value the calculation takes of it, when it gives one.
std::string WithRValue(int hTextDb, const BL_Converter& converter, const FloorCoveringMaterial& material)
{
    const double r = material.GetRValue();
    // The negated test also catches zero, negative and NaN R-values. All of these print the quoted
    // name alone, without a number.
    if (!(r > 0))
        return QuotedName(material);
    return FillText(Text(hTextDb, WITH_R_VALUE),
                    {QuotedName(material), converter.NumberToTextString(r, UNIT_M2K_W, UNIT_M2K_W, 0)});
}

bool SameRValue(const FloorCoveringMaterial& a, const FloorCoveringMaterial& b)
{
    const double ra = a.GetRValue();
    const double rb = b.GetRValue();
    // The exact test comes first because two equal infinite values have a NaN difference, which
    // would fail the tolerance test. Example: 0.020 and 0.020 + 1e-12 count as the same.
    return ra == rb || std::fabs(ra - rb) <= R_VALUE_TOLERANCE;
}

} // namespace

std::string FloorCoveringSentBackCause(int hTextDb, const BL_Converter& converter, const FloorCoveringMaterial& had,
                                       const FloorCoveringMaterial* now)
{
    // The checks run in a fixed order and the first match wins. If the material was both renamed
    // and given another R-value, only the rename is reported.
    if (!had.Active)
        return "";
    if (!now)
        return FillText(Text(hTextDb, LEFT_OUT), {QuotedName(had)});
    if (!now->Active)
        return FillText(Text(hTextDb, INACTIVE), {QuotedName(had)});
    // Names are compared as read from their fixed-width fields.
    if (ReadTextField(had.Name) != ReadTextField(now->Name))
        return FillText(Text(hTextDb, RENAMED), {QuotedName(had)});
    // The note quotes the R-value the circuit had, not the new one.
    if (!SameRValue(had, *now))
        return FillText(Text(hTextDb, OTHER_R_VALUE), {WithRValue(hTextDb, converter, had)});
    return "";
}

std::string BlankFloorCoveringCause(int hTextDb, const std::string& name)
{
    return FillText(Text(hTextDb, BLANK_NAME), {Quoted(name)});
}

std::string FloorCoveringTakenText(int hTextDb, const BL_Converter& converter, const FloorCoveringMaterial& material)
{
    // The pattern comes from the host texts, not from this file's own range.
    return FillText(HostText(hTextDb, host_text::CIRCUIT_TAKES), {WithRValue(hTextDb, converter, material)});
}
