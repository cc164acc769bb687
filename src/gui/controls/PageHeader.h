#pragma once

#include <QLabel>
#include <QWidget>

namespace fw {

// A page's title (24 semibold) over its detail text (muted, wrapping, 3 points between lines),
// at most 600 wide. The detail may carry rich text for inline styling.
class PageHeader : public QWidget {
    Q_OBJECT

public:
    static constexpr int detailLineSpacing = 3;

    PageHeader(const QString& title, const QString& detail, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return title_; }
    QLabel* detailLabel() const { return detail_; }

private:
    QLabel* title_;
    QLabel* detail_;
};

} // namespace fw
