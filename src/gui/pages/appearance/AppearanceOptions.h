#pragma once

#include "core/model/AppConfig.h"

#include <QWidget>

#include <array>
#include <functional>

namespace fw {

class Checkbox;
class ConfigStore;
class CountStepper;
class RadioRow;
class SegmentedControl;

// The Appearance page's settings, top to bottom: layout, icons, icon size, columns, rows,
// what the picker shows, where it opens and its theme. Each control writes its one field
// through the store; display() sets what the controls show.
class AppearanceOptions : public QWidget {
    Q_OBJECT
public:
    static constexpr int width = 380;

    // `store` may be null: the controls then show the defaults and change nothing.
    explicit AppearanceOptions(ConfigStore* store, QWidget* parent = nullptr);

    void display(const AppConfig& config);

    SegmentedControl* layoutChoice() const { return layout_; }
    SegmentedControl* icons() const { return icons_; }
    SegmentedControl* iconSize() const { return size_; }
    CountStepper* columns() const { return columns_; }
    CountStepper* rows() const { return rows_; }
    // Labels, browser and profile name, number shortcuts, link and Copy button.
    const std::array<Checkbox*, 4>& shows() const { return shows_; }
    // Next to the pointer, centre of the screen, centre of the window.
    const std::array<RadioRow*, 3>& positions() const { return positions_; }
    SegmentedControl* theme() const { return theme_; }

private:
    void edit(const std::function<void(AppConfig&)>& change);
    void addDivider();

    ConfigStore* store_;
    SegmentedControl* layout_ = nullptr;
    SegmentedControl* icons_ = nullptr;
    SegmentedControl* size_ = nullptr;
    CountStepper* columns_ = nullptr;
    CountStepper* rows_ = nullptr;
    std::array<Checkbox*, 4> shows_{};
    std::array<RadioRow*, 3> positions_{};
    SegmentedControl* theme_ = nullptr;
};

} // namespace fw
