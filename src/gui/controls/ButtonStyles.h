#pragma once

#include "gui/controls/PaintedButton.h"

#include <QColor>
#include <QFont>

#include <optional>
#include <variant>

namespace fw {

// How a styled button is drawn in one state.
struct ButtonLook {
    QColor background;
    qreal backgroundOpacity = 1.0;
    QColor text;
    std::optional<QColor> border; // 1 point, inside the shape
    QFont font;
    int horizontalPadding = 0;

    bool operator==(const ButtonLook&) const = default;
};

// Ink background with paper text; dims while pressed.
struct PrimaryButtonStyle {
    int height = 28;
    ButtonLook look(bool hovered, bool pressed) const;
};

// White with a control-coloured border; the sidebar colour while hovered or pressed.
struct GhostButtonStyle {
    int height = 28;
    ButtonLook look(bool hovered, bool pressed) const;
};

// Faint white with light text, for the dark panels (the preview's desk).
struct OnDarkButtonStyle {
    int height = 34;
    ButtonLook look(bool hovered, bool pressed) const;
};

using ButtonStyle = std::variant<PrimaryButtonStyle, GhostButtonStyle, OnDarkButtonStyle>;

// A text button drawn in one of the settings button styles: a rounded rectangle of
// corner radius 8 that is its whole click area.
class StyledButton : public PaintedButton {
    Q_OBJECT

public:
    StyledButton(const QString& text, ButtonStyle style, QWidget* parent = nullptr);

    ButtonLook currentLook() const;
    // A symbol of ControlSymbols.h drawn before the label in the label's colour; empty for none.
    const QString& symbol() const { return symbol_; }
    void setSymbol(const QString& name);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ButtonStyle style_;
    QString symbol_;
};

} // namespace fw
