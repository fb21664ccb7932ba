// Floats of the dialog blocks that are not a number, infinite or beyond the
// integer range: each is taken as an unset value, in every block.
#include "CalculationData.h"
#include "DialogBlocks.h"
#include "Dialogs/DrawingConfiguration.h"
#include "LogCapture.h"
#include "ObjectModel/Circuit.h"
#include "ObjectModel/CircuitDialogVars.h"
#include "ObjectModel/ManifoldFloor.h"
#include "ObjectModel/ManifoldFloorDialogVars.h"
#include "ObjectModel/ManifoldTap.h"
#include "ObjectModel/ManifoldTapDialogVars.h"
#include "ObjectModel/Project.h"
#include "ObjectModel/Thermostat.h"
#include "TapWaterData.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>

namespace {

// The order of the first four values matters because PartOf indexes its ids by the enum value, so
// Floor, Tap, Circuit and Thermostat match "m", "t", "c" and "th". Drawing comes last and goes to
// the project instead.
enum class Dialog { Floor, Tap, Circuit, Thermostat, Drawing };

// One float field of a block and the part's value that it sets.
struct FloatField {
    // Used in SCOPED_TRACE, so a failure names the block and field.
    const char* name;
    Dialog dialog;
    // Byte offset of the float within its dialog block, where Send writes the value.
    size_t offset;
    // Reads the part's member after the send, widened to double.
    std::function<double(Part&)> stored;
    // When false, the block is not read after the send, so shown stays 0 in both outcomes that are
    // compared.
    bool shown = true; // written back to the block
};

// Builds the reader from a pointer to a member of P. The dynamic_cast to a reference throws
// std::bad_cast if the part is not a P, and the cast to double lets int and float members be
// compared alike.
template <class P, class T>
std::function<double(Part&)> Stored(T P::*field)
{
    return [field](Part& part) { return static_cast<double>(dynamic_cast<P&>(part).*field); };
}

// What an exchange that sends the field back leaves.
struct Outcome {
    // Return value of the sending exchange.
    int result;
    double stored;
    float shown;
    // The comparison is exact, so a NaN in stored or shown never compares equal; every value sent
    // must therefore leave numbers.
    bool operator==(const Outcome& other) const
    {
        return result == other.result && stored == other.stored && shown == other.shown;
    }
    // gtest calls this to print an Outcome in a failure message.
    friend void PrintTo(const Outcome& o, std::ostream* out)
    {
        *out << "result " << o.result << ", stored " << o.stored << ", shown " << o.shown;
    }
};

// The floor-heating and the tap-water data in one engine, with a thermostat.
class DialogFloatsTest : public calculation::CalculationTest {
protected:
    // The tap-water lines that the floor-heating data hold already left out.
    std::string TechSource() const override
    {
        // The copy floor is taken before anything is appended, so each tap-water line is checked
        // only against the floor-heating text. Searching with the newline keeps a line from
        // matching just the start of a longer one.
        std::string source = CalculationTest::TechSource();
        std::istringstream tap(tap_water::kTechSource);
        const std::string floor = source;
        for (std::string line; std::getline(tap, line);) {
            if (floor.find(line + "\n") == std::string::npos)
                source += line + "\n";
        }
        // Adds two records of attribute 1613, with ids 3 and 5, under the record name given.
        return source + "clC\tTHE-*-*-*-*-*-*-*\t1613\t3\t0\tThree\n"
                        "clC\tTHE-*-*-*-*-*-*-*\t1613\t5\t0\tFive\n";
    }
    void TearDown() override
    {
        // Releases what the engine put into the blocks while the engine still exists, before the
        // base teardown.
        Release();
        CalculationTest::TearDown();
    }

    // Manifold "m" with circuit "c", tap-water manifold "t", thermostat "th".
    void Load()
    {
        // Builds one project holding the floor-heating manifold with its circuit, a water system,
        // two pipe series, the tap-water manifold and the thermostat.
        LoadManifolds(calculation::ManifoldXml("m", "", calculation::CircuitXml("c", "")) +
                      R"(<WaterSystem ID="1" Name="10/55" TempCold_C="10" TempHot_C="55"/>
  <PipeSerie ID="21" Name="PE-X Tap"><PipeSerieSize Din="11.6" Dout="16"/></PipeSerie>
  <PipeSerie ID="22" Name="ML 26"><PipeSerieSize Din="20" Dout="26"/></PipeSerie>
)" + tap_water::ManifoldXml("t", "") + "<thermostat id=\"th\"/>\n");
        // The exchanges find their part by the id in PartID, so each block gets the id its part
        // was loaded with.
        std::strcpy(floor.PartID, "m");
        std::strcpy(tap.PartID, "t");
        std::strcpy(circuit.PartID, "c");
        std::strcpy(thermostat.PartID, "th");
    }

