/*
 * Models a tap-water manifold that has a cold side, a hot side or both, on top of the shared
 * Manifold. Load and Save handle the base fields first and then this class's own fields through
 * one list; Save then writes the geometry. Each side's choices build a side product key, and that
 * key drives the side's choice lists, host notes, pipe series lookups and bill of materials. The
 * pipe-count lists come from a local table indexed by cabinet type. CheckAndUpdate checks each
 * choice against a freshly built list in a fixed order, then completes levels, reference and name.
 */
#include "ObjectModel/ManifoldTap.h"

#include "Bl/ComboListHolder.h"
#include "Bl/TechAttribute.h"
#include "BusinessLogic2.h"
#include "Support/Logging.h"
#include "NullValues.h"
#include "Support/NumberCast.h"
#include "ObjectModel/Accessory.h"
#include "Notes/HostNoteTexts.h"
#include "ObjectModel/ProductKeyAndCode.h"
#include "Notes/ReplacedValueTexts.h"
#include "ObjectModel/Project.h"
#include "ObjectModel/RegistrySettings.h"
#include "ObjectModel/UnitTexts.h"
#include "ObjectModel/XmlFields.h"
#include "TextAPI.h"
#include "Support/TextField.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

const char* const SOURCE_FILE = ".\\ObjectModel\\ManifoldTap";
// Operation name shared by CheckAndUpdate and by the report of every choice in CheckChoices.
const char* const CHECK = "Manifold_Tap::CheckAndUpdate";

// Reference level handed as the default in CheckAndUpdate's LevelReferences.
constexpr int DEFAULT_REFERENCE = Manifold::LEVEL_COLD;
// Text ids CheckPipeCounts reports for the cold or the hot side.
constexpr int TEXT_TOO_MANY_PIPES_COLD = 10260;
constexpr int TEXT_TOO_MANY_PIPES_HOT = 10261;

// The pipe counts of a cabinet type: down from 2 to downMax, up 0 and the
// even counts to upMax that the count down leaves room for. The small
// cabinets offer a fifth pipe down only with the valve types 1 to 3, and
// upward pipes only beside 2 or 4 pipes down.
struct CabinetPipes {
    // Highest count in the down list, which starts at MIN_PIPES_DOWN.
    int downMax;
    // Highest even count in the up list; 0 leaves an up list that offers only 0.
    int upMax;
    // Marks the cabinets with the extra fifth pipe down and the strict rule of OffersUp.
    bool small;
};
// Indexed by ICabinetType_ID. For example, type 1 offers 2 to 4 down, plus 5 with valve types 1 to
// 3. Its up list is 0 alone, with 2 added beside 2 or 4 down and 4 added beside 4 down. Type 0
// offers only 0 up.
constexpr CabinetPipes CABINET_PIPES[] = {
    {12, 0, false}, {4, 4, true}, {8, 8, false}, {8, 8, false},
    {12, 12, false}, {4, 4, true}, {8, 8, false}, {12, 12, false},
};
constexpr int MIN_PIPES_DOWN = 2;
constexpr int SMALL_CABINET_EXTRA_PIPE = 5;

constexpr int LargestPipeCount()
{
    // The extra pipe is counted even though it does not appear in the table; the table's largest
    // value here is 12.
    int largest = SMALL_CABINET_EXTRA_PIPE;
    for (const CabinetPipes& cabinet : CABINET_PIPES)
        largest = std::max({largest, cabinet.downMax, cabinet.upMax});
    return largest;
}
// Widening the table past the class limit fails to compile, keeping every offered count within
// what HasTooManyPipes accepts.
static_assert(LargestPipeCount() == Manifold_Tap::MAX_PIPES_PER_DIRECTION, "the geometry refuses larger counts");

const CabinetPipes* PipesOfCabinet(int cabinetType, const char* operation)
{
    // A type outside the 8 rows logs an error and yields null, so both pipe lists come back empty.
    if (cabinetType < 0 || cabinetType >= static_cast<int>(std::size(CABINET_PIPES))) {
        BL_ERROR(SOURCE_FILE, operation, PDebug::FormatOutputString("Unknown cabinet type: '%d'", cabinetType));
        return nullptr;
    }
    return &CABINET_PIPES[cabinetType];
}

// An upward count k stands beside a down pipe: it is offered when the count
// down equals it or leaves at least two more, the largest only when equal.
bool OffersUp(const CabinetPipes& cabinet, int up, int down)
{
    // Examples on type 2 (up to 8, not small): up 2 is offered beside 2 or at least 4 down, and up
    // 6 beside 6 or 8. Up 8 is offered only beside 8, since the last test needs up below upMax.
    if (down == up)
        return true;
    if (cabinet.small)
        return down == cabinet.upMax;
    return up < cabinet.upMax && down >= up + 2;
}

void InsertCount(C_BLDll2& owner, ComboListItem** list, int count)
{
    // The count is both the item's value and its label.
    owner.InsertComboListDataItem(list, count, 0, PDebug::FormatOutputString("%d", count).c_str());
}

