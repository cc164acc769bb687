/*
 * Registers the bundled typefaces the first time a font or family name is asked for, and builds
 * fonts from the families that attempt settled on. Each public function goes through resolved(),
 * which runs loadAll() once and keeps the outcome in a shared static, so sans() and mono() work
 * without an earlier load().
 */
#include "gui/theme/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

// Q_INIT_RESOURCE must be used outside any namespace; the resource lives in a static library.
static void initFontResource() { Q_INIT_RESOURCE(forkwright_fonts); }

namespace fw::Fonts {

namespace {

struct Families {
    bool tried = false;
    bool loaded = false;
    QString sans;
    QString mono;
};

Families& families() {
    static Families state;
    return state;
}

// A face that fails does not stop the loop, but it makes the result false. The family checks also
// catch files that register under another name than the one resolved() will use.
bool loadAll() {
    initFontResource();
    static const char* const files[] = {"Geist-Regular",      "Geist-Medium",      "Geist-SemiBold",
                                        "Geist-Bold",         "GeistMono-Regular", "GeistMono-Medium",
                                        "GeistMono-SemiBold", "GeistMono-Bold"};
    bool all = true;
    for (const char* file : files) {
        const int id =
            QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/%1.ttf").arg(QLatin1String(file)));
        if (id < 0) all = false;
    }
    return all && QFontDatabase::hasFamily(QStringLiteral("Geist")) &&
           QFontDatabase::hasFamily(QStringLiteral("Geist Mono"));
}

const Families& resolved() {
    Families& state = families();
    if (!state.tried) {
        // Set before loading and never cleared, so a failed attempt is not repeated.
        state.tried = true;
        state.loaded = loadAll();
        if (state.loaded) {
            state.sans = QStringLiteral("Geist");
            state.mono = QStringLiteral("Geist Mono");
        } else {
            // One missing face switches both families to the system's, never just one.
            state.sans = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
            state.mono = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
        }
    }
    return state;
}

QFont make(const QString& family, int pixelSize, QFont::Weight weight) {
    QFont font(family);
    // QFont rejects pixel sizes of zero or less, so 0 becomes 1.
    font.setPixelSize(pixelSize > 0 ? pixelSize : 1);
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace

bool load() { return resolved().loaded; }
QString sansFamily() { return resolved().sans; }
QString monoFamily() { return resolved().mono; }
QFont sans(int pixelSize, QFont::Weight weight) { return make(sansFamily(), pixelSize, weight); }
QFont mono(int pixelSize, QFont::Weight weight) { return make(monoFamily(), pixelSize, weight); }

} // namespace fw::Fonts
