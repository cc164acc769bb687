/*
 * Shows the grid's bottom row: a remember toggle, beside or above either a status message or the
 * key hints. The widgets keep no copy of the model's state; they read it through the PickerStyle
 * they hold by reference, which must therefore outlive them. A click on the toggle only writes the
 * model's flag, and the model's signal then brings the new value back to the check mark. A status
 * change swaps message and hints and lays the footer out again at its current width.
 */
#include "gui/picker/Footer.h"

#include "gui/picker/PickerModel.h"
#include "gui/theme/CheckMark.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/Palette.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace fw {

namespace {

struct Hint {
    QString key;
    QString word;
};

// Built afresh on each call, so measuring, painting and keys() work from the same list and order.
// It has three entries, or four with the remember key.
std::vector<Hint> hints(const PickerModel& model) {
    std::vector<Hint> result{{QString::fromStdString(model.keyHintRange()), "open"},
                             {QString(QChar(0x21E7)), "new window"}};
    // The remember toggle's key, only where there is a toggle.
    if (model.rememberableHost()) result.push_back({"Ctrl R", "always"});
    result.push_back({"esc", "cancel"});
    return result;
}

// The remember toggle as assistive technology sees it: a check box named by its sentence that
// can be pressed or toggled.
class AccessibleRememberToggle final : public QAccessibleWidget {
public:
    explicit AccessibleRememberToggle(RememberToggle* toggle)
        : QAccessibleWidget(toggle, QAccessible::CheckBox) {}

    // The checked bit is read from the model at the time of the query, so it cannot lag behind the
    // flag.
    QAccessible::State state() const override {
        QAccessible::State result = QAccessibleWidget::state();
        result.checkable = true;
        result.checked = toggle()->isOn();
        return result;
    }
    QStringList actionNames() const override {
        return {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction()};
    }
    // Both actions emit the click signal and so take the same path as a mouse click; other names
    // are ignored.
    void doAction(const QString& name) override {
        if (name == QAccessibleActionInterface::pressAction() ||
            name == QAccessibleActionInterface::toggleAction())
            emit toggle()->clicked();
    }

private:
    // The cast holds because the constructor accepts nothing but a RememberToggle.
    RememberToggle* toggle() const { return static_cast<RememberToggle*>(widget()); }
};

// Qt offers objects of other classes to this factory too; returning null leaves those to the other
// factories.
QAccessibleInterface* rememberToggleAccessible(const QString&, QObject* object) {
    if (auto* toggle = qobject_cast<RememberToggle*>(object)) return new AccessibleRememberToggle(toggle);
    return nullptr;
}

// The 10 extra units leave 5 on each side of the centred key text: a key 30 wide gets a chip 40
// wide.
double chipWidth(const QString& key) { return QFontMetricsF(Fonts::mono(11)).horizontalAdvance(key) + 10; }
double wordWidth(const QString& word) { return QFontMetricsF(Fonts::sans(11)).horizontalAdvance(word); }

} // namespace

RememberToggle::RememberToggle(const PickerStyle& style, QWidget* parent)
    : ClickArea(parent)
    , m_style(style) {
    // A static local is initialised once per process, so further toggles do not install the
    // factory again.
    static const bool accessible = [] {
        QAccessible::installFactory(rememberToggleAccessible);
        return true;
    }();
    (void)accessible;
    const std::string host = style.model.rememberableHost().value_or("");
    m_check = new CheckMark(this);
    m_check->setColors(style.theme.accent, Palette::ink(), style.theme.secondaryText());
    // Clicks on the check mark fall through to the toggle itself, which makes the whole line one
    // target.
    m_check->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_text = new TextLine("Always open " + QString::fromStdString(host) + " this way", Fonts::sans(12),
                          style.theme.softText(), Qt::ElideMiddle, this);
    PickerModel* model = &style.model;
    // The flag is flipped in the model alone; refresh() runs when the model reports the change.
    connect(this, &ClickArea::clicked, model, [model] { model->setRemember(!model->remember()); });
    connect(model, &PickerModel::rememberChanged, this, &RememberToggle::refresh);
    refresh();
}

