/*
 * Builds real picker views over fixture entries and checks their pixel sizes, scrolling,
 * selection, texts and accessibility in the grid, strip and list layouts. The helper show pairs a
 * model with its view; tests then act on either side, by changing the model and reading the
 * widgets or by sending events to widgets and reading the model. Expected sizes are literal
 * numbers that follow from tile sizes and gaps. The views mostly stay off screen, so a test that
 * depends on real visibility has to show its view first. One test instead puts a view in a panel
 * and compares the panel's mask with the painted pixels.
 */
#include "gui/picker/PickerView.h"

#include "PickerFixture.h"
#include "gui/picker/EntryScroller.h"
#include "gui/picker/Footer.h"
#include "gui/picker/HeaderPieces.h"
#include "gui/picker/PickButton.h"
#include "gui/picker/PickerModel.h"
#include "gui/picker/PickerPanel.h"

#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace fw {
namespace {

// The view works on the model by reference, so it is declared second and destroyed first. Both
// live on the heap, which keeps that reference good when the pair is returned or moved.
struct Shown {
    std::unique_ptr<PickerModel> model;
    std::unique_ptr<PickerView> view;

    EntryScroller* scroller() const { return view->findChild<EntryScroller*>(); }
    // Tests index this list by entry number, so they rely on the buttons being found in entry
    // order.
    template <typename T> QList<T*> all() const { return view->findChildren<T*>(); }
};

// The tweak must run before the inputs are moved into the model. The view is built but not put on
// screen: isVisible would be false for its children here, which is why tests ask isHidden instead.
Shown show(std::size_t count, std::function<void(PickerAppearance&)> tweak = {}) {
    PickerModel::Inputs inputs;
    inputs.link = "https://example.org/path";
    inputs.sourceName = "Mail";
    inputs.entries = test::entries(count);
    if (tweak) tweak(inputs.appearance);
    Shown shown;
    shown.model = std::make_unique<PickerModel>(std::move(inputs));
    shown.view = std::make_unique<PickerView>(*shown.model, PickerView::Options{});
    return shown;
}

const auto strip = [](PickerAppearance& a) { a.layout = PickerLayout::strip; };
const auto list = [](PickerAppearance& a) { a.layout = PickerLayout::list; };

TEST(PickerView, GridWidthFollowsColumnsWithAMinimum) {
    // Three tiles of 108 with two gaps of 6 need 336, so the width is held at the minimum of 420.
    // Four tiles need 450, and with 30 more around them the view is 480 wide.
    EXPECT_EQ(show(3).view->width(), 420);
    EXPECT_EQ(show(3, [](PickerAppearance& a) { a.columns = 4; }).view->width(), 480);
}

TEST(PickerView, GridTilesAndHeightPerSize) {
    struct Row {
        IconSize size;
        bool labels, subtitles;
        QSize tile;
    };
    // Hiding the labels shortens a medium tile from 119 to 98 even with subtitles switched on. The
    // width depends on the icon size alone.
    for (const Row& row :
         {Row{IconSize::small, true, true, {80, 96}}, Row{IconSize::medium, true, true, {108, 119}},
          Row{IconSize::large, true, true, {136, 142}}, Row{IconSize::medium, false, true, {108, 98}},
          Row{IconSize::large, false, false, {136, 104}}}) {
        const Shown shown = show(2, [&](PickerAppearance& a) {
            a.size = row.size;
            a.showLabels = row.labels;
            a.showSubtitles = row.subtitles;
        });
        const auto tiles = shown.all<GridTile>();
        ASSERT_EQ(tiles.size(), 2);
        EXPECT_EQ(tiles[0]->size(), row.tile);
        // Tiles in a row are 6 apart: a small tile is 80 wide, so its neighbour starts at 86.
        EXPECT_EQ(tiles[1]->x(), row.tile.width() + 6);
    }
}

TEST(PickerView, GridScrollsOnlyBeyondItsRows) {
    const Shown seven = show(7);
    // Seven entries in three columns fill three rows: 3 * 119 + 2 * 6 = 369. Ten need a fourth
    // row, but the scroller stays at 369 and its content grows to 494.
    EXPECT_EQ(seven.scroller()->height(), 369);
    EXPECT_FALSE(seven.scroller()->verticalScrollBar()->isEnabled());
    const Shown ten = show(10);
    EXPECT_EQ(ten.scroller()->height(), 369);
    EXPECT_TRUE(ten.scroller()->verticalScrollBar()->isEnabled());
    EXPECT_EQ(ten.scroller()->widget()->height(), 4 * 119 + 3 * 6);
}

TEST(PickerView, StripCellsAndWidth) {
    const Shown twelve = show(12, strip);
    // Twelve cells of 52 need at least 624, so the strip stops at 500 and scrolls. One cell
    // shrinks the scroller to 52, while the view keeps a width of 340.
    EXPECT_EQ(twelve.scroller()->size(), QSize(500, 52));
    EXPECT_EQ(twelve.all<StripCell>().front()->size(), QSize(52, 52));
    EXPECT_TRUE(twelve.scroller()->scrolls());
    const Shown one = show(1, strip);
    EXPECT_FALSE(one.scroller()->scrolls());
    EXPECT_EQ(one.scroller()->width(), 52);
    EXPECT_EQ(one.view->width(), 340);
}

TEST(PickerView, StripHoverSelects) {
    const Shown shown = show(3, strip);
    StripCell* third = shown.all<StripCell>()[2];
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // The event goes straight to the cell, with no real pointer involved, and is handled before
    // sendEvent returns, so the selection can be checked at once.
    QApplication::sendEvent(third, &enter);
    EXPECT_EQ(shown.model->selectedID(), "e2");
    EXPECT_TRUE(third->isHovered());
}

// The scroll indicator floats over the content: the viewport keeps the scroller's full size, so
// the last column, the selection ring and the profile dot are not cut.
TEST(PickerView, ScrollIndicatorsOverlayTheContent) {
    // The counts are chosen to overflow: 20 entries in four columns make five rows, 619 high
    // against 369; ten cells need at least 520 against 500; six list rows need 274 against 136.
    const struct {
        const char* name;
        std::size_t count;
        std::function<void(PickerAppearance&)> tweak;
    } rows[] = {{"grid of four columns", 20, [](PickerAppearance& a) { a.columns = 4; }},
                {"strip of ten", 10, strip},
                {"list", 6, list}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Shown shown = show(row.count, row.tweak);
        // The view must really be shown here, because isVisible is false for a child of a window
        // that is not.
        shown.view->show();
        EntryScroller* scroller = shown.scroller();
        ASSERT_TRUE(scroller->scrolls());
        // An ordinary scroll bar would take its thickness from the viewport and make the two sizes
        // differ.
        EXPECT_EQ(scroller->viewport()->size(), scroller->size());
        QScrollBar* indicator = scroller->indicator();
        EXPECT_TRUE(indicator->isVisible());
        EXPECT_TRUE(scroller->rect().contains(indicator->geometry()));
        // Every button lies inside the content's width or height as laid out.
        const QRect content = scroller->content()->rect();
        for (PickButton* button : shown.all<PickButton>())
            EXPECT_TRUE(content.contains(button->geometry())) << button->entry().id;
        // The strip scrolls sideways, so its height has to fit; the other two scroll downwards, so
        // their width has to. Comparing with a std::string compares the text rather than the
        // pointers.
        if (row.name == std::string("strip of ten")) {
            EXPECT_LE(content.height(), scroller->viewport()->height());
        } else {
            EXPECT_LE(content.width(), scroller->viewport()->width());
        }
        // Scrolling through the indicator moves the content.
        indicator->setValue(indicator->maximum());
        EXPECT_NE(scroller->content()->pos(), QPoint(0, 0));
    }
    // Content that fits shows no indicator.
    const Shown fits = show(3);
    fits.view->show();
    EXPECT_FALSE(fits.scroller()->indicator()->isVisible());
}

// Without a compositor the panel is cut to what the view paints: no pixel the shape keeps is
// left mostly to the window's own colour (the specks at rounded corners, the band around the
// strip's caption), and nothing the view paints in full is cut away.
TEST(PickerPanel, ShapeFollowsWhatEachLayoutPaints) {
    for (auto layout : {PickerLayout::grid, PickerLayout::strip, PickerLayout::list}) {
        SCOPED_TRACE(static_cast<int>(layout));
        PickerModel::Inputs inputs;
        inputs.link = "https://example.org/path";
        inputs.entries = test::entries(3);
        inputs.appearance.layout = layout;
        PickerModel model(std::move(inputs));
        PickerPanel panel;
        // The mask matters when the panel cannot be translucent, so the test stops if the platform
        // offers translucency.
        ASSERT_FALSE(panel.isTranslucent());
        panel.setView(new PickerView(model, PickerView::Options{false, true, false}));
        QImage painted(panel.size(), QImage::Format_ARGB32);
        // Starting from full transparency and rendering without the window background makes the
        // alpha of a pixel tell how much the view itself painted there.
        painted.fill(Qt::transparent);
        panel.view()->render(&painted, QPoint(), QRegion(), QWidget::DrawChildren);
        const QRegion shape = panel.mask();
        ASSERT_FALSE(shape.isEmpty());
        int kept = 0;
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x) {
                const int alpha = qAlpha(painted.pixel(x, y));
                const bool inShape = shape.contains(QPoint(x, y));
                if (inShape) ++kept;
                // A kept pixel needs an alpha of at least 128, and a pixel of 255 has to be kept.
                // Partly painted edge pixels from 128 to 254 may fall on either side.
                ASSERT_FALSE(inShape && alpha < 128) << "kept but barely painted at " << x << "," << y;
                ASSERT_FALSE(!inShape && alpha == 255) << "painted but cut at " << x << "," << y;
            }
        // Guards against an empty success: a view that painted almost nothing, with a mask just as
        // small, would pass both pixel checks.
        EXPECT_GT(kept, painted.width() * painted.height() / 2);
    }
}

