/*
 * Checks the theme helpers against fixed values: colour parsing, light and dark roles, icon
 * measures, painted pixels, the fork path, the dot grid and the bundled fonts. The icon tests
 * start from badgeEntry(), wrap it with iconOf(), then change fields on the same icon and ask
 * again, so its answers must follow its current fields. The painting tests draw onto a transparent
 * image and compare single pixels, with positions worked out from the icon's origin and size.
 */
#include "gui/theme/DeskBackground.h"
#include "gui/theme/EntryIcon.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/ForkGlyph.h"
#include "gui/theme/HUDTheme.h"
#include "gui/theme/HexColor.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace fw {
namespace {

struct HexCase {
    const char* name;
    const char* text;
    // Rejected text also gives 0, so a caller cannot tell it from black.
    std::uint32_t rgb;
};

class HexColorTest : public testing::TestWithParam<HexCase> {};

TEST_P(HexColorTest, ReadsTheLow24Bits) { EXPECT_EQ(hexRgb(GetParam().text), GetParam().rgb); }

// Eight digits fit into 32 bits and lose the top byte: FF00FF00 gives 00FF00. Nine digits do not
// fit, and the result is 0, not the low bits 456789. One bad character rejects the whole text, so
// "#12ab3g" does not give 12ab3.
INSTANTIATE_TEST_SUITE_P(
    Texts, HexColorTest,
    testing::Values(HexCase{"hashed", "#ff0000", 0xFF0000}, HexCase{"bare", "ff0000", 0xFF0000},
                    HexCase{"hashesBothEnds", "##FF0000##", 0xFF0000}, HexCase{"notHex", "#zz", 0},
                    HexCase{"highBitsDropped", "#FF00FF00", 0x00FF00},
                    HexCase{"nineDigitsOverflow", "#123456789", 0}, HexCase{"empty", "", 0},
                    HexCase{"onlyHashes", "###", 0}, HexCase{"trailingJunk", "#12ab3g", 0},
                    HexCase{"signRejected", "-1", 0}),
    [](const testing::TestParamInfo<HexCase>& row) { return std::string(row.param.name); });

TEST(HexColor, IsOpaqueSrgb) {
    const QColor color = hexColor("#1E1F23");
    EXPECT_EQ(color, QColor(0x1E, 0x1F, 0x23));
    EXPECT_EQ(color.alpha(), 255);
}

TEST(HUDTheme, SystemFollowsTheAppearanceAndTheOthersDoNot) {
    // In the last two of these calls the flag contradicts the chosen theme, so a result taken from
    // the flag would fail.
    EXPECT_TRUE(HUDTheme::from(PickerTheme::system, true).isDark);
    EXPECT_FALSE(HUDTheme::from(PickerTheme::system, false).isDark);
    EXPECT_TRUE(HUDTheme::from(PickerTheme::dark, false).isDark);
    EXPECT_FALSE(HUDTheme::from(PickerTheme::light, true).isDark);
    EXPECT_EQ(HUDTheme::light().accent, QColor(0xF2, 0xA3, 0x3A));
}

TEST(HUDTheme, RolesCarryTheirOpacity) {
    EXPECT_EQ(HUDTheme::dark().surface(), withOpacity(QColor(0x1E, 0x1F, 0x23), 90));
    EXPECT_EQ(HUDTheme::light().surface(), withOpacity(QColor(0xFA, 0xF9, 0xF6), 96));
    // QColor keeps alpha as an integer, so 0.60 comes back only approximately.
    EXPECT_NEAR(HUDTheme::dark().secondaryText().alphaF(), 0.60, 0.01);
    EXPECT_EQ(HUDTheme::light().secondaryText(), QColor(0x5E, 0x5A, 0x52));
    EXPECT_EQ(HUDTheme::dark().dotBorder(), QColor(0x1E, 0x1F, 0x23));
}

// The avatar is a parameter because an empty one suppresses the dot.
Entry badgeEntry(std::string avatar = "W") {
    Entry entry;
    entry.id = "chromium#Profile 1";
    entry.browserName = "Chromium";
    entry.style.label = "Work";
    entry.style.mono = "Cr";
    entry.style.colorHex = "#3A7BF2";
    entry.style.avatar = std::move(avatar);
    return entry;
}

// Leaves the corner unset, so it is derived from the size. The white dot fill differs from the
// blue badge colour, which lets a pixel show which of the two was used.
EntryIcon iconOf(Entry entry, double size) {
    EntryIcon icon;
    icon.entry = std::move(entry);
    icon.size = size;
    icon.dotFill = Qt::white;
    icon.dotBorder = Qt::black;
    return icon;
}

TEST(EntryIcon, DefaultsFollowTheEdge) {
    EntryIcon big = iconOf(badgeEntry(), 52);
    EXPECT_EQ(big.resolvedCorner(), 14);
    EXPECT_EQ(big.resolvedFontSize(), 17);
    EXPECT_EQ(big.resolvedDotSize(), 19);
    EntryIcon small = iconOf(badgeEntry(), 36);
    EXPECT_EQ(small.resolvedCorner(), 9);
    EXPECT_EQ(small.resolvedFontSize(), 12);
    EXPECT_EQ(small.resolvedDotSize(), 13);
    // An explicit corner wins over the 9 derived from the size.
    small.corner = 7;
    EXPECT_EQ(small.resolvedCorner(), 7);
}

TEST(EntryIcon, MissingPicturesFallBackToTheBadge) {
    EntryIcon icon = iconOf(badgeEntry(), 36);
    icon.entry.style.iconMode = IconMode::image;
    EXPECT_EQ(icon.drawnKind(), EntryIcon::Kind::badge);
    // Only the presence of the picture counts here; its pixels are never set or drawn.
    icon.customImage = QImage(4, 4, QImage::Format_ARGB32);
    EXPECT_EQ(icon.drawnKind(), EntryIcon::Kind::image);
    // The custom image is still set but does not serve app mode, so the badge returns.
    icon.entry.style.iconMode = IconMode::app;
    EXPECT_EQ(icon.drawnKind(), EntryIcon::Kind::badge);
}

TEST(EntryIcon, EmptyAvatarNeverShowsADot) {
    EntryIcon icon = iconOf(badgeEntry(""), 36);
    EXPECT_FALSE(icon.drawsDot());
    icon.entry.style.avatar = "W";
    EXPECT_TRUE(icon.drawsDot());
    // Either condition is enough to hide the dot: an empty avatar, or showsDot turned off.
    icon.showsDot = false;
    EXPECT_FALSE(icon.drawsDot());
}

TEST(EntryIcon, BadgeIsPaintedInItsColourWithTheDotOverhanging) {
    QImage canvas(60, 60, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, and the alpha checks below need a clear start.
    canvas.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&canvas);
        const EntryIcon icon = iconOf(badgeEntry(), 36);
        icon.paint(painter, QPointF(10, 10));
    }
    // Ten points below the icon's top, past its 9-point corner, so the left edge is straight here.
    EXPECT_EQ(canvas.pixelColor(14, 20).rgb(), QColor(0x3A, 0x7B, 0xF2).rgb()); // badge edge, above the shade
    EXPECT_EQ(canvas.pixelColor(5, 5).alpha(), 0);                              // outside the icon
    // The 13-point dot ends 4 points beyond the 46-point corner: its ring reaches x = 49.
    EXPECT_GT(canvas.pixelColor(49, 43).alpha(), 0);
}