void RememberToggle::refresh() {
    const bool on = m_style.model.remember();
    m_check->setOn(on);
    setAccessibleName(m_text->text());
    // The event's state marks which bits changed, not their new values; a listener gets the value
    // from state().
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

bool RememberToggle::isOn() const { return m_style.model.remember(); }

// Check mark 14, gap 8, then the text, which is why arrange() starts the text at 22.
int RememberToggle::naturalWidth() const { return 14 + 8 + m_text->naturalWidth(); }
int RememberToggle::lineHeight() const { return std::max(14, m_text->lineHeight()); }

void RememberToggle::arrange(int width) {
    const int height = lineHeight();
    setFixedSize(width, height);
    m_check->move(0, (height - 14) / 2);
    m_text->setGeometry(22, 0, std::max(0, width - 22), height);
}

KeyHints::KeyHints(const PickerStyle& style, QWidget* parent)
    : QWidget(parent)
    , m_style(style) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QStringList KeyHints::keys() const {
    QStringList result;
    for (const Hint& hint : hints(m_style.model)) result.push_back(hint.key);
    return result;
}

// Adds up the same steps paintEvent takes, so a change to a gap must be made in both. Each hint
// counts a trailing gap of 10 and the last one is taken off: chips 30 and 40 with words 25 and 60
// give 69 + 114 - 10 = 173.
int KeyHints::naturalWidth() const {
    double width = 0;
    for (const Hint& hint : hints(m_style.model))
        width += chipWidth(hint.key) + 4 + wordWidth(hint.word) + 10;
    return static_cast<int>(std::ceil(width - 10));
}

int KeyHints::lineHeight() const {
    return static_cast<int>(std::ceil(QFontMetricsF(Fonts::mono(11)).height() + 2));
}

void KeyHints::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double chipHeight = lineHeight();
    const double top = (height() - chipHeight) / 2;
    double x = 0;
    for (const Hint& hint : hints(m_style.model)) {
        const QRectF chip(x, top, chipWidth(hint.key), chipHeight);
        QPainterPath shape;
        shape.addRoundedRect(chip, 4, 4);
        painter.fillPath(shape, m_style.theme.keyChipFill());
        painter.setFont(Fonts::mono(11));
        painter.setPen(m_style.theme.keyChipText());
        painter.drawText(chip, Qt::AlignCenter, hint.key);
        x = chip.right() + 4;
        painter.setFont(Fonts::sans(11));
        painter.setPen(m_style.theme.secondaryText());
        const double word = wordWidth(hint.word);
        // The box is one unit wider than the measured word, while x advances by the measured width
        // alone.
        painter.drawText(QRectF(x, 0, word + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, hint.word);
        x += word + 10;
    }
}

// Toggle and hints are created only if the model calls for them at this moment, so their pointers
// may stay null and the other methods test them.
Footer::Footer(const PickerStyle& style, QWidget* parent)
    : QWidget(parent)
    , m_style(style) {
    setFocusPolicy(Qt::NoFocus);
    if (style.model.rememberableHost()) m_remember = new RememberToggle(style, this);
    m_status = new TextLine(QString(), Fonts::sans(12), style.theme.accent, Qt::ElideMiddle, this);
    if (style.model.appearance().showKeys) m_hints = new KeyHints(style, this);
    connect(&style.model, &PickerModel::statusChanged, this, &Footer::refreshStatus);
    refreshStatus();
}

void Footer::refreshStatus() {
    const auto& status = m_style.model.status();
    m_status->setText(QString::fromStdString(status.value_or("")));
    m_status->setColor(m_style.model.isError() ? m_style.theme.error() : m_style.theme.accent);
    m_status->setVisible(status.has_value());
    if (m_hints) m_hints->setVisible(!status.has_value());
    // Message and hints differ in width, so the swap can also change whether the footer is
    // stacked.
    if (width() > 0) arrange(width());
}

// Width of whichever of the two is showing, or 0 when there is neither a status nor hints.
int Footer::statusWidth() const {
    if (m_style.model.status()) return m_status->naturalWidth();
    return m_hints ? m_hints->naturalWidth() : 0;
}

// The taller of the two, so the footer keeps its height when a status line replaces the hints.
int Footer::statusHeight() const {
    return std::max(m_status->lineHeight(), m_hints ? m_hints->lineHeight() : 0);
}

int Footer::arrange(int width) {
    const int rememberWidth = m_remember ? m_remember->naturalWidth() : 0;
    const int rememberHeight = m_remember ? m_remember->lineHeight() : 0;
    const int statusW = statusWidth();
    const int lineHeight = std::max(rememberHeight, statusHeight());
    // Stacks only if both parts exist and do not fit with a gap of 12. In a width of 400, a toggle
    // of 200 fits beside a status of 188 (exactly 400), but not beside one of 189.
    m_stacked = m_remember && statusW > 0 && rememberWidth + 12 + statusW > width;
    int height = 0;
    if (!m_stacked) {
        height = lineHeight;
        if (m_remember) {
            m_remember->arrange(std::min(rememberWidth, width));
            m_remember->move(0, (height - rememberHeight) / 2);
        }
        // Aligns the right part to the right edge; one wider than the footer starts at 0 and gets
        // the full width. Message and hints can share the rectangle because only one is visible.
        const int statusX = std::max(width - statusW, 0);
        m_status->setGeometry(statusX, 0, width - statusX, height);
        if (m_hints) m_hints->setGeometry(statusX, 0, width - statusX, height);
    } else {
        m_remember->arrange(width);
        m_remember->move(0, 0);
        const int statusTop = rememberHeight + 8;
        m_status->setGeometry(0, statusTop, width, statusHeight());
        if (m_hints)
            m_hints->setGeometry(0, statusTop, std::min(width, m_hints->naturalWidth()), statusHeight());
        height = statusTop + statusHeight();
    }
    setFixedSize(width, height);
    return height;
}

} // namespace fw