TEST(PickerView, ListKeepsItsHeightWhileFiltering) {
    const Shown three = show(5, list);
    // Three rows of 44 with two gaps of 2 give 136, the height for five entries; a single entry
    // takes just its own 44.
    EXPECT_EQ(three.scroller()->height(), 136);
    EXPECT_EQ(three.all<ListRow>().front()->height(), 44);
    EXPECT_EQ(three.view->width(), 340);
    EXPECT_EQ(show(1, list).scroller()->height(), 44);

    three.model->setFilter("zzz");
    EXPECT_EQ(three.scroller()->height(), 136);
    // Here the selection follows the filter: it is cleared when nothing matches and moves to the
    // first match, e1, afterwards. The model on its own would have kept e0.
    EXPECT_EQ(three.model->selectedID(), std::nullopt);
    three.model->setFilter("work");
    EXPECT_EQ(three.model->selectedID(), "e1");
    EXPECT_TRUE(three.all<ListRow>()[0]->isHidden());
    // Hidden rows leave no hole. Only e1 and e3 match "work", so the row of e3 moves up to second
    // place, at 46.
    EXPECT_EQ(three.all<ListRow>()[3]->y(), 44 + 2);
}

TEST(PickerView, ListFilterFieldWritesTheModel) {
    const Shown shown = show(4, list);
    QLineEdit* field = shown.view->filterField();
    // The field exists in the list layout and is null in the other two, so the test has to stop
    // here before using it.
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->placeholderText(), "Type to filter");
    field->setFocus();
    QTest::keyClicks(field, "work");
    EXPECT_EQ(shown.model->filter(), "work");
}

