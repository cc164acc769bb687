/*
 * Runs modal Qt dialogs and hands back the picked path, or no value when the user cancels or the
 * pick can't be used. Each dialog lives on the stack, is brought to the front and then run with
 * exec(), so a call blocks its caller in a nested event loop and the child widgets die with the
 * dialog. The application chooser keeps each entry's path on its list row, so the accepted row
 * yields the result directly unless the nested file picker has supplied a path.
 */
#include "platform/linux/LinuxDialogs.h"

#include "platform/api/AppRegistry.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace fw {

namespace {

constexpr int kPathRole = Qt::UserRole;

QIcon iconOf(const DesktopApp& app) {
    const QString icon = QString::fromStdString(app.icon);
    // An entry's icon is either a file path or a theme name: "/opt/foo/icon.png" is loaded from
    // the file, "foo" is looked up in the icon theme.
    if (QDir::isAbsolutePath(icon)) return QIcon(icon);
    return QIcon::fromTheme(icon);
}

// The program is usually in the background (a tray program) when a dialog is asked for.
void bringToFront(QWidget& dialog) {
    // Showing has to come first: raising or activating does nothing for a window that is still
    // hidden.
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

std::optional<std::string> chooseDesktopFile(QWidget* parent) {
    const QString start = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    const QString path = QFileDialog::getOpenFileName(parent, QStringLiteral("Choose an Application"), start,
                                                      QStringLiteral("Applications (*.desktop)"));
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

} // namespace

std::optional<std::string> LinuxDialogs::chooseApplication() {
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Add an Application"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* filter = new QLineEdit(&dialog);
    filter->setPlaceholderText(QStringLiteral("Search"));
    filter->setClearButtonEnabled(true);
    auto* list = new QListWidget(&dialog);
    list->setIconSize(QSize(24, 24));
    for (const DesktopApp& app : apps_.visibleApps()) {
        auto* item = new QListWidgetItem(iconOf(app), QString::fromStdString(app.name), list);
        item->setData(kPathRole, QString::fromStdString(app.path));
        item->setToolTip(QString::fromStdString(app.id));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QPushButton* other = buttons->addButton(QStringLiteral("Other…"), QDialogButtonBox::ActionRole);
    layout->addWidget(filter);
    layout->addWidget(list);
    layout->addWidget(buttons);
    dialog.resize(420, 520);

    // OK starts disabled and then follows the current row, which is null while the list has none.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    QObject::connect(list, &QListWidget::currentItemChanged, &dialog, [buttons](QListWidgetItem* current) {
        buttons->button(QDialogButtonBox::Ok)->setEnabled(current && !current->isHidden());
    });
    // Rows are hidden rather than removed, so their paths and the current row survive a search. An
    // empty text is contained in every name and brings all rows back.
    QObject::connect(filter, &QLineEdit::textChanged, &dialog, [list](const QString& text) {
        for (int row = 0; row < list->count(); ++row)
            list->item(row)->setHidden(!list->item(row)->text().contains(text, Qt::CaseInsensitive));
    });
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    std::optional<std::string> chosen;
    // The lambda refers to locals of this function, which works because exec() below returns
    // before they go out of scope. Cancelling the file picker leaves chosen empty and the chooser
    // open.
    QObject::connect(other, &QPushButton::clicked, &dialog, [&] {
        chosen = chooseDesktopFile(&dialog);
        if (chosen) dialog.accept();
    });

    bringToFront(dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // A file from the picker wins over whatever row is current in the list.
    if (chosen) return chosen;
    const QListWidgetItem* current = list->currentItem();
    // Typing in the search field can hide the current row without changing which row is current,
    // so a hidden one counts as no choice.
    if (!current || current->isHidden()) return std::nullopt;
    return current->data(kPathRole).toString().toStdString();
}

std::optional<std::string> LinuxDialogs::chooseFile(const std::string& folder, const std::string& message) {
    // Qt's own dialog, so the message can sit in it and hidden folders can be shown on every
    // desktop.
    QFileDialog dialog(nullptr, QStringLiteral("Choose a File"), QString::fromStdString(folder));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setFilter(dialog.filter() | QDir::Hidden);
    if (!message.empty()) {
        auto* note = new QLabel(QString::fromStdString(message), &dialog);
        note->setWordWrap(true);
        // The note gets a new last row across all columns: in a grid of 4 rows and 3 columns it
        // lands in row 4, counted from 0, and spans 3. The cast is null if the dialog uses another
        // kind of layout.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
            grid->addWidget(note, grid->rowCount(), 0, 1, grid->columnCount());
    }
    bringToFront(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst().toStdString();
}

std::optional<std::string> LinuxDialogs::chooseImage() {
    QStringList patterns;
    // Formats png and jpg, for example, become the filter "Images (*.png *.jpg)".
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    QFileDialog dialog(nullptr, QStringLiteral("Choose an Image"),
                       QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                       QStringLiteral("Images (%1)").arg(patterns.join(QLatin1Char(' '))));
    dialog.setFileMode(QFileDialog::ExistingFile);
    bringToFront(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    // The name filter goes by extension only; a typed name may be anything.
    if (!QImageReader(path).canRead()) return std::nullopt;
    return path.toStdString();
}

} // namespace fw
