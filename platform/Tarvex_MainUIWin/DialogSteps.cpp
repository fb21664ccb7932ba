#include "DialogSteps.h"

#include <ostream>

namespace {

void PrintNotAvailable(const char* dialog, std::ostream& out)
{
    out << dialog << ": not available in this version\n";
}

} // namespace

void ShowManifoldFloorDialog(C_BLDll&, const std::string&, std::ostream& out)
{
    PrintNotAvailable("Floor-heating manifold dialog", out);
}

void ShowManifoldTapDialog(C_BLDll&, const std::string&, std::ostream& out)
{
    PrintNotAvailable("Tap-water manifold dialog", out);
}

void ShowFloorCoveringMaterialDialog(C_BLDll&, std::ostream& out)
{
    PrintNotAvailable("Floor-covering materials dialog", out);
}

void ShowDrawingConfigurationDialog(C_BLDll&, std::ostream& out)
{
    PrintNotAvailable("Drawing-configuration dialog", out);
}
