#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

namespace fw {

class ScaledToFitWidth;
class StyledButton;

// The preview column: the picker drawn scaled to fit over a dark dotted desk with rounded
// corners, a caption saying where the picker opens, and the test-link button.
class PreviewStage : public QWidget {
    Q_OBJECT
public:
    static constexpr int minimumHeight = 520;
    static constexpr qreal cornerRadius = 14;

    explicit PreviewStage(QWidget* parent = nullptr);

    // Shows `picker` (a view never shown itself) in place of the one before.
    void setPicker(std::unique_ptr<QWidget> picker, const QRectF& shellFrame, qreal shellRadius);
    void setCaption(const QString& caption);

    ScaledToFitWidth* picker() const { return picker_; }
    QLabel* caption() const { return caption_; }
    StyledButton* testLinkButton() const { return testLink_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ScaledToFitWidth* picker_;
    QLabel* caption_;
    StyledButton* testLink_;
    // The panel's own shape within the picker view, for its shadow on the desk.
    QRectF shellFrame_;
    qreal shellRadius_ = 0;
};

} // namespace fw
