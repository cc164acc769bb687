/*
 * Orders applications with a Qt collator built for the system locale.
 */
#include "platform/linux/AppNameOrder.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <algorithm>

namespace fw {

void sortByName(std::vector<DesktopApp>& apps) {
    const QLocale system = QLocale::system();
    QCollator collator(system.language() == QLocale::C ? QLocale(QLocale::English) : system);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Makes "App 2" sort before "App 10".
    collator.setNumericMode(true);
    // Names that differ only in case compare equal, so "vim" and "Vim" stay in the order they came
    // in.
    std::stable_sort(apps.begin(), apps.end(), [&collator](const DesktopApp& a, const DesktopApp& b) {
        return collator.compare(QString::fromStdString(a.name), QString::fromStdString(b.name)) < 0;
    });
}

} // namespace fw
