/*
 * Runs PortalColorScheme against a fake settings portal on a private session bus, then checks the
 * value decoder alone, without a bus. The fixture gives the portal and the program separate named
 * connections, so calls and signals pass through the bus daemon. A test registers its portal
 * first, if it has one, then builds the scheme and attaches a signal spy. The spy comes after
 * construction, so the tests count on the first `changed` arriving later, from the event loop that
 * `wait` runs.
 */
#include "platform/linux/PortalColorScheme.h"

#include "support/SessionBus.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>
#include <memory>

namespace fw {
namespace {

// A settings portal holding one colour-scheme value. `modern` portals answer ReadOne; older
// ones only Read, which wraps the value in one more variant.
class FakePortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    FakePortal(uint scheme, bool modern)
        : scheme_(scheme)
        , modern_(modern) {}

    // Signals any group and key as given, so a test can also send changes the program has to
    // ignore.
    void change(const QString& group, const QString& key, uint scheme) {
        if (key == QStringLiteral("color-scheme")) scheme_ = scheme;
        emit SettingChanged(group, key, QDBusVariant(scheme));
    }

public slots:
    QDBusVariant ReadOne(const QString& group, const QString& key) {
        if (!modern_) {
            // Once an error reply is sent, Qt drops the slot's return value, so the empty variant
            // below never reaches the caller.
            sendErrorReply(QDBusError::UnknownMethod, QStringLiteral("no ReadOne here"));
            return {};
        }
        return QDBusVariant(valueOf(group, key));
    }
    QDBusVariant Read(const QString& group, const QString& key) {
        // For scheme 1 the caller receives variant(variant(uint 1)), where ReadOne sends
        // variant(uint 1).
        return QDBusVariant(QVariant::fromValue(QDBusVariant(valueOf(group, key))));
    }

signals:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    // Both read slots come through here, so an unknown setting gets the same NotFound error from
    // either. The error answers the D-Bus call in progress, and the slot's own result is then
    // ignored.
    QVariant valueOf(const QString& group, const QString& key) {
        if (group != QStringLiteral("org.freedesktop.appearance") || key != QStringLiteral("color-scheme")) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                           QStringLiteral("unknown"));
            return {};
        }
        // The value stays an unsigned int inside the variant; the decoder gives no answer for a
        // signed one.
        return QVariant::fromValue(scheme_);
    }

    uint scheme_;
    bool modern_;
};

// A private bus with the portal on one connection and the program on another.
class PortalColorSchemeTest : public testing::Test {
protected:
    void SetUp() override {
        // Skipping here keeps the test body from running, but TearDown still runs.
        if (!bus_.isRunning()) GTEST_SKIP() << "dbus-daemon is not available";
    }
    void TearDown() override {
        // Qt hands back the existing connection when a name is already in use. Without these calls
        // the next test would get a connection to this test's bus, not to its own.
        QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
        QDBusConnection::disconnectFromBus(QStringLiteral("program"));
    }

    void startPortal(FakePortal& portal) {
        QDBusConnection connection = QDBusConnection::connectToBus(bus_.address(), QStringLiteral("portal"));
        // The object is registered before the service name, so a client that finds the name also
        // finds the object.
        ASSERT_TRUE(
            connection.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                      QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        ASSERT_TRUE(connection.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    }
    std::unique_ptr<PortalColorScheme> scheme() {
        return std::make_unique<PortalColorScheme>(
            QDBusConnection::connectToBus(bus_.address(), QStringLiteral("program")));
    }

    test::SessionBus bus_;
};

TEST_F(PortalColorSchemeTest, FollowsThePortalFromStartAndOnChange) {
    FakePortal portal(1, true);
    startPortal(portal);
    const auto dark = scheme();
    QSignalSpy changes(dark.get(), &ColorScheme::changed);
    // The offscreen palette is light, so the portal's answer shows as a change.
    ASSERT_TRUE(changes.wait(5000));
    EXPECT_TRUE(dark->isDark());
    EXPECT_EQ(changes.takeFirst().at(0).toBool(), true);

    // All three signals carry 2, but the first has a foreign key and the second a foreign group.
    // Only the third is the setting the program follows.
    portal.change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("accent-color"), 2);
    portal.change(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("color-scheme"), 2);
    portal.change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 2);
    ASSERT_TRUE(changes.wait(5000));
    EXPECT_FALSE(dark->isDark());
    EXPECT_EQ(changes.size(), 1);

    // "No preference" hands the answer back to the desktop's palette (light here).
    portal.change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 1);
    ASSERT_TRUE(changes.wait(5000));
    // Going from 1 (dark) to 0 (light by the palette) flips the answer. Straight from 2 to 0,
    // isDark would be false before and after.
    portal.change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 0);
    ASSERT_TRUE(changes.wait(5000));
    EXPECT_FALSE(dark->isDark());
}

// ReadOne fails with UnknownMethod here and no change is signalled, so the dark answer can come
// only from Read and its doubly wrapped value.
TEST_F(PortalColorSchemeTest, OlderPortalIsReadThroughRead) {
    FakePortal portal(1, false);
    startPortal(portal);
    const auto dark = scheme();
    QSignalSpy changes(dark.get(), &ColorScheme::changed);
    ASSERT_TRUE(changes.wait(5000));
    EXPECT_TRUE(dark->isDark());
}

TEST_F(PortalColorSchemeTest, WithoutAPortalQtsAnswerHolds) {
    const auto dark = scheme();
    QSignalSpy changes(dark.get(), &ColorScheme::changed);
    // The wait is expected to run its full 300 ms, since nothing on this bus owns the portal's
    // name.
    EXPECT_FALSE(changes.wait(300));
    EXPECT_FALSE(dark->isDark());
}

// The type counts as well as the number: unsigned 1 means dark, while signed 1, a string and an
// empty variant give no answer. 7 is treated like 0, and one extra variant layer is unwrapped.
TEST(PortalColorSchemeValue, ReadsPreferencesOnly) {
    using V = QVariant;
    EXPECT_EQ(PortalColorScheme::darkFromPortalValue(V::fromValue(1u)), true);
    EXPECT_EQ(PortalColorScheme::darkFromPortalValue(V::fromValue(2u)), false);
    EXPECT_EQ(PortalColorScheme::darkFromPortalValue(V::fromValue(0u)), std::nullopt);
    EXPECT_EQ(PortalColorScheme::darkFromPortalValue(V::fromValue(7u)), std::nullopt);
    EXPECT_EQ(PortalColorScheme::darkFromPortalValue(V::fromValue(QDBusVariant(V::fromValue(1u)))), true);
    EXPECT_EQ(PortalColorScheme::darkFromPortalValue(V::fromValue(1)), std::nullopt);
    EXPECT_EQ(PortalColorScheme::darkFromPortalValue(V(QStringLiteral("prefer-dark"))), std::nullopt);
    EXPECT_EQ(PortalColorScheme::darkFromPortalValue(V()), std::nullopt);
}

} // namespace
} // namespace fw

#include "PortalColorSchemeTest.moc"
