// A value that a check replaces, as the designer sees it on the examples: a
// number out of its edit field's range, a choice its list does not offer or
// a given level the manifold cannot have is named once in its part's rows,
// with why and what the part takes now, on load as after a dialog refused
// it; a value never set takes its default without a word.
#include "HostRowsTest.h"
#include "NullValues.h"
#include "ObjectModel/Circuit.h"
#include "ObjectModel/ManifoldFloor.h"
#include "ObjectModel/ManifoldTap.h"
#include "Notes/ReplacedValueTexts.h"
#include "ObjectModel/Thermostat.h"
#include "ticpp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const BATHROOM = "1561371000_4";
const char* const THERMOSTAT = "1561371000_7";

class ReplacedValueRowsTest : public HostRowsTest {
public:
    template <class T>
    T* Find(const char* id) const
    {
        return dynamic_cast<T*>(engine->GetOpenProject()->FindDbObject(id, true));
    }
    // The block of the part's dialog as shown, edited and sent back with
    // the check, as the dialog's OK does; the result of the send.
    template <class Block>
    int Send(const char* id, const std::function<void(Block&)>& edit)
    {
        Block dlg = {};
        CopyTextField(dlg.PartID, id);
        EXPECT_EQ(engine->DialogVarUpdate(&dlg, false, false, true, false), 0);
        ReleaseListsAndRows(*engine, dlg);
        edit(dlg);
        const int result = engine->DialogVarUpdate(&dlg, true, true, true, false);
        ReleaseDialogBlock(*engine, dlg);
        return result;
    }
    // The value the part's dialog shows in a choice, and the text its list
    // shows for that value ("" when the list does not hold it).
    template <class Block>
    std::pair<double, std::string> ShownChoice(const char* id, ComboListItem* Block::*list, float Block::*value)
    {
        Block dlg = {};
        CopyTextField(dlg.PartID, id);
        EXPECT_EQ(engine->DialogVarUpdate(&dlg, false, false, true, false), 0);
        float shown = 0; // packed fields: copied, never referred to
        std::memcpy(&shown, &(dlg.*value), sizeof shown);
        std::string text;
        for (const ComboListItem* item = ReadPackedPointer<ComboListItem>(&(dlg.*list));
             item && item->Value != NULLFLOAT; ++item) {
            const float offered = item->Value;
            if (offered == shown)
                text = ReadTextField(item->Text);
        }
        ReleaseDialogBlock(*engine, dlg);
        return {shown, text};
    }
    // The part's dialog sent back with the value in the choice's field.
    template <class Block>
    int SendChoice(const char* id, float Block::*value, float typed)
    {
        return Send<Block>(id, [&](Block& dlg) { std::memcpy(&(dlg.*value), &typed, sizeof typed); });
    }
    // The rows that hold the text.
    static long Count(const Texts& rows, const std::string& text)
    {
        return std::count_if(rows.begin(), rows.end(),
                             [&](const std::string& row) { return row.find(text) != std::string::npos; });
    }
    // Whether the rows hold results of a calculation.
    static bool Calculated(const Texts& rows)
    {
        return std::any_of(rows.begin(), rows.end(), [](const std::string& row) { return row.rfind("5:", 0) == 0; });
    }
    // The part's dialog shown without a calculation, as it opens.
    template <class Block>
    void Show(const char* id)
    {
        Block dlg = {};
        CopyTextField(dlg.PartID, id);
        EXPECT_EQ(engine->DialogVarUpdate(&dlg, false, false, true, false), 0);
        ReleaseDialogBlock(*engine, dlg);
    }
    void ShowWithoutCalculation(const char* id)
    {
        if (Find<Circuit>(id))
            Show<CircuitDialogVars>(id);
        else if (Find<Manifold_Tap>(id))
            Show<ManifoldTapDialogVars>(id);
        else
            Show<ManifoldFloorDialogVars>(id);
    }
    // The rows of the part's own dialog, shown and calculated.
    Texts OwnDialogRows(const char* id)
    {
        if (Find<Circuit>(id))
            return DialogRows<CircuitDialogVars>(id);
        if (Find<Manifold_Tap>(id))
            return DialogRows<ManifoldTapDialogVars>(id);
        return DialogRows<ManifoldFloorDialogVars>(id);
    }
};

// An edit field of a part of an example, with its limits and default as the
// product database gives them (data/tech/10_editfields.tsv).
struct EditField {
    using Value = std::function<double(ReplacedValueRowsTest&)>;
    // The part's dialog sent back with the text typed into the field.
    using Type = std::function<int(ReplacedValueRowsTest&, const std::string&)>;

