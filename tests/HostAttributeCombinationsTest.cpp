// Every combination of a host record's attributes present, missing or that
// cannot be read, over the records of both examples: what the record
// becomes, the one note the designer reads of it, and the rows that name it
// (each manifold that uses it once in the calculation of all manifolds, a
// circuit's dialog) with what a choice it changed takes now. The expected
// outcomes are worked out here from the examples' data, not asked of the
// engine: GF chooses heating system 1 and its five wet circuits size 17x2.0
// of PE-X Heating, of which the wet circuits are offered 12, 17 and 20 mm; UF
// chooses system 2 and its three dry circuits size 16x2.0 of PE-RT Heating,
// the only size they are offered; TW1 chooses water system 1 and size
// 16x2.2 of PE-X Tap water on both sides, which are offered 16 and 20 mm.
#include "HostRowsTest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

enum class State { Present, Missing, Unreadable };
// What an attribute the record lacks costs it.
enum class Role {
    Required,    // the record is left out
    Temperature, // the number is not known
    Optional,    // it keeps 0; unsaid when missing, which changes nothing
};

struct Attribute {
    const char* name;
    Role role;
};

// A part whose choice is the record in the example, and what it takes when
// the record is left out.
struct Use {
    const char* manifold; // the manifold that names it in the calculation of all manifolds
    std::string leftOut;  // what the manifold's row says the choices take
    // A circuit of the manifold whose dialog names the record (none: ""),
    // and what its row says it takes.
    const char* circuitId;
    std::string circuit;
    std::string circuitLeftOut;
    // The saved start tag of a part whose choice changed holds this text.
    const char* savedElement;
    const char* savedId;
    const char* saved;
};

// A record of an example, set field by field by name:
//     Record("FloorHeatingSystem1", FLOOR).Element(...).System().Label(...)...
struct Record {
    Record(const char* name, const char* example) : name(name), example(example) {}

    // nth: which of the equal elements of the example it is, from 0.
    Record& Element(std::string text, int nth = 0)
    {
        element = std::move(text);
        occurrence = nth;
        return *this;
    }
    Record& System()
    {
        system = true;
        return *this;
    }
    // keyLacking: the label when its key (a system's ID) is lacking, if not the same.
    Record& Label(std::string text, std::string keyLacking = "")
    {
        label = text;
        unknownKeyLabel = keyLacking.empty() ? std::move(text) : std::move(keyLacking);
        return *this;
    }
    Record& Attributes(std::vector<Attribute> all)
    {
        attributes = std::move(all);
        return *this;
    }
    Record& UsedBy(std::vector<Use> all)
    {
        uses = std::move(all);
        return *this;
    }
    Record& TemperaturesOf(const char* manifold, Texts ofCircuits)
    {
        temperaturesOf = manifold;
        circuits = std::move(ofCircuits);
        return *this;
    }

    const char* name;
    const char* example;
    std::string element; // the record's element in the example
    int occurrence = 0;  // which of the equal elements it is, from 0
    bool system = false; // a system: a left-out one is its manifold's choice, not a circuit's
    std::string label;   // "heating system 1 'Floor heating 45/35'"
    std::string unknownKeyLabel; // the label when its key (a system's ID) is lacking
    std::vector<Attribute> attributes;
    std::vector<Use> uses;
    // A heating system: the manifold whose checks take its temperatures, and its circuits.
    const char* temperaturesOf = nullptr;
    Texts circuits;
};

const char* const FLOOR = "tarvex_in.xml";
const char* const TAP = "tarvex_in_tap.xml";
const Texts GF_CIRCUITS = {"Living room 1", "Living room 2", "Kitchen", "Bathroom", "Hall"};
const Texts UF_CIRCUITS = {"Bedroom", "Child's room", "Study"};

const std::vector<Attribute> SYSTEM_ATTRIBUTES = {
    {"ID", Role::Required}, {"TempSupply_C", Role::Temperature}, {"TempReturn_C", Role::Temperature}};
