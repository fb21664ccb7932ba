// The databases generated into the program directory hold what the example
// projects in examples/ need: their keys find the choice lists, pipe data,
// geometry and limits, and every accessory that a rule adds can be packed.
#include "Bl/BomRecord.h"
#include "Bl/ComboListData.h"
#include "ExamplePath.h"
#include "KeySegments.h"
#include "NullValues.h"
#include "Support/NumberCast.h"
#include "ObjectModel/EditField.h"
#include "ObjectModel/ProductKeyAndCode.h"
#include "ProgramEnvironment.h"
#include "TechAPI.h"
#include "TextAPI.h"
#include "ticpp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// A limit whose Default equals this number has no default of its own, so the limits test checks
// Default against Min and Max only when it differs.
constexpr double NoDefault = -9999;

// A blank-padded database text, read within its width.
std::string Trimmed(const char* field, size_t width)
{
    // The field is read at its full width first, since it need not end in a NUL; it is then cut at
    // the first NUL and stripped of trailing blanks. For the eight bytes "AB  " then a NUL then
    // "xyz", the result is "AB". An all-blank field gives "", because find_last_not_of yields npos
    // and npos + 1 wraps to 0.
    std::string text(field, width);
    text = text.substr(0, text.find('\0'));
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string ProgramFile(const char* name)
{
    // GetProgramDirectory fills a fixed 4096-byte buffer, and a non-zero return is recorded as a
    // failure. The name is then joined to the directory after a forward slash.
    char directory[4096];
    EXPECT_EQ(GetProgramDirectory(nullptr, directory, sizeof(directory)), 0);
    return std::string(directory) + "/" + name;
}

// The keys that the example's parts build (examples/tarvex_in.xml and
// examples/tarvex_in_tap.xml).
struct ExampleKeys {
    std::string floorManifold; // PRO, cabinet 1, ball valves 1, left, 5 circuits of 17 mm
    std::string livingRoom;    // PRO, clip rails, 17 mm at 150 mm, PE-X, 230 V actuators
    std::string hall;          // the same with tacker staples at 200 mm
    std::string upperFloor;    // PRO, cabinet 1, ball valves 1, right, 3 circuits of 16 mm
    std::string dryRoom;       // PRO, heat conducting plates, 16 mm at 150 mm, PE-RT, wireless actuators
    std::string thermostat;    // 230 V with floor sensor
    std::string tapManifold;   // cold and hot, cabinet 6
    std::string coldOutlets;   // main valve 4, left, 16 mm, 2 up, 4 down, outlets 50 mm apart
    std::string hotOutlets;    // main valve 4, right, 16 mm, 0 up, 3 down
    // Built from the same arguments as coldOutlets and hotOutlets except the kind argument, 1
    // instead of 2; the pipe data test expects each of them to find exactly one pipe size.
    std::string coldMainPipe;
    std::string hotMainPipe;
};

std::string FloorKey(int type, int cabinet, int valve, int position, int circuits, int diameter)
{
    // The builder fills a code as well as a key, so a code buffer is supplied even though only the
    // key is returned. Both buffers start empty, and the key is returned up to its first NUL.
    char key[PRODUCT_KEY_SIZE] = "";
    char code[PRODUCT_CODE_SIZE] = "";
    SetManifoldFloorProductKey(key, code, type, cabinet, valve, position, circuits, diameter);
    return key;
}

std::string CircuitKey(int type, int installation, double diameter, double spacing, int series, int control)
{
    char key[PRODUCT_KEY_SIZE] = "";
    char code[PRODUCT_CODE_SIZE] = "";
    SetCircuitProductKey(key, code, type, installation, diameter, spacing, series, control);
    return key;
}

std::string ThermostatKey(int type, int floorSensor)
{
    char key[PRODUCT_KEY_SIZE] = "";
    char code[PRODUCT_CODE_SIZE] = "";
    SetThermostatProductKey(key, code, type, floorSensor);
    return key;
}

std::string TapKey(int side, int valve, int position, double diameter, int up, int down, int kind, int spacing)
{
    char key[PRODUCT_KEY_SIZE] = "";
    // Unlike the other builders, no code buffer is passed here, and the second argument is fixed
    // at 6 for every tap key.
    SetManifoldTapProductKey(key, nullptr, side, 6, valve, position, diameter, up, down, kind, spacing);
    return key;
}

ExampleKeys BuildExampleKeys()
{
    ExampleKeys keys;
    // The argument values follow the field comments above. upperFloor differs from floorManifold
    // only in position 2 for 1, 3 circuits for 5 and 16 mm for 17.
    keys.floorManifold = FloorKey(1, 1, 1, 1, 5, 17);
    keys.livingRoom = CircuitKey(1, 1, 17, 150, 1, 2);
    keys.hall = CircuitKey(1, 2, 17, 200, 1, 2);
    keys.upperFloor = FloorKey(1, 1, 1, 2, 3, 16);
    keys.dryRoom = CircuitKey(1, 6, 16, 150, 2, 4);
    keys.thermostat = ThermostatKey(1, 1);
    // The whole tap manifold is keyed with side 3 and zeros for valve, position, diameter, outlet
    // counts and spacing; it shares only kind 2 with the outlet keys.
    keys.tapManifold = TapKey(3, 0, 0, 0, 0, 0, 2, 0);
    keys.coldOutlets = TapKey(1, 4, 1, 16, 2, 4, 2, 50);
    keys.hotOutlets = TapKey(2, 4, 2, 16, 0, 3, 2, 50);
    keys.coldMainPipe = TapKey(1, 4, 1, 16, 2, 4, 1, 50);
    keys.hotMainPipe = TapKey(2, 4, 2, 16, 0, 3, 1, 50);
    return keys;
}

// Pipe sizes (outer, inner) of the host's pipe series, by series name.
using HostSeries = std::map<std::string, std::set<std::pair<double, double>>>;

HostSeries ReadHostSeries(const std::string& fileName)
{
    HostSeries series;
    // The file is an example project itself. Only PipeSerie elements directly under its root are
    // read, and each one's PipeSerieSize children give (Dout, Din) pairs.
    ticpp::Document document(fileName);
    document.LoadFile();
    ticpp::Iterator<ticpp::Element> serie("PipeSerie");
    for (serie = serie.begin(document.FirstChildElement()); serie != serie.end(); ++serie) {
        // operator[] merges two series of the same name into one set, and a series without sizes
        // still appears with an empty set.
        auto& sizes = series[serie->GetAttribute("Name")];
        ticpp::Iterator<ticpp::Element> size("PipeSerieSize");
        for (size = size.begin(serie.Get()); size != size.end(); ++size) {
            double outer = 0;
            double inner = 0;
            size->GetAttribute("Dout", &outer);
            size->GetAttribute("Din", &inner);
            sizes.emplace(outer, inner);
        }
    }
    return series;
}

class ExampleDataTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Both databases are opened once for the whole suite, and the handles are kept in statics
        // that every test shares. The text database takes the .db path before the .ddz path; the
        // technical one takes them the other way round. Field separators are set only when
        // Tech_Open returns 0.
        text = TextAPI_Open(ProgramFile("Tarvex_Text.db").c_str(), ProgramFile("Tarvex_Text.ddz").c_str());
        if (Tech_Open(&tech, ProgramFile("Tarvex_Tech.ddz").c_str(), ProgramFile("Tarvex_Tech.db").c_str(), 0, 0,
                      0, 0) == 0)
            Tech_SetFieldSeparators(tech, " -+");
    }
    static void TearDownTestSuite()
    {
        // Runs once after the suite's last test and closes the handles in the reverse order of
        // opening.
        Tech_Close(tech);
        TextAPI_Close(text);
    }

    void SetUp() override
    {
        // These run before each test, so a database that did not open stops each test here rather
        // than at its first lookup.
        ASSERT_GT(text, 0) << "no text database in the program directory";
        ASSERT_GT(tech, 0) << "no technical database in the program directory";
    }

    // recordClass NULL looks the key up over all classes.
    template <class Item>
    static std::vector<Item> Items(const char* recordClass, const std::string& key, int attId)
    {
        // Tech_GetAtt hands back a block of count records, which are read as Item, so Item must be
        // the record type that the attribute stores. The records are copied into the vector and
        // the block is released at once, so no caller keeps it. A null block gives an empty
        // vector, which the tests meet as "no item found".
        int count = 0;
        void* block = recordClass ? Tech_GetAtt(tech, recordClass, key.c_str(), attId, &count, nullptr, 0)
                                  : Tech_GetAtt(tech, key.c_str(), attId, &count, nullptr, 0);
        if (!block)
            return {};
        const Item* items = static_cast<const Item*>(block);
        std::vector<Item> result(items, items + count);
        Tech_ReleaseAtt(block);
        return result;
    }

    // The tests treat an empty result as a missing text.
    static std::string Text(int id) { return TextAPI_Str(text, id); }

    static int tech;
    static int text;
    // Each test gets its own fixture instance, so the keys are rebuilt for every test.
    const ExampleKeys keys = BuildExampleKeys();
};

