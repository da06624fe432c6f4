// SPDX-License-Identifier: MIT
#include "webapi/apiconfig.h"
#include "webapi/serveraddress.h"

#include <QSignalSpy>
#include <QTest>

using TornelAppsDoctorWebApi::ApiConfig;
using TornelAppsDoctorWebApi::ServerAddress;

class TestServerAddress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One server, one spelling: scheme and host in lower case, the rest as typed.
    void normalized_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("normalized");
        QTest::newRow("as stored") << "http://ward.example:5080/app/" << "http://ward.example:5080/app/";
        QTest::newRow("scheme in capitals") << "HTTP://ward.example:5080/app/" << "http://ward.example:5080/app/";
        QTest::newRow("host in capitals") << "http://WARD.Example:5080/app/" << "http://ward.example:5080/app/";
        QTest::newRow("scheme and host in capitals, no path") << "HTTPS://WARD.EXAMPLE" << "https://ward.example/";
        QTest::newRow("address in capitals, no path") << "HTTP://127.0.0.1:5080" << "http://127.0.0.1:5080/";
        QTest::newRow("IPv6 host in capitals") << "http://[FE80::1]:5080/" << "http://[fe80::1]:5080/";
        QTest::newRow("the path keeps its case") << "HTTP://Ward.example/App/Api" << "http://ward.example/App/Api/";
        QTest::newRow("spaces around") << "  HTTP://Ward.example  " << "http://ward.example/";
        QTest::newRow("user info") << "http://Doctor@ward.example/" << QString();
        QTest::newRow("another scheme") << "FTP://ward.example/" << QString();
        QTest::newRow("no host") << "HTTP://" << QString();
    }
    void normalized()
    {
        QFETCH(QString, typed);
        QFETCH(QString, normalized);
        QCOMPARE(ServerAddress::Normalized(typed), normalized);
    }

    // What was read from one server is dropped when the address names another: only then.
    void serverChangedOnlyForAnotherServer_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("changed");
        const QString ward = QStringLiteral("http://ward.example:5080/app/");
        QTest::newRow("the same text") << ward << ward << false;
        QTest::newRow("scheme and host in capitals") << ward << "HTTP://WARD.example:5080/app/" << false;
        QTest::newRow("the implied port spelt out") << "http://ward.example/" << "http://ward.example:80/" << false;
        QTest::newRow("another port") << ward << "http://ward.example:5081/app/" << true;
        QTest::newRow("another host") << ward << "http://lab.example:5080/app/" << true;
        QTest::newRow("another folder") << ward << "http://ward.example:5080/" << true;
        QTest::newRow("first address") << QString() << ward << true;
        QTest::newRow("no address any more") << ward << QString() << true;
    }
    void serverChangedOnlyForAnotherServer()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, changed);
        ApiConfig &config = ApiConfig::Instance();
        config.SetBaseUrl(before);
        QSignalSpy spy(&config, &ApiConfig::ServerChanged);

        config.SetBaseUrl(after);

        QCOMPARE(config.BaseUrl(), after);
        QCOMPARE(spy.count(), changed ? 1 : 0);
    }
};

QTEST_GUILESS_MAIN(TestServerAddress)
#include "tst_serveraddress.moc"