const std::vector<Attribute> WATER_ATTRIBUTES = {
    {"ID", Role::Required}, {"TempCold_C", Role::Optional}, {"TempHot_C", Role::Optional}};
const std::vector<Attribute> SIZE_ATTRIBUTES = {
    {"Din", Role::Required}, {"Dout", Role::Required}, {"FitOnLength", Role::Optional}};
const std::vector<Attribute> SERIE_ATTRIBUTES = {
    {"k_Heating", Role::Optional}, {"k_Water", Role::Optional}, {"IsFlexible", Role::Optional}};

std::string Size(const char* name, const char* din, const char* dout, const char* dn, const char* fit)
{
    return std::string("<PipeSerieSize Name=\"") + name + "\" Bend_R_D=\"5\" Din=\"" + din + "\" Dout=\"" + dout +
           "\" DNvalve=\"" + dn + "\" FitOnLength=\"" + fit + "\" />";
}

std::vector<Record> Records()
{
    const char* const gfCircuitsTake12 =
        "circuits 'Living room 1', 'Living room 2', 'Kitchen', 'Bathroom', 'Hall' take '12x1.5'";
    return {
        Record("FloorHeatingSystem1", FLOOR)
            .Element(R"(<HeatingSystem ID="1" Name="Floor heating 45/35" TempSupply_C="45" TempReturn_C="35" />)")
            .System()
            .Label("heating system 1 'Floor heating 45/35'", "heating system 'Floor heating 45/35'")
            .Attributes(SYSTEM_ATTRIBUTES)
            .UsedBy({{"GF", "the manifold takes system 2 'Floor heating 35/28'", HostRowsTest::LIVING_ROOM_1,
                      "Living room 1", "", "manifold_floor", HostRowsTest::GF, R"( ISystem_ID="2")"}})
            .TemperaturesOf("GF", GF_CIRCUITS),
        Record("FloorHeatingSystem2", FLOOR)
            .Element(R"(<HeatingSystem ID="2" Name="Floor heating 35/28" TempSupply_C="35" TempReturn_C="28" />)")
            .System()
            .Label("heating system 2 'Floor heating 35/28'", "heating system 'Floor heating 35/28'")
            .Attributes(SYSTEM_ATTRIBUTES)
            .UsedBy({{"UF", "the manifold takes system 1 'Floor heating 45/35'", HostRowsTest::BEDROOM, "Bedroom",
                      "", "manifold_floor", HostRowsTest::UF, R"( ISystem_ID="1")"}})
            .TemperaturesOf("UF", UF_CIRCUITS),
        // Water system 1 has the ID of GF's heating system.
        Record("FloorWaterSystem1", FLOOR)
            .Element(R"(<WaterSystem ID="1" Name="Domestic water 10/55" TempCold_C="10" TempHot_C="55" />)")
            .System()
            .Label("water system 1 'Domestic water 10/55'", "water system 'Domestic water 10/55'")
            .Attributes(WATER_ATTRIBUTES),
        Record("FloorSize17OfPexHeating", FLOOR)
            .Element(Size("17x2.0", "13", "17", "15", "22"))
            .Label("size '17x2.0' of pipe series 'PE-X Heating'")
            .Attributes(SIZE_ATTRIBUTES)
            .UsedBy({{"GF", gfCircuitsTake12, HostRowsTest::LIVING_ROOM_1, "Living room 1", "the circuit takes '12x1.5'",
                      "circuit", HostRowsTest::LIVING_ROOM_1, R"( IPipeOuterDiameter_mm="12")"}}),
        // No circuit is on it: the 17 mm circuits do not name it.
        Record("FloorSize12OfPexHeating", FLOOR)
            .Element(Size("12x1.5", "9", "12", "15", "20"))
            .Label("size '12x1.5' of pipe series 'PE-X Heating'")
            .Attributes(SIZE_ATTRIBUTES),
        // Left out, it leaves the dry circuits no size at all.
        Record("FloorSize16OfPertHeating", FLOOR)
            .Element(Size("16x2.0", "12", "16", "15", "22"), 1)
            .Label("size '16x2.0' of pipe series 'PE-RT Heating'")
            .Attributes(SIZE_ATTRIBUTES)
            .UsedBy({{"UF", "circuits 'Bedroom', 'Child's room', 'Study' take no size", HostRowsTest::BEDROOM,
                      "Bedroom", "the circuit takes no size", "circuit", HostRowsTest::BEDROOM,
                      R"( IPipeOuterDiameter_mm="0")"}}),
        Record("FloorSeriePexHeating", FLOOR)
            .Element(R"(<PipeSerie ID="11" Name="PE-X Heating" UserCode="PEXH" Nationalcode="EN ISO 15875" )"
                     R"(k_Heating="0.007" k_Water="0.007" IsFlexible="1">)")
            .Label("pipe series 'PE-X Heating'")
            .Attributes(SERIE_ATTRIBUTES)
            .UsedBy({{"GF", "", HostRowsTest::LIVING_ROOM_1, "Living room 1", "", nullptr, nullptr, nullptr}}),
        Record("FloorSeriePertHeating", FLOOR)
            .Element(R"(<PipeSerie ID="12" Name="PE-RT Heating" UserCode="PERTH" Nationalcode="EN ISO 22391" )"
                     R"(k_Heating="0.007" k_Water="0.007" IsFlexible="1">)")
            .Label("pipe series 'PE-RT Heating'")
            .Attributes(SERIE_ATTRIBUTES)
            .UsedBy({{"UF", "", HostRowsTest::BEDROOM, "Bedroom", "", nullptr, nullptr, nullptr}}),
        // A tap-water manifold takes no heating system.
        Record("TapHeatingSystem1", TAP)
            .Element(R"(<HeatingSystem ID="1" Name="Floor heating 45/35" TempSupply_C="45" TempReturn_C="35" />)")
            .System()
            .Label("heating system 1 'Floor heating 45/35'", "heating system 'Floor heating 45/35'")
            .Attributes(SYSTEM_ATTRIBUTES),
        Record("TapWaterSystem1", TAP)
            .Element(R"(<WaterSystem ID="1" Name="Domestic water 10/55" TempCold_C="10" TempHot_C="55" />)")
            .System()
            .Label("water system 1 'Domestic water 10/55'", "water system 'Domestic water 10/55'")
            .Attributes(WATER_ATTRIBUTES)
            .UsedBy({{"TW1", "the manifold takes system 2 'Domestic water 10/60'", nullptr, "", "", "manifold_tap",
                      HostRowsTest::TW1, R"( ISystem_ID="2")"}}),
        Record("TapWaterSystem2", TAP)
            .Element(R"(<WaterSystem ID="2" Name="Domestic water 10/60" TempCold_C="10" TempHot_C="60" />)")
            .System()
            .Label("water system 2 'Domestic water 10/60'", "water system 'Domestic water 10/60'")
            .Attributes(WATER_ATTRIBUTES),
        // Both sides are on it: one row says what both take.
        Record("TapSize16OfPexTapWater", TAP)
            .Element(Size("16x2.2", "11.6", "16", "15", "24"))
            .Label("size '16x2.2' of pipe series 'PE-X Tap water'")
            .Attributes(SIZE_ATTRIBUTES)
            .UsedBy({{"TW1", "both sides take '20x2.8'", nullptr, "", "", "manifold_tap", HostRowsTest::TW1,
                      R"( IPipeOuterDiameter_Cold_mm="20" IPipeOuterDiameter_Hot_mm="20")"}}),
        Record("TapSize20OfPexTapWater", TAP)
            .Element(Size("20x2.8", "14.4", "20", "15", "27"))
            .Label("size '20x2.8' of pipe series 'PE-X Tap water'")
            .Attributes(SIZE_ATTRIBUTES),
        Record("TapSeriePexTapWater", TAP)
            .Element(R"(<PipeSerie ID="13" Name="PE-X Tap water" UserCode="PEXW" Nationalcode="EN ISO 15875" )"
                     R"(k_Heating="0.007" k_Water="0.007" IsFlexible="1">)")
            .Label("pipe series 'PE-X Tap water'")
            .Attributes(SERIE_ATTRIBUTES)
            .UsedBy({{"TW1", "", nullptr, "", "", nullptr, nullptr, nullptr}}),
    };
}

