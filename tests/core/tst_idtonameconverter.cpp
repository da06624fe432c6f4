// SPDX-License-Identifier: MIT
#include "core/idtonameconverter.h"
#include "fakeservices.h"
#include "server/hospitalserver.h"
#include "webapi/apiconfig.h"
#include "webapi/apisession.h"
#include "webapi/patientdataservice.h"

#include <QNetworkAccessManager>
#include <QTest>
#include <QTimer>

using QoAppMobile::Core::IdToNameConverter;
using TornelAppsDoctorWebApi::PatientRecord;

namespace {
const QString FailureText = QString::fromLatin1(IdToNameConverter::LookupFailureText);
}

class TestIdToNameConverter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Mvvm::ServiceLocator::SetLocationProvider(nullptr); }

    void convertsWithFakeService_data()
    {
        QTest::addColumn<QVariant>("identifier");
        QTest::addColumn<bool>("found");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("expected");
        QTest::newRow("found") << QVariant(QStringLiteral("P-1")) << true << false << "Élodie Müller";
        QTest::newRow("no such patient") << QVariant(QStringLiteral("P-2")) << false << false << FailureText;
        QTest::newRow("read throws") << QVariant(QStringLiteral("P-1")) << true << true << FailureText;
        QTest::newRow("no identifier") << QVariant() << false << false << FailureText;
    }
    // The fake answers only when the gate opens, from a timer of this thread's loop: the
    // conversion returns the name, so its wait keeps that loop running.
    void convertsWithFakeService()
    {
        QFETCH(QVariant, identifier);
        QFETCH(bool, found);
        QFETCH(bool, fails);
        QFETCH(QString, expected);
        FakeServices services;
        Gate gate;
        services.data->gate = &gate;
        services.data->fails = fails;
        if (found) {
            services.data->patient = std::make_shared<PatientRecord>();
            services.data->patient->GivenName = QStringLiteral("Élodie");
            services.data->patient->FamilyName = QStringLiteral("Müller");
        }
        QTimer::singleShot(0, &gate, &Gate::Open);

        QCOMPARE(IdToNameConverter().Convert(identifier).toString(), expected);
        QCOMPARE(services.journal->count(), 1);
    }

    void absentNamesCountAsEmpty()
    {
        FakeServices services;
        services.data->patient = std::make_shared<PatientRecord>();
        services.data->patient->FamilyName = QStringLiteral("Nowak");
        QCOMPARE(IdToNameConverter().Convert(QStringLiteral("P-1")).toString(), QStringLiteral(" Nowak"));
    }

    void dataServiceCanBeReplaced()
    {
        FakeServices services;
        IdToNameConverter converter;
        converter.SetDataService(nullptr);
        QCOMPARE(converter.Convert(QStringLiteral("P-1")).toString(), FailureText);

        FakeServices other;
        other.data->patient = std::make_shared<PatientRecord>();
        converter.SetDataService(other.data);
        QCOMPARE(converter.Convert(QStringLiteral("P-1")).toString(), QStringLiteral(" "));
        QCOMPARE(other.journal->count(), 1);
        QVERIFY(services.journal->isEmpty());
    }

    void convertsWithHospitalServer_data()
    {
        QTest::addColumn<QVariant>("identifier");
        QTest::addColumn<QString>("expected");
        QTest::newRow("demo patient") << QVariant(QStringLiteral("P-0002")) << "Sigrid Ødegaard";
        QTest::newRow("unknown identifier") << QVariant(QStringLiteral("P-9999")) << FailureText;
        QTest::newRow("no identifier") << QVariant() << FailureText;
    }
    // The server answers from its own thread; the reply is processed on this thread's loop
    // while the conversion waits for it.
    void convertsWithHospitalServer()
    {
        QFETCH(QVariant, identifier);
        QFETCH(QString, expected);
        Hospital::HospitalServer server;
        QVERIFY(server.Start());
        const QString baseUrl = QString::fromStdString(server.BaseUrl());
        TornelAppsDoctorWebApi::ApiConfig::Instance().SetBaseUrl(baseUrl);
        auto session = std::make_shared<TornelAppsDoctorWebApi::ApiSession>();
        auto container = std::make_shared<Mvvm::ServiceContainer>();
        container->RegisterInstance<TornelAppsDoctorWebApi::IApiSession>(session);
        container->RegisterSingleton<TornelAppsDoctorWebApi::IPatientDataService,
                                     TornelAppsDoctorWebApi::PatientDataService>();
        Mvvm::ServiceLocator::SetLocationProvider(container);

        const Hospital::ServerConfig &config = server.Config();
        session->Configure(baseUrl, QString::fromStdString(config.clientId),
                           QString::fromStdString(config.clientSecret));
        WebApis::ShareModels::LoginCredentials doctor;
        doctor.UserName = QString::fromStdString(config.users.begin()->first);
        doctor.Password = QString::fromStdString(config.users.begin()->second);
        QCOMPARE(QCoro::waitFor(session->Login(doctor, QStringLiteral("device-1"))), 0);

        const QString name = IdToNameConverter().Convert(identifier).toString();
        // Closes the kept-alive connection, which the server would otherwise wait out on Stop().
        TornelAppsDoctorWebApi::HttpClient::SharedManager()->clearConnectionCache();
        QCOMPARE(name, expected);
    }
};

QTEST_GUILESS_MAIN(TestIdToNameConverter)
#include "tst_idtonameconverter.moc"