TEST(PickerView, LinkAndKeysCanBeSwitchedOff) {
    for (auto layout : {PickerLayout::grid, PickerLayout::strip, PickerLayout::list}) {
        SCOPED_TRACE(static_cast<int>(layout));
        const Shown with = show(3, [&](PickerAppearance& a) { a.layout = layout; });
        EXPECT_EQ(with.all<LinkText>().size(), 1);
        const Shown without = show(3, [&](PickerAppearance& a) {
            a.layout = layout;
            a.showLink = false;
        });
        EXPECT_TRUE(without.all<LinkText>().empty());
        // Leaving out the link must also give back its space, not just hide the text.
        EXPECT_LT(without.view->height(), with.view->height());
    }
    EXPECT_EQ(show(3).all<KeyHints>().size(), 1);
    EXPECT_TRUE(show(3, [](PickerAppearance& a) { a.showKeys = false; }).all<KeyHints>().empty());
}

TEST(PickerView, StatusReplacesTheKeyHints) {
    const Shown shown = show(3);
    KeyHints* hints = shown.all<KeyHints>().front();
    EXPECT_FALSE(hints->isHidden());
    shown.model->setStatus("Opening in Browser 0", false);
    // A status takes the place of the hints in the footer of a view that already exists, so the
    // view has to follow the model's changes.
    EXPECT_TRUE(hints->isHidden());
}

TEST(PickerView, RememberToggleHasItsKeyAndIsAnAccessibleCheckBox) {
    const Shown shown = show(3);
    // The range comes from the three entries, and "Ctrl R" is listed because this link has a host
    // that can be remembered.
    EXPECT_EQ(shown.all<KeyHints>().front()->keys(), (QStringList{"1\u20133", "\u21E7", "Ctrl R", "esc"}));
    RememberToggle* toggle = shown.all<RememberToggle>().front();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(toggle);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::CheckBox);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Always open example.org this way");
    EXPECT_FALSE(accessible->state().checked);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    // Toggling through the accessibility interface has to reach the same model flag as a mouse
    // click, and the reported state must follow it.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(shown.model->remember());
    EXPECT_TRUE(accessible->state().checked);

    // A link with no host to remember has no toggle and no key for it.
    PickerModel::Inputs inputs;
    inputs.link = "file:///tmp/page.html";
    inputs.entries = test::entries(3);
    PickerModel model(std::move(inputs));
    PickerView view(model, PickerView::Options{});
    EXPECT_TRUE(view.findChildren<RememberToggle*>().empty());
    EXPECT_FALSE(view.findChild<KeyHints*>()->keys().contains("Ctrl R"));
}

