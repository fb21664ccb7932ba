#pragma once
// The dialog exchanges that the driver's switches show.
//
// The dialog blocks are not in this build yet, so each step only prints that
// its dialog is not available. This is where the exchanges go once the blocks
// exist: the manifold dialogs ask for the values with toDialog and calculate
// only (never fromDialog, which would read the block back into the part and
// cut its texts and round its areas), print the values, the control states and
// the result rows, and release every block they got through the release
// operations; the floor-covering materials and the drawing-configuration
// dialogs ask with toDialog and print what they show.
#include <iosfwd>
#include <string>

class C_BLDll;

void ShowManifoldFloorDialog(C_BLDll& engine, const std::string& id, std::ostream& out);
void ShowManifoldTapDialog(C_BLDll& engine, const std::string& id, std::ostream& out);
void ShowFloorCoveringMaterialDialog(C_BLDll& engine, std::ostream& out);
void ShowDrawingConfigurationDialog(C_BLDll& engine, std::ostream& out);