// Of a note on a choice of the side (0: of the manifold), what takes the new value.
int TakesOfSide(int side)
{
    // Side 0, or any value other than cold or hot, names the manifold as the one that takes the
    // value.
    if (side == Manifold_Tap::SIDE_COLD)
        return host_text::COLD_SIDE_TAKES;
    return side == Manifold_Tap::SIDE_HOT ? host_text::HOT_SIDE_TAKES : host_text::MANIFOLD_TAKES;
}

// Puts the manifold's key back however the caller leaves.
class KeyRestore {
public:
    // Copies the whole key buffer now and writes it back in the destructor. The key is therefore
    // restored on every way out of the scope, including an exception.
    explicit KeyRestore(char (&key)[PRODUCT_KEY_SIZE]) : Key(key) { std::memcpy(Saved, key, sizeof(Saved)); }
    ~KeyRestore() { std::memcpy(Key, Saved, sizeof(Saved)); }
    KeyRestore(const KeyRestore&) = delete;
    KeyRestore& operator=(const KeyRestore&) = delete;

private:
    // Refers to the caller's buffer, so the object must not outlive it.
    char (&Key)[PRODUCT_KEY_SIZE];
    char Saved[PRODUCT_KEY_SIZE];
};

} // namespace

// Every own choice starts unset (UNSET_INT or NULLDOUBLE); only the installed flag starts at 0.
// The two tags are set here and compared by CheckGuardWords in the destructor.
Manifold_Tap::Manifold_Tap(const char* id, C_BLDll2* owner)
    : Manifold(id, owner), MemoryTestTagB(MEMORY_TEST_TAG_B), IPipeSeries_Cold_ID(UNSET_INT), IPipeSeries_Hot_ID(UNSET_INT),
      IPipeOuterDiameter_Cold_mm(NULLDOUBLE), IPipeOuterDiameter_Hot_mm(NULLDOUBLE), INumberOfPipes_Cold_Down(UNSET_INT),
      INumberOfPipes_Cold_Up(UNSET_INT), INumberOfPipes_Hot_Down(UNSET_INT), INumberOfPipes_Hot_Up(UNSET_INT),
      IMainPipePosition_Cold_ID(UNSET_INT), IMainPipePosition_Hot_ID(UNSET_INT), IColdManifoldLevel_mm(NULLDOUBLE),
      IHotManifoldLevel_mm(NULLDOUBLE), IValveType_Cold_ID(UNSET_INT), IValveType_Hot_ID(UNSET_INT),
      ISupplyAndReturnPipePosition_ID(UNSET_INT), IManifoldsInstalled_Flag(0), MemoryTestTagE(MEMORY_TEST_TAG_E)
{
}

Manifold_Tap::~Manifold_Tap()
{
    CheckGuardWords(MemoryTestTagB, MemoryTestTagE, SOURCE_FILE, "Manifold_Tap::~Manifold_Tap");
}

// The base fields load first, then this class's own fields. The pipe choices are also kept as the
// file gave them, so notes can later compare a replaced diameter with the loaded one.
int Manifold_Tap::Load(ticpp::Element* xmlel)
{
    return RunPartStep(SOURCE_FILE, __LINE__, "Manifold_Tap::Load", xmlel, [&] { return Manifold::Load(xmlel); },
                       [&] {
                           ReadXmlFields(xmlel, OwnFields());
                           LoadedColdPipe = PipeChoiceInFile(xmlel, "IPipeSeries_Cold_ID", "IPipeOuterDiameter_Cold_mm");
                           LoadedHotPipe = PipeChoiceInFile(xmlel, "IPipeSeries_Hot_ID", "IPipeOuterDiameter_Hot_mm");
                       });
}

// Load and Save share this one list, so the names read and written always match. The two Plandor
// entries are getters computed from the side keys.
std::vector<XmlField> Manifold_Tap::OwnFields()
{
    return {
        {"Cold_ID", Cold_ID},
        {"Hot_ID", Hot_ID},
        {"IPipeSeries_Cold_ID", IPipeSeries_Cold_ID},
        {"IPipeSeries_Hot_ID", IPipeSeries_Hot_ID},
        // For the host only; computed, never read back.
        {"IPipeSeries_Cold_Plandor_ID",
         [this] { return GetPlandorPipeSerieID(GetSideProductKey(SIDE_COLD, KIND_OUTLETS).c_str()); }},
        {"IPipeSeries_Hot_Plandor_ID",
         [this] { return GetPlandorPipeSerieID(GetSideProductKey(SIDE_HOT, KIND_OUTLETS).c_str()); }},
        {"IPipeOuterDiameter_Cold_mm", IPipeOuterDiameter_Cold_mm},
        {"IPipeOuterDiameter_Hot_mm", IPipeOuterDiameter_Hot_mm},
        {"INumberOfPipes_Cold_Down", INumberOfPipes_Cold_Down},
        {"INumberOfPipes_Cold_Up", INumberOfPipes_Cold_Up},
        {"INumberOfPipes_Hot_Down", INumberOfPipes_Hot_Down},
        {"INumberOfPipes_Hot_Up", INumberOfPipes_Hot_Up},
        {"IValveType_Cold_ID", IValveType_Cold_ID},
        {"IValveType_Hot_ID", IValveType_Hot_ID},
        {"IMainPipePosition_Cold_ID", IMainPipePosition_Cold_ID},
        {"IMainPipePosition_Hot_ID", IMainPipePosition_Hot_ID},
        {"IColdManifoldLevel_mm", IColdManifoldLevel_mm},
        {"IHotManifoldLevel_mm", IHotManifoldLevel_mm},
        {"ISupplyAndReturnPipePosition_ID", ISupplyAndReturnPipePosition_ID},
        {"IManifoldsInstalled_Flag", IManifoldsInstalled_Flag},
    };
}