// Both statics start at 0, so SetUp's greater-than-zero checks fail unless the suite setup stored
// a handle.
int ExampleDataTest::tech = 0;
int ExampleDataTest::text = 0;

TEST_F(ExampleDataTest, ChoiceListsOfTheExampleKeysHoldItsChoices)
{
    struct Choice {
        std::string key;
        int attId;
        float value;
    };
    // Each row pairs an example key with a choice-list attribute and a value that must be among
    // that list's items. One key can appear under several attributes; floorManifold appears with
    // five.
    const Choice choices[] = {
        {keys.floorManifold, 1604, 1}, {keys.floorManifold, 1605, 1}, {keys.floorManifold, 1606, 1},
        {keys.floorManifold, 1607, 1}, {keys.floorManifold, 1612, 2}, {keys.livingRoom, 1609, 150},
        {keys.livingRoom, 1614, 1},    {keys.livingRoom, 1612, 0},    {keys.hall, 1609, 200},
        {keys.hall, 1614, 2},          {keys.thermostat, 1613, 1},    {keys.tapManifold, 1604, 3},
        {keys.upperFloor, 1607, 2},    {keys.upperFloor, 1612, 4},    {keys.dryRoom, 1609, 150},
        {keys.dryRoom, 1614, 6},       {keys.dryRoom, 1612, 0},
        {keys.tapManifold, 1605, 6},   {keys.coldOutlets, 1606, 4},   {keys.coldOutlets, 1607, 1},
        {keys.hotOutlets, 1606, 4},    {keys.hotOutlets, 1607, 2},
    };
    for (const Choice& choice : choices) {
        SCOPED_TRACE(choice.key + " " + std::to_string(choice.attId));
        bool found = false;
        // Every item is visited even after a match, so each item's text is checked too; found
        // stays true once it is set.
        for (const CLCOMBO& item : Items<CLCOMBO>("clC", choice.key, choice.attId)) {
            const int32_t textId = item.TextID;
            found = found || item.Value == choice.value;
            // An item with TextID 0 carries no text and is not looked up.
            if (textId != 0) {
                EXPECT_NE(Text(textId), "") << "text " << textId;
            }
        }
        EXPECT_TRUE(found) << "no item " << choice.value;
    }
}