void PrintTo(const Record& record, std::ostream* os) { *os << record.name; }

// The element with the attribute as the state has it: gone, or "abc".
std::string WithState(std::string element, const std::string& attribute, State state)
{
    const std::string start = " " + attribute + "=\"";
    const size_t at = element.find(start);
    EXPECT_NE(at, std::string::npos) << attribute;
    if (at == std::string::npos || state == State::Present)
        return element;
    const size_t end = element.find('"', at + start.size()) + 1;
    if (state == State::Missing)
        return element.erase(at, end - at);
    return element.replace(at + start.size(), end - 1 - at - start.size(), "abc");
}

std::string Cause(const Attribute& attribute, State state)
{
    return state == State::Missing ? std::string("attribute '") + attribute.name + "' is missing"
                                   : std::string("attribute '") + attribute.name + "' cannot be read from \"abc\"";
}

// What the designer reads of the record; empty when there is nothing to say.
struct Expected {
    bool leftOut = false;
    std::string note;
    bool supplyUnknown = false;
    bool returnUnknown = false;
};

Expected Expect(const Record& record, const std::vector<State>& states)
{
    Expected expected;
    std::string causes;
    std::vector<std::string> clauses;
    bool keyLacking = false;
    for (size_t i = 0; i < states.size(); ++i) {
        const Attribute& attribute = record.attributes[i];
        const State state = states[i];
        if (state == State::Present)
            continue;
        switch (attribute.role) {
        case Role::Required:
            expected.leftOut = true;
            causes += (causes.empty() ? "" : " and ") + Cause(attribute, state);
            keyLacking = keyLacking || std::string(attribute.name) == "ID";
            break;
        case Role::Temperature:
            clauses.push_back(Cause(attribute, state) + ", so it is not known");
            (std::string(attribute.name) == "TempSupply_C" ? expected.supplyUnknown : expected.returnUnknown) = true;
            break;
        case Role::Optional:
            if (state == State::Unreadable)
                clauses.push_back(Cause(attribute, state) + ", so it is taken as 0");
            break;
        }
    }
    if (expected.leftOut) {
        expected.supplyUnknown = expected.returnUnknown = false;
        expected.note = (keyLacking ? record.unknownKeyLabel : record.label) + " left out, as " + causes;
    } else if (!clauses.empty()) {
        expected.note = record.label + ": ";
        for (size_t i = 0; i < clauses.size(); ++i)
            expected.note += (i ? "; " : "") + clauses[i];
    }
    return expected;
}