int Manifold_Tap::Save(ticpp::Element* xmlel)
{
    // The geometry follows the attributes; its own failures leave the result alone.
    return RunPartStep(SOURCE_FILE, __LINE__, "Manifold_Tap::Save", xmlel, [&] { return Manifold::Save(xmlel); },
                       [&] {
                           // The attributes are written before the geometry, so any failure of the
                           // geometry comes after the fields are already written.
                           WriteXmlFields(xmlel, OwnFields());
                           SaveGeometry(xmlel);
                       });
}

Manifold_Tap::SideValues Manifold_Tap::ValuesOf(int side) const
{
    // Any side other than SIDE_COLD yields the hot values.
    if (side == SIDE_COLD)
        return {IValveType_Cold_ID, IMainPipePosition_Cold_ID, IPipeOuterDiameter_Cold_mm, INumberOfPipes_Cold_Up,
                INumberOfPipes_Cold_Down};
    return {IValveType_Hot_ID, IMainPipePosition_Hot_ID, IPipeOuterDiameter_Hot_mm, INumberOfPipes_Hot_Up,
            INumberOfPipes_Hot_Down};
}

bool Manifold_Tap::HasSide(int side) const
{
    const int only = side == SIDE_COLD ? TYPE_COLD : TYPE_HOT;
    // A side exists when the manifold is of that side only or of both.
    return IManifoldType_ID == only || IManifoldType_ID == TYPE_COLD_AND_HOT;
}

bool Manifold_Tap::HasTooManyPipes(int side) const
{
    const SideValues values = ValuesOf(side);
    // Either direction over the limit counts, for example 14 down with 2 up.
    return std::max(values.pipesDown, values.pipesUp) > MAX_PIPES_PER_DIRECTION;
}

void Manifold_Tap::CheckPipeCounts()
{
    for (int side : {SIDE_COLD, SIDE_HOT}) {
        if (!HasSide(side) || !HasTooManyPipes(side))
            continue;
        const SideValues values = ValuesOf(side);
        // The range text gives the larger count and the limit, for example "14 [0..12]".
        const std::string range = PDebug::FormatOutputString("%d [0..%d]", std::max(values.pipesDown, values.pipesUp),
                                                             MAX_PIPES_PER_DIRECTION);
        AddErrorListText(DESIGN_ERROR, side == SIDE_COLD ? TEXT_TOO_MANY_PIPES_COLD : TEXT_TOO_MANY_PIPES_HOT,
                         range.c_str());
    }
}

int Manifold_Tap::OutletSpacing()
{
    // Gives 0 when the key is empty or does not match exactly one bar record. Otherwise it rounds
    // by adding 0.5 before truncating, so 49.6 gives 50.
    if (!RProductKey[0])
        return 0;
    const TechAttribute<GMANIFOLD> bars(Owner->GetTechDbHandle(), "clA", RProductKey, GMANIFOLD::ATTRIBUTE);
    if (bars.end() - bars.begin() != 1)
        return 0;
    return TruncateToInt(bars.begin()->OutletSpacing + 0.5);
}

int Manifold_Tap::UpdateProductKeyAndCode()
{
    // A manifold of both sides (or of none) leaves the side fields to the side keys.
    SideValues values = {0, 0, 0.0, 0, 0};
    // Only a one-sided manifold passes its side's values; for both sides or neither, zeros are
    // passed.
    if (IManifoldType_ID == TYPE_COLD || IManifoldType_ID == TYPE_HOT)
        values = ValuesOf(IManifoldType_ID == TYPE_COLD ? SIDE_COLD : SIDE_HOT);
    const int spacing = OutletSpacing();
    return SetManifoldTapProductKey(RProductKey, RProductCode, IManifoldType_ID, ICabinetType_ID, values.valveType,
                                    values.mainPipePosition, values.pipeDiameter, values.pipesUp, values.pipesDown,
                                    KIND_OUTLETS, spacing);
}

