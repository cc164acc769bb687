#pragma once

#include "core/picker/PickerSizes.h"
#include "gui/theme/HUDTheme.h"

namespace fw {

class PickerModel;

// What every piece of the picker view draws with: the model, the colour theme and the sizes.
struct PickerStyle {
    PickerModel& model;
    HUDTheme theme;
    PickerSizes sizes;
    // The window shows what lies behind it; otherwise the surface is drawn opaque.
    bool translucent = true;
    bool isPreview = false;
};

} // namespace fw
