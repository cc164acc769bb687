/*
 * Places the appearance settings beside a live preview of the picker and keeps both in step with
 * the stored configuration. A change made in the options goes to the store, whose configChanged
 * signal leads to refresh(), which updates the controls and builds a new preview. The preview is
 * replaced as a whole each time, as a model and a view that reads it. The model therefore has to
 * outlive its view, which sets the order of steps when rebuilding and in the destructor.
 */
#include "gui/pages/appearance/AppearancePage.h"

#include "core/picker/AppearancePreview.h"
#include "gui/controls/ButtonStyles.h"
#include "gui/controls/PageHeader.h"
#include "gui/controls/SmallControls.h"
#include "gui/pages/appearance/AppearanceOptions.h"
#include "gui/pages/appearance/PreviewStage.h"
#include "gui/pages/appearance/ScaledToFitWidth.h"
#include "gui/picker/LayoutViews.h"
#include "gui/picker/PickerModel.h"
#include "gui/picker/PickerView.h"
#include "platform/api/ColorScheme.h"
#include "services/store/ConfigStore.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace fw {

namespace {

// The corner radius of each layout's panel.
qreal shellRadius(PickerLayout layout) { return layout == PickerLayout::grid ? 18 : 16; }

} // namespace

AppearancePage::AppearancePage(const PageServices& services, QWidget* parent)
    : QWidget(parent)
    , services_(services) {
    setAccessibleName("Appearance");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(22);
    column->addWidget(new PageHeader(
        "Appearance",
        "How the picker looks when you click a link. The preview updates as you change things."));

    auto* sides = new QHBoxLayout;
    sides->setSpacing(24);
    options_ = new AppearanceOptions(services_.store);
    sides->addWidget(card(options_, 0), 0, Qt::AlignTop);
    preview_ = new PreviewStage(this);
    sides->addWidget(preview_, 1, Qt::AlignTop);
    column->addLayout(sides);
    column->addStretch();

    connect(preview_->testLinkButton(), &QAbstractButton::clicked, this, [this] { services_.testLink(); });
    if (services_.store)
        connect(services_.store, &ConfigStore::configChanged, this, &AppearancePage::refresh);
    // The desktop's light or dark choice affects only the preview, so the options are not
    // displayed again.
    if (services_.colorScheme)
        connect(services_.colorScheme, &ColorScheme::changed, this, &AppearancePage::rebuildPreview);
    // Gives the preview stage its first picker, without which previewView() has nothing to return.
    refresh();
}

AppearancePage::~AppearancePage() {
    // The view reads its model: let it go first.
    preview_->setPicker(nullptr, {}, 0);
}

PickerView* AppearancePage::previewView() const {
    // The cast holds because rebuildPreview() puts nothing but a PickerView on the stage.
    return static_cast<PickerView*>(preview_->picker()->content());
}

void AppearancePage::refresh() {
    options_->display(services_.store ? services_.store->config() : AppConfig());
    rebuildPreview();
}

void AppearancePage::rebuildPreview() {
    const ConfigStore* store = services_.store;
    // Without a store the defaults and an empty list of entries are used, so the page still has a
    // preview to show.
    const PickerAppearance look = store ? store->config().appearance : PickerAppearance();
    const AppearancePreview::Sample sample =
        store ? AppearancePreview::sample(store->pickerEntries(), store->listedEntries(), look)
              : AppearancePreview::sample({}, {}, look);

    PickerModel::Inputs inputs;
    inputs.link = sample.link;
    inputs.sourceName = sample.sourceName;
    inputs.entries = sample.entries;
    inputs.appearance = sample.appearance;
    // Application icons as the picker shows them; custom images are left out, so those
    // entries show their badges.
    for (const Entry& entry : inputs.entries)
        if (entry.style.iconMode == IconMode::app) {
            const QIcon icon = services_.applicationIcon(entry.appPath);
            // An entry whose icon is null gets no place in the map.
            if (!icon.isNull()) inputs.appIcons.emplace(entry.id, icon);
        }
    auto model = std::make_unique<PickerModel>(std::move(inputs));

    PickerView::Options options;
    options.isPreview = true;
    // Without a colour scheme the preview counts the system as light.
    options.systemIsDark = services_.colorScheme && services_.colorScheme->isDark();
    // The view works on the model by reference. The model lives on the heap, so moving its pointer
    // into model_ below leaves that reference valid.
    auto view = std::make_unique<PickerView>(*model, options);
    // Read before the view is handed over, as the pointer is empty after the move.
    const QRectF shell = view->layoutView()->shellFrame();
    preview_->setPicker(std::move(view), shell, shellRadius(look.layout));
    // Only now may the old model go: setPicker has just replaced the view that was reading it.
    // Assigning model_ first would leave that view with a destroyed model.
    model_ = std::move(model);
    preview_->setCaption(QString::fromStdString(AppearancePreview::caption(look.position)));
}

} // namespace fw
