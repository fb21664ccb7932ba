// The builders of choice lists from the technical database by a product key,
// and from the project's host records and floor-covering materials.
#include "Bl/TechAttribute.h"
#include "Bl/TechPipeData.h"
#include "BusinessLogic2.h"
#include "NullValues.h"
#include "ObjectModel/Project.h"
#include "Support/CLocaleNumber.h"
#include "Support/Logging.h"
#include "Support/NumberCast.h"
#include "Support/TextField.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const SOURCE_FILE = "ComboListData";

// Attribute ids of the choice lists in class "clC" of the technical database, one for each
// Get...ComboItems method below.
enum Attribute {
    ATT_MANIFOLD_TYPE = 1604,
    ATT_CABINET_TYPE = 1605,
    ATT_VALVE_TYPE = 1606,
    ATT_PIPE_POSITION = 1607,
    ATT_PIPE_SPACING = 1609,
    ATT_CONTROL_EQUIPMENT = 1612,
    ATT_ROOM_THERMOSTAT = 1613,
    ATT_INSTALLATION = 1614,
};

// A choice with text id 0 shows its own text, or its value when it has none.
std::string ChoiceText(const CLCOMBO& item)
{
    // A nonzero TextID returns an empty text so that InsertComboListDataItem takes the item's text
    // from the text database.
    if (item.TextID != 0)
        return "";
    const std::string own = TrimmedField(item.Text);
    if (!own.empty())
        return own;
    double whole = 0;
    // Example: Value 3 has no fraction and shows as "3"; Value 2.5 shows with two decimals.
    return FixedText(item.Value, std::modf(item.Value, &whole) == 0.0 ? 0 : 2);
}

// The host's id text as an integer; a text beyond the int range is unset.
int IdNumber(const std::string& id)
{
    // errno is cleared first because strtol sets it only on overflow; a text without digits gives
    // 0.
    errno = 0;
    const long number = std::strtol(id.c_str(), nullptr, 10);
    return errno == ERANGE ? UNSET_INT : TruncateToInt(static_cast<double>(number));
}

TPIPESERIES RejectedSerie(const PipeSerie& serie)
{
    TPIPESERIES record{};
    record.ID = IdNumber(serie.ID);
    CopyTextField(record.Name, serie.Name);
    return record;
}

const std::vector<PipeSerie>& ProjectPipeSeries(const Project* project)
{
    // A static empty vector keeps the returned reference valid when there is no project.
    static const std::vector<PipeSerie> none;
    return project ? project->PipeSeries : none;
}

template <class System>
ComboListItem* SystemComboItems(C_BLDll2& owner, const std::vector<System>& systems, const char* operation,
                                const char* condition, const char* text)
{
    // An empty list logs an error and gives NULL; each system gives one item with its ID as the
    // value and text id 0, so a system with an empty name takes text 0 of the text database.
    if (systems.empty()) {
        BL_ERROR_IF_TEXT(SOURCE_FILE, operation, condition, text);
        return nullptr;
    }
    ComboListItem* list = nullptr;
    for (const System& system : systems)
        owner.InsertComboListDataItem(&list, system.ID, 0, system.Name.c_str());
    return list;
}

} // namespace

int C_BLDll2::GetComboListDataFromPTech(ComboListItem** list, int techDb, const char* key, int attId)
{
    const char* const operation = "C_BLDll2::GetComboListDataFromPTech";
    if (!list) {
        BL_ERROR(SOURCE_FILE, operation, "Wrong parameter ComboListData == NULL");
        return -1;
    }
    if (!key) {
        BL_ERROR(SOURCE_FILE, operation, "Wrong parameter Key == NULL");
        return -2;
    }
    if (techDb < 0) {
        BL_ERROR(SOURCE_FILE, operation, "Wrong parameter hTechDb < 0");
        return -3;
    }
    // Return codes -1 to -3 tell which parameter was bad; any list already in *list is released
    // before the new one is built.
    if (*list)
        FreeComboListData(list);
    const TechAttribute<CLCOMBO> items(techDb, "clC", key, attId);
    // When -4 is returned, the caller's list has already been released and stays NULL.
    if (items.Empty()) {
        BL_ERROR(SOURCE_FILE, operation,
                 PDebug::FormatOutputString("Can't find combo data with id='%s' in technical database", key));
        return -4;
    }
    int result = 0;
    // Stops at the first failed insertion; the items inserted so far stay in the list and the
    // failure code is returned.
    for (const CLCOMBO& item : items) {
        result = InsertComboListDataItem(list, item.Value, item.TextID, ChoiceText(item).c_str());
        if (result < 0)
            break;
    }
    return result;
}

ComboListItem* C_BLDll2::GetTechComboItems(const char* key, int attId)
{
    ComboListItem* list = nullptr;
    // The result code is dropped: on failure the caller gets NULL or the items inserted before the
    // failure.
    GetComboListDataFromPTech(&list, GetTechDbHandle(), key, attId);
    return list;
}

ComboListItem* C_BLDll2::GetManifoldTypeComboItems(const char* key)
{
    return GetTechComboItems(key, ATT_MANIFOLD_TYPE);
}

ComboListItem* C_BLDll2::GetCabinetTypeComboItems(const char* key)
{
    return GetTechComboItems(key, ATT_CABINET_TYPE);
}

ComboListItem* C_BLDll2::GetValveTypeComboItems(const char* key)
{
    return GetTechComboItems(key, ATT_VALVE_TYPE);
}

