#pragma once
// The drawing-configuration dialog's block; the library uses its first 20
// bytes.
#include <cstddef>

#pragma pack(push, 1)
struct DrawingConfigurationDialogVars {
    float IDrawingConfiguration_ID; // both ways
    float Choices[3];               // to the dialog: 1, 2, 3
    float IDrawingConfigurationResult; // from the dialog only
};
#pragma pack(pop)

static_assert(sizeof(DrawingConfigurationDialogVars) == 20, "DrawingConfigurationDialogVars layout");
static_assert(offsetof(DrawingConfigurationDialogVars, Choices) == 4, "DrawingConfigurationDialogVars layout");
static_assert(offsetof(DrawingConfigurationDialogVars, IDrawingConfigurationResult) == 16,
              "DrawingConfigurationDialogVars layout");