// Wet systems are calculated with lines for 12, 17 and 20 mm pipe only; any
// other size would give a supply far too low. Dry systems take 16 mm pipe.
TEST_F(ExampleDataTest, InstallationsAndPipeSizesOfferEachOtherOnlyWhatCanBeCalculated)
{
    // The expected sets do not depend on the series, so series 1 and 2 must offer the same sizes
    // for each installation. Only sizes of the asked series are counted.
    const std::set<double> wetSizes = {12, 17, 20};
    const std::set<double> drySizes = {16};
    const std::set<float> wetInstallations = {1, 2, 3, 4, 5};
    const std::set<float> dryInstallations = {6, 7, 8};
    for (int installation = 1; installation <= 8; ++installation) {
        for (int series : {1, 2}) {
            SCOPED_TRACE(std::to_string(installation) + " with series " + std::to_string(series));
            std::set<double> sizes;
            // The diameter is left as NULLDOUBLE, and spacing 200 and control 2 are held fixed.
            // For example, installation 3 with series 2 must give {12, 17, 20}, and installation 7
            // with series 1 must give {16}.
            for (const TPIPEDIM& size : Items<TPIPEDIM>("clC", CircuitKey(1, installation, NULLDOUBLE, 200, series, 2), 1610)) {
                if (int32_t{size.SerieID} == series)
                    sizes.insert(double{size.Outer});
            }
            EXPECT_EQ(sizes, installation <= 5 ? wetSizes : drySizes);
        }
    }
    // This is the reverse direction: with the installation unset, each diameter must offer exactly
    // the installations whose sizes include it. So 16 gives {6, 7, 8}, while 12, 17 or 20 give {1,
    // 2, 3, 4, 5}.
    for (double diameter : {12.0, 16.0, 17.0, 20.0}) {
        SCOPED_TRACE(diameter);
        std::set<float> installations;
        for (const CLCOMBO& item : Items<CLCOMBO>("clC", CircuitKey(1, UNSET_INT, diameter, 200, 1, 2), 1614))
            installations.insert(float{item.Value});
        EXPECT_EQ(installations, diameter == 16 ? dryInstallations : wetInstallations);
    }
}