    // Of the part (its id and name, which leads its rows) and its manifold
    // (the part's id, or the one above it).
    EditField(const char* example, const char* partId, const char* name, const char* manifoldId)
        : example(example), partId(partId), name(name), manifoldId(manifoldId)
    {
    }
    // The attribute as the example gives it.
    EditField& InFile(const char* attribute)
    {
        inFile = attribute;
        return *this;
    }
    EditField& Label(const char* text, const char* unitText)
    {
        label = text;
        unit = unitText;
        return *this;
    }
    EditField& Range(double low, double high, double byDefault)
    {
        min = low;
        max = high;
        dflt = byDefault;
        return *this;
    }
    // The texts given below, above and within the range.
    EditField& Given(const char* low, const char* high, const char* within)
    {
        below = low;
        above = high;
        inRange = within;
        return *this;
    }
    // What a note says takes the value ("circuit", "manifold"), how the
    // test reads it and how it types it.
    EditField& TakenBy(const char* taker, Value read, Type typeIn)
    {
        part = taker;
        value = std::move(read);
        type = std::move(typeIn);
        return *this;
    }

    const char* example;
    const char* partId;
    const char* name;
    const char* manifoldId;
    const char* inFile = nullptr;
    const char* label = nullptr;
    const char* unit = nullptr;
    double min = 0, max = 0, dflt = 0;
    const char* below = nullptr;
    const char* above = nullptr;
    const char* inRange = nullptr;
    const char* part = nullptr;
    Value value;
    Type type;
};

// The attribute's name: its text before "=".
std::string AttributeName(const char* inFile) { return std::string(inFile).substr(0, std::string(inFile).find('=')); }

std::string Number(double value) { return ticpp::conversion::ToText(value); }

// The field of the part of the id, as the test reads it.
template <class PartClass>
EditField::Value ValueOf(const char* id, double PartClass::*field)
{
    return [id, field](ReplacedValueRowsTest& test) { return test.Find<PartClass>(id)->*field; };
}

// The part's dialog sent back with the text typed into the block's field.
template <class Block, size_t N>
EditField::Type TypedInto(const char* id, char (Block::*text)[N])
{
    return [id, text](ReplacedValueRowsTest& test, const std::string& typed) {
        return test.Send<Block>(id, [&](Block& d) { CopyTextField(d.*text, typed); });
    };
}