std::string Manifold_Tap::GetSideProductKey(int side, int kind)
{
    // The side number goes where UpdateProductKeyAndCode passes the manifold type. No product code
    // is built, and the key is built afresh on every call from the current side values.
    char key[PRODUCT_KEY_SIZE] = {};
    const SideValues values = ValuesOf(side);
    SetManifoldTapProductKey(key, nullptr, side, ICabinetType_ID, values.valveType, values.mainPipePosition,
                             values.pipeDiameter, values.pipesUp, values.pipesDown, kind, OutletSpacing());
    return key;
}

// The key argument is unused. "0" comes back when there is no project or the side's series has no
// name in the list.
std::string Manifold_Tap::GetPlandorPipeSerieID_Circuit(const char*, int side)
{
    const char* const operation = "Manifold_Tap::GetPlandorPipeSerieID_Circuit";
    // The project first: its lists are built from the open project's series.
    Project* project = GetProject();
    // Checked first because the host series id is looked up in the open project's series.
    if (!project) {
        BL_ERROR_ASSERT(SOURCE_FILE, operation, "Proj", "Proj == NULL");
        return "0";
    }
    const std::optional<std::string> serie = PlandorPipeSerieName(side);
    return serie ? HostPipeSerieID(project->PipeSeries, *serie) : "0";
}

std::optional<std::string> Manifold_Tap::PlandorPipeSerieName(int side)
{
    // Logs under the name of GetPlandorPipeSerieID_Circuit, because that method and
    // NotesOnUsedHostRecords share this lookup.
    const char* const operation = "Manifold_Tap::GetPlandorPipeSerieID_Circuit";
    const bool hot = side == SIDE_HOT;
    const ChoiceListReport report =
        hot ? ChoiceListReport{SOURCE_FILE, __LINE__, operation, "pipeseries_combo_hot.p",
                               "Can't get pipe series combo data from GetPlandorPipeSerieID_Circuit() (HOT)"}
            : ChoiceListReport{SOURCE_FILE, __LINE__, operation, "pipeseries_combo_cold.p",
                               "Can't get pipe series combo data from GetPlandorPipeSerieID_Circuit() (COLD)"};
    // The chosen series id is searched for in the list built from the side key; the report names
    // the combo that failed.
    return HostPipeSerieNameOfChoice(
        Owner->GetPipeSeriesComboItems(GetSideProductKey(hot ? SIDE_HOT : SIDE_COLD, KIND_OUTLETS).c_str(), nullptr),
        hot ? IPipeSeries_Hot_ID : IPipeSeries_Cold_ID, report);
}

std::vector<std::string> Manifold_Tap::NotesOnUsedHostRecords()
{
    HostNoteRows rows(Owner->GetTextDbHandle());
    // The water system row is always added; pipe rows follow only for sides that have a series
    // name.
    rows.Add(SystemNoteUses(HostRecordKind::WaterSystem), HostNoteRows::Chooser::TheManifold, "",
             TakenSystemText(HostRecordKind::WaterSystem));
    const Project* project = GetProject();
    for (int side : {SIDE_COLD, SIDE_HOT}) {
        // A manifold of one side has no pipes on the other.
        if (IManifoldType_ID == (side == SIDE_COLD ? TYPE_HOT : TYPE_COLD))
            continue;
        // Without a project no series is looked up, so only the water system row remains.
        const std::optional<std::string> serie = project ? PlandorPipeSerieName(side) : std::nullopt;
        if (!serie)
            continue;
        const bool hot = side == SIDE_HOT;
        rows.Add(SidePipeNoteUses(side, *serie), hot ? HostNoteRows::Chooser::HotSide : HostNoteRows::Chooser::ColdSide,
                 "",
                 project->TakenSizeText(Owner->GetTextDbHandle(), serie,
                                        hot ? IPipeOuterDiameter_Hot_mm : IPipeOuterDiameter_Cold_mm));
    }
    return rows.Texts();
}

std::vector<HostNoteUse> Manifold_Tap::SidePipeNoteUses(int side, const std::string& serie)
{
    const bool hot = side == SIDE_HOT;
    const int serieId = hot ? IPipeSeries_Hot_ID : IPipeSeries_Cold_ID;
    // The diameter from the file is passed along, as LoadedDiameterInSerie gives it for the
    // current series id.
    const std::optional<double> loadedDiameter = LoadedDiameterInSerie(hot ? LoadedHotPipe : LoadedColdPipe, serieId);
    const Project* project = GetProject();
    // Without a project there are no notes on the pipe.
    return project ? project->HostNotesOnPipe(serie, hot ? IPipeOuterDiameter_Hot_mm : IPipeOuterDiameter_Cold_mm,
                                              loadedDiameter)
                   : std::vector<HostNoteUse>{};
}

