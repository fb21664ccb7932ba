#pragma once
// The dialog exchanges that the driver's switches show. Each asks with
// toDialog only and prints what the dialog would show to out, or its failure
// to err, then releases every block it got through the release operations.
//
// The manifold dialogs also ask to calculate (never to read the block back,
// which would cut its texts and round its numbers into the manifold) and
// print the values, the control states, the tree (the floor-heating
// manifold's), the accessory lines and the result rows.
#include <iosfwd>
#include <string>

class C_BLDll;

void ShowManifoldFloorDialog(C_BLDll& engine, const std::string& id, std::ostream& out, std::ostream& err);
void ShowManifoldTapDialog(C_BLDll& engine, const std::string& id, std::ostream& out, std::ostream& err);
void ShowFloorCoveringMaterialDialog(C_BLDll& engine, std::ostream& out, std::ostream& err);
void ShowDrawingConfigurationDialog(C_BLDll& engine, std::ostream& out, std::ostream& err);