std::string StatesName(const Record& record, const std::vector<State>& states)
{
    std::string name;
    for (size_t i = 0; i < states.size(); ++i) {
        const char* state = states[i] == State::Present ? "present" : states[i] == State::Missing ? "missing" : "abc";
        name += std::string(i ? ", " : "") + record.attributes[i].name + " " + state;
    }
    return name;
}

class HostAttributeCombinationsTest : public HostRowsTest, public ::testing::WithParamInterface<Record> {
protected:
    bool HasError(const Texts& rows) const
    {
        return std::any_of(rows.begin(), rows.end(), [](const std::string& row) { return row[0] == '1' || row[0] == '2'; });
    }
    size_t CountOf(const Texts& rows, const std::string& name, int textId) const
    {
        return RowsOf(rows, name, Text(textId)).size();
    }
};

TEST_P(HostAttributeCombinationsTest, TheRecordIsNamedOnceWhereItIsUsedWithWhatItsChoicesBecame)
{
    const Record& record = GetParam();
    const std::string example = TestEnvironment::FileText(ExamplePath(record.example));
    size_t at = example.find(record.element);
    for (int i = 0; i < record.occurrence && at != std::string::npos; ++i)
        at = example.find(record.element, at + 1);
    ASSERT_NE(at, std::string::npos) << record.element;

    const size_t attributes = record.attributes.size();
    size_t combinations = 1;
    for (size_t i = 0; i < attributes; ++i)
        combinations *= 3;
    for (size_t combination = 0; combination < combinations; ++combination) {
        std::vector<State> states;
        std::string element = record.element;
        for (size_t i = 0, rest = combination; i < attributes; ++i, rest /= 3) {
            states.push_back(static_cast<State>(rest % 3));
            element = WithState(element, record.attributes[i].name, states.back());
        }
        SCOPED_TRACE(StatesName(record, states));
        std::string text = example;
        text.replace(at, record.element.size(), element);
        ASSERT_EQ(LoadProjectText(text, "host.xml"), 0);
        const Expected expected = Expect(record, states);

        // The project's list: the one note, or none.
        Texts notes;
        for (const ErrorListItem& item : engine->GetOpenProject()->GetErrorList())
            notes.push_back(item.Text);
        EXPECT_EQ(notes, expected.note.empty() ? Texts{} : Texts{expected.note});

        Texts hostRows;
        for (const Use& use : record.uses) {
            if (!expected.note.empty())
                hostRows.push_back(
                    Warning(use.manifold, expected.note + (expected.leftOut && !use.leftOut.empty() ? ": " + use.leftOut : "")));
        }
        const Texts rows = AllManifoldRows();
        EXPECT_EQ(HostRows(rows), hostRows);

        // What a heating system's temperature unknown keeps from running.
        if (record.temperaturesOf) {
            const bool unknown = expected.supplyUnknown || expected.returnUnknown;
            EXPECT_EQ(CountOf(rows, record.temperaturesOf, 10213), unknown ? 1u : 0u);
            if (unknown) {
                EXPECT_EQ(CountOf(rows, record.temperaturesOf, 10153), 0u);
            }
            for (const std::string& circuit : record.circuits) {
                EXPECT_EQ(CountOf(rows, circuit, 10214), expected.supplyUnknown ? 1u : 0u) << circuit;
                if (expected.supplyUnknown) {
                    EXPECT_EQ(CountOf(rows, circuit, 10199), 0u) << circuit;
                    EXPECT_EQ(CountOf(rows, circuit, 10200), 0u) << circuit;
                }
            }
        }

        // A circuit's dialog names the size it is on and its manifold's
        // system kept, unless an error stands, which its rows show alone.
        for (const Use& use : record.uses) {
            if (!use.circuitId)
                continue;
            const Texts dialog = DialogRows<CircuitDialogVars>(use.circuitId);
            Texts named;
            if (!expected.note.empty() && !HasError(dialog) && !(expected.leftOut && record.system))
                named.push_back(Warning(use.circuit, expected.note + (expected.leftOut ? ": " + use.circuitLeftOut : "")));
            EXPECT_EQ(HostRows(dialog), named) << use.circuit;
        }

        // The save keeps what a choice became.
        if (expected.leftOut) {
            const std::string saved = SavedText();
            for (const Use& use : record.uses) {
                if (use.savedElement) {
                    EXPECT_NE(Tag(saved, use.savedElement, use.savedId).find(use.saved), std::string::npos)
                        << Tag(saved, use.savedElement, use.savedId);
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRecordOfTheExamples, HostAttributeCombinationsTest, ::testing::ValuesIn(Records()),
                         [](const ::testing::TestParamInfo<Record>& info) { return std::string(info.param.name); });

} // namespace
