#pragma once

#include <QWidget>

class QLineEdit;

namespace fw {

class LayoutView;
class PickerModel;

// Draws one picker model in the layout its appearance names: grid, strip or list. It reads
// the model and writes back only through it; keys are the controller's business.
class PickerView final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool isPreview = false;
        // The desktop's appearance, for the `system` theme.
        bool systemIsDark = true;
        // The window shows the desktop through it; otherwise the surface is opaque.
        bool translucent = true;
    };

    PickerView(PickerModel& model, Options options, QWidget* parent = nullptr);

    PickerModel& model() const { return m_model; }
    bool isPreview() const { return m_options.isPreview; }
    LayoutView* layoutView() const { return m_layout; }
    // The size the view needs; it does not change while the picker shows.
    QSize fittingSize() const { return size(); }
    QSize sizeHint() const override { return size(); }
    // The list layout's filter field; none in the other layouts.
    QLineEdit* filterField() const;

private:
    PickerModel& m_model;
    Options m_options;
    LayoutView* m_layout;
};

} // namespace fw
