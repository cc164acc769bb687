/*
 * Maps an icon size to fixed lengths, in field order; a value outside the enumeration gets
 * medium's.
 */
#include "core/picker/TileMetrics.h"

namespace fw {

TileMetrics TileMetrics::of(IconSize size) {
    switch (size) {
    case IconSize::small:
        return {80, 36, 12, 13, 10, 15, 24, 30};
    case IconSize::medium:
        break;
    case IconSize::large:
        return {136, 68, 14, 22, 12, 23, 34, 46};
    }
    return {108, 52, 13, 17, 11, 19, 28, 36};
}

} // namespace fw
