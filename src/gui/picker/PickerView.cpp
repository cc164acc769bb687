/*
 * Builds the one layout the model's appearance names and takes its fixed size from it. Layout,
 * theme and sizes are all settled in the constructor, so showing a different appearance takes a
 * new view.
 */
#include "gui/picker/PickerView.h"

#include "gui/picker/LayoutViews.h"
#include "gui/picker/PickerModel.h"
#include "gui/theme/Fonts.h"

namespace fw {

namespace {

LayoutView* makeLayout(const PickerStyle& style, QWidget* parent) {
    switch (style.model.appearance().layout) {
    case fw::PickerLayout::strip:
        return new StripLayoutView(style, parent);
    case fw::PickerLayout::list:
        return new ListLayoutView(style, parent);
    case fw::PickerLayout::grid:
        break;
    }
    // Grid is also the fallback for a value outside the enumeration.
    return new GridLayoutView(style, parent);
}

} // namespace

PickerView::PickerView(PickerModel& model, Options options, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_options(options) {
    setFocusPolicy(Qt::NoFocus);
    setFont(Fonts::sans(13));
    const PickerAppearance& look = model.appearance();
    const PickerStyle style{model, HUDTheme::from(look.theme, options.systemIsDark),
                            PickerSizes::of(look, model.entries().size()), options.translucent,
                            options.isPreview};
    m_layout = makeLayout(style, this);
    m_layout->move(0, 0);
    // Relies on the layout having sized itself while it was constructed.
    setFixedSize(m_layout->size());
}

QLineEdit* PickerView::filterField() const {
    // The cast yields null for grid and strip.
    auto* list = qobject_cast<ListLayoutView*>(m_layout);
    return list ? list->filterField() : nullptr;
}

} // namespace fw