// The dot follows the chosen icon mode: app and image entries keep the badge-coloured dot even
// when their picture is missing and the badge is drawn instead.
TEST(EntryIcon, DotColourFollowsTheIconMode) {
    const struct {
        IconMode mode;
        QRgb fill;
    } rows[] = {{IconMode::badge, qRgb(255, 255, 255)},
                {IconMode::image, qRgb(0x3A, 0x7B, 0xF2)},
                {IconMode::app, qRgb(0x3A, 0x7B, 0xF2)}};
    for (const auto& row : rows) {
        // Room for the overhang: 10 + 100 + 4 = 114.
        QImage canvas(130, 130, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        EntryIcon icon = iconOf(badgeEntry(), 100);
        icon.entry.style.iconMode = row.mode;
        // No picture is set, so the three modes draw the same badge and a different dot colour can
        // come only from the mode.
        ASSERT_EQ(icon.drawnKind(), EntryIcon::Kind::badge);
        {
            QPainter painter(&canvas);
            icon.paint(painter, QPointF(10, 10));
        }
        // The 37-point dot spans 77..114; this point lies inside its ring, above the letter.
        EXPECT_EQ(canvas.pixelColor(95, 81).rgb(), row.fill) << static_cast<int>(row.mode);
    }
}

TEST(ForkGlyph, SpansTheDesignSquare) {
    const QPainterPath path = ForkGlyph::path(QRectF(0, 0, 24, 24));
    // Asserted, not expected, because the lines below index up to element 6.
    ASSERT_EQ(path.elementCount(), 7);
    EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(4, 12));
    EXPECT_EQ(QPointF(path.elementAt(3)), QPointF(20, 6));
    EXPECT_EQ(QPointF(path.elementAt(6)), QPointF(20, 18));
    // The path is centred in the square, with 4 units free at the left and right and 6 above and
    // below.
    EXPECT_EQ(path.boundingRect(), QRectF(4, 6, 16, 12));
}

TEST(DeskBackground, DotGridCoversTheArea) {
    const auto dots = DeskBackground::dotOrigins(QSizeF(100, 50));
    // Dots stand 22 apart, row by row: x = 0, 22, 44, 66, 88 and y = 0, 22, 44 make 5 × 3 = 15.
    // The next column, 110, and the next row, 66, would lie outside.
    ASSERT_EQ(dots.size(), 15u);
    EXPECT_EQ(dots.front(), QPointF(0, 0));
    EXPECT_EQ(dots[4], QPointF(88, 0));
    EXPECT_EQ(dots.back(), QPointF(88, 44));
}

TEST(Fonts, BundledFamiliesAreUsed) {
    ASSERT_TRUE(Fonts::load());
    // QFontInfo reports the font really matched, not the one requested, so a silent substitute
    // would show up here.
    EXPECT_EQ(QFontInfo(Fonts::sans(13, QFont::DemiBold)).family(), "Geist");
    EXPECT_EQ(QFontInfo(Fonts::mono(11)).family(), "Geist Mono");
    EXPECT_EQ(Fonts::sans(13).pixelSize(), 13);
}

} // namespace
} // namespace fw