std::vector<EditField> EditFields()
{
    const char* const gf = HostRowsTest::GF;
    const char* const lr1 = HostRowsTest::LIVING_ROOM_1;
    const char* const tw1 = HostRowsTest::TW1;
    const char* const floor = HostRowsTest::FLOOR_EXAMPLE;
    return {
        EditField(floor, lr1, "Living room 1", gf)
            .InFile(R"(IDistanceFromWall_mm="100")")
            .Label("Distance of pipes from walls", "mm")
            .Range(0, 500, 100)
            .Given("-10", "600", "150")
            .TakenBy("circuit", ValueOf(lr1, &Circuit::IDistanceFromWall_mm),
                     TypedInto(lr1, &CircuitDialogVars::IDistanceFromWall_mm)),
        EditField(floor, lr1, "Living room 1", gf)
            .InFile(R"(IPipeSpacing_mm="150")")
            .Label("Pipe spacing", "mm")
            .Range(100, 300, 200)
            .Given("50", "400", "250")
            .TakenBy("circuit", ValueOf(lr1, &Circuit::IPipeSpacing_mm),
                     TypedInto(lr1, &CircuitDialogVars::IPipeSpacing_mm)),
        EditField(floor, lr1, "Living room 1", gf)
            .InFile(R"(IRoomTemperature_C="20")")
            .Label("Room temperature", "°C")
            .Range(5, 35, 20)
            .Given("2", "99", "22")
            .TakenBy("circuit", ValueOf(lr1, &Circuit::IRoomTemperature_C),
                     TypedInto(lr1, &CircuitDialogVars::IRoomTemperature_C)),
        EditField(floor, lr1, "Living room 1", gf)
            .InFile(R"(IPipesHeightLevel_mm="-50")")
            .Label("Pipe level", "mm")
            .Range(-200, 200, -50)
            .Given("-300", "300", "0")
            .TakenBy("circuit", ValueOf(lr1, &Circuit::IPipesHeightLevel_mm),
                     TypedInto(lr1, &CircuitDialogVars::IPipesHeightLevel_mm)),
        EditField(floor, lr1, "Living room 1", gf)
            .InFile(R"(IHeatingDemandPerArea_W_m2="45")")
            .Label("Heating demand", "W/m2")
            .Range(1, 150, 50)
            .Given("0", "200", "60")
            .TakenBy("circuit", ValueOf(lr1, &Circuit::IHeatingDemandPerArea_W_m2),
                     TypedInto(lr1, &CircuitDialogVars::IHeatingDemandPerArea_W_m2)),
        EditField(floor, BATHROOM, "Bathroom", gf)
            .InFile(R"(IHeatingDemand_W="240")")
            .Label("Heating demand", "W")
            .Range(1, 15000, 1000)
            .Given("0", "20000", "500")
            .TakenBy("circuit", ValueOf(BATHROOM, &Circuit::IHeatingDemand_W),
                     TypedInto(BATHROOM, &CircuitDialogVars::IHeatingDemand_W)),
        EditField(floor, gf, "GF", gf)
            .InFile(R"(IWaterTemperatureDifference_C="10")")
            .Label("Water temperature difference", "°C")
            .Range(1, 20, 7)
            .Given("0", "25", "8")
            .TakenBy("manifold", ValueOf(gf, &Manifold_Floor::IWaterTemperatureDifference_C),
                     TypedInto(gf, &ManifoldFloorDialogVars::IWaterTemperatureDifference_C)),
        // The given level of both manifolds is the cabinet bottom.
        EditField(floor, gf, "GF", gf)
            .InFile(R"(ICabinetBottomLevel_mm="100")")
            .Label("Cabinet bottom level", "mm")
            .Range(-500, 2000, 100)
            .Given("-600", "3000", "200")
            .TakenBy("manifold", ValueOf(gf, &Manifold_Floor::ICabinetBottomLevel_mm),
                     TypedInto(gf, &ManifoldFloorDialogVars::ICabinetBottomLevel_mm)),
        EditField(HostRowsTest::TAP_EXAMPLE, tw1, "TW1", tw1)
            .InFile(R"(ICabinetBottomLevel_mm="300")")
            .Label("Cabinet bottom level", "mm")
            .Range(-500, 2000, 100)
            .Given("-600", "3000", "400")
            .TakenBy("manifold", ValueOf(tw1, &Manifold_Tap::ICabinetBottomLevel_mm),
                     TypedInto(tw1, &ManifoldTapDialogVars::ICabinetBottomLevel_mm)),
    };
}

// Every edit field of every part kind, each value given on load or typed
// into its dialog. On load a number outside the range takes the default and
// is named once, in the calculation of all manifolds and in its part's and
// its manifold's dialog; one within stays and is named nowhere; none given
// takes the default unsaid. Typed, a number outside the range, or none, is
// refused: it stands with its input error and nothing is calculated, until
// the part's dialog, shown without a calculation, checks it, and the part
// takes the default, named as on load.
TEST_F(ReplacedValueRowsTest, ASetNumberOutOfRangeIsNamedOnceWithWhatThePartTakesAndOneNeverSetIsNot)
{
    enum class Given { Below, Above, InRange, Unset };
    for (const EditField& field : EditFields()) {
        for (bool typed : {false, true}) {
            for (Given given : {Given::Below, Given::Above, Given::InRange, Given::Unset}) {
                const std::string text = given == Given::Below   ? field.below
                                         : given == Given::Above ? field.above
                                         : given == Given::InRange ? field.inRange
                                                                   : "";
                SCOPED_TRACE(std::string(field.inFile) + (typed ? " typed " : " in the file ") + "'" + text + "'");
                if (typed) {
                    LoadEdited(field.example, {});
                    const bool refused = given != Given::InRange;
                    EXPECT_EQ(field.type(*this, text), refused ? 1 : 0);
                    if (refused) {
                        EXPECT_EQ(field.value(*this), given == Given::Unset ? NULLDOUBLE : std::stod(text))
                            << "kept as typed";
                        const std::string error = std::string("1:") + field.name + ": " + field.label + " : ";
                        for (const Texts& rows : {AllManifoldRows(), OwnDialogRows(field.manifoldId)}) {
                            EXPECT_EQ(Count(rows, error), 1);
                            EXPECT_FALSE(Calculated(rows));
                        }
                        ShowWithoutCalculation(field.partId);
                    }
                } else {
                    const std::string attribute = AttributeName(field.inFile);
                    LoadEdited(field.example,
                               {{" " + std::string(field.inFile),
                                 given == Given::Unset ? "" : " " + attribute + "=\"" + text + "\""}});
                }
                const bool outOfRange = given == Given::Below || given == Given::Above;
                const double expected = given == Given::InRange ? std::stod(text) : field.dflt;
                EXPECT_EQ(field.value(*this), expected);

                const std::string note = std::string(field.name) + ": " + field.label + " " + text + " " + field.unit +
                                         " is out of range [" + Number(field.min) + ".." + Number(field.max) +
                                         "]: the " + field.part + " takes " + Number(field.dflt) + " " + field.unit;
                const Texts all = AllManifoldRows();
                EXPECT_EQ(Count(all, note), outOfRange ? 1 : 0);
                EXPECT_EQ(Count(all, " is out of range ["), outOfRange ? 1 : 0) << "no other value named";
                EXPECT_EQ(Count(OwnDialogRows(field.partId), note), outOfRange ? 1 : 0);
                EXPECT_EQ(Count(OwnDialogRows(field.manifoldId), note), outOfRange ? 1 : 0)
                    << "the manifold's dialog calculated with the value taken";
            }
        }
    }
}