TEST(PickerView, EveryLayoutHasAnEmptyState) {
    for (auto layout : {PickerLayout::grid, PickerLayout::strip, PickerLayout::list}) {
        SCOPED_TRACE(static_cast<int>(layout));
        const Shown shown = show(0, [&](PickerAppearance& a) { a.layout = layout; });
        EXPECT_EQ(shown.all<EmptyState>().size(), 1);
        EXPECT_TRUE(shown.all<PickButton>().empty());
        EXPECT_TRUE(shown.all<Footer>().empty());
        // The list keeps its filter field even with nothing to filter.
        EXPECT_EQ(shown.view->filterField() != nullptr, layout == PickerLayout::list);
    }
}

TEST(PickerView, ReportsTheFirstEntryFrameInTheViewsSpace) {
    for (auto layout : {PickerLayout::grid, PickerLayout::strip, PickerLayout::list}) {
        SCOPED_TRACE(static_cast<int>(layout));
        const Shown shown = show(3, [&](PickerAppearance& a) { a.layout = layout; });
        const PickButton* first = shown.all<PickButton>().front();
        // The frame is an optional that the view fills in on the model, so it is checked before
        // being read.
        ASSERT_TRUE(shown.model->firstEntryFrame());
        EXPECT_EQ(*shown.model->firstEntryFrame(),
                  QRectF(first->mapTo(shown.view.get(), QPoint()), first->size()));
        // The header sits above the entries. A frame left in the coordinates of the scrolled
        // content could start at 0, which this would catch.
        EXPECT_GT(shown.model->firstEntryFrame()->y(), 0);
    }
}

TEST(PickerView, ButtonsNeverTakeFocusAndNameTheirEntry) {
    const Shown shown = show(3);
    // This covers containers as well as buttons. It holds for the grid, which has no filter field
    // to type into.
    for (QWidget* widget : shown.view->findChildren<QWidget*>())
        EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus);
    // The number in brackets is the entry's key, counted from 1, so index 1 is announced as 2.
    EXPECT_EQ(shown.all<GridTile>()[1]->accessibleName(), "Open in Browser 1 \u00B7 Work (2)");
    CopyButton* copy = shown.all<CopyButton>().front();
    EXPECT_EQ(copy->accessibleName(), "Copy link");
    shown.model->setCopied(true);
    EXPECT_EQ(copy->accessibleName(), "Link copied");
}

TEST(PickerView, OneBrowserInstalledTwiceTellsApart) {
    PickerModel::Inputs inputs;
    inputs.link = "https://example.org/";
    inputs.entries = test::entries(2);
    // Copying the first entry gives both the same browser name and no profile; the id, bundle id
    // and path set next are what is left to tell them apart.
    inputs.entries[1] = inputs.entries[0];
    inputs.entries[1].id = "flatpak";
    inputs.entries[1].bundleID = "org.mozilla.firefox";
    inputs.entries[1].appPath = "/var/lib/flatpak/exports/share/applications/org.mozilla.firefox.desktop";
    for (auto layout : {PickerLayout::grid, PickerLayout::list}) {
        inputs.appearance.layout = layout;
        // The inputs are copied, not moved, because the next layout uses them again.
        PickerModel model(inputs);
        PickerView view(model, PickerView::Options{});
        const auto buttons = view.findChildren<PickButton*>();
        ASSERT_EQ(buttons.size(), 2);
        EXPECT_EQ(buttons[0]->accessibleName(), "Open in Browser 0 (1)");
        EXPECT_EQ(buttons[1]->accessibleName(), "Open in Browser 0 \u00B7 Flatpak (2)");
    }
}

TEST(PickerView, ClickingATilePicksIt) {
    const Shown shown = show(3);
    std::optional<std::string> picked;
    // The callback is set after the view was built, so a click has to look it up on the model at
    // that moment.
    shown.model->onPick = [&](const Entry& entry) { picked = entry.id; };
    QTest::mouseClick(shown.all<GridTile>()[2], Qt::LeftButton);
    EXPECT_EQ(picked, "e2");
}

TEST(PickerView, RememberToggleFlipsTheFlag) {
    const Shown shown = show(3);
    auto toggles = shown.all<RememberToggle>();
    ASSERT_EQ(toggles.size(), 1);
    // The same flag as in the accessibility test, reached this time by the mouse.
    QTest::mouseClick(toggles.front(), Qt::LeftButton);
    EXPECT_TRUE(shown.model->remember());
}

} // namespace
} // namespace fw