ChoiceNote Manifold_Tap::SidePipeNote(int label, int side, const std::string& key)
{
    const int serieId = side == SIDE_HOT ? IPipeSeries_Hot_ID : IPipeSeries_Cold_ID;
    // A series replacement gives an integer note; any other label gives a diameter note in
    // millimetres.
    if (label == replaced_text::PIPE_SERIE) {
        ChoiceNote note = {label, TakesOfSide(side), UNSET_INT};
        // The key is captured by value, so a later explanation still uses the side key the list
        // was built by.
        note.explain = [this, key](double replaced) -> std::optional<ReplacedChoice> {
            return ReplacedPipeSerie(Owner->GetTechDbHandle(), GetProject(), key, TruncateToInt(replaced));
        };
        return note;
    }
    ChoiceNote note = {label, TakesOfSide(side), NULLDOUBLE, UNIT_MM};
    // Host notes on the pipe take precedence over the replaced-size text, through
    // UnlessHostNotesTell.
    note.explain = [this, key, side, serieId](double replaced) {
        const std::optional<std::string> serie = PlandorPipeSerieName(side);
        return UnlessHostNotesTell(serie ? SidePipeNoteUses(side, *serie) : std::vector<HostNoteUse>{},
                                   ReplacedPipeSize(Owner->GetTextDbHandle(), Owner->GetTechDbHandle(), GetProject(),
                                                    key, serieId, replaced));
    };
    return note;
}

void Manifold_Tap::GetBomItems(std::vector<BomItem>& out)
{
    // Only a manifold of both sides lists accessories per side key; any other manifold uses the
    // plain part listing.
    if (IManifoldType_ID != TYPE_COLD_AND_HOT) {
        Part::GetBomItems(out);
        return;
    }
    const std::string sideKeys[] = {GetSideProductKey(SIDE_COLD, KIND_OUTLETS),
                                    GetSideProductKey(SIDE_HOT, KIND_OUTLETS)};
    std::vector<BomItem> items;
    {
        // RProductKey holds each side key in turn while the rules are compared. It is put back
        // when this block ends.
        const KeyRestore restore(RProductKey);
        bool clear = true;
        for (const std::string& key : sideKeys) {
            CopyTextField(RProductKey, key);
            // The first call clears the collected items and later calls append to them, so both
            // sides land in one list.
            CompareAccessoriesWithRules(clear, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, &items, nullptr);
            clear = false;
        }
    }
    // A rule that both side keys match would list its accessory twice.
    std::vector<BomItem> listed;
    // Keeps the first item of each code, comparing within the size of Code; for example two items
    // with the same code from cold and hot give one line.
    for (const BomItem& item : items) {
        const bool repeated = std::any_of(listed.begin(), listed.end(), [&](const BomItem& other) {
            return std::strncmp(other.Code, item.Code, sizeof(item.Code)) == 0;
        });
        if (!repeated)
            listed.push_back(item);
    }
    out.insert(out.end(), listed.begin(), listed.end());
    std::vector<Accessory*> accessories;
    // Accessories attached to the manifold are listed after the side items, each through its own
    // GetBomItems.
    GetChildAccessories(accessories, false, true);
    for (Accessory* accessory : accessories)
        accessory->GetBomItems(out);
}

int Manifold_Tap::Calculate()
{
    // The base result is not used; this method always returns 0 after possibly adding the
    // shared-name warning.
    Manifold::Calculate();
    Project* project = GetProject();
    if (project && project->IsManifoldNameShared(*this))
        AddErrorListText(WARNING, TEXT_SAME_NAME);
    return 0;
}

int Manifold_Tap::SaveAsDefaultToRegistry()
{
    // Integer choices go in the first list under "_Tap" names. Diameters are passed through
    // TruncateToInt, and levels go as doubles in the second list.
    return WriteRegistryDefaults(
        {
            {"ISystem_Tap_ID", ISystem_ID},
            {"IManifoldType_Tap_ID", IManifoldType_ID},
            {"ICabinetType_Tap_ID", ICabinetType_ID},
            {"IValveType_Cold_Tap_ID", IValveType_Cold_ID},
            {"IValveType_Hot_Tap_ID", IValveType_Hot_ID},
            {"IHeighLevel_Tap_ID", IHeighLevel_ID},
            {"IPipeOuterDiameter_Cold_Tap_mm", TruncateToInt(IPipeOuterDiameter_Cold_mm)},
            {"IPipeOuterDiameter_Hot_Tap_mm", TruncateToInt(IPipeOuterDiameter_Hot_mm)},
            {"IPipeSeries_Cold_Tap_ID", IPipeSeries_Cold_ID},
            {"IPipeSeries_Hot_Tap_ID", IPipeSeries_Hot_ID},
            {"INumberOfPipes_Cold_Down_Tap", INumberOfPipes_Cold_Down},
            {"INumberOfPipes_Cold_Up_Tap", INumberOfPipes_Cold_Up},
            {"INumberOfPipes_Hot_Down_Tap", INumberOfPipes_Hot_Down},
            {"INumberOfPipes_Hot_Up_Tap", INumberOfPipes_Hot_Up},
            {"IMainPipePosition_Cold_Tap_ID", IMainPipePosition_Cold_ID},
            {"IMainPipePosition_Hot_Tap_ID", IMainPipePosition_Hot_ID},
        },
        {
            {"Manifold_ColdManifoldLevel_Tap_mm", IColdManifoldLevel_mm},
            {"Manifold_HotManifoldLevel_Tap_mm", IHotManifoldLevel_mm},
            {"Manifold_CabinetBottomLevel_Tap_mm", ICabinetBottomLevel_mm},
            {"Manifold_CabinetTopLevel_Tap_mm", ICabinetTopLevel_mm},
        });
}