// A value out of range as the designer meets it: the file's 99 °C is named on
// load and in every calculation after it, as long as the circuit keeps the
// 20 °C it took; a value typed again ends the note, and the saved file,
// which holds 20 °C, loads without it.
TEST_F(ReplacedValueRowsTest, ARoomTemperatureOf99InTheFileIsNamedUntilTheDesignerSetsAnother)
{
    LoadEdited(FLOOR_EXAMPLE, {{R"(IRoomTemperature_C="20")", R"(IRoomTemperature_C="99")"}});
    const std::string note = Warning("Living room 1", "Room temperature 99 °C is out of range [5..35]: the circuit "
                                                      "takes 20 °C");
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(RowsOf(AllManifoldRows(), "Living room 1", "Room temperature"), Texts{note}) << round;
    const std::string saved = SavedText();
    EXPECT_NE(Tag(saved, "circuit", LIVING_ROOM_1).find(R"( IRoomTemperature_C="20")"), std::string::npos);

    EXPECT_EQ(Send<CircuitDialogVars>(LIVING_ROOM_1,
                                      [](CircuitDialogVars& d) { CopyTextField(d.IRoomTemperature_C, "22"); }),
              0);
    EXPECT_EQ(RowsOf(AllManifoldRows(), "Living room 1", "Room temperature"), Texts{});
    EXPECT_EQ(RowsOf(DialogRows<CircuitDialogVars>(LIVING_ROOM_1), "Living room 1", "Room temperature"), Texts{});

    ASSERT_EQ(LoadProjectText(saved, "again.xml"), 0);
    EXPECT_EQ(RowsOf(AllManifoldRows(), "Living room 1", "Room temperature"), Texts{});
}

// Typed and refused, 99 °C is never calculated as 20 °C without a word:
// while it stands, its input error keeps GF from calculating; once the
// circuit's dialog, opened again, has checked it, the circuit takes the
// field's default, and GF's dialog names what it calculated with, as the
// circuit's rows and those of all manifolds do.
TEST_F(ReplacedValueRowsTest, ARoomTemperatureOf99TypedAndRefusedIsNeverCalculatedAsTheDefaultWithoutAWord)
{
    LoadEdited(FLOOR_EXAMPLE, {{R"(IRoomTemperature_C="20")", R"(IRoomTemperature_C="24")"}});
    EXPECT_EQ(Send<CircuitDialogVars>(LIVING_ROOM_1,
                                      [](CircuitDialogVars& d) { CopyTextField(d.IRoomTemperature_C, "99"); }),
              1);
    const Texts error = {"1:Living room 1: Room temperature : Value missing or out of range"};
    for (int opened = 0; opened < 2; ++opened)
        EXPECT_EQ(DialogRows<ManifoldFloorDialogVars>(GF), error) << opened;
    EXPECT_EQ(AllManifoldRows(), error);
    EXPECT_EQ(Find<Circuit>(LIVING_ROOM_1)->IRoomTemperature_C, 99);

    Show<CircuitDialogVars>(LIVING_ROOM_1);
    EXPECT_EQ(Find<Circuit>(LIVING_ROOM_1)->IRoomTemperature_C, 20);
    const std::string note = Warning("Living room 1", "Room temperature 99 °C is out of range [5..35]: the circuit "
                                                      "takes 20 °C");
    const Texts manifoldRows = DialogRows<ManifoldFloorDialogVars>(GF);
    EXPECT_TRUE(Calculated(manifoldRows));
    EXPECT_EQ(Count(manifoldRows, note), 1);
    EXPECT_EQ(RowsOf(AllManifoldRows(), "Living room 1", "Room temperature"), Texts{note});
    EXPECT_EQ(RowsOf(DialogRows<CircuitDialogVars>(LIVING_ROOM_1), "Living room 1", "Room temperature"), Texts{note});
}