TEST_F(ExampleDataTest, StandardFloorCoveringsHaveNamesAndRValues)
{
    std::set<std::string> names;
    for (const CLCOMBO& item : Items<CLCOMBO>("clC", "FLOORCOVER-*", 1615)) {
        // Each item's Value is read as the covering's R value, and its TextID names it. A zero or
        // negative R value fails with the text id shown.
        const float rValue = item.Value;
        EXPECT_GT(rValue, 0) << int32_t{item.TextID};
        names.insert(Text(item.TextID));
    }
    // An item whose text is missing would add "" to the set.
    EXPECT_EQ(names.count(""), 0u);
    // The example's circuits name these and merge with them.
    EXPECT_EQ(names.count("Tiles"), 1u);
    EXPECT_EQ(names.count("Laminate"), 1u);
}

TEST_F(ExampleDataTest, PipeDataMatchesTheHostPipeSeriesOfBothExamples)
{
    const std::string floorFile = ExamplePath("tarvex_in.xml");
    const std::string tapFile = ExamplePath("tarvex_in_tap.xml");
    // The floor example's series are the reference; the tap example must declare the very same
    // series and sizes.
    const HostSeries host = ReadHostSeries(floorFile);
    EXPECT_EQ(ReadHostSeries(tapFile), host);
    // Each key is paired with a series ID that must be among the series its key lists; livingRoom
    // needs 1 and dryRoom needs 2.
    const std::pair<std::string, int> chosen[] = {
        {keys.livingRoom, 1}, {keys.dryRoom, 2}, {keys.coldOutlets, 3}, {keys.hotOutlets, 3},
        {keys.floorManifold, 4}, {keys.coldMainPipe, 4}, {keys.hotMainPipe, 4},
    };
    for (const auto& keyAndSeries : chosen) {
        SCOPED_TRACE(keyAndSeries.first);
        std::map<int, std::string> names;
        // The packed fields are copied out before use: they are not aligned.
        for (const TPIPESERIES& serie : Items<TPIPESERIES>(nullptr, keyAndSeries.first, 1616)) {
            // Series names are matched against the host by their trimmed text. If an ID is listed
            // twice, the later name replaces the earlier one.
            const std::string name = Trimmed(serie.Name, sizeof(serie.Name));
            EXPECT_EQ(host.count(name), 1u) << name;
            names[int32_t{serie.ID}] = name;
        }
        EXPECT_EQ(names.count(keyAndSeries.second), 1u);
        // Sizes come from the clC class, while the series above were looked up over all classes.
        // Each size is checked against the host series that its SerieID names.
        const std::vector<TPIPEDIM> sizes = Items<TPIPEDIM>("clC", keyAndSeries.first, 1610);
        EXPECT_FALSE(sizes.empty());
        for (const TPIPEDIM& size : sizes) {
            const int32_t serieId = size.SerieID;
            const std::pair<double, double> dimensions(double{size.Outer}, double{size.Inner});
            // names[serieId] inserts an empty name for an ID that the key's series list lacks, so
            // such a size looks up the empty name.
            const auto serie = host.find(names[serieId]);
            ASSERT_NE(serie, host.end()) << "series " << serieId;
            // The pair must match one host size exactly: a size of 17 outer and 13 inner matches
            // only a host size with Dout 17 and Din 13.
            EXPECT_EQ(serie->second.count(dimensions), 1u) << dimensions.first << "x" << dimensions.second;
        }
    }
    // The main pipes have one size each.
    for (const std::string& key : {keys.floorManifold, keys.coldMainPipe, keys.hotMainPipe}) {
        // These keys are looked up over all classes, unlike the clC size lookups above.
        EXPECT_EQ(Items<TPIPEDIM>(nullptr, key, 1610).size(), 1u) << key;
    }
}

