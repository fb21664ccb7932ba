#pragma once
// The dialog exchanges that the driver's switches show. Each asks with
// toDialog only and prints what the dialog would show, then releases every
// block it got through the release operations.
//
// The manifold dialogs ask with toDialog and calculate (never fromDialog,
// which would read the block back into the part and cut its texts and round
// its areas) and print the values, the control states, the result rows and
// the accessory lines. The floor-heating manifold's block is not in this
// build yet, so its step only prints that the dialog is not available.
#include <iosfwd>
#include <string>

class C_BLDll;

void ShowManifoldFloorDialog(C_BLDll& engine, const std::string& id, std::ostream& out);
void ShowManifoldTapDialog(C_BLDll& engine, const std::string& id, std::ostream& out);
void ShowFloorCoveringMaterialDialog(C_BLDll& engine, std::ostream& out);
void ShowDrawingConfigurationDialog(C_BLDll& engine, std::ostream& out);