ComboListItem* C_BLDll2::GetPipePositionComboItems(const char* key)
{
    return GetTechComboItems(key, ATT_PIPE_POSITION);
}

ComboListItem* C_BLDll2::GetPipeSpacingComboItems(const char* key)
{
    return GetTechComboItems(key, ATT_PIPE_SPACING);
}

ComboListItem* C_BLDll2::GetControlEquipmentComboItems(const char* key)
{
    return GetTechComboItems(key, ATT_CONTROL_EQUIPMENT);
}

ComboListItem* C_BLDll2::GetRoomThermostatComboItems(const char* key)
{
    return GetTechComboItems(key, ATT_ROOM_THERMOSTAT);
}

ComboListItem* C_BLDll2::GetInstallationComboItems(const char* key)
{
    return GetTechComboItems(key, ATT_INSTALLATION);
}

int C_BLDll2::GetPipeSerieIDFromTechDbUsingUsercode(std::string name, const char* key)
{
    return TechPipeSeries(hTechDb, key).IdOf(name);
}

std::string C_BLDll2::GetPipeSerieNameFromTechDb(int serieId, const char* key)
{
    return TechPipeSerieName(hTechDb, serieId, key);
}

double C_BLDll2::GetPipeInnerDimFromTechDb(int serieId, double outer, const char* key)
{
    return TechPipeInnerDim(hTechDb, serieId, outer, key);
}

ComboListItem* C_BLDll2::GetPipeSeriesComboItems(const char* key, std::vector<TPIPESERIES>* rejected)
{
    if (rejected)
        rejected->clear();
    ComboListItem* list = nullptr;
    std::vector<std::string> accepted;
    const TechPipeSeries techSeries(hTechDb, key);
    // A series is accepted when the technical database knows its name (id 1 or above) and no
    // earlier series with the same name was accepted; the others, duplicates included, go to
    // rejected.
    for (const PipeSerie& serie : ProjectPipeSeries(Project)) {
        const int id = techSeries.IdOf(serie.Name);
        const bool repeated = std::find(accepted.begin(), accepted.end(), serie.Name) != accepted.end();
        if (id >= 1 && !repeated) {
            InsertComboListDataItem(&list, id, -1, serie.Name.c_str());
            accepted.push_back(serie.Name);
        } else if (rejected) {
            rejected->push_back(RejectedSerie(serie));
        }
    }
    // If nothing was accepted, a single item with value 0 and blank text is added, so the list is
    // not left empty.
    if (accepted.empty())
        InsertComboListDataItem(&list, 0.0, -1, "");
    return list;
}

ComboListItem* C_BLDll2::GetPipeOuterDimensionComboItems(const char* key, int serieId,
                                                         std::vector<std::pair<double, double>>* rejected)
{
    if (rejected)
        rejected->clear();
    const std::vector<PipeSerie>& series = ProjectPipeSeries(Project);
    // The project series is matched by the name that the technical database gives serieId.
    const auto serie = std::find_if(series.begin(), series.end(), [&](const PipeSerie& candidate) {
        return GetPipeSerieNameFromTechDb(serieId, key) == candidate.Name;
    });
    ComboListItem* list = nullptr;
    bool inserted = false;
    if (serie != series.end()) {
        // The technical sizes are read once and reused for every size of the series.
        const TechAttribute<TPIPEDIM> techSizes(hTechDb, "clC", key, TPIPEDIM::ATTRIBUTE);
        for (const PipeSerieSize& size : serie->Sizes) {
            const double inner = InnerDimIn(techSizes, serieId, size.Dout, key);
            // A size is offered only when the technical database has a positive inner dimension
            // for its outer one that agrees with the project's Din within DIMENSION_TOLERANCE.
            if (inner > DIMENSION_TOLERANCE && std::fabs(inner - size.Din) < DIMENSION_TOLERANCE) {
                InsertComboListDataItem(&list, size.Dout, 0, FixedText(size.Dout, 0).c_str());
                inserted = true;
            } else if (rejected) {
                rejected->emplace_back(size.Dout + 0.00001, size.Din + 0.00001);
            }
        }
    }
    if (!inserted)
        InsertComboListDataItem(&list, 0.0, -1, "");
    return list;
}

ComboListItem* C_BLDll2::GetFloorCoveringMaterialComboItems()
{
    std::vector<FloorCoveringMaterial> materials;
    if (Project)
        Project->GetFloorCoveringMaterials(materials, true);
    ComboListItem* list = nullptr;
    for (size_t i = 0; i < materials.size(); ++i) {
        // The value is the index in the full material list, inactive materials included: with A
        // active, B inactive and C active, the items get the values 0 and 2.
        if (materials[i].Active)
            InsertComboListDataItem(&list, static_cast<double>(i), 0, ReadTextField(materials[i].Name).c_str());
    }
    return list;
}

ComboListItem* C_BLDll2::GetHeatingSystemComboItems(const std::vector<PlandorHeatingSystem>& systems)
{
    return SystemComboItems(*this, systems, "C_BLDll2::GetHeatingSystemComboItems", "_HeatingSystems.size() <= 0",
                            "C_BLDll2::GetHeatingSystemComboItems() : List of systems is empty.");
}

ComboListItem* C_BLDll2::GetWaterSystemComboItems(const std::vector<PlandorWaterSystem>& systems)
{
    return SystemComboItems(*this, systems, "C_BLDll2::GetWaterSystemComboItems", "_WaterSystems.size() <= 0",
                            "C_BLDll2::GetWaterSystemComboItems() : List of systems is empty.");
}
