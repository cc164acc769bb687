#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace fw {

// A rounded fill, with an optional 1-point border inside it, behind whatever the widget holds.
class RoundedBox : public QWidget {
    Q_OBJECT

public:
    RoundedBox(QColor fill, std::optional<QColor> border, qreal radius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
    std::optional<QColor> border_;
    qreal radius_;
};

} // namespace fw
