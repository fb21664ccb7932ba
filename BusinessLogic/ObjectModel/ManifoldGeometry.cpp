// The geometry steps that both manifold kinds share: the records of the
// technical database, the texts the host reads, the main pipe, the cabinet
// and the frame that writes every side.
#include "ObjectModel/Manifold.h"

#include "Bl/ComboListData.h"
#include "Bl/TechAttribute.h"
#include "BusinessLogic2.h"
#include "Support/CLocaleNumber.h"
#include "Support/Logging.h"
#include "ObjectModel/XmlFields.h"
#include "Support/TextField.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// File name passed to the log by the steps here that read records on their own account:
// GetCabinetXCoordinate and CalculateManifoldLength.
const char* const SOURCE_FILE = ".\\ObjectModel\\ManifoldGeometry";

// Class under which ReadGeometryRecord looks up each geometry record, whether manifold, main
// valve, minor valve or cabinet.
const char* const GEOMETRY_CLASS = "clA";
constexpr int NO_UNIT = -1;
// Floor applied by CalculateManifoldLength, so a bar with few outlets still reports 250.
constexpr double MIN_MANIFOLD_LENGTH = 250.0;
// The cabinet moves this far when the supply main pipe is angled.
constexpr float CABINET_SHIFT = 50.0f;
// GetCabinetXCoordinate treats the supply main pipe as straight when the absolute value of its
// angled length is below this. It then shifts the cabinet by +50, otherwise by -50.
constexpr float NOT_ANGLED = 0.00001f;

// Manifold records have no text fields to trim. This empty overload lets ReadGeometryRecord call
// TrimTexts the same way for each of its four record types.
void TrimTexts(GMANIFOLD&) {}

void TrimTexts(GMAINVALVE& record)
{
    // Each text field of the main-valve record goes through TrimFields before ReadGeometryRecord
    // returns the record.
    TrimFields(record.SupplyValveClass, record.SupplyValveFamilyKey, record.SupplyValveKey,
                         record.ReturnValveClass, record.ReturnValveFamilyKey, record.ReturnValveKey,
                         record.MainValveUserCode);
}

void TrimTexts(GMINORVALVE& record)
{
    TrimFields(record.CircuitValveClass, record.CircuitValveFamilyKey, record.CircuitValveKey,
                         record.CircuitValveUserCode);
}

void TrimTexts(GCABINET& record) { TrimFields(record.CabinetText); }

// The main valve and pipe fields of one side.
struct MainPipeFields {
    std::string valveClass;
    std::string familyKey;
    std::string key;
    // Copied from the record's ValveDistStr and ValveDistAng columns of the chosen side.
    // AppendMainPipe writes each of them only when it is above zero.
    float valveDistStr;
    float valveDistAng;
    float lengthStr;
    float lengthAng;
};

// Copies either the supply or the return columns of one main-valve record into a single shape, so
// that AppendMainPipe can write either side with one code path. The text fields are read through
// ReadTextField.
MainPipeFields SideFields(const GMAINVALVE& valves, bool supply)
{
    if (supply)
        return {ReadTextField(valves.SupplyValveClass), ReadTextField(valves.SupplyValveFamilyKey),
                ReadTextField(valves.SupplyValveKey),   valves.SupplyValveDistStr,
                valves.SupplyValveDistAng,              valves.SupplyPipeLengthStr,
                valves.SupplyPipeLengthAng};
    return {ReadTextField(valves.ReturnValveClass), ReadTextField(valves.ReturnValveFamilyKey),
            ReadTextField(valves.ReturnValveKey),   valves.ReturnValveDistStr,
            valves.ReturnValveDistAng,              valves.ReturnPipeLengthStr,
            valves.ReturnPipeLengthAng};
}

// Formats with zero decimals. Any text of exactly "-0" is written as "0", so coordinates never
// carry a signed zero.
std::string WholeCoordinate(double value)
{
    const std::string text = FixedText(value, 0);
    return text == "-0" ? "0" : text;
}

