#pragma once

#include "core/model/AppConfig.h"
#include "gui/controls/AccessibleControl.h"

#include <QMenu>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <optional>

namespace fw {

class Checkbox;
class ConfigStore;
class SymbolButton;

// What a rule row shows beside its rule.
struct RuleRowFacts {
    int number = 1;              // 1-based position
    bool isLast = false;         // last rule of the list
    std::optional<Entry> target; // none: "Browser removed"
    bool targetInstalled = true;
    QImage targetImage; // the target's custom image, if any
    QIcon targetAppIcon;
};

// One rule in the list: grip, enable box, number, pattern with its kind and source, target and
// delete. Reordered by dragging its grip onto another row (it lands just above that row), by
// its context menu, or by Alt+Up / Alt+Down while it has the focus. Writes go to the store.
class RuleRow : public QWidget, public AccessibleControl {
    Q_OBJECT

public:
    // The MIME type rows drag: plain text, the rule's id.
    static constexpr const char* dragType = "text/plain";

    RuleRow(ConfigStore& store, const Rule& rule, const RuleRowFacts& facts, QWidget* parent = nullptr);

    const Rule& rule() const { return rule_; }
    bool isHit() const { return isHit_; }
    void setHit(bool hit);
    bool isDropTarget() const { return isDropTarget_; }
    Checkbox* enableBox() const { return enable_; }
    SymbolButton* deleteButton() const { return delete_; }
    // The context menu as it would open now.
    QMenu* contextMenu();
    // Takes a drop of `text`: moves that rule just above this one when it names a rule.
    bool acceptDrop(const QString& text);

    QAccessible::Role accessibleRole() const override { return QAccessible::ListItem; }
    void addAccessibleState(QAccessible::State& state) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setDropTarget(bool target);
    void move(int by);
    QPixmap dragPreview() const;

    ConfigStore& store_;
    Rule rule_;
    RuleRowFacts facts_;
    bool isHit_ = false;
    bool isDropTarget_ = false;
    Checkbox* enable_ = nullptr;
    SymbolButton* delete_ = nullptr;
    QMenu menu_;
    std::optional<QPoint> gripPress_;
};

// "Domain and subdomains", "Exact host", "Link contains", "Regular expression".
QString kindLabel(RuleKind kind);
// The entry's browser name, then " · " and its profile name when it has one.
QString entryTitle(const Entry& entry);

} // namespace fw
