/*
 * Turns the text of an RSS update feed into offers and picks the newest by version. readAppcast
 * walks rss, channel and item, and hands each item to an ItemReader that works on the same stream
 * reader, so every level must consume its element completely before the next one is read. Parse
 * failures and structural complaints share the reader's error state, which is examined once at the
 * end. newestOffer then ranks the offers with compareVersions.
 */
#include "services/updater/Appcast.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace fw {

namespace {

// QUrl lower-cases the scheme while parsing, so an address written with HTTPS passes as well.
bool isSafeLink(const QUrl& url) { return url.isValid() && url.scheme() == "https" && !url.host().isEmpty(); }

// Holds a reference to the caller's reader, so reading an item advances the caller too. The fields
// are not reset, so each item needs a fresh reader.
struct ItemReader {
    QXmlStreamReader& xml;
    UpdateOffer offer;
    // Versions given as child elements are kept apart from the enclosure's, so the enclosure wins
    // whichever comes first in the item.
    QString elementVersion;
    QString elementShortVersion;

    void readEnclosure() {
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            const auto name = attribute.name();
            if (name == u"url")
                offer.downloadUrl = QUrl(attribute.value().toString().trimmed());
            else if (name == u"version")
                offer.buildVersion = attribute.value().toString().trimmed();
            else if (name == u"shortVersionString")
                offer.displayVersion = attribute.value().toString().trimmed();
        }
    }

    // Reads up to the item's end tag; returns the offer when it is usable.
    std::optional<UpdateOffer> read() {
        while (xml.readNextStartElement()) {
            const auto name = xml.name();
            if (name == u"enclosure") {
                readEnclosure();
                // Skipping leaves the start tag, so the attributes have to be read before it.
                xml.skipCurrentElement();
            } else if (name == u"version") {
                // This consumes the end tag too; a nested element here raises a reader error and
                // so fails the whole feed.
                elementVersion = xml.readElementText().trimmed();
            } else if (name == u"shortVersionString") {
                elementShortVersion = xml.readElementText().trimmed();
            } else if (name == u"releaseNotesLink") {
                offer.releaseNotesUrl = QUrl(xml.readElementText().trimmed());
            } else {
                xml.skipCurrentElement();
            }
        }
        if (offer.buildVersion.isEmpty()) offer.buildVersion = elementVersion;
        if (offer.displayVersion.isEmpty()) offer.displayVersion = elementShortVersion;
        // An item that gives only the build version 42 is also displayed as 42.
        if (offer.displayVersion.isEmpty()) offer.displayVersion = offer.buildVersion;
        // A bad notes address costs only the link, while a bad download address below drops the
        // item.
        if (!isSafeLink(offer.releaseNotesUrl)) offer.releaseNotesUrl = QUrl();
        if (offer.buildVersion.isEmpty() || !isSafeLink(offer.downloadUrl)) return std::nullopt;
        return offer;
    }
};

} // namespace

std::optional<std::vector<UpdateOffer>> readAppcast(const QByteArray& text, QString* error) {
    QXmlStreamReader xml(text);
    std::vector<UpdateOffer> offers;
    bool sawChannel = false;
    if (xml.readNextStartElement() && xml.name() == u"rss") {
        while (xml.readNextStartElement()) {
            if (xml.name() != u"channel") {
                xml.skipCurrentElement();
                continue;
            }
            sawChannel = true;
            while (xml.readNextStartElement()) {
                if (xml.name() != u"item") {
                    xml.skipCurrentElement();
                    continue;
                }
                if (auto offer = ItemReader{xml, {}, {}, {}}.read()) offers.push_back(std::move(*offer));
            }
        }
    } else if (!xml.hasError()) {
        // Raised only when the parser has no complaint of its own, so its more precise message is
        // kept.
        xml.raiseError("not an RSS feed");
    }
    if (!xml.hasError() && !sawChannel) xml.raiseError("the feed has no channel");
    // Read to the end, so text after the root element counts as an error too.
    while (!xml.hasError() && !xml.atEnd()) xml.readNext();
    if (xml.hasError()) {
        if (error)
            *error = QString("malformed feed: %1 (line %2)").arg(xml.errorString()).arg(xml.lineNumber());
        return std::nullopt;
    }
    return offers;
}

int compareVersions(const QString& a, const QString& b) {
    static const QRegularExpression separators("[.\\-+_ ]");
    const QStringList left = a.split(separators, Qt::SkipEmptyParts);
    const QStringList right = b.split(separators, Qt::SkipEmptyParts);
    static const QRegularExpression part("^(\\d*)(.*)$");
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        // The shorter version is padded with "0", which makes "1.2" equal "1.2.0". Against
        // "1.2-rc1" the padding meets "rc1", which has no digits and therefore sorts lower.
        const QString l = i < left.size() ? left[i] : QString("0");
        const QString r = i < right.size() ? right[i] : QString("0");
        const auto lm = part.match(l);
        const auto rm = part.match(r);
        // Digits compared by length first, so numbers of any size compare without overflow.
        QString ld = lm.captured(1), rd = rm.captured(1);
        while (ld.size() > 1 && ld.startsWith('0')) ld.remove(0, 1);
        while (rd.size() > 1 && rd.startsWith('0')) rd.remove(0, 1);
        // Leading zeros are gone by now, so more digits means a larger number: "10" beats "9", and
        // "007" counts as "7".
        if (ld.size() != rd.size()) return ld.size() < rd.size() ? -1 : 1;
        if (const int c = ld.compare(rd); c != 0) return c < 0 ? -1 : 1;
        // An empty suffix sorts first, so "2b" is newer than "2".
        if (const int c = lm.captured(2).compare(rm.captured(2)); c != 0) return c < 0 ? -1 : 1;
    }
    return 0;
}

std::optional<UpdateOffer> newestOffer(const std::vector<UpdateOffer>& offers, const QString& current) {
    std::optional<UpdateOffer> newest;
    for (const UpdateOffer& offer : offers) {
        if (compareVersions(offer.buildVersion, current) <= 0) continue;
        // On equal versions the offer listed first in the feed is kept.
        if (!newest || compareVersions(offer.buildVersion, newest->buildVersion) > 0) newest = offer;
    }
    return newest;
}

} // namespace fw
