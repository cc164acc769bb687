#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

namespace fw {

// One release offered by an update feed.
struct UpdateOffer {
    QString displayVersion; // shown to people, e.g. "1.4"
    QString buildVersion;   // compared against the running version
    QUrl downloadUrl;       // the enclosure's address; opened in a browser to install
    QUrl releaseNotesUrl;   // may be empty

    bool operator==(const UpdateOffer&) const = default;
};

// The releases of an appcast: an RSS channel whose items carry an enclosure with version
// attributes (in the feed's own namespace, read by local name). Items without a version or with
// an address that is not https are skipped. Returns none and sets `error` when the text is not
// a well-formed RSS feed.
std::optional<std::vector<UpdateOffer>> readAppcast(const QByteArray& xml, QString* error);

// Compares dotted versions part by part, numbers as numbers ("1.10" > "1.9", "1.2" == "1.2.0");
// a part's text after its digits breaks ties ("2b" > "2a"), and a part without digits sorts
// below any number, so "1.2-rc1" comes before "1.2". Negative, zero or positive.
int compareVersions(const QString& a, const QString& b);

// The newest offer newer than `current`, or none.
std::optional<UpdateOffer> newestOffer(const std::vector<UpdateOffer>& offers, const QString& current);

} // namespace fw