bool Manifold_Tap::CheckAndUpdate(int flags, int options, bool addMessages)
{
    bool changed = false;
    if (addMessages)
        ClearErrorList(true);
    // The side keys read the manifold's key, which the base check rebuilds.
    const LevelReferences references = {LEVEL_COLD, LEVEL_HOT, "IHeighLevel_Tap_ID", DEFAULT_REFERENCE};
    // Runs every choice through CheckChoices; passed is false when a pass stopped on a choice not
    // in its list.
    const bool passed = RunChoicePasses(SOURCE_FILE, __LINE__, CHECK, flags, options, addMessages,
                                        [this] { return CheckChoices(); }, references, &changed);
    // Levels, reference and name are completed only after all choices are in their lists, since
    // they depend on type and cabinet.
    if (passed) {
        changed |= CompletePass();
        changed |= CheckAndDeriveLevels(references, &IColdManifoldLevel_mm, &IHotManifoldLevel_mm,
                                        {"Manifold_ColdManifoldLevel_mm", "Manifold_HotManifoldLevel_mm",
                                         "Manifold_CabinetBottomLevel_mm", "Manifold_CabinetTopLevel_mm"},
                                        addMessages);
        if (changed)
            SetModified(true, true);
    }
    // Counts the lists have not taken (the passes stopped) stand as the file gave them.
    if (addMessages)
        CheckPipeCounts();
    // True only when the passes completed and something changed.
    return passed && changed;
}

bool Manifold_Tap::CompletePass()
{
    // Unset levels are filled from the "_Tap" registry names.
    bool changed = FillUnsetLevels(&IColdManifoldLevel_mm, &IHotManifoldLevel_mm,
                                   {"Manifold_ColdManifoldLevel_Tap_mm", "Manifold_HotManifoldLevel_Tap_mm",
                                    "Manifold_CabinetBottomLevel_Tap_mm", "Manifold_CabinetTopLevel_Tap_mm"});
    // The supply and return position follows the cold side when there is one, otherwise the hot
    // side.
    ISupplyAndReturnPipePosition_ID = IManifoldType_ID == TYPE_COLD || IManifoldType_ID == TYPE_COLD_AND_HOT
                                          ? IMainPipePosition_Cold_ID
                                          : IMainPipePosition_Hot_ID;
    changed |= MatchReferenceToCabinetAndType();
    changed |= CompleteName();
    return changed;
}

// The given level must be one the manifold has: no cabinet level without a
// cabinet, and the level of a side that is present.
bool Manifold_Tap::MatchReferenceToCabinetAndType()
{
    // For example, a hot-only manifold without a cabinet and with the cabinet-top reference moves
    // to cold, then to hot, and one note records top to hot.
    const int before = IHeighLevel_ID;
    if (ICabinetType_ID == NO_CABINET && (IHeighLevel_ID == LEVEL_CABINET_BOTTOM || IHeighLevel_ID == LEVEL_CABINET_TOP))
        IHeighLevel_ID = LEVEL_COLD;
    if (IHeighLevel_ID == LEVEL_COLD && IManifoldType_ID == TYPE_HOT)
        IHeighLevel_ID = LEVEL_HOT;
    if (IHeighLevel_ID == LEVEL_HOT && IManifoldType_ID == TYPE_COLD)
        IHeighLevel_ID = LEVEL_COLD;
    if (IHeighLevel_ID == before)
        return false;
    // The note is made only when the reference actually changed.
    NoteReplacedReference(before, true);
    return true;
}

ComboListItem* Manifold_Tap::BuildChoiceList(ChoiceList list, int side)
{
    const bool cold = side == SIDE_COLD;
    // The side keys are built afresh, so each list sees the choices before it.
    const auto sideKey = [&] { return GetSideProductKey(side, KIND_OUTLETS); };
    switch (list) {
    case ChoiceList::WaterSystem: {
        // Static so the reference stays valid when there is no project.
        static const std::vector<PlandorWaterSystem> none;
        const Project* project = GetProject();
        return Owner->GetWaterSystemComboItems(project ? project->WaterSystems : none);
    }
    case ChoiceList::ManifoldType:
        return Owner->GetManifoldTypeComboItems(RProductKey);
    case ChoiceList::CabinetType:
        return Owner->GetCabinetTypeComboItems(RProductKey);
    case ChoiceList::PipeSeries:
        return Owner->GetPipeSeriesComboItems(sideKey().c_str(), nullptr);
    case ChoiceList::PipeOuterDiameter:
        return Owner->GetPipeOuterDimensionComboItems(sideKey().c_str(),
                                                      cold ? IPipeSeries_Cold_ID : IPipeSeries_Hot_ID, nullptr);
    case ChoiceList::PipesDown:
        return cold ? GetNumberOfPipesCombo_Cold_Down() : GetNumberOfPipesCombo_Hot_Down();
    case ChoiceList::PipesUp:
        return cold ? GetNumberOfPipesCombo_Cold_Up() : GetNumberOfPipesCombo_Hot_Up();
    case ChoiceList::ValveType:
        return Owner->GetValveTypeComboItems(sideKey().c_str());
    case ChoiceList::MainPipePosition:
        return Owner->GetPipePositionComboItems(sideKey().c_str());
    }
    // Reached only for a value outside the enumerators.
    return nullptr;
}

