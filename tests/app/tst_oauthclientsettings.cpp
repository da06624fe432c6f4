// SPDX-License-Identifier: MIT
#include "app/oauthclientsettings.h"
#include "platform/ios/appdirectories.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using QoAppMobile::iOS::OAuthClientSettings;

/// Where the OAuth client credentials come from: environment, then the provisioning file in
/// the configuration folder, then the built-in demo client - each value on its own.
class TestOAuthClientSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each row: both environment values unset and any provisioning file removed, so a
    // row sees only the sources it sets itself.
    void init()
    {
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        qunsetenv("TORNEL_OAUTH_CLIENT_ID");
        qunsetenv("TORNEL_OAUTH_CLIENT_SECRET");
        QFile::remove(ProvisioningFile());
    }

    void firstSourceHoldingTheValueWins_data()
    {
        QTest::addColumn<QByteArray>("environmentSecret");
        QTest::addColumn<QByteArray>("provisioning");
        QTest::addColumn<QString>("clientId");
        QTest::addColumn<QString>("clientSecret");

        QTest::newRow("built-in demo client") << QByteArray() << QByteArray() << "doctorapp" << "tornel-secret1";
        QTest::newRow("provisioned file") << QByteArray()
                                          << QByteArray(R"({"clientId":"ward7","clientSecret":"s3"})") << "ward7"
                                          << "s3";
        // With only the id in the file, the secret still comes from the built-in client, which
        // shows that each value is resolved separately.
        QTest::newRow("file with the id only") << QByteArray() << QByteArray(R"({"clientId":"ward7"})") << "ward7"
                                               << "tornel-secret1";
        // The secret comes from the environment while the id, which the environment does not set,
        // still comes from the file.
        QTest::newRow("environment over file") << QByteArray("from-env")
                                               << QByteArray(R"({"clientId":"ward7","clientSecret":"s3"})")
                                               << "ward7" << "from-env";
        // A file that is not JSON is ignored as a whole, so both values fall back to the built-in
        // client.
        QTest::newRow("unreadable file falls back") << QByteArray() << QByteArray("not json") << "doctorapp"
                                                    << "tornel-secret1";
    }
    void firstSourceHoldingTheValueWins()
    {
        QFETCH(QByteArray, environmentSecret);
        QFETCH(QByteArray, provisioning);
        QFETCH(QString, clientId);
        QFETCH(QString, clientSecret);

        // A null array means the variable stays unset, as init left it.
        if (!environmentSecret.isNull())
            qputenv("TORNEL_OAUTH_CLIENT_SECRET", environmentSecret);
        if (!provisioning.isNull()) {
            // The QFile closes at the end of this block, so its contents are written before the
            // settings are read.
            QFile file(ProvisioningFile());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(provisioning);
        }
        QCOMPARE(OAuthClientSettings::OAuthClientId(), clientId);
        QCOMPARE(OAuthClientSettings::OAuthClientSecret(), clientSecret);
    }

private:
    static QString ProvisioningFile()
    {
        // Joins the configuration directory and the settings' file name with a slash, matching
        // where the settings look for the file.
        return IOS::ConfigDirectory() + QLatin1Char('/') + QLatin1String(OAuthClientSettings::ProvisioningFileName);
    }

    QTemporaryDir m_config;
};

// Only a core application is created; reading these settings needs no GUI.
QTEST_GUILESS_MAIN(TestOAuthClientSettings)
#include "tst_oauthclientsettings.moc"