TEST_F(ExampleDataTest, EachGeometryKeyFindsExactlyOneRecord)
{
    // Each key lists the geometry attributes its part is checked for: circuit keys have one, and
    // the outlet keys have all four.
    const std::pair<std::string, std::vector<int>> geometry[] = {
        {keys.floorManifold, {1617, 1618, 1620}}, {keys.livingRoom, {1619}},
        {keys.upperFloor, {1617, 1618, 1620}},    {keys.dryRoom, {1619}},
        {keys.tapManifold, {1617, 1620}},         {keys.coldOutlets, {1617, 1618, 1619, 1620}},
        {keys.hotOutlets, {1617, 1618, 1619, 1620}},
    };
    for (const auto& keyAndAttributes : geometry) {
        for (int attId : keyAndAttributes.second) {
            int count = 0;
            char record[725]; // GMAINVALVE, the largest of the four
            // Only the count is checked; the buffer only gives the call room for the record. A key
            // that finds no record, or more than one, fails with its key and attribute shown.
            Tech_GetAtt(tech, "clA", keyAndAttributes.first.c_str(), attId, &count, record, sizeof(record));
            EXPECT_EQ(count, 1) << keyAndAttributes.first << " " << attId;
        }
    }
}

TEST_F(ExampleDataTest, EditFieldLimitsHoldTheExampleValues)
{
    // A field can appear more than once with different values, so one limit must span them all.
    // The two cabinet bottom rows, for example, need Min <= 0 and Max >= 300.
    const std::pair<const char*, double> fields[] = {
        {"Manifold_SupplyManifoldLevel_mm", 620},
        {"Manifold_ReturnManifoldLevel_mm", 410},
        {"Manifold_ColdManifoldLevel_mm", 700},
        {"Manifold_HotManifoldLevel_mm", 550},
        {"Manifold_CabinetBottomLevel_mm", 0}, // a manifold without cabinet
        {"Manifold_CabinetBottomLevel_mm", 300},
        {"Manifold_CabinetTopLevel_mm", 0},
        {"Manifold_CabinetTopLevel_mm", 900},
        {"Manifold_IWaterTemperatureDifference_C", 10},
        {"Manifold_IWaterTemperatureDifference_C", 7},
        {"Manifold_NumberOfCircuits", 5},
        {"Manifold_NumberOfCircuits", 3},
        {"Circuit_EditInstallationDistanceFromWall_mm", 100},
        {"Circuit_EditPipeSpacing_mm", 100},
        {"Circuit_EditPipeSpacing_mm", 150},
        {"Circuit_EditPipeSpacing_mm", 200},
        {"Circuit_EditRoomTemperature_C", 24},
        {"Circuit_EditPipesHeightLevel_mm", -50},
        {"Circuit_EditPipesHeightLevel_mm", -30},
        {"Circuit_EditHeatingDemand_Wm2", 50},
        {"Circuit_EditHeatingDemand_W", 240},
        {"Circuit_CalculatedFloorTemp_C", 28},  // the bathroom
        {"Circuit_Plandor_WaterTempIn_C", 45}, // the heating systems
        {"Circuit_Plandor_WaterTempIn_C", 35},
        {"FloorCoveringMaterial_EditThickness_mm", 14},
        {"FloorCoveringMaterial_EditLambda", 0.2},
        {"FloorCoveringMaterial_EditRValue", 0.02},
    };
    for (const auto& field : fields) {
        // Each field name is a clB key whose attribute must hold exactly one limit record; the
        // ASSERT stops at the first field with none or with several.
        const std::vector<TEDITFIELD> limits = Items<TEDITFIELD>("clB", field.first, 1603);
        ASSERT_EQ(limits.size(), 1u) << field.first;
        const TEDITFIELD limit = limits.front();
        EXPECT_LE(limit.Min, field.second) << field.first;
        EXPECT_GE(limit.Max, field.second) << field.first;
        if (limit.Default != NoDefault) {
            EXPECT_LE(limit.Min, limit.Default) << field.first;
            EXPECT_GE(limit.Max, limit.Default) << field.first;
        }
    }
}

