#pragma once

#include "core/model/AppConfig.h"
#include "gui/controls/AccessibleControl.h"

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

namespace fw {

class EntryRow;
struct EntryRowState;

// The listed entries as rows, in picker order, and one keyboard stop for all of them: Up and
// Down move the selection, Space shows or hides the selected entry, Alt+Up and Alt+Down move
// it, Delete removes it.
class EntryList : public QWidget {
    Q_OBJECT

public:
    explicit EntryList(QWidget* parent = nullptr);

    // Shows `entries`, reusing rows so a row that is handling an event stays alive.
    void show(const std::vector<Entry>& entries, const std::vector<EntryRowState>& states);
    const std::vector<EntryRow*>& rows() const { return rows_; }
    EntryRow* row(const std::string& id) const;

signals:
    void selectRequested(const std::string& id);
    void visibilityToggled(const std::string& id, bool visible);
    void moveRequested(const std::string& id, const std::string& beforeID);
    void moveByRequested(const std::string& id, int by);
    void removeRequested(const std::string& id);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::optional<std::size_t> selectedIndex() const;

    std::vector<EntryRow*> rows_;
};

} // namespace fw
