#pragma once

#include "core/model/AppConfig.h"
#include "gui/controls/PaintedButton.h"
#include "gui/controls/SmallControls.h"
#include "gui/theme/EntryIcon.h"

#include <QWidget>

namespace fw {

// One line of text, shortened in the middle when it does not fit.
class MiddleElidedLabel : public QWidget {
    Q_OBJECT

public:
    MiddleElidedLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent = nullptr);

    QString text() const { return text_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QColor color_;
};

// A small label in a capsule: filled with the sidebar colour, or outlined.
class Capsule : public QLabel {
    Q_OBJECT

public:
    Capsule(const QString& text, bool outlined, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool outlined_;
};

// An entry's icon, drawn by the theme.
class EntryIconView : public Decoration {
    Q_OBJECT

public:
    EntryIconView(EntryIcon icon, QWidget* parent = nullptr);

    const EntryIcon& icon() const { return icon_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EntryIcon icon_;
};

// A symbol alone, e.g. the arrow between a rule and its target.
class SymbolView : public Decoration {
    Q_OBJECT

public:
    SymbolView(const QString& symbol, qreal size, const QColor& color, qreal weight,
               QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    qreal size_;
    QColor color_;
    qreal weight_;
};

// A 32 × 32 button showing only a symbol, on the sidebar colour while the pointer is over it.
class SymbolButton : public PaintedButton {
    Q_OBJECT

public:
    SymbolButton(const QString& symbol, const QString& name, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
};

} // namespace fw
