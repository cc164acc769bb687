#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

namespace fw {

// Draws a widget at its natural size, scaled down (never up) to fit the width this one is
// given, and takes only the space of the scaled drawing. The widget itself is never shown:
// nothing in it can be clicked or hovered.
class ScaledToFitWidth : public QWidget {
    Q_OBJECT
public:
    explicit ScaledToFitWidth(QWidget* parent = nullptr);
    ~ScaledToFitWidth() override;

    // Replaces the content; the old one is deleted.
    void setContent(std::unique_ptr<QWidget> content);
    QWidget* content() const { return content_.get(); }

    QSize contentSize() const { return contentSize_; }
    int available() const { return available_; }
    double scale() const;
    // Where the scaled content is drawn, centred across this widget.
    QRectF contentRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    // The content's place or size changed (for whoever draws around it).
    void contentRectChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<QWidget> content_;
    QSize contentSize_;
    int available_ = 0;
    // The content drawn at its natural size.
    QImage cache_;
};

} // namespace fw
