/*
 * Builds the sidebar's header and three controls that show the state of a login item, an updater
 * and the default-browser service. Clicks go out to the service, and what is displayed comes back
 * through the service's change signals, so the services hold the state; the one thing remembered
 * here is that a request to become the default was refused. The two controls with explanatory text
 * rebuild it in refresh(), which sends it through setNote to a label made by sidebarNote. Those
 * two also keep references to their services, which must therefore outlive them.
 */
#include "gui/settings/SidebarControls.h"

#include "gui/controls/ButtonStyles.h"
#include "gui/controls/Checkbox.h"
#include "gui/controls/ControlPaint.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/ForkGlyph.h"
#include "gui/theme/Palette.h"
#include "services/defaultbrowser/DefaultBrowser.h"
#include "services/loginitem/LoginItem.h"
#include "services/updater/Updater.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace fw {

namespace {

// The glyph tile: a 16-point fork in the focus colour, centred in a 28-point ink square.
class GlyphTile : public QWidget {
public:
    explicit GlyphTile(QWidget* parent)
        : QWidget(parent) {
        setFixedSize(28, 28);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        fillRounded(painter, rect(), 8, Palette::ink());
        // Painted after the square so that it lies on top; 6 + 16 + 6 = 28 centres it both ways.
        ForkGlyph::paint(painter, QRectF(6, 6, 16, 16), Palette::focus(), 2.2);
    }
};

// A filled circle whose owner sets `color` directly. Assigning the colour schedules no repaint, so
// the owner must call update() afterwards.
class Dot : public QWidget {
public:
    explicit Dot(QWidget* parent)
        : QWidget(parent) {
        setFixedSize(8, 8);
    }
    QColor color;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(rect());
    }
};

