#pragma once

#include "core/model/AppConfig.h"
#include "core/picker/LinkDisplay.h"
#include "gui/picker/Scheduler.h"

#include <QIcon>
#include <QImage>
#include <QObject>
#include <QRectF>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fw {

class Clipboard;

// The observable state of one showing of the picker. Every observable field notifies only
// when a write changes its value. Main thread only.
class PickerModel : public QObject {
    Q_OBJECT
public:
    struct Inputs {
        std::string link;
        std::optional<std::string> sourceName;
        std::vector<Entry> entries;
        PickerAppearance appearance;
        // Custom images by entry id; an entry without one draws its badge.
        std::map<std::string, QImage> images;
        // Application icons by entry id, for entries drawn with their application's icon.
        std::map<std::string, QIcon> appIcons;
        std::optional<std::string> preselectedID;
        std::optional<std::string> message;
    };

    // `clipboard` may be null (a preview copies nothing but still shows "Copied").
    explicit PickerModel(Inputs inputs, Clipboard* clipboard = nullptr, QObject* parent = nullptr);

    static constexpr std::chrono::milliseconds copiedDuration{1600};

    const std::string& link() const { return link_; }
    const LinkDisplay& linkDisplay() const { return linkDisplay_; }
    const std::optional<std::string>& sourceName() const { return sourceName_; }
    const std::vector<Entry>& entries() const { return entries_; }
    const PickerAppearance& appearance() const { return appearance_; }
    const std::map<std::string, int>& numberKeys() const { return numberKeys_; }
    std::optional<int> numberKey(const std::string& id) const;
    const std::optional<std::string>& rememberableHost() const { return rememberableHost_; }
    QImage image(const std::string& id) const;
    QIcon appIcon(const std::string& id) const;

    const std::optional<std::string>& selectedID() const { return selectedID_; }
    void setSelectedID(const std::optional<std::string>& id);
    const std::string& filter() const { return filter_; }
    void setFilter(const std::string& filter);
    bool copied() const { return copied_; }
    void setCopied(bool copied);
    bool remember() const { return remember_; }
    void setRemember(bool remember);
    const std::optional<std::string>& status() const { return status_; }
    bool isError() const { return isError_; }
    // Status line and its error flag, set together.
    void setStatus(const std::optional<std::string>& status, bool isError);

    // Frame of the first entry tile in the view's own space (top-left origin), from layout.
    const std::optional<QRectF>& firstEntryFrame() const { return firstEntryFrame_; }
    void setFirstEntryFrame(const QRectF& frame) { firstEntryFrame_ = frame; }

    std::vector<Entry> filteredEntries() const;
    void moveSelection(int by);
    std::optional<Entry> entry(int key) const;
    std::string keyHintRange() const;
    void copyLink();
    bool isSelected(const Entry& entry) const { return selectedID_ == entry.id; }

    // Replaces how the copied flag's reset is deferred.
    void setScheduler(Scheduler scheduler) { scheduler_ = std::move(scheduler); }

    std::function<void(const Entry&)> onPick = [](const Entry&) {};
    std::function<void()> onCopy = [] {};
    std::function<void()> onOpenSettings = [] {};

signals:
    void selectedIDChanged();
    void filterChanged();
    void copiedChanged();
    void rememberChanged();
    void statusChanged();

private:
    std::string link_;
    LinkDisplay linkDisplay_;
    std::optional<std::string> sourceName_;
    std::vector<Entry> entries_;
    PickerAppearance appearance_;
    std::map<std::string, int> numberKeys_;
    std::optional<std::string> rememberableHost_;
    std::map<std::string, QImage> images_;
    std::map<std::string, QIcon> appIcons_;
    Clipboard* clipboard_;
    Scheduler scheduler_;

    std::optional<std::string> selectedID_;
    std::string filter_;
    bool copied_ = false;
    bool remember_ = false;
    std::optional<std::string> status_;
    bool isError_ = false;
    std::optional<QRectF> firstEntryFrame_;
};

} // namespace fw