ChoiceNote Manifold_Tap::ChoiceNoteOf(ChoiceList list, int side, int label)
{
    switch (list) {
    case ChoiceList::WaterSystem:
        return SystemChoiceNote(HostRecordKind::WaterSystem);
    case ChoiceList::PipeSeries:
    case ChoiceList::PipeOuterDiameter:
        // The side key the list is built by, before its diameter is replaced.
        return SidePipeNote(label, side, GetSideProductKey(side, KIND_OUTLETS));
    default:
        break;
    }
    // Other lists get an integer note naming who takes the value.
    return {label, TakesOfSide(side), UNSET_INT};
}

// Checks in table order: manifold-wide choices first, series before diameter and pipes down before
// pipes up. Each later list is thus built from choices already settled. It stops at the first
// choice that is not in its list and returns that result.
ChoiceCheck Manifold_Tap::CheckChoices()
{
    struct Choice {
        ChoiceList list;
        int side;
        // Exactly one of field and number is set in each row, and it picks the integer or the
        // double overload of CheckChoice.
        int* field;     // an integer choice, or
        double* number; // a diameter
        const char* registryName;
        const char* condition;
        const char* text;
        int label; // of its note when it is replaced
    };
    const Choice choices[] = {
        {ChoiceList::WaterSystem, 0, &ISystem_ID, nullptr, "ISystem_Tap_ID", "system_combo.p",
         "Can't get Plandor system combo data", replaced_text::WATER_SYSTEM},
        {ChoiceList::ManifoldType, 0, &IManifoldType_ID, nullptr, "IManifoldType_Tap_ID", "manifoldtype_combo.p",
         "Can't get manifold type combo data", replaced_text::MANIFOLD_TYPE},
        {ChoiceList::CabinetType, 0, &ICabinetType_ID, nullptr, "ICabinetType_Tap_ID", "cabinettype_combo.p",
         "Can't get cabinet type combo data", replaced_text::CABINET_TYPE},
        {ChoiceList::PipeSeries, SIDE_COLD, &IPipeSeries_Cold_ID, nullptr, "IPipeSeries_Cold_Tap_ID",
         "pipeseries_cold_combo.p", "Can't get pipe series combo data for cold manifold", replaced_text::PIPE_SERIE},
        {ChoiceList::PipeSeries, SIDE_HOT, &IPipeSeries_Hot_ID, nullptr, "IPipeSeries_Hot_Tap_ID",
         "pipeseries_hot_combo.p", "Can't get pipe series combo data for hot manifold", replaced_text::PIPE_SERIE},
        {ChoiceList::PipeOuterDiameter, SIDE_COLD, nullptr, &IPipeOuterDiameter_Cold_mm,
         "IPipeOuterDiameter_Cold_Tap_mm", "pipeouterdimension_cold_combo.p",
         "Can't get pipe outer dimension combo data for cold manifold", replaced_text::PIPE_OUTER_DIAMETER},
        {ChoiceList::PipeOuterDiameter, SIDE_HOT, nullptr, &IPipeOuterDiameter_Hot_mm,
         "IPipeOuterDiameter_Hot_Tap_mm", "pipeouterdimension_hot_combo.p",
         "Can't get pipe outer dimension combo data for hot manifold", replaced_text::PIPE_OUTER_DIAMETER},
        {ChoiceList::PipesDown, SIDE_COLD, &INumberOfPipes_Cold_Down, nullptr, "INumberOfPipes_Cold_Down_Tap",
         "coldpipesdown_combo.p", "Can't get coldpipesdown_combo", replaced_text::PIPES_DOWN},
        {ChoiceList::PipesUp, SIDE_COLD, &INumberOfPipes_Cold_Up, nullptr, "INumberOfPipes_Cold_Up_Tap",
         "coldpipesup_combo.p", "Can't get coldpipesup_combo", replaced_text::PIPES_UP},
        {ChoiceList::PipesDown, SIDE_HOT, &INumberOfPipes_Hot_Down, nullptr, "INumberOfPipes_Hot_Down_Tap",
         "hotpipesdown_combo.p", "Can't get hotpipesdown_combo", replaced_text::PIPES_DOWN},
        {ChoiceList::PipesUp, SIDE_HOT, &INumberOfPipes_Hot_Up, nullptr, "INumberOfPipes_Hot_Up_Tap",
         "hotpipesup_combo.p", "Can't get hotpipesup_combo", replaced_text::PIPES_UP},
        {ChoiceList::ValveType, SIDE_COLD, &IValveType_Cold_ID, nullptr, "IValveType_Cold_Tap_ID",
         "valvetype_cold_combo.p", "Can't get cold valve type combo data", replaced_text::VALVE_TYPE},
        {ChoiceList::ValveType, SIDE_HOT, &IValveType_Hot_ID, nullptr, "IValveType_Hot_Tap_ID",
         "valvetype_hot_combo.p", "Can't get hot valve type combo data", replaced_text::VALVE_TYPE},
        {ChoiceList::MainPipePosition, SIDE_COLD, &IMainPipePosition_Cold_ID, nullptr,
         "IMainPipePosition_Cold_Tap_ID", "pipeposition_cold_combo.p", "Can't get pipeposition_cold_combo",
         replaced_text::PIPE_POSITION},
        {ChoiceList::MainPipePosition, SIDE_HOT, &IMainPipePosition_Hot_ID, nullptr, "IMainPipePosition_Hot_Tap_ID",
         "pipeposition_hot_combo.p", "Can't get pipeposition_hot_combo", replaced_text::PIPE_POSITION},
    };
    for (const Choice& choice : choices) {
        const ChoiceNote note = ChoiceNoteOf(choice.list, choice.side, choice.label);
        ComboListItem* list = BuildChoiceList(choice.list, choice.side);
        const ChoiceListReport report = {SOURCE_FILE, __LINE__, CHECK, choice.condition, choice.text};
        // Each choice's list is built fresh right before it is checked, after any earlier choice
        // was replaced.
        const ChoiceCheck result = choice.field
                                       ? CheckChoice(*this, list, choice.registryName, report, note, choice.field)
                                       : CheckChoice(*this, list, choice.registryName, report, note, choice.number);
        if (result != ChoiceCheck::InList)
            return result;
    }
    return ChoiceCheck::InList;
}

