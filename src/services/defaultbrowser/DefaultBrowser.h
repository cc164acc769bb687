#pragma once

#include "platform/api/DefaultHandler.h"

#include <QObject>
#include <QString>

#include <optional>

namespace fw {

// Whether Forkwright is the system's default web browser, and which application is.
// Refreshed on creation, whenever Forkwright becomes the active application, and after
// makeDefault().
class DefaultBrowser : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isDefault READ isDefault NOTIFY isDefaultChanged)

public:
    static constexpr const char* ownDesktopId = "app.forkwright.Forkwright";

    explicit DefaultBrowser(DefaultHandler& handler, std::string ownId = ownDesktopId,
                            QObject* parent = nullptr);

    bool isDefault() const { return isDefault_; }
    // Display name of the application that opens https links, or none.
    const std::optional<QString>& currentName() const { return currentName_; }

    // Reads the https handler; the http handler is never consulted.
    void refresh();
    // Asks for Forkwright as the handler of http, then https (whatever the first answer), then refreshes.
    // The desktop asks the user nothing, so a change that did not take is announced by refused().
    void makeDefault();

signals:
    void isDefaultChanged(bool isDefault);
    // makeDefault() left Forkwright not the default: the desktop refused, as it does for a
    // Forkwright whose desktop entry is not installed.
    void refused();
    void currentNameChanged();

private slots:
    void onApplicationStateChanged(Qt::ApplicationState state);

private:
    DefaultHandler& handler_;
    std::string ownId_;
    bool isDefault_ = false;
    std::optional<QString> currentName_;
};

} // namespace fw