// Logs an error at the caller's location and returns true when xmlel is null, so the caller can
// return -1 before touching the element. Otherwise it returns false and logs nothing.
bool RefuseNullElement(const ticpp::Element* xmlel, const char* file, int line, const char* operation)
{
    if (xmlel)
        return false;
    BL_LOG_AT(Error, file, line, operation, PDebug::FormatOutputString("(%s) %s", "xmlel==NULL", ""));
    return true;
}

} // namespace

// Looks the record up under GEOMETRY_CLASS by key; a null key is looked up as empty. With no match
// the record stays value-initialised, and with several matches the first is taken. Texts are
// trimmed before the record is returned.
template <class Record>
Record Manifold::ReadGeometryRecord(const char* key, const GeometryLog& log, const char* named) const
{
    const char* const lookup = key ? key : "";
    Record record{};
    const TechAttribute<Record> items(Owner->GetTechDbHandle(), GEOMETRY_CLASS, lookup, Record::ATTRIBUTE);
    if (items.begin() != items.end())
        record = *items.begin();
    // Zero matches and several matches both log a warning at the caller's location. The warning
    // names the record kind and either `named` or the key, and the text says "missing" even when
    // there were too many.
    if (items.end() - items.begin() != 1) {
        const std::string text = PDebug::FormatOutputString("%s missing for %s", Record::NAME, named ? named : lookup);
        BL_LOG_AT(Warning, log.file, log.line, log.operation,
                  PDebug::FormatOutputString("ASSERT(%s) %s", "nitems==1", text.c_str()));
    }
    TrimTexts(record);
    return record;
}

// Explicit instantiations for the four record types, because the template body is defined in this
// file.
template GMANIFOLD Manifold::ReadGeometryRecord<GMANIFOLD>(const char*, const GeometryLog&, const char*) const;
template GMAINVALVE Manifold::ReadGeometryRecord<GMAINVALVE>(const char*, const GeometryLog&, const char*) const;
template GMINORVALVE Manifold::ReadGeometryRecord<GMINORVALVE>(const char*, const GeometryLog&, const char*) const;
template GCABINET Manifold::ReadGeometryRecord<GCABINET>(const char*, const GeometryLog&, const char*) const;

std::string Manifold::WholeNumberText(double value) const
{
    // Whole number through the owner's converter with zero decimals; NO_UNIT is passed for both
    // unit arguments.
    return Owner->Converter.NumberToTextString(value, NO_UNIT, NO_UNIT, 0);
}

std::string Manifold::CoordinateText(double x, double y, double z)
{
    // Three whole coordinates separated by single spaces, for example 120, 0 and 35 give "120 0
    // 35".
    return WholeCoordinate(x) + " " + WholeCoordinate(y) + " " + WholeCoordinate(z);
}

int Manifold::AppendManifoldGeometry(ticpp::Element* xmlel, const GeometryLog& log,
                                     const std::function<int(ticpp::Element& side)>& build)
{
    // A null element gives -1 before any side is built.
    if (RefuseNullElement(xmlel, log.file, log.line, log.operation))
        return -1;
    // The side is built as a "manifoldg" element and linked under xmlel only when build returns 0.
    // Any other status is returned and the built side is dropped.
    return RunXmlStep(log.file, log.line, log.operation, [&] {
        ticpp::Element side("manifoldg");
        const int status = build(side);
        if (status == 0)
            xmlel->LinkEndChild(&side);
        return status;
    });
}

void Manifold::SetManifoldGeometryHead(ticpp::Element& side, const char* systemtype, const std::string& position,
                                       bool forward, const std::string& shape)
{
    // A null system type is written as an empty attribute. The normal is fixed at "0 0 1", and
    // forward only picks +x or -x for the direction.
    side.SetAttribute("systemtype", systemtype ? systemtype : "");
    side.SetAttribute("position", position);
    side.SetAttribute("normal", "0 0 1");
    side.SetAttribute("direction", forward ? "1 0 0" : "-1 0 0");
    side.SetAttribute("shape", shape);
}

