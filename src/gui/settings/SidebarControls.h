#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

namespace fw {

class Checkbox;
class DefaultBrowser;
class LoginItem;
class StyledButton;
class Updater;

// The program's glyph in an ink tile beside its name.
class SidebarHeader : public QWidget {
    Q_OBJECT

public:
    explicit SidebarHeader(QWidget* parent = nullptr);
};

// "Open at login", bound to the login item, with the hint or failure text beneath it.
class LoginItemControl : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* notInstalledHint = "Install Forkwright to use this.";

    LoginItemControl(LoginItem& loginItem, QWidget* parent = nullptr);

    Checkbox* checkbox() const { return checkbox_; }
    // The text under the box; hidden when there is nothing to say.
    QLabel* note() const { return note_; }
    void refresh();

private:
    LoginItem& loginItem_;
    Checkbox* checkbox_;
    QLabel* note_;
};

// "Check for updates", bound to the updater, and a "Now" button that checks at once.
class UpdateControl : public QWidget {
    Q_OBJECT

public:
    UpdateControl(Updater& updater, QWidget* parent = nullptr);

    Checkbox* checkbox() const { return checkbox_; }
    QAbstractButton* nowButton() const { return now_; }

private:
    Checkbox* checkbox_;
    QAbstractButton* now_;
};

// Whether Forkwright is the default browser: a coloured dot, a heading, who handles links, and
// "Make default" while it is not.
class DefaultBrowserCard : public QWidget {
    Q_OBJECT

public:
    DefaultBrowserCard(DefaultBrowser& defaultBrowser, QWidget* parent = nullptr);

    QColor dotColor() const;
    QLabel* heading() const { return heading_; }
    QLabel* message() const { return message_; }
    StyledButton* makeDefaultButton() const { return makeDefault_; }
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DefaultBrowser& defaultBrowser_;
    QWidget* dot_;
    QLabel* heading_;
    QLabel* message_;
    StyledButton* makeDefault_;
    // The last "Make default" did not take; cleared once Forkwright is the default.
    bool refused_ = false;
};

// The muted 12-point wrapping text used for notes in the sidebar.
QLabel* sidebarNote(const QString& text, qreal lineSpacing, QWidget* parent);

} // namespace fw
