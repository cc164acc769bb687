/*
 * Edits and inspects desktop entries as lists of raw lines, so a line that is not touched comes
 * out as it went in. autostartEntry() builds the text, autostartEntryEnabled() reads such a text
 * back, and entryRunsProgram() follows an entry's command to a file. The three share one walk: a
 * header line sets or clears the main-group flag, and keys count only while it is set, so an Exec
 * in an action's group is left alone.
 */
#include "services/loginitem/AutostartEntry.h"

#include "core/launch/ExecLine.h"

#include <QFileInfo>
#include <QList>
#include <QStandardPaths>

#include <optional>
#include <string>
#include <vector>

namespace fw {

namespace {

constexpr QByteArrayView mainGroup = "[Desktop Entry]";

bool isGroupHeader(const QByteArray& line) { return line.startsWith('['); }

// The key of a "Key=Value" line (localised keys keep their [locale] suffix), or empty.
QByteArray keyOf(const QByteArray& line) {
    if (line.startsWith('#')) return {};
    const qsizetype equals = line.indexOf('=');
    return equals < 0 ? QByteArray() : line.left(equals).trimmed();
}

// Call this after keyOf() has given a key: without an '=' the index is -1 and the whole line would
// come back as the value. The first '=' splits, so a value may hold more of them.
QByteArray valueOf(const QByteArray& line) { return line.mid(line.indexOf('=') + 1).trimmed(); }

// Length of the Exec line's first word; a quoted program keeps its quotes and escapes.
qsizetype programLength(const QByteArray& exec) {
    if (!exec.startsWith('"')) {
        const qsizetype space = exec.indexOf(' ');
        return space < 0 ? exec.size() : space;
    }
    for (qsizetype i = 1; i < exec.size(); ++i) {
        // The character after a backslash is skipped, so an escaped quote does not end the
        // program: "a\"b" %u gives 6, the length up to and including the closing quote.
        if (exec[i] == '\\')
            ++i;
        else if (exec[i] == '"')
            return i + 1;
    }
    return exec.size();
}

// Puts the argument ahead of the program's own ones: forkwright %u becomes forkwright --at-login
// %u. An Exec that already has it comes back unchanged, so repeated use adds nothing.
QByteArray withAtLogin(const QByteArray& exec) {
    const QList<QByteArray> words = exec.split(' ');
    if (words.contains(atLoginArgument)) return exec;
    const qsizetype end = programLength(exec);
    return exec.left(end) + ' ' + atLoginArgument + exec.mid(end);
}

QByteArray quotedProgram(const QString& program) {
    QByteArray path = program.toUtf8();
    if (!path.contains(' ') && !path.contains('"') && !path.contains('\\')) return path;
    // Backslashes are doubled first; in the other order, those added before the quotes would be
    // doubled too.
    path.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + path + '"';
}

QList<QByteArray> linesOf(const QByteArray& text) {
    QList<QByteArray> lines = text.split('\n');
    // Text that ends in a newline splits into one empty last piece, which would become a blank
    // line when joined again. Empty text gives no lines.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

} // namespace

QByteArray autostartEntry(const QByteArray& installed, const QString& program) {
    QList<QByteArray> lines = linesOf(installed);
    // This minimal entry has no Exec, so closeMain() adds one from `program`.
    if (!lines.contains(mainGroup.toByteArray()))
        lines = {mainGroup.toByteArray(), "Type=Application", "Name=Forkwright"};

    QList<QByteArray> out;
    bool inMain = false;
    bool hasExec = false;
    // Runs where the main group ends, at the next header or at the end of the text, so the added
    // keys do not land in a later group.
    const auto closeMain = [&] {
        if (!hasExec) out.append("Exec=" + withAtLogin(quotedProgram(program)));
        out.append("Hidden=false");
        out.append("X-GNOME-Autostart-enabled=true");
    };
    for (const QByteArray& line : lines) {
        if (isGroupHeader(line)) {
            if (inMain) closeMain();
            inMain = line.trimmed() == mainGroup;
        }
        const QByteArray key = keyOf(line);
        // Old values are dropped here because closeMain() writes the first two afresh; keeping
        // them would leave the keys in the group twice.
        if (inMain && (key == "Hidden" || key == "X-GNOME-Autostart-enabled" || key == "DBusActivatable"))
            continue;
        if (inMain && key == "Exec") {
            hasExec = true;
            out.append("Exec=" + withAtLogin(valueOf(line)));
            continue;
        }
        out.append(line);
    }
    if (inMain) closeMain();
    return out.join('\n') + '\n';
}

bool autostartEntryEnabled(const QByteArray& entry) {
    bool inMain = false;
    bool startsAtLogin = false;
    for (const QByteArray& line : linesOf(entry)) {
        if (isGroupHeader(line)) inMain = line.trimmed() == mainGroup;
        if (!inMain) continue;
        const QByteArray key = keyOf(line);
        if (key == "Hidden" && valueOf(line) == "true") return false;
        if (key == "X-GNOME-Autostart-enabled" && valueOf(line) == "false") return false;
        // An entry without an Exec leaves this false, and with several the last one decides.
        if (key == "Exec") startsAtLogin = valueOf(line).split(' ').contains(atLoginArgument);
    }
    return startsAtLogin;
}

bool launchedAtLogin(const QStringList& arguments) {
    // The first argument is the program's own name, so it is passed over.
    return arguments.mid(1).contains(QLatin1String(atLoginArgument));
}

namespace {

// The key file's own escapes of a value.
std::string unescapedValue(const QByteArray& value) {
    std::string out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const char next = value[++i];
        out += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
    }
    return out;
}

} // namespace

bool entryRunsProgram(const QByteArray& entry, const QString& program) {
    bool inMain = false;
    std::optional<std::vector<std::string>> words;
    for (const QByteArray& line : linesOf(entry)) {
        if (isGroupHeader(line)) inMain = line.trimmed() == mainGroup;
        if (inMain && keyOf(line) == "Exec") words = parseExecLine(unescapedValue(valueOf(line)));
    }
    if (!words || words->empty()) return false;
    QString command = QString::fromStdString(words->front());
    if (!command.contains('/')) command = QStandardPaths::findExecutable(command);
    if (command.isEmpty()) return false;
    const QString target = QFileInfo(command).canonicalFilePath();
    // canonicalFilePath() is empty for a file that does not exist, so without the first test two
    // missing files would count as the same program.
    return !target.isEmpty() && target == QFileInfo(program).canonicalFilePath();
}

} // namespace fw