// The text starts with "710 ", followed by the length, bar depth, outlet count, end length and
// outlet spacing as whole numbers. It then gives 1 or 2 for the position and ends with "0 ", each
// item followed by a space. For example 300, 80, 4, 50, 50 at position one give "710 300 80 4 50
// 50 1 0 ".
std::string Manifold::ShapeTextHead(double length, const GMANIFOLD& bar, int outlets, bool positionOne) const
{
    std::string text = "710 ";
    for (const double item : {length, static_cast<double>(bar.ManifoldDepth), static_cast<double>(outlets),
                              static_cast<double>(bar.EndLength), static_cast<double>(bar.OutletSpacing)})
        text += WholeNumberText(item) + " ";
    text += positionOne ? "1 " : "2 ";
    return text + "0 ";
}

void Manifold::SetOutletPipe(ticpp::Element& pipe, const std::string& serieId, double diameter,
                             double lengthStr) const
{
    pipe.SetAttribute("serieid", serieId);
    // The shape id is fixed at "0". The diameter is written as a plain number, while the straight
    // length goes through WholeNumberText.
    pipe.SetAttribute("shapeid", "0");
    pipe.SetAttribute("diameter", diameter);
    pipe.SetAttribute("length_str", WholeNumberText(lengthStr));
}

int Manifold::AppendMainPipe(ticpp::Element& side, const char* pipeKey, const char* named, const GMAINVALVE& valves,
                             bool supplyFields, bool withValve, const GeometryLog& log)
{
    // A null pipe key is looked up as empty. Log messages show `named` when it is given, otherwise
    // the key.
    const char* const key = pipeKey ? pipeKey : "";
    const char* const shown = named ? named : key;
    ticpp::Element mainPipe("mainpipeg");
    mainPipe.SetAttribute("serieid", GetPlandorPipeSerieID(key));
    double diameter = 0.0;
    {
        const TechAttribute<TPIPEDIM> sizes(Owner->GetTechDbHandle(), key, TPIPEDIM::ATTRIBUTE);
        const std::ptrdiff_t count = sizes.end() - sizes.begin();
        // Exactly one dimension record is required. Without it the error tells "missing" from "too
        // many" and -1 is returned before anything is linked to side.
        if (count != 1) {
            BL_LOG_AT(Error, log.file, log.line, log.operation,
                      count < 1 ? PDebug::FormatOutputString("TPIPEDIM missing for %s", shown)
                                : PDebug::FormatOutputString("Too many TPIPEDIM items for %s", shown));
            return -1;
        }
        diameter = sizes.begin()->Outer;
    }
    // The columns are picked by supplyFields, independently of which side element the caller is
    // writing.
    const MainPipeFields fields = SideFields(valves, supplyFields);
    mainPipe.SetAttribute("diameter", diameter);
    mainPipe.SetAttribute("length_str", WholeNumberText(fields.lengthStr));
    mainPipe.SetAttribute("length_ang", WholeNumberText(fields.lengthAng));
    if (withValve) {
        ticpp::Element valve("valveg");
        valve.SetAttribute("usercode", ReadTextField(valves.MainValveUserCode));
        // Distances of zero or below are left out of the valve element rather than written as "0".
        if (fields.valveDistStr > 0)
            valve.SetAttribute("dist_str", WholeNumberText(fields.valveDistStr));
        if (fields.valveDistAng > 0)
            valve.SetAttribute("dist_ang", WholeNumberText(fields.valveDistAng));
        valve.SetAttribute("productfamilykey", fields.familyKey);
        valve.SetAttribute("productkey", fields.key);
        valve.SetAttribute("zpdclass", fields.valveClass);
        mainPipe.LinkEndChild(&valve);
    }
    side.LinkEndChild(&mainPipe);
    return 0;
}

