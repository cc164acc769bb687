/*
 * Defines the fixed colours by expanding one macro into an accessor per name, each parsing its hex
 * text through hexColor() on the first call.
 */
#include "gui/theme/Palette.h"

#include "gui/theme/HexColor.h"

namespace fw::Palette {

// A function-local static is initialised on first use and only once, even with several threads, so
// other static initialisers may call these accessors. The returned reference stays valid until
// program exit.
#define FW_PALETTE_COLOR(name, hex)                                                                          \
    const QColor& name() {                                                                                   \
        static const QColor color = hexColor(hex);                                                           \
        return color;                                                                                        \
    }

// Parsed as red 27, green 26, blue 23.
FW_PALETTE_COLOR(ink, "#1B1A17")
FW_PALETTE_COLOR(paper, "#FAF9F6")
FW_PALETTE_COLOR(sidebar, "#EFECE6")
FW_PALETTE_COLOR(navHover, "#E4E0D8")
FW_PALETTE_COLOR(hairline, "#E2DED6")
FW_PALETTE_COLOR(rowLine, "#EFECE6")
FW_PALETTE_COLOR(control, "#D6D1C7")
FW_PALETTE_COLOR(muted, "#5E5A52")
FW_PALETTE_COLOR(faint, "#8C877D")
FW_PALETTE_COLOR(selected, "#F8E6CC")
FW_PALETTE_COLOR(focus, "#E8912D")
FW_PALETTE_COLOR(chip, "#F1EEE8")
FW_PALETTE_COLOR(code, "#F4F2ED")
FW_PALETTE_COLOR(footer, "#F6F4EF")
FW_PALETTE_COLOR(good, "#1F7A4D")
FW_PALETTE_COLOR(hudDark, "#1E1F23")
FW_PALETTE_COLOR(hudLight, "#F4F3F0")

#undef FW_PALETTE_COLOR

} // namespace fw::Palette
