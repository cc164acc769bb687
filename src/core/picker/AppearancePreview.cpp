/*
 * Supplies the sample content, caption and scale of the preview, all worked out from the arguments
 * alone.
 */
#include "core/picker/AppearancePreview.h"

#include <algorithm>

namespace fw::AppearancePreview {

Sample sample(const std::vector<Entry>& pickerEntries, const std::vector<Entry>& listedEntries,
              const PickerAppearance& appearance) {
    return Sample{std::string(sampleLink), std::string(sampleSource),
                  pickerEntries.empty() ? listedEntries : pickerEntries, appearance};
}

std::string caption(PickerPosition position) {
    switch (position) {
    case PickerPosition::screen:
        return "Opens in the center of the screen";
    case PickerPosition::window:
        return "Opens over the window you clicked in";
    // Leaves the switch for the final return, which also answers for a value outside the
    // enumeration.
    case PickerPosition::cursor:
        break;
    }
    return "Opens next to the mouse pointer";
}

double fitScale(double contentWidth, double available) {
    // Written as negated comparisons so that NaN also gives 1.
    if (!(contentWidth > 0) || !(available > 0)) return 1;
    // Content 600 wide in 300 gives 0.5.
    return std::min(available / contentWidth, 1.0);
}

} // namespace fw::AppearancePreview
