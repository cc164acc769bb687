/*
 * Keeps a cached answer to who opens https links and whether that is the application with ownId_.
 * The constructor, the activation slot and makeDefault() all go through refresh(), which reads the
 * handler and signals just what changed.
 */
#include "services/defaultbrowser/DefaultBrowser.h"

#include <QCoreApplication>

namespace fw {

DefaultBrowser::DefaultBrowser(DefaultHandler& handler, std::string ownId, QObject* parent)
    : QObject(parent)
    , handler_(handler)
    , ownId_(std::move(ownId)) {
    // Nobody can be connected yet, so the first state is read through the getters.
    refresh();
    // Only a GUI application has an active state; a plain core application has no such signal.
    QCoreApplication* app = QCoreApplication::instance();
    if (app && app->metaObject()->indexOfSignal("applicationStateChanged(Qt::ApplicationState)") >= 0)
        connect(app, SIGNAL(applicationStateChanged(Qt::ApplicationState)), this,
                SLOT(onApplicationStateChanged(Qt::ApplicationState)));
}

void DefaultBrowser::onApplicationStateChanged(Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) refresh();
}

void DefaultBrowser::refresh() {
    const std::optional<SchemeHandler> handler = handler_.handlerFor("https");
    const bool isDefault = handler && handler->desktopId == ownId_;
    std::optional<QString> name;
    if (handler) name = QString::fromStdString(handler->name.empty() ? handler->desktopId : handler->name);

    // The value is stored before its signal goes out, so a slot that reads it back sees the new
    // one.
    if (name != currentName_) {
        currentName_ = std::move(name);
        emit currentNameChanged();
    }
    if (isDefault != isDefault_) {
        isDefault_ = isDefault;
        emit isDefaultChanged(isDefault_);
    }
}

void DefaultBrowser::makeDefault() {
    handler_.setHandler("http", ownId_);
    handler_.setHandler("https", ownId_);
    refresh();
    // Judged by the state just read back, not by what setHandler() reported.
    if (!isDefault_) emit refused();
}

} // namespace fw
