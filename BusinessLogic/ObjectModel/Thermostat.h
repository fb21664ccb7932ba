#pragma once
// A room thermostat: a type from the technical database's list for its
// product key, a floor sensor and a note.
#include "ObjectModel/Part.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ComboListItem;

// The thermostat's dialog block.
#pragma pack(push, 1)
struct ThermostatDialogVars {
    char PartID[32];
    ComboListItem* IThermostatTypeCombo; // out; the user interface releases it
    float IRoomThermostatType_ID;
    char IRoomThermostatNote[7]; // shows the note's first 6 characters
    uint8_t IFloorSensor_Flag;
};
#pragma pack(pop)

static_assert(offsetof(ThermostatDialogVars, IThermostatTypeCombo) == 32, "ThermostatDialogVars layout");
static_assert(offsetof(ThermostatDialogVars, IRoomThermostatType_ID) == 32 + sizeof(void*),
              "ThermostatDialogVars layout");
static_assert(offsetof(ThermostatDialogVars, IRoomThermostatNote) == 36 + sizeof(void*),
              "ThermostatDialogVars layout");
static_assert(offsetof(ThermostatDialogVars, IFloorSensor_Flag) == 43 + sizeof(void*), "ThermostatDialogVars layout");
static_assert(sizeof(ThermostatDialogVars) == 44 + sizeof(void*), "ThermostatDialogVars layout");

class Thermostat : public Part {
public:
    Thermostat(const char* id, C_BLDll2* owner);
    ~Thermostat() override;

    int Load(ticpp::Element* xmlel) override;
    int Save(ticpp::Element* xmlel) override;
    // A type that the key's list does not offer becomes the list's first;
    // no registry default, and the thermostat is not marked modified.
    bool CheckAndUpdate(int flags, int options, bool addMessages) override;
    int UpdateProductKeyAndCode() override;

    // 1 when the check found an input error, else 0; -1 (logged) for no
    // block or no type list for the dialog.
    int DialogVarUpdate(ThermostatDialogVars* dlg, bool check, bool fromDialog, bool toDialog, bool recalc);

private:
    int MemoryTestTagB;

public:
    bool IFloorSensor_Flag;
    int IRoomThermostatType_ID;
    char IRoomThermostatNote[1024];

private:
    int MemoryTestTagE;

    std::vector<XmlField> OwnFields();
    void ReadDialog(const ThermostatDialogVars& dlg);
    // The part of the note that the dialog's field shows.
    std::string ShownNote() const;
};
