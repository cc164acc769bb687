#include "gui/picker/PickerView.h"

#include "PickerFixture.h"
#include "gui/picker/EntryScroller.h"
#include "gui/picker/Footer.h"
#include "gui/picker/HeaderPieces.h"
#include "gui/picker/PickButton.h"
#include "gui/picker/PickerModel.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace fw {
namespace {

struct Shown {
    std::unique_ptr<PickerModel> model;
    std::unique_ptr<PickerView> view;

    EntryScroller* scroller() const { return view->findChild<EntryScroller*>(); }
    template <typename T> QList<T*> all() const { return view->findChildren<T*>(); }
};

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
    EXPECT_EQ(show(3).view->width(), 420);
    EXPECT_EQ(show(3, [](PickerAppearance& a) { a.columns = 4; }).view->width(), 480);
}

TEST(PickerView, GridTilesAndHeightPerSize) {
    struct Row {
        IconSize size;
        bool labels, subtitles;
        QSize tile;
    };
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
        EXPECT_EQ(tiles[1]->x(), row.tile.width() + 6);
    }
}

TEST(PickerView, GridScrollsOnlyBeyondItsRows) {
    const Shown seven = show(7);
    EXPECT_EQ(seven.scroller()->height(), 369);
    EXPECT_FALSE(seven.scroller()->verticalScrollBar()->isEnabled());
    const Shown ten = show(10);
    EXPECT_EQ(ten.scroller()->height(), 369);
    EXPECT_TRUE(ten.scroller()->verticalScrollBar()->isEnabled());
    EXPECT_EQ(ten.scroller()->widget()->height(), 4 * 119 + 3 * 6);
}

TEST(PickerView, StripCellsAndWidth) {
    const Shown twelve = show(12, strip);
    EXPECT_EQ(twelve.scroller()->size(), QSize(500, 52));
    EXPECT_EQ(twelve.all<StripCell>().front()->size(), QSize(52, 52));
    EXPECT_NE(twelve.scroller()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    const Shown one = show(1, strip);
    EXPECT_EQ(one.scroller()->width(), 52);
    EXPECT_EQ(one.view->width(), 340);
}

TEST(PickerView, StripHoverSelects) {
    const Shown shown = show(3, strip);
    StripCell* third = shown.all<StripCell>()[2];
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(third, &enter);
    EXPECT_EQ(shown.model->selectedID(), "e2");
    EXPECT_TRUE(third->isHovered());
}

TEST(PickerView, ListKeepsItsHeightWhileFiltering) {
    const Shown three = show(5, list);
    EXPECT_EQ(three.scroller()->height(), 136);
    EXPECT_EQ(three.all<ListRow>().front()->height(), 44);
    EXPECT_EQ(three.view->width(), 340);
    EXPECT_EQ(show(1, list).scroller()->height(), 44);

    three.model->setFilter("zzz");
    EXPECT_EQ(three.scroller()->height(), 136);
    EXPECT_EQ(three.model->selectedID(), std::nullopt);
    three.model->setFilter("work");
    EXPECT_EQ(three.model->selectedID(), "e1");
    EXPECT_TRUE(three.all<ListRow>()[0]->isHidden());
    EXPECT_EQ(three.all<ListRow>()[3]->y(), 44 + 2);
}

TEST(PickerView, ListFilterFieldWritesTheModel) {
    const Shown shown = show(4, list);
    QLineEdit* field = shown.view->filterField();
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
    EXPECT_TRUE(hints->isHidden());
}

TEST(PickerView, EveryLayoutHasAnEmptyState) {
    for (auto layout : {PickerLayout::grid, PickerLayout::strip, PickerLayout::list}) {
        SCOPED_TRACE(static_cast<int>(layout));
        const Shown shown = show(0, [&](PickerAppearance& a) { a.layout = layout; });
        EXPECT_EQ(shown.all<EmptyState>().size(), 1);
        EXPECT_TRUE(shown.all<PickButton>().empty());
        EXPECT_TRUE(shown.all<Footer>().empty());
        EXPECT_EQ(shown.view->filterField() != nullptr, layout == PickerLayout::list);
    }
}

TEST(PickerView, ReportsTheFirstEntryFrameInTheViewsSpace) {
    for (auto layout : {PickerLayout::grid, PickerLayout::strip, PickerLayout::list}) {
        SCOPED_TRACE(static_cast<int>(layout));
        const Shown shown = show(3, [&](PickerAppearance& a) { a.layout = layout; });
        const PickButton* first = shown.all<PickButton>().front();
        ASSERT_TRUE(shown.model->firstEntryFrame());
        EXPECT_EQ(*shown.model->firstEntryFrame(),
                  QRectF(first->mapTo(shown.view.get(), QPoint()), first->size()));
        EXPECT_GT(shown.model->firstEntryFrame()->y(), 0);
    }
}

TEST(PickerView, ButtonsNeverTakeFocusAndNameTheirEntry) {
    const Shown shown = show(3);
    for (QWidget* widget : shown.view->findChildren<QWidget*>())
        EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus);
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
    inputs.entries[1] = inputs.entries[0];
    inputs.entries[1].id = "flatpak";
    inputs.entries[1].bundleID = "org.mozilla.firefox";
    inputs.entries[1].appPath = "/var/lib/flatpak/exports/share/applications/org.mozilla.firefox.desktop";
    for (auto layout : {PickerLayout::grid, PickerLayout::list}) {
        inputs.appearance.layout = layout;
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
    shown.model->onPick = [&](const Entry& entry) { picked = entry.id; };
    QTest::mouseClick(shown.all<GridTile>()[2], Qt::LeftButton);
    EXPECT_EQ(picked, "e2");
}

TEST(PickerView, RememberToggleFlipsTheFlag) {
    const Shown shown = show(3);
    auto toggles = shown.all<RememberToggle>();
    ASSERT_EQ(toggles.size(), 1);
    QTest::mouseClick(toggles.front(), Qt::LeftButton);
    EXPECT_TRUE(shown.model->remember());
}

} // namespace
} // namespace fw