// A choice of a part's dialog as a test sees it: the value the part took
// with the text its list shows for it, and the dialog sent back with a
// value chosen.
struct ChoiceField {
    std::function<std::pair<double, std::string>(ReplacedValueRowsTest&)> taken;
    std::function<int(ReplacedValueRowsTest&, float)> choose;
};

// A choice of each kind of part and each of its lists: one the list does
// not offer names itself and what its part, or side, takes now, whatever
// the list's first item is; one never given is taken unsaid.
TEST_F(ReplacedValueRowsTest, AChoiceNotOfferedIsNamedWithWhatItsPartTakesAndOneNeverGivenIsNot)
{
    struct Choice {
        const char* example;
        const char* partId;
        const char* name;   // the part's
        const char* inFile; // the attribute as the example gives it
        const char* label;
        const char* part; // what takes the value
        const char* unit; // after a number
        ChoiceField field;
    };
    const auto shown = [](const char* id, auto list, auto value) {
        return ChoiceField{
            [id, list, value](ReplacedValueRowsTest& test) { return test.ShownChoice(id, list, value); },
            [id, value](ReplacedValueRowsTest& test, float chosen) { return test.SendChoice(id, value, chosen); }};
    };
    using F = ManifoldFloorDialogVars;
    using T = ManifoldTapDialogVars;
    using C = CircuitDialogVars;
    const char* const floor = FLOOR_EXAMPLE;
    const char* const tap = TAP_EXAMPLE;
    const Choice choices[] = {
        {floor, LIVING_ROOM_1, "Living room 1", R"(IPipeSeries_ID="1")", "Pipe series", "the circuit", "",
         shown(LIVING_ROOM_1, &C::IPipeSeriesCombo, &C::IPipeSeries_ID)},
        {floor, LIVING_ROOM_1, "Living room 1", R"(IPipeOuterDiameter_mm="17")", "Pipe outer diameter", "the circuit",
         " mm", shown(LIVING_ROOM_1, &C::IPipeOuterDimensionCombo, &C::IPipeOuterDiameter_mm)},
        {floor, LIVING_ROOM_1, "Living room 1", R"(IInstallation_ID="1")", "Installation", "the circuit", "",
         shown(LIVING_ROOM_1, &C::IInstallationCombo, &C::IInstallation_ID)},
        {floor, LIVING_ROOM_1, "Living room 1", R"(IControlEquipment_ID="0")", "Control equipment", "the circuit", "",
         shown(LIVING_ROOM_1, &C::IControlEquipmentCombo, &C::IControlEquipment_ID)},
        {floor, GF, "GF", R"(ISystem_ID="1")", "Heating system", "the manifold", "",
         shown(GF, &F::ISystemCombo, &F::ISystem_ID)},
        {floor, GF, "GF", R"(IManifoldType_ID="1")", "Manifold type", "the manifold", "",
         shown(GF, &F::IManifoldTypeCombo, &F::IManifoldType_ID)},
        {floor, GF, "GF", R"(ICabinetType_ID="1")", "Cabinet type", "the manifold", "",
         shown(GF, &F::ICabinetTypeCombo, &F::ICabinetType_ID)},
        {floor, GF, "GF", R"(IValveType_ID="1")", "Valve type", "the manifold", "",
         shown(GF, &F::IValveTypeCombo, &F::IValveType_ID)},
        {floor, GF, "GF", R"(ISupplyAndReturnPipePosition_ID="1")", "Pipe position", "the manifold", "",
         shown(GF, &F::IPipePositionCombo, &F::ISupplyAndReturnPipePosition_ID)},
        {floor, GF, "GF", R"(IControlEquipment_ID="2")", "Control equipment", "the manifold", "",
         shown(GF, &F::IControlEquipmentCombo, &F::IControlEquipment_ID)},
        {tap, TW1, "TW1", R"(ISystem_ID="1")", "Water system", "the manifold", "",
         shown(TW1, &T::ISystemCombo, &T::ISystem_ID)},
        {tap, TW1, "TW1", R"(IManifoldType_ID="3")", "Manifold type", "the manifold", "",
         shown(TW1, &T::IManifoldTypeCombo, &T::IManifoldType_ID)},
        {tap, TW1, "TW1", R"(ICabinetType_ID="6")", "Cabinet type", "the manifold", "",
         shown(TW1, &T::ICabinetTypeCombo, &T::ICabinetType_ID)},
        {tap, TW1, "TW1", R"(IPipeSeries_Cold_ID="3")", "Pipe series", "the cold side", "",
         shown(TW1, &T::IPipeSeries_Cold_Combo, &T::IPipeSeries_Cold_ID)},
        {tap, TW1, "TW1", R"(IPipeSeries_Hot_ID="3")", "Pipe series", "the hot side", "",
         shown(TW1, &T::IPipeSeries_Hot_Combo, &T::IPipeSeries_Hot_ID)},
        {tap, TW1, "TW1", R"(IPipeOuterDiameter_Cold_mm="16")", "Pipe outer diameter", "the cold side", " mm",
         shown(TW1, &T::IPipeOuterDiameter_Cold_Combo, &T::IPipeOuterDiameter_Cold_mm)},
        {tap, TW1, "TW1", R"(IPipeOuterDiameter_Hot_mm="16")", "Pipe outer diameter", "the hot side", " mm",
         shown(TW1, &T::IPipeOuterDiameter_Hot_Combo, &T::IPipeOuterDiameter_Hot_mm)},
        {tap, TW1, "TW1", R"(INumberOfPipes_Cold_Down="4")", "Number of pipes down", "the cold side", "",
         shown(TW1, &T::INumberOfPipes_Cold_Down_Combo, &T::INumberOfPipes_Cold_Down)},
        {tap, TW1, "TW1", R"(INumberOfPipes_Cold_Up="2")", "Number of pipes up", "the cold side", "",
         shown(TW1, &T::INumberOfPipes_Cold_Up_Combo, &T::INumberOfPipes_Cold_Up)},
        {tap, TW1, "TW1", R"(INumberOfPipes_Hot_Down="3")", "Number of pipes down", "the hot side", "",
         shown(TW1, &T::INumberOfPipes_Hot_Down_Combo, &T::INumberOfPipes_Hot_Down)},
        {tap, TW1, "TW1", R"(INumberOfPipes_Hot_Up="0")", "Number of pipes up", "the hot side", "",
         shown(TW1, &T::INumberOfPipes_Hot_Up_Combo, &T::INumberOfPipes_Hot_Up)},
        {tap, TW1, "TW1", R"(IValveType_Cold_ID="4")", "Valve type", "the cold side", "",
         shown(TW1, &T::IValveType_Cold_Combo, &T::IValveType_Cold_ID)},
        {tap, TW1, "TW1", R"(IValveType_Hot_ID="4")", "Valve type", "the hot side", "",
         shown(TW1, &T::IValveType_Hot_Combo, &T::IValveType_Hot_ID)},
        {tap, TW1, "TW1", R"(IMainPipePosition_Cold_ID="1")", "Pipe position", "the cold side", "",
         shown(TW1, &T::IMainPipePositionCombo_Cold_Combo, &T::IMainPipePosition_Cold_ID)},
        {tap, TW1, "TW1", R"(IMainPipePosition_Hot_ID="2")", "Pipe position", "the hot side", "",
         shown(TW1, &T::IMainPipePositionCombo_Hot_Combo, &T::IMainPipePosition_Hot_ID)},
    };
    for (const Choice& choice : choices) {
        const std::string attribute = AttributeName(choice.inFile);
        for (bool chosen : {false, true}) {
            SCOPED_TRACE(std::string(choice.inFile) + (chosen ? " chosen in the dialog" : " in the file"));
            if (chosen) {
                LoadEdited(choice.example, {});
                EXPECT_EQ(choice.field.choose(*this, 99), 0) << "a choice is replaced, not refused";
            } else {
                LoadEdited(choice.example, {{choice.inFile, attribute + "=\"99\""}});
            }
            const std::pair<double, std::string> taken = choice.field.taken(*this);
            const std::string number = Number(taken.first) + choice.unit;
            const bool named = !taken.second.empty() && taken.second != Number(taken.first);
            const std::string takenText = named ? number + " '" + taken.second + "'" : number;
            const std::string note = std::string(choice.name) + ": " + choice.label + " 99" + choice.unit +
                                     " is not offered: " + choice.part + " takes " + takenText;
            const Texts all = AllManifoldRows();
            EXPECT_EQ(Count(all, note), 1) << ::testing::PrintToString(all);
            EXPECT_EQ(Count(OwnDialogRows(choice.partId), note), 1);
        }
        // Never given, the choice is not named; a level given against the
        // cabinet may then be, as the cabinet taken may not have it.
        LoadEdited(choice.example, {{" " + std::string(choice.inFile), ""}});
        const Texts again = AllManifoldRows();
        EXPECT_EQ(Count(again, std::string(": ") + choice.label + " "), 0)
            << choice.inFile << " never given: " << ::testing::PrintToString(again);
    }
}