int Manifold::SaveGeometrySides(ticpp::Element* xmlel, const GeometryLog& log,
                                const std::vector<const char*>& sides, bool cabinetUp)
{
    if (RefuseNullElement(xmlel, log.file, log.line, log.operation))
        return -1;
    // Cabinet and bar records are read once here for the cabinet element; SaveOneManifoldGeometry
    // is given only the element and the side name.
    const GCABINET cabinet = ReadGeometryRecord<GCABINET>(RProductKey, log);
    const GMANIFOLD bar = ReadGeometryRecord<GMANIFOLD>(RProductKey, log);
    int status = -1;
    // Each side overwrites status, so the result is the status of the last side written. With an
    // empty list the result stays -1, and the cabinet is still appended when there is one.
    for (const char* side : sides)
        status = SaveOneManifoldGeometry(xmlel, side);
    if (ICabinetType_ID != NO_CABINET)
        AppendCabinetGeometry(xmlel, bar, cabinet, cabinetUp);
    return status;
}

void Manifold::AppendCabinetGeometry(ticpp::Element* xmlel, const GMANIFOLD& bar, const GCABINET& cabinet,
                                     bool cabinetUp)
{
    // Half of the bar's lower drop; the cabinet's z sits this far above or below zero, as
    // cabinetUp says.
    const double halfDrop = bar.LowerDrop / 2.0;
    ticpp::Element element("cabinetg");
    element.SetAttribute("productcode", "TarvexCabinet");
    // The cabinet's y centres it in depth against the bar: a bar 80 deep and a cabinet 120 deep
    // give 40 - 60 = -20.
    element.SetAttribute("position", CoordinateText(GetCabinetXCoordinate(),
                                                    bar.ManifoldDepth / 2.0 - cabinet.CabinetDepth / 2.0,
                                                    cabinetUp ? halfDrop : -halfDrop));
    element.SetAttribute("dimension",
                         CoordinateText(cabinet.CabinetWidth, cabinet.CabinetDepth, cabinet.CabinetHeight));
    xmlel->LinkEndChild(&element);
}

// Computed in single precision, as the host expects it.
double Manifold::GetCabinetXCoordinate()
{
    // This method builds its own log location, since it is called without one from
    // AppendCabinetGeometry.
    const GeometryLog log{SOURCE_FILE, __LINE__, "Manifold::GetCabinetXCoordinate"};
    const GMAINVALVE valves = ReadGeometryRecord<GMAINVALVE>(RProductKey, log);
    const GCABINET cabinet = ReadGeometryRecord<GCABINET>(RProductKey, log);
    // Copies: the packed fields cannot be bound to references.
    const float supplyLength = valves.SupplyPipeLengthStr;
    const float returnLength = valves.ReturnPipeLengthStr;
    // The longer straight main pipe decides x = width / 2 - longer + shift. For example, width
    // 600, lengths 200 and 150 and a straight supply give 300 - 200 + 50 = 150, and an angled
    // supply gives 50.
    const float longer = std::max(supplyLength, returnLength);
    // Only the supply's angled length decides the direction of the shift; the return's angled
    // length is not read.
    const float shift = std::fabs(valves.SupplyPipeLengthAng) < NOT_ANGLED ? CABINET_SHIFT : -CABINET_SHIFT;
    return cabinet.CabinetWidth / 2.0f - longer + shift;
}

// Circuits of equal order numbers need an outlet each, and circuits numbered
// with a gap need the bar to reach the largest number.
double Manifold::CalculateManifoldLength()
{
    std::vector<Circuit*> circuits;
    GetCircuits(circuits, true);
    // Outlets are the larger of the circuit count and the highest order number, so three circuits
    // numbered 1, 2 and 5 need 5 outlets.
    const int outlets = std::max(static_cast<int>(circuits.size()), GetMaxCircuitOrderNumber());
    const GMANIFOLD bar =
        ReadGeometryRecord<GMANIFOLD>(RProductKey, {SOURCE_FILE, __LINE__, "Manifold::CalculateManifoldLength"});
    // For example, end length 50, spacing 50 and 5 outlets give 100 + 250 = 350. With 1 outlet the
    // result is 150, which the floor raises to 250.
    const double length = 2.0 * bar.EndLength + outlets * static_cast<double>(bar.OutletSpacing);
    return std::max(length, MIN_MANIFOLD_LENGTH);
}
