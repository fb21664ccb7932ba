#pragma once
// The dialog exchanges that the driver's switches show. Each asks with
// toDialog only and prints what the dialog would show, then releases every
// block it got through the release operations.
//
// The floor-heating manifold's dialog also asks to calculate (never to read
// the block back, which would cut its texts and round its numbers into the
// manifold) and prints the values, the control states, the tree, the
// accessory lines and the result rows. The tap-water manifold's block is not
// in this build yet, so its step only prints that the dialog is not available.
#include <iosfwd>
#include <string>

class C_BLDll;

void ShowManifoldFloorDialog(C_BLDll& engine, const std::string& id, std::ostream& out);
void ShowManifoldTapDialog(C_BLDll& engine, const std::string& id, std::ostream& out);
void ShowFloorCoveringMaterialDialog(C_BLDll& engine, std::ostream& out);
void ShowDrawingConfigurationDialog(C_BLDll& engine, std::ostream& out);
