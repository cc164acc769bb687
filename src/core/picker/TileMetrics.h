#pragma once

#include "core/model/Enums.h"

namespace fw {

// The fixed geometry of picker tiles, rows and strip icons for one icon size, in points.
struct TileMetrics {
    double tileWidth;
    double iconSize;
    double labelSize;
    double monoSize;
    double subtitleSize;
    double dotSize;
    double rowIconSize;
    double stripIconSize;

    static TileMetrics of(IconSize size);

    bool operator==(const TileMetrics&) const = default;
};

} // namespace fw