TEST_F(ExampleDataTest, EveryRuleAccessoryHasPackages)
{
    std::map<std::string, double> packageSizes;
    std::map<std::string, std::string> codeKinds;
    ZRRECLIST names;
    // Lists every record name of class clE; both package records and rule records are expected
    // among them.
    Tech_GetAllRecs(tech, "clE", &names);
    ASSERT_GT(names.Count(), 0);
    for (int i = 0; i < names.Count(); ++i) {
        TBOM record{};
        int count = 0;
        // Each record is read by name into a zeroed TBOM, and exactly one record must be found.
        Tech_GetAtt(tech, 1621, names[i], &count, &record, sizeof(record));
        ASSERT_EQ(count, 1) << names[i];
        // RuleKind splits the records. A blank kind marks a package, keyed by its Key with its
        // package size; any other kind marks a rule accessory, keyed by its AccessoryID with its
        // kind.
        const std::string kind = Trimmed(record.RuleKind, sizeof(record.RuleKind));
        // atoi gives 0 for a blank or non-numeric id, and 0 is taken as no text.
        const int textId = std::atoi(Trimmed(record.DescriptionTextID, sizeof(record.DescriptionTextID)).c_str());
        if (textId != 0) {
            EXPECT_NE(Text(textId), "") << names[i] << " is named by a text";
        }
        // A later record with the same Key or AccessoryID replaces the earlier one. atof gives 0
        // for an unreadable package size, which the size check below rejects.
        if (kind.empty())
            packageSizes[Trimmed(record.Key, sizeof(record.Key))] =
                std::atof(Trimmed(record.PackageSize, sizeof(record.PackageSize)).c_str());
        else
            codeKinds[Trimmed(record.AccessoryID, sizeof(record.AccessoryID))] = kind;
        EXPECT_TRUE(kind.empty() || kind == "MUSTBE" || kind == "CANBE") << names[i];
    }
    for (const auto& codeAndKind : codeKinds) {
        const std::string& code = codeAndKind.first;
        // The line writer passes over codes that begin with a word of the part classes.
        for (const char* word : {"MANIFOLD", "CIRCUIT", "THE", "ACC"}) {
            // rfind(word, 0) returns 0 only when the code starts with word. So "ACCX" fails here,
            // but "XACC" does not.
            EXPECT_NE(code.rfind(word, 0), 0u) << code;
        }
        // A dialog keeps the first segment of an optional accessory's code.
        if (codeAndKind.second == "CANBE") {
            EXPECT_EQ(code.find('-'), std::string::npos) << code;
        }
        // Each segment that KeySegments gives for the code must be a package key with a positive
        // size. The ASSERT stops the test before packageSizes[package] could insert a 0 for a
        // missing package.
        for (const std::string& package : KeySegments(code)) {
            ASSERT_EQ(packageSizes.count(package), 1u) << code << ": " << package;
            EXPECT_GT(packageSizes[package], 0) << package;
        }
    }
}

TEST_F(ExampleDataTest, MessagesAndLabelsHaveTexts)
{
    const int ids[] = {1,     2,     3,     10015, 10016, 10017, 10018, 10051, 10052, 10053, 10054, 10055, 10057,
                       10058, 10059, 10060, 10061, 10082, 10087, 10088, 10089, 10092, 10093, 10094, 10099, 10100,
                       10101, 10109, 10110, 10111, 10112, 10113, 10114, 10115, 10116, 10117, 10118, 10119, 10147,
                       10148, 10149, 10150, 10151, 10152, 10153, 10154, 10155, 10156, 10157, 10158, 10160, 10161,
                       10164, 10165, 10166, 10187, 10188, 10189, 10190, 10191, 10192, 10199, 10200, 10203, 10204,
                       10205, 10206, 10210, 10211, 10212, 10213, 10214, 10260, 10261};
    for (int id : ids) {
        // Each id is checked on its own, so a failure names the id whose text is empty.
        EXPECT_NE(Text(id), "") << id;
    }
    // The unit range is inclusive: 35 ids, from 8000 to 8034.
    for (int unit = 8000; unit <= 8034; ++unit) {
        EXPECT_NE(Text(unit), "") << unit;
    }
}

} // namespace
