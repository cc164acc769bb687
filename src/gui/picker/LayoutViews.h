#pragma once

#include "gui/picker/PickerStyle.h"

#include <QWidget>

#include <vector>

class QLineEdit;

namespace fw {

class CopyButton;
class EmptyState;
class EntryScroller;
class Footer;
class HUDShell;
class LinkText;
class PickButton;
class TextLine;

// One of the picker's three layouts. Each sets its own fixed size when built.
class LayoutView : public QWidget {
    Q_OBJECT
public:
    LayoutView(const PickerStyle& style, QWidget* parent);

    const std::vector<PickButton*>& buttons() const { return m_buttons; }
    PickButton* button(const std::string& id) const;
    // The shell's frame in this widget (the strip's caption lies outside it).
    QRect shellFrame() const;

protected:
    // The link's header column: the link line and, when there is a source, "from <name>".
    int placeLinkColumn(int x, int y, int width, int linkSize);
    void revealSelection();

    PickerStyle m_style;
    HUDShell* m_shell = nullptr;
    EntryScroller* m_scroller = nullptr;
    std::vector<PickButton*> m_buttons;
    LinkText* m_link = nullptr;
    TextLine* m_source = nullptr;
};

class GridLayoutView final : public LayoutView {
    Q_OBJECT
public:
    GridLayoutView(const PickerStyle& style, QWidget* parent);

private:
    void placeHeader();
    QRect m_headerRect;
    CopyButton* m_copy = nullptr;
    QWidget* m_linkSymbol = nullptr;
    Footer* m_footer = nullptr;
};

class StripLayoutView final : public LayoutView {
    Q_OBJECT
public:
    StripLayoutView(const PickerStyle& style, QWidget* parent);

private:
    int captionWidth(const Entry& entry) const;
    QWidget* m_caption = nullptr;
};

class ListLayoutView final : public LayoutView {
    Q_OBJECT
public:
    ListLayoutView(const PickerStyle& style, QWidget* parent);
    QLineEdit* filterField() const { return m_filter; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyFilter();
    QLineEdit* m_filter = nullptr;
    EmptyState* m_empty = nullptr;
};

} // namespace fw
