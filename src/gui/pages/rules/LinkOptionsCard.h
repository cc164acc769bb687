#pragma once

#include <QWidget>

namespace fw {

class Checkbox;
class ConfigStore;

// What happens to a link before it opens: the destination behind a link wrapper instead of the
// wrapper, and known tracking parameters taken off. Both off until the user turns them on.
class LinkOptionsCard : public QWidget {
    Q_OBJECT

public:
    explicit LinkOptionsCard(ConfigStore& store, QWidget* parent = nullptr);

    Checkbox* openDestinationBox() const { return openDestination_; }
    Checkbox* removeTrackingBox() const { return removeTracking_; }

private:
    void refresh();

    ConfigStore& store_;
    Checkbox* openDestination_ = nullptr;
    Checkbox* removeTracking_ = nullptr;
};

} // namespace fw