// A given level the manifold cannot have: one of no manifold of its kind, a
// cabinet's without a cabinet, that of a side the manifold lacks; named with
// the level it takes, the first level given where one check follows
// another; one never given, or one the manifold has, is not named.
TEST_F(ReplacedValueRowsTest, AGivenLevelTheManifoldCannotHaveIsNamedWithTheLevelItTakes)
{
    const char* const level3 = R"(IHeighLevel_ID="3")";
    const std::string supply = "1 'Supply or cold manifold level'";
    const std::string cold = "5 'Supply or cold manifold level'";
    const std::string hot = "6 'Return or hot manifold level'";
    struct Case {
        const char* what;
        const char* example;
        Edits edits;
        const char* id;
        int takes;        // the level the manifold takes
        std::string note; // "" for none
    };
    const Case cases[] = {
        {"a level of no manifold", FLOOR_EXAMPLE, {{level3, R"(IHeighLevel_ID="7")"}}, GF, 1,
         "Given level 7 is not offered: the manifold takes " + supply},
        {"a tap-water manifold's level on a floor-heating manifold", FLOOR_EXAMPLE,
         {{level3, R"(IHeighLevel_ID="5")"}}, GF, 1, "Given level 5 is not offered: the manifold takes " + supply},
        {"the cabinet's level without a cabinet", FLOOR_EXAMPLE, {{R"(ICabinetType_ID="1")", R"(ICabinetType_ID="0")"}},
         GF, 1, "Given level 3 'Cabinet bottom level' is not offered: the manifold takes " + supply},
        {"a level the manifold has", FLOOR_EXAMPLE, {{level3, R"(IHeighLevel_ID="4")"}}, GF, 4, ""},
        {"no level given", FLOOR_EXAMPLE, {{std::string(" ") + level3, ""}}, GF, 1, ""},
        {"a level of no tap-water manifold", TAP_EXAMPLE, {{level3, R"(IHeighLevel_ID="7")"}}, TW1, 5,
         "Given level 7 is not offered: the manifold takes " + cold},
        {"the cold side's level of a manifold of the hot side only", TAP_EXAMPLE,
         {{R"(IManifoldType_ID="3")", R"(IManifoldType_ID="2")"}, {level3, R"(IHeighLevel_ID="5")"}}, TW1, 6,
         "Given level 5 'Supply or cold manifold level' is not offered: the manifold takes " + hot},
        {"a level of no manifold, then of the side it lacks", TAP_EXAMPLE,
         {{R"(IManifoldType_ID="3")", R"(IManifoldType_ID="2")"}, {level3, R"(IHeighLevel_ID="7")"}}, TW1, 6,
         "Given level 7 is not offered: the manifold takes " + hot},
        {"the cabinet's level of a tap-water manifold without a cabinet", TAP_EXAMPLE,
         {{R"(ICabinetType_ID="6")", R"(ICabinetType_ID="0")"}}, TW1, 5,
         "Given level 3 'Cabinet bottom level' is not offered: the manifold takes " + cold},
        {"no level given to a tap-water manifold", TAP_EXAMPLE, {{std::string(" ") + level3, ""}}, TW1, 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadEdited(c.example, c.edits);
        const std::string name = c.id == GF ? "GF" : "TW1";
        const Texts expected = c.note.empty() ? Texts{} : Texts{Warning(name, c.note)};
        EXPECT_EQ(RowsOf(AllManifoldRows(), name, "Given level"), expected);
        EXPECT_EQ(RowsOf(OwnDialogRows(c.id), name, "Given level"), expected);
        EXPECT_EQ(FindManifold(c.id)->IHeighLevel_ID, c.takes);
        const std::string tag = Tag(SavedText(), c.id == GF ? "manifold_floor" : "manifold_tap", c.id);
        EXPECT_NE(tag.find(" IHeighLevel_ID=\"" + std::to_string(c.takes) + "\""), std::string::npos) << tag;
    }
}

// The thermostat's rows name a type its list does not offer, given in the
// file or in its dialog, with the type it takes.
TEST_F(ReplacedValueRowsTest, ARoomThermostatTypeNotOfferedIsNamedInTheThermostatsRows)
{
    const auto rows = [this] {
        CalculationResultItem* results = nullptr;
        EXPECT_EQ(Find<Thermostat>(THERMOSTAT)->GetCalculationResults(&results, 1, 7, 3), 0);
        const Texts texts = RowTexts(results);
        engine->FreeResults(&results);
        return texts;
    };
    const Texts note = {"3:Room thermostat type 99 is not offered: the thermostat takes 1 'Room thermostat 230 V'"};
    LoadEdited(FLOOR_EXAMPLE, {{R"(IRoomThermostatType_ID="1")", R"(IRoomThermostatType_ID="99")"}});
    EXPECT_EQ(rows(), note);
    EXPECT_EQ(Find<Thermostat>(THERMOSTAT)->IRoomThermostatType_ID, 1);

    LoadEdited(FLOOR_EXAMPLE, {});
    ThermostatDialogVars dlg = {};
    CopyTextField(dlg.PartID, THERMOSTAT);
    ASSERT_EQ(engine->DialogVarUpdate(&dlg, false, false, true, false), 0);
    ReleaseListsAndRows(*engine, dlg);
    const float chosen = 99;
    std::memcpy(&dlg.IRoomThermostatType_ID, &chosen, sizeof chosen);
    EXPECT_EQ(engine->DialogVarUpdate(&dlg, true, true, true, false), 0);
    ReleaseDialogBlock(*engine, dlg);
    EXPECT_EQ(rows(), note);

    LoadEdited(FLOOR_EXAMPLE, {{R"( IRoomThermostatType_ID="1")", ""}});
    EXPECT_EQ(rows(), Texts{}) << "never given";
}

// Pipes the product database does not offer: a size whose inner diameter it does
// not have, and a series whose name is not the database's, move each
// circuit of GF onto another pipe; each circuit says so once, in the rows
// of all manifolds, in its own dialog and in GF's.
TEST_F(ReplacedValueRowsTest, APipeTheProductDatabaseDoesNotOfferIsNamedWithWhyAndWhatTheCircuitTakes)
{
    const std::vector<std::string> gfCircuits = {"Living room 1", "Living room 2", "Kitchen", "Bathroom", "Hall"};
    struct Case {
        const char* what;
        Edits edits;
        std::string note;
        std::function<double(const Circuit&)> taken;
        double takes;
    };
    const Case cases[] = {
        {"a size of another inner diameter",
         {{R"(Name="17x2.0" Bend_R_D="5" Din="13" Dout="17")", R"(Name="17x2.0" Bend_R_D="5" Din="13.5" Dout="17")"}},
         "Pipe outer diameter 17 mm is not offered, as the file gives it the inner diameter 13.5 mm, which the product "
         "database does not have: the circuit takes 12 mm",
         [](const Circuit& circuit) { return circuit.IPipeOuterDiameter_mm; }, 12},
        {"a series named with a trailing blank",
         {{R"(Name="PE-X Heating" UserCode)", R"(Name="PE-X Heating " UserCode)"}},
         "Pipe series 1 'PE-X Heating' is not offered, as no pipe series of the file is named 'PE-X Heating': the "
         "circuit takes 2 'PE-RT Heating'",
         [](const Circuit& circuit) { return circuit.IPipeSeries_ID; }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadEdited(FLOOR_EXAMPLE, c.edits);
        const Texts all = AllManifoldRows();
        EXPECT_EQ(Count(all, " is not offered"), 5) << "no other part named";
        for (const std::string& circuit : gfCircuits)
            EXPECT_EQ(RowsOf(all, circuit, " is not offered"), Texts{Warning(circuit, c.note)});
        EXPECT_EQ(Count(DialogRows<ManifoldFloorDialogVars>(GF), c.note), 5);
        EXPECT_EQ(Count(DialogRows<CircuitDialogVars>(LIVING_ROOM_1), c.note), 1);
        EXPECT_EQ(c.taken(*Find<Circuit>(LIVING_ROOM_1)), c.takes);
    }
}

// The words of the notes are display texts; a database without them gives
// the same words built in.
TEST_F(ReplacedValueRowsTest, TheTextDatabaseHoldsTheBuiltInWordsOfTheNotes)
{
    for (const auto& text : replaced_text::BuiltInTexts())
        EXPECT_EQ(Text(text.first), text.second) << text.first;
}

} // namespace
