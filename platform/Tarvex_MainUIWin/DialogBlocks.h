#pragma once
// Releasing what the engine put into a dialog block, through its release
// operations, as the user interface does. Each field released is NULL
// afterwards.
class C_BLDll;
struct CircuitDialogVars;
struct ManifoldFloorDialogVars;
struct ManifoldTapDialogVars;
struct ThermostatDialogVars;

// The choice lists and result rows: what the next exchange writes anew
// without releasing the old. The tree and the accessory lines stay.
void ReleaseListsAndRows(C_BLDll& engine, ManifoldFloorDialogVars& dlg);
void ReleaseListsAndRows(C_BLDll& engine, CircuitDialogVars& dlg);
void ReleaseListsAndRows(C_BLDll& engine, ManifoldTapDialogVars& dlg);
// The thermostat's block holds its list of types alone.
void ReleaseListsAndRows(C_BLDll& engine, ThermostatDialogVars& dlg);

// Everything, once the dialog is closed: also the tree and the lines.
void ReleaseDialogBlock(C_BLDll& engine, ManifoldFloorDialogVars& dlg);
void ReleaseDialogBlock(C_BLDll& engine, CircuitDialogVars& dlg);
void ReleaseDialogBlock(C_BLDll& engine, ManifoldTapDialogVars& dlg);
void ReleaseDialogBlock(C_BLDll& engine, ThermostatDialogVars& dlg);
