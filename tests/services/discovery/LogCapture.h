/*
 * Records Qt log messages in a static list, because Qt takes a plain function as its handler, and
 * puts the previous handler back on destruction. Constructing a capture clears that list, so a
 * nested one would wipe the lines of the outer one.
 */
#pragma once

#include <QtGlobal>

#include <string>
#include <vector>

namespace fw::test {

// Collects the messages logged while it lives, with their category and level.
class LogCapture {
public:
    struct Line {
        QtMsgType type;
        std::string category;
        std::string text;
        bool operator==(const Line&) const = default;
    };

    LogCapture() {
        lines().clear();
        previous_ = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& captured() const { return lines(); }

private:
    static std::vector<Line>& lines() {
        static std::vector<Line> all;
        return all;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        // The category can be null, and a std::string must not be built from a null pointer.
        lines().push_back({type, context.category ? context.category : "", message.toStdString()});
    }

    QtMessageHandler previous_ = nullptr;
};

} // namespace fw::test