// "Now": muted medium text with no box of its own.
class TextButton : public PaintedButton {
public:
    TextButton(const QString& text, const QString& label, QWidget* parent)
        : PaintedButton(parent) {
        setText(text);
        setAccessibleName(label);
        setFont(Fonts::sans(12, QFont::Medium));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // The extra 4 by 4 leaves 2 points on each side of the centred text. Under the fixed size
    // policy a layout gives the button exactly this size.
    QSize sizeHint() const override { return fontMetrics().size(0, text()) + QSize(4, 4); }
    qreal focusRingRadius() const override { return 6; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(isDown() ? Palette::ink() : Palette::muted());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

QLabel* sidebarNote(const QString& text, qreal lineSpacing, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFont(Fonts::sans(12));
    label->setWordWrap(true);
    // Rich text, because setNote later wraps the words in a div that carries the line height.
    label->setTextFormat(Qt::RichText);
    // Kept on the label as a dynamic property, so that setNote can read it on each change of text
    // without being told again.
    label->setProperty("lineSpacing", lineSpacing);
    QPalette colors = label->palette();
    colors.setColor(QPalette::WindowText, Palette::muted());
    label->setPalette(colors);
    label->setText(text);
    return label;
}

namespace {

// Replaces the text of a label made by sidebarNote, and hides the label when the text is empty so
// that it takes no room in its layout.
void setNote(QLabel* label, const QString& text) {
    // The extra spacing is added to the font's own: a font spacing of 15 with a property of 2
    // gives lines of 17 pixels. The label's font must be set before this runs.
    const int height = QFontMetrics(label->font()).lineSpacing() + label->property("lineSpacing").toInt();
    // Escaping makes characters such as < and & show as themselves. The text is substituted last,
    // so a "%1" inside it is not taken for a placeholder.
    label->setText(
        QString("<div style=\"line-height: %1px\">%2</div>").arg(height).arg(text.toHtmlEscaped()));
    // The accessible name gets the plain words, without the markup.
    label->setAccessibleName(text);
    label->setVisible(!text.isEmpty());
}

} // namespace

SidebarHeader::SidebarHeader(QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 18);
    row->setSpacing(10);
    auto* name = new QLabel("Forkwright", this);
    name->setFont(tracked(Fonts::sans(15, QFont::Bold), -0.15));
    row->addWidget(new GlyphTile(this));
    row->addWidget(name);
    row->addStretch();
}

LoginItemControl::LoginItemControl(LoginItem& loginItem, QWidget* parent)
    : QWidget(parent)
    , loginItem_(loginItem)
    , checkbox_(new Checkbox("Open at login", false, this))
    , note_(sidebarNote({}, 0, this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 0, 12, 8);
    column->setSpacing(6);
    column->addWidget(checkbox_);
    column->addWidget(note_);
    // The user's choice goes to the login item only; the signals connected below bring the
    // resulting state back into the box.
    connect(checkbox_, &Checkbox::toggledByUser, this, [this](bool on) { loginItem_.setEnabled(on); });
    connect(&loginItem_, &LoginItem::isEnabledChanged, this, &LoginItemControl::refresh);
    connect(&loginItem_, &LoginItem::errorMessageChanged, this, &LoginItemControl::refresh);
    // Fills in the starting state, since the signals report only later changes.
    refresh();
}

// Reads everything afresh from the login item, so it can run at any time and in any order of
// signals. When an error is reported, this also sets the box back to what isEnabled() says,
// whatever the user clicked.
void LoginItemControl::refresh() {
    const bool installed = loginItem_.isInstalled();
    checkbox_->setOn(loginItem_.isEnabled());
    checkbox_->setEnabled(installed);
    auto* dim = qobject_cast<QGraphicsOpacityEffect*>(checkbox_->graphicsEffect());
    // The effect is made on the first call and reused after that; the checkbox owns it.
    if (!dim) checkbox_->setGraphicsEffect(dim = new QGraphicsOpacityEffect(checkbox_));
    dim->setOpacity(installed ? 1.0 : 0.5);
    // The hint takes precedence over an error message, which shows only while the program is
    // installed.
    if (!installed)
        setNote(note_, notInstalledHint);
    else
        setNote(note_, loginItem_.errorMessage().value_or(QString()));
}

UpdateControl::UpdateControl(Updater& updater, QWidget* parent)
    : QWidget(parent)
    , checkbox_(new Checkbox("Check for updates", false, this))
    , now_(new TextButton("Now", "Check for updates now", this)) {
    auto* row = new QHBoxLayout(this);
    // Less room on the right than the login control, so the label fits beside "Now" at 216 wide.
    row->setContentsMargins(12, 0, 2, 8);
    row->setSpacing(8);
    row->addWidget(checkbox_);
    row->addStretch();
    row->addWidget(now_);
    // Takes the current setting once; later changes arrive through checksAutomaticallyChanged. The
    // updater itself is not stored, as the connections are all this control needs.
    checkbox_->setOn(updater.checksAutomatically());
    connect(checkbox_, &Checkbox::toggledByUser, &updater, &Updater::setChecksAutomatically);
    connect(&updater, &Updater::checksAutomaticallyChanged, checkbox_, &Checkbox::setOn);
    connect(now_, &QAbstractButton::clicked, &updater, &Updater::checkForUpdates);
}

DefaultBrowserCard::DefaultBrowserCard(DefaultBrowser& defaultBrowser, QWidget* parent)
    : QWidget(parent)
    , defaultBrowser_(defaultBrowser)
    , dot_(new Dot(this))
    , heading_(new QLabel(this))
    , message_(sidebarNote({}, 2, this))
    , makeDefault_(new StyledButton("Make default", PrimaryButtonStyle{28}, this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(6);
    auto* status = new QHBoxLayout;
    status->setSpacing(6);
    heading_->setFont(Fonts::sans(13, QFont::DemiBold));
    status->addWidget(dot_);
    status->addWidget(heading_);
    status->addStretch();
    column->addLayout(status);
    column->addWidget(message_);
    auto* buttonRow = new QVBoxLayout;
    buttonRow->setContentsMargins(0, 2, 0, 0);
    buttonRow->addWidget(makeDefault_, 0, Qt::AlignLeft);
    column->addLayout(buttonRow);
    connect(makeDefault_, &QAbstractButton::clicked, &defaultBrowser_, &DefaultBrowser::makeDefault);
    // The refusal arrives as a signal and not as state that could be read later, so it is noted in
    // refused_ before the text is rebuilt.
    connect(&defaultBrowser_, &DefaultBrowser::refused, this, [this] {
        refused_ = true;
        refresh();
    });
    connect(&defaultBrowser_, &DefaultBrowser::isDefaultChanged, this, &DefaultBrowserCard::refresh);
    connect(&defaultBrowser_, &DefaultBrowser::currentNameChanged, this, &DefaultBrowserCard::refresh);
    refresh();
}

// The cast is sound because the constructor always puts a Dot in dot_; the header can only call it
// a QWidget, as Dot is local to this source.
QColor DefaultBrowserCard::dotColor() const { return static_cast<Dot*>(dot_)->color; }

void DefaultBrowserCard::refresh() {
    const bool isDefault = defaultBrowser_.isDefault();
    // Must come before the text is built, so that the refusal is not added to the message that
    // reports success. It also keeps an old refusal from returning if the default is lost again.
    if (isDefault) refused_ = false;
    static_cast<Dot*>(dot_)->color = isDefault ? Palette::good() : Palette::focus();
    dot_->update();
    heading_->setText(isDefault ? "Default browser" : "Not the default");
    QString text;
    if (isDefault)
        text = "Forkwright is handling http and https links.";
    else if (defaultBrowser_.currentName())
        text = *defaultBrowser_.currentName() + " is handling http and https links.";
    else
        text = "Links aren't coming through Forkwright yet.";
    // Added to whichever sentence was chosen: with no current name known, the message reads "Links
    // aren't coming through Forkwright yet. The desktop refused: install Forkwright first."
    if (refused_) text += " The desktop refused: install Forkwright first.";
    setNote(message_, text);
    makeDefault_->setVisible(!isDefault);
}

void DefaultBrowserCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The fill comes first so that the hairline is drawn over its edge; child widgets paint later,
    // on top of both.
    fillRounded(painter, rect(), 10, Palette::paper());
    strokeRoundedInside(painter, rect(), 10, Palette::hairline(), 1);
}

} // namespace fw