    // Shows the dialog, puts the value into the field and sends the block back.
    Outcome Send(const FloatField& field, float value)
    {
        // Each call loads afresh, so every value is sent into the same starting project.
        Load();
        // Showing first (send false) fills the block from the part, so only the tested field
        // differs from a shown block.
        EXPECT_EQ(Exchange(field.dialog, false), 0);
        char* const block = static_cast<char*>(Block(field.dialog));
        // Copies the float's bytes, so NaN and the infinities reach the block unchanged.
        std::memcpy(block + field.offset, &value, sizeof(value));
        // Members are initialised in order, so the send runs before stored is read from the part.
        Outcome outcome = {Exchange(field.dialog, true), field.stored(PartOf(field.dialog)), 0.0f};
        if (field.shown)
            std::memcpy(&outcome.shown, block + field.offset, sizeof(outcome.shown));
        // Releases before returning, so the next Load starts with empty blocks.
        Release();
        return outcome;
    }

private:
    // The drawing block is returned after the switch, so every enum value yields an address.
    void* Block(Dialog dialog)
    {
        switch (dialog) {
        case Dialog::Floor:
            return &floor;
        case Dialog::Tap:
            return &tap;
        case Dialog::Circuit:
            return &circuit;
        case Dialog::Thermostat:
            return &thermostat;
        case Dialog::Drawing:
            break;
        }
        return &drawing;
    }
    Part& PartOf(Dialog dialog)
    {
        const char* const ids[] = {"m", "t", "c", "th"};
        // Drawing settings belong to the project itself, while the other parts are found by id; a
        // missing part fails the test here.
        Part* part = dialog == Dialog::Drawing ? project() : Find<Part>(ids[static_cast<int>(dialog)]);
        EXPECT_NE(part, nullptr);
        return *part;
    }
    // Both ways, the block's own values read only when sent.
    int Exchange(Dialog dialog, bool send)
    {
        // Lists from the previous exchange are released before each new one, so showing and then
        // sending does not leave both sets held.
        ReleaseLists();
        switch (dialog) {
        case Dialog::Floor:
            return engine->DialogVarUpdate(&floor, send, send, true, false);
        case Dialog::Tap:
            return engine->DialogVarUpdate(&tap, send, send, true, false);
        case Dialog::Circuit:
            return engine->DialogVarUpdate(&circuit, send, send, true, false);
        case Dialog::Thermostat:
            return engine->DialogVarUpdate(&thermostat, send, send, true, false);
        case Dialog::Drawing:
            break;
        }
        return engine->DrawingConfigurationDialogVarUpdate(&drawing, send, send, true, false);
    }
    // The drawing block has no lists released here.
    void ReleaseLists()
    {
        ReleaseListsAndRows(*engine, floor);
        ReleaseListsAndRows(*engine, tap);
        ReleaseListsAndRows(*engine, circuit);
        ReleaseListsAndRows(*engine, thermostat);
    }
    // Releases the lists first, then the dialog blocks of floor, tap and circuit.
    void Release()
    {
        ReleaseLists();
        ReleaseDialogBlock(*engine, floor);
        ReleaseDialogBlock(*engine, tap);
        ReleaseDialogBlock(*engine, circuit);
    }

    // Zero-initialised and reused by every Send.
    ManifoldFloorDialogVars floor = {};
    ManifoldTapDialogVars tap = {};
    CircuitDialogVars circuit = {};
    ThermostatDialogVars thermostat = {};
    DrawingConfigurationDialogVars drawing = {};
};

