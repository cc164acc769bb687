#pragma once

#include "core/browsers/InstalledApp.h"

#include <QWidget>

#include <vector>

class QLabel;

namespace fw {

class ButtonFlow;
class StyledButton;

// The notice above the entry list when Forkwright cannot read some browsers' profile names:
// what that means, and a button per browser that opens its import sheet.
class ProfileNotice : public QWidget {
    Q_OBJECT

public:
    explicit ProfileNotice(QWidget* parent = nullptr);

    // Shows the notice for `browsers`; hidden when there are none.
    void show(const std::vector<InstalledApp>& browsers);
    QLabel* heading() const { return heading_; }
    const std::vector<StyledButton*>& buttons() const { return buttons_; }

signals:
    void importRequested(const InstalledApp& browser);

private:
    std::vector<InstalledApp> browsers_;
    QLabel* heading_;
    ButtonFlow* buttonArea_;
    std::vector<StyledButton*> buttons_;
};

// Lays its buttons out in one row when they fit the width, else in a column.
class ButtonFlow : public QWidget {
    Q_OBJECT

public:
    explicit ButtonFlow(QWidget* parent = nullptr);

    void setButtons(const std::vector<StyledButton*>& buttons);
    bool fitsInRow(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<StyledButton*> buttons_;
};

} // namespace fw
