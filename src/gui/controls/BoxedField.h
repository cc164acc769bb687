#pragma once

#include <QLineEdit>

namespace fw {

// A single-line field in a white rounded box: a 1-point control-coloured border, 2 points in the
// focus colour while it has the keyboard focus. The dark form sits on the picker's dark preview.
class BoxedField : public QLineEdit {
    Q_OBJECT

public:
    BoxedField(const QString& text, const QString& prompt, bool mono, int height, bool isDark = false,
               QWidget* parent = nullptr);

    bool isFocused() const { return hasFocus(); }
    qreal borderWidth() const { return hasFocus() ? 2 : 1; }
    QColor borderColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool isDark_;
};

} // namespace fw
