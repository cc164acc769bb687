#pragma once

#include "gui/picker/PickerStyle.h"
#include "gui/picker/TextLine.h"

#include <QWidget>

namespace fw {

// The link in three pieces on one line: prefix and rest in secondary text, the host strong
// and medium weight, all in the mono family, cut at the end when too long.
class LinkText final : public QWidget {
    Q_OBJECT
public:
    LinkText(const PickerStyle& style, int fontSize, QWidget* parent);
    int lineHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PickerStyle& m_style;
    int m_fontSize;
};

// Copies the link. Three looks: the grid's "Copy ⌃C" pill, the strip's square icon, and the
// list's full-width row.
class CopyButton final : public ClickArea {
    Q_OBJECT
public:
    enum class Look { pill, square, row };
    CopyButton(const PickerStyle& style, Look look, QWidget* parent);
    // Width the pill needs; the other looks are sized by their layout.
    int naturalWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    const PickerStyle& m_style;
    Look m_look;
};

// A full-width hairline in the separator colour.
class Separator final : public QWidget {
    Q_OBJECT
public:
    Separator(const PickerStyle& style, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};

// "No browsers are switched on." with an "Open Settings" button under it.
class EmptyState final : public QWidget {
    Q_OBJECT
public:
    EmptyState(const PickerStyle& style, QWidget* parent);
    // Lays the pieces out centred in `width`; returns the height used, padding included.
    int arrange(int width);

private:
    TextLine* m_text;
    TextLine* m_buttonText;
    ClickArea* m_button;
};

// The shortcut text for copying: the Ctrl key stands in for Command here.
QString copyShortcutText();

} // namespace fw