// The name joins the stringized block and field, e.g. "CircuitDialogVars::IPipeSeries_ID". The
// offset is that field's within the block, the reader is the owner's member of the given name, and
// shown keeps its default of true.
#define FLOAT_FIELD(dialog, Block, field, Owner, stored) \
    FloatField { #Block "::" #field, Dialog::dialog, offsetof(Block, field), Stored(&Owner::stored) }

TEST_F(DialogFloatsTest, AFloatThatIsNoNumberOrBeyondTheIntegerRangeIsTakenAsUnset)
{
    // One entry per float field covered in the five blocks. The last entry is written out by hand
    // because its value is not shown back, so the macro's default does not fit.
    const FloatField fields[] = {
        FLOAT_FIELD(Floor, ManifoldFloorDialogVars, IManifoldType_ID, Manifold_Floor, IManifoldType_ID),
        FLOAT_FIELD(Floor, ManifoldFloorDialogVars, ICabinetType_ID, Manifold_Floor, ICabinetType_ID),
        FLOAT_FIELD(Floor, ManifoldFloorDialogVars, IValveType_ID, Manifold_Floor, IValveType_ID),
        FLOAT_FIELD(Floor, ManifoldFloorDialogVars, ISupplyAndReturnPipePosition_ID, Manifold_Floor,
                    ISupplyAndReturnPipePosition_ID),
        FLOAT_FIELD(Floor, ManifoldFloorDialogVars, IControlEquipment_ID, Manifold_Floor, IControlEquipment_ID),
        FLOAT_FIELD(Floor, ManifoldFloorDialogVars, ISystem_ID, Manifold_Floor, ISystem_ID),
        FLOAT_FIELD(Floor, ManifoldFloorDialogVars, IHeighLevel_ID, Manifold_Floor, IHeighLevel_ID),
        FLOAT_FIELD(Tap, ManifoldTapDialogVars, ISystem_ID, Manifold_Tap, ISystem_ID),
        FLOAT_FIELD(Tap, ManifoldTapDialogVars, IManifoldType_ID, Manifold_Tap, IManifoldType_ID),
        FLOAT_FIELD(Tap, ManifoldTapDialogVars, ICabinetType_ID, Manifold_Tap, ICabinetType_ID),
        FLOAT_FIELD(Tap, ManifoldTapDialogVars, IPipeSeries_Hot_ID, Manifold_Tap, IPipeSeries_Hot_ID),
        FLOAT_FIELD(Tap, ManifoldTapDialogVars, IPipeOuterDiameter_Hot_mm, Manifold_Tap, IPipeOuterDiameter_Hot_mm),
        FLOAT_FIELD(Tap, ManifoldTapDialogVars, INumberOfPipes_Hot_Down, Manifold_Tap, INumberOfPipes_Hot_Down),
        FLOAT_FIELD(Tap, ManifoldTapDialogVars, INumberOfPipes_Hot_Up, Manifold_Tap, INumberOfPipes_Hot_Up),
        FLOAT_FIELD(Tap, ManifoldTapDialogVars, IValveType_Hot_ID, Manifold_Tap, IValveType_Hot_ID),
        FLOAT_FIELD(Tap, ManifoldTapDialogVars, IMainPipePosition_Hot_ID, Manifold_Tap, IMainPipePosition_Hot_ID),
        FLOAT_FIELD(Tap, ManifoldTapDialogVars, IPipeSeries_Cold_ID, Manifold_Tap, IPipeSeries_Cold_ID),
        FLOAT_FIELD(Tap, ManifoldTapDialogVars, IPipeOuterDiameter_Cold_mm, Manifold_Tap,
                    IPipeOuterDiameter_Cold_mm),
        FLOAT_FIELD(Tap, ManifoldTapDialogVars, INumberOfPipes_Cold_Down, Manifold_Tap, INumberOfPipes_Cold_Down),
        FLOAT_FIELD(Tap, ManifoldTapDialogVars, INumberOfPipes_Cold_Up, Manifold_Tap, INumberOfPipes_Cold_Up),
        FLOAT_FIELD(Tap, ManifoldTapDialogVars, IValveType_Cold_ID, Manifold_Tap, IValveType_Cold_ID),
        FLOAT_FIELD(Tap, ManifoldTapDialogVars, IMainPipePosition_Cold_ID, Manifold_Tap, IMainPipePosition_Cold_ID),
        FLOAT_FIELD(Tap, ManifoldTapDialogVars, IHeighLevel_ID, Manifold_Tap, IHeighLevel_ID),
        FLOAT_FIELD(Circuit, CircuitDialogVars, ICalcMethodHeating_ID, Circuit, ICalcMethodHeating_ID),
        FLOAT_FIELD(Circuit, CircuitDialogVars, IPipeSeries_ID, Circuit, IPipeSeries_ID),
        FLOAT_FIELD(Circuit, CircuitDialogVars, IPipeOuterDiameter_mm, Circuit, IPipeOuterDiameter_mm),
        FLOAT_FIELD(Circuit, CircuitDialogVars, IInstallation_ID, Circuit, IInstallation_ID),
        FLOAT_FIELD(Circuit, CircuitDialogVars, IFloorMaterial_ID, Circuit, IFloorMaterial_ID),
        FLOAT_FIELD(Circuit, CircuitDialogVars, IControlEquipment_ID, Circuit, IControlEquipment_ID),
        FLOAT_FIELD(Thermostat, ThermostatDialogVars, IRoomThermostatType_ID, Thermostat, IRoomThermostatType_ID),
        FLOAT_FIELD(Drawing, DrawingConfigurationDialogVars, IDrawingConfiguration_ID, Project,
                    IDrawingConfiguration_ID),
        {"DrawingConfigurationDialogVars::IDrawingConfigurationResult", Dialog::Drawing,
         offsetof(DrawingConfigurationDialogVars, IDrawingConfigurationResult),
         Stored(&Project::IDrawingConfigurationResult), false},
    };
    // The outcome of sending this value is the expectation for every value below. It is measured
    // per field, so each field may store whatever it stores for unset.
    const float unset = -9999.0f;
    LogCapture log; // unknown reference levels are logged
    // NaN, both infinities, 2147483648 (one above the largest 32-bit int), -3e9 (below the
    // smallest) and 1e30.
    const float beyond[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), 2147483648.0f, -3e9f, 1e30f};
    for (const FloatField& field : fields) {
        SCOPED_TRACE(field.name);
        const Outcome asUnset = Send(field, unset);
        for (float value : beyond)
            EXPECT_EQ(Send(field, value), asUnset) << value;
    }
}

} // namespace
