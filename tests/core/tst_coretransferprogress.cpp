// SPDX-License-Identifier: MIT
#include "core/coretransferprogress.h"
#include "server/hospitalserver.h"
#include "webapi/httpclient.h"

#include <QTest>

#include <qcoro/qcorotask.h>

using QoAppMobile::Core::CoreTransferProgressHandler;
using TornelAppsDoctorWebApi::HttpClient;
using TornelAppsDoctorWebApi::HttpResponse;

class TestCoreTransferProgress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Under an HTTP client the handler passes requests, bodies and replies through unchanged,
    // to its inner manager or, without one, by itself.
    void forwardsRequestsAndReplies_data()
    {
        QTest::addColumn<bool>("withInner");
        QTest::newRow("inner manager") << true;
        QTest::newRow("no inner manager") << false;
    }
    void forwardsRequestsAndReplies()
    {
        QFETCH(bool, withInner);
        Hospital::HospitalServer server;
        QVERIFY(server.Start());
        const QString base = QString::fromStdString(server.BaseUrl());
        QNetworkAccessManager inner;
        CoreTransferProgressHandler handler(withInner ? &inner : nullptr);

        const HttpResponse direct = QCoro::waitFor(HttpClient(&inner).GetAsync(base + QStringLiteral("api/info")));
        const HttpResponse info = QCoro::waitFor(HttpClient(&handler).GetAsync(base + QStringLiteral("api/info")));
        const HttpResponse token = QCoro::waitFor(HttpClient(&handler).PostFormAsync(
            base + QStringLiteral("token"), {{QStringLiteral("grant_type"), QStringLiteral("password")}}));
        inner.clearConnectionCache();
        handler.clearConnectionCache();

        QCOMPARE(info.StatusCode, 200);
        QCOMPARE(info.Body, direct.Body);
        QCOMPARE(token.StatusCode, 401);
        const auto requests = server.Journal().Requests();
        QCOMPARE(requests.size(), size_t(3));
        QCOMPARE(requests[2].method, std::string("POST"));
        QCOMPARE(requests[2].body, std::string("grant_type=password"));
    }
};

QTEST_GUILESS_MAIN(TestCoreTransferProgress)
#include "tst_coretransferprogress.moc"