ComboListItem* Manifold_Tap::PipesDownCombo(int valveType, const char* operation)
{
    const CabinetPipes* cabinet = PipesOfCabinet(ICabinetType_ID, operation);
    if (!cabinet)
        return nullptr;
    ComboListItem* list = nullptr;
    // For example, type 2 gives 2 to 8; an unknown type gives null after the error.
    for (int count = MIN_PIPES_DOWN; count <= cabinet->downMax; ++count)
        InsertCount(*Owner, &list, count);
    // The fifth pipe is appended after the range, so on a small cabinet with valve type 2 the list
    // reads 2, 3, 4, 5.
    if (cabinet->small && valveType >= 1 && valveType <= 3)
        InsertCount(*Owner, &list, SMALL_CABINET_EXTRA_PIPE);
    return list;
}

ComboListItem* Manifold_Tap::PipesUpCombo(int pipesDown, const char* operation)
{
    const CabinetPipes* cabinet = PipesOfCabinet(ICabinetType_ID, operation);
    if (!cabinet)
        return nullptr;
    ComboListItem* list = nullptr;
    // 0 is always offered first when the cabinet type is known, then even counts that fit beside
    // the current down count.
    InsertCount(*Owner, &list, 0);
    for (int count = 2; count <= cabinet->upMax; count += 2) {
        if (OffersUp(*cabinet, count, pipesDown))
            InsertCount(*Owner, &list, count);
    }
    return list;
}

ComboListItem* Manifold_Tap::GetNumberOfPipesCombo_Cold_Down()
{
    // The down list depends on the side's valve type, and the up list depends on its down count.
    return PipesDownCombo(IValveType_Cold_ID, "Manifold_Tap::GetNumberOfPipesCombo_Cold_Down");
}

ComboListItem* Manifold_Tap::GetNumberOfPipesCombo_Cold_Up()
{
    return PipesUpCombo(INumberOfPipes_Cold_Down, "Manifold_Tap::GetNumberOfPipesCombo_Cold_Up");
}

ComboListItem* Manifold_Tap::GetNumberOfPipesCombo_Hot_Down()
{
    return PipesDownCombo(IValveType_Hot_ID, "Manifold_Tap::GetNumberOfPipesCombo_Hot_Down");
}

ComboListItem* Manifold_Tap::GetNumberOfPipesCombo_Hot_Up()
{
    return PipesUpCombo(INumberOfPipes_Hot_Down, "Manifold_Tap::GetNumberOfPipesCombo_Hot_Up");
}

int Manifold_Tap::UpdateLevelAttributes()
{
    // Levels are derived with cold and hot as the two side references, logged under this method's
    // location.
    return DeriveLevels(LEVEL_COLD, LEVEL_HOT, &IColdManifoldLevel_mm, &IHotManifoldLevel_mm,
                        {SOURCE_FILE, __LINE__, "Manifold_Tap::UpdateLevelAttributes"});
}
