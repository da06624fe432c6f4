// SPDX-License-Identifier: MIT
#include "platform/runtime/exceptions.h"
#include "uitools-ios/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using XLibraryToolsIOS::SettingsStore;

namespace {
constexpr auto AddressKey = "ServerAddress";
}

class TestSettingsStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_configHome;

    QString SettingsPath() const { return m_configHome->filePath(QStringLiteral("TornelAppsDoctor/settings.json")); }

    void WriteSettingsFile(const QByteArray &content)
    {
        QVERIFY(QDir().mkpath(QFileInfo(SettingsPath()).path()));
        QFile file(SettingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QByteArray SettingsFileContent() const
    {
        QFile file(SettingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    void init()
    {
        m_configHome = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", m_configHome->path().toLocal8Bit());
    }

    void absentKeyGivesNull()
    {
        QVERIFY(SettingsStore().GetSetting(AddressKey).isNull());
    }

    void setGetRemove_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("address") << QStringLiteral("https://his.example/api/");
        QTest::newRow("empty stays empty, not absent") << QStringLiteral("");
        QTest::newRow("non-ASCII") << QStringLiteral("https://kh-müller.example/");
    }

    void setGetRemove()
    {
        QFETCH(QString, value);
        SettingsStore().SetSetting(AddressKey, value);
        const QString stored = SettingsStore().GetSetting(AddressKey);
        QCOMPARE(stored, value);
        QVERIFY(!stored.isNull());

        SettingsStore().RemoveSetting(AddressKey);
        QVERIFY(SettingsStore().GetSetting(AddressKey).isNull());
    }

    void keysAreIndependentAndOverwritten()
    {
        SettingsStore store;
        store.SetSetting(AddressKey, QStringLiteral("first"));
        store.SetSetting(QStringLiteral("Other"), QStringLiteral("other"));
        store.SetSetting(AddressKey, QStringLiteral("second"));
        store.RemoveSetting(QStringLiteral("Other"));
        QCOMPARE(store.GetSetting(AddressKey), QStringLiteral("second"));
    }

    void storedInPrivateFileThatOutlivesTheStore()
    {
        SettingsStore().SetSetting(AddressKey, QStringLiteral("https://his.example/"));

        QCOMPARE(QFile::permissions(SettingsPath()), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QCOMPARE(QFile::permissions(QFileInfo(SettingsPath()).path()) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
        QVERIFY(SettingsFileContent().contains("https://his.example/"));
        QCOMPARE(SettingsStore().GetSetting(AddressKey), QStringLiteral("https://his.example/"));
    }

    void corruptFileIsReportedAndKept_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("truncated JSON") << QByteArray("{\"ServerAddress\": \"https://his");
        QTest::newRow("not an object") << QByteArray("[\"https://his.example/\"]");
    }

    void corruptFileIsReportedAndKept()
    {
        QFETCH(QByteArray, content);
        WriteSettingsFile(content);
        QVERIFY_THROWS_EXCEPTION(Runtime::InvalidOperationException, SettingsStore().GetSetting(AddressKey));
        QVERIFY_THROWS_EXCEPTION(Runtime::InvalidOperationException, SettingsStore().SetSetting(AddressKey, "x"));
        QVERIFY_THROWS_EXCEPTION(Runtime::InvalidOperationException, SettingsStore().RemoveSetting(AddressKey));
        QCOMPARE(SettingsFileContent(), content);
    }

    void failedWriteKeepsStoredAddress()
    {
        SettingsStore().SetSetting(AddressKey, QStringLiteral("https://kept.example/"));
        const QByteArray before = SettingsFileContent();

        // A file-size limit makes the next write fail part-way, whoever runs the test.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit original {};
        getrlimit(RLIMIT_FSIZE, &original);
        rlimit limited = original;
        limited.rlim_cur = rlim_t(before.size());
        setrlimit(RLIMIT_FSIZE, &limited);
        bool threw = false;
        try {
            SettingsStore().SetSetting(AddressKey, QStringLiteral("https://a-much-longer-address.example/path/"));
        } catch (const Runtime::Exception &) {
            threw = true;
        }
        setrlimit(RLIMIT_FSIZE, &original);

        QVERIFY(threw);
        QCOMPARE(SettingsFileContent(), before);
        QCOMPARE(SettingsStore().GetSetting(AddressKey), QStringLiteral("https://kept.example/"));
    }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
