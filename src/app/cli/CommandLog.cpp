/*
 * Filters what Qt logs while a command runs, through category rules and a message handler that
 * passes the rest on.
 */
#include "app/cli/CommandLog.h"

#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

namespace fw::cli {

namespace {

QtMessageHandler previousHandler = nullptr;

void commandMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (previousHandler) previousHandler(type, context, message);
}

} // namespace

// Call it once: a second call would store commandMessage as its own previous handler, and
// forwarding would never end.
void quietCommandLog() {
    QLoggingCategory::setFilterRules(QStringLiteral("forkwright.*.debug=false\nforkwright.*.info=false"));
    previousHandler = qInstallMessageHandler(commandMessage);
}

} // namespace fw::cli
