// SPDX-License-Identifier: MIT
#include "core/applicationcontext.h"
#include "fakeservices.h"
#include "webapi/apiconfig.h"

#include <QColor>
#include <QTest>

#include <qcoro/qcorotask.h>

using QoAppMobile::Core::ApplicationContext;
using TornelAppsDoctorWebApi::ApiConfig;
using WebApis::ShareModels::ReferenceItem;
using WebApis::ShareModels::RecordList;

namespace {
const QString ContextTypeName = QStringLiteral("QoAppMobile::Core::ApplicationContext");
const QString WardServer = QStringLiteral("http://ward.example:5080/app/");

RecordList<ReferenceItem> ReferenceItems(int count)
{
    RecordList<ReferenceItem> items;
    for (int i = 0; i < count; ++i)
        items.append(std::make_shared<ReferenceItem>());
    return items;
}
} // namespace

class TestApplicationContext : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freshContextHoldsNothing()
    {
        FakeServices services;
        const ApplicationContext &context = ApplicationContext::Instance();
        QVERIFY(!context.IsNavigating());
        QVERIFY(context.AccentColor().isNull());
        QVERIFY(!context.PatientList());
        QVERIFY(!context.GroupList());
        QVERIFY(!context.WorkItemList());
        QVERIFY(!context.DateRangeList());
        QVERIFY(!context.CurrentUser());
        QVERIFY(services.journal->isEmpty());
    }

    void failedConstructionStoresNoInstance()
    {
        FakeServices services;
        auto partial = std::make_shared<Mvvm::ServiceContainer>();
        partial->RegisterInstance<TornelAppsDoctorWebApi::IPatientDataService>(services.data);
        Mvvm::ServiceLocator::SetLocationProvider(partial);
        QVERIFY_THROWS_EXCEPTION(Runtime::InvalidOperationException, ApplicationContext::Instance());

        partial->RegisterInstance<TornelAppsDoctorWebApi::IUserInfoService>(services.userInfo);
        partial->RegisterInstance<TornelAppsDoctorWebApi::IParameterService>(services.parameters);
        ApplicationContext &context = ApplicationContext::Instance();
        QCOMPARE(&ApplicationContext::Instance(), &context);
    }

    void loadsAccentColor_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("logged");
        const QString fallback = QString::fromLatin1(ApplicationContext::DefaultAccentColor);
        const QStringList warning{QStringLiteral("Warning|") + ContextTypeName};

        QTest::newRow("server value gets the prefix") << "3366CC" << false << "#3366CC" << QStringList();
        QTest::newRow("value kept as it is") << "abc xyz" << false << "#abc xyz" << QStringList();
        QTest::newRow("empty reply") << "" << false << fallback << QStringList();
        QTest::newRow("no reply") << QString() << false << fallback << QStringList();
        QTest::newRow("failed read") << "3366CC" << true << fallback << warning;
    }
    void loadsAccentColor()
    {
        QFETCH(QString, reply);
        QFETCH(bool, fails);
        QFETCH(QString, expected);
        QFETCH(QStringList, logged);
        FakeServices services;
        services.parameters->value = reply;
        services.parameters->fails = fails;

        ApplicationContext &context = ApplicationContext::Instance();
        QCoro::waitFor(context.LoadAccentColorAsync());

        QCOMPARE(context.AccentColor(), expected);
        QCOMPARE(*services.journal, QStringList{QStringLiteral("GetParameterAsync(595)")});
        QCOMPARE(services.log->entries, logged);
        if (!logged.isEmpty())
            QVERIFY(!services.log->secondTexts.first().isEmpty());
    }

    // The home screen parses the accent colour as a hexadecimal colour.
    void defaultAndPrefixedColoursParse()
    {
        FakeServices services;
        ApplicationContext &context = ApplicationContext::Instance();
        context.SetAccentColor(QString());
        QCOMPARE(QColor::fromString(context.AccentColor()), QColor(0x00, 0x79, 0x6B));
        context.SetAccentColor(QStringLiteral("3366CC"));
        QCOMPARE(QColor::fromString(context.AccentColor()), QColor(0x33, 0x66, 0xCC));
    }

    void readsBeforeTheLoadEndsEachStartALoad()
    {
        FakeServices services;
        Gate gate;
        services.data->gate = &gate;
        services.data->referenceData = ReferenceItems(2);
        ApplicationContext &context = ApplicationContext::Instance();

        for (int read = 0; read < 3; ++read)
            QVERIFY(!context.ReferenceData());
        QCOMPARE(services.journal->count(), 3);

        gate.Open();
        QTRY_COMPARE(services.data->referenceDataDone, 3);
        QVERIFY(context.ReferenceData());
        QCOMPARE(context.ReferenceData()->first(), services.data->referenceData->first());
        QCOMPARE(services.journal->count(), 3);
    }

    void absentResultMakesTheNextReadRetry()
    {
        FakeServices services;
        ApplicationContext &context = ApplicationContext::Instance();
        QVERIFY(!context.ReferenceData());
        QVERIFY(!context.ReferenceData());
        QCOMPARE(services.journal->count(), 2);
        QVERIFY(services.log->entries.isEmpty());
    }

    void failedReferenceLoadKeepsPreviousList()
    {
        FakeServices services;
        services.data->fails = true;
        ApplicationContext &context = ApplicationContext::Instance();
        const auto previous = ReferenceItems(1);
        context.SetReferenceData(previous);

        QCoro::waitFor(context.LoadReferenceDataAsync());

        QCOMPARE(context.ReferenceData(), previous);
        QCOMPARE(services.log->entries, QStringList{QStringLiteral("Error|") + ContextTypeName});
    }

    void loadAllStartsAccentColourFirstAndReloads()
    {
        FakeServices services;
        Gate gate;
        services.data->gate = &gate;
        services.parameters->value = QStringLiteral("112233");
        ApplicationContext &context = ApplicationContext::Instance();
        context.SetReferenceData(ReferenceItems(1));

        context.LoadAll();
        QCOMPARE(*services.journal,
                 (QStringList{QStringLiteral("GetParameterAsync(595)"), QStringLiteral("GetReferenceDataAsync")}));

        // A present list is loaded again; an absent reply makes it absent.
        gate.Open();
        QTRY_COMPARE(services.data->referenceDataDone, 1);
        QVERIFY(!context.ReferenceData());
        QCOMPARE(context.AccentColor(), QStringLiteral("#112233"));
    }

    // What was read from one server is not another's: once the address names another
    // server the context holds none of it, and reads it afresh from the new one.
    void anotherServerForgetsWhatWasRead_data()
    {
        QTest::addColumn<QString>("newAddress");
        QTest::addColumn<bool>("newServerFails");
        QTest::addColumn<bool>("forgets");
        QTest::newRow("another server") << "http://lab.example:5080/app/" << false << true;
        QTest::newRow("another server whose read fails") << "http://lab.example:5080/app/" << true << true;
        QTest::newRow("another port") << "http://ward.example:5081/app/" << false << true;
        QTest::newRow("the same server in capitals") << "HTTP://WARD.example:5080/app" << false << false;
    }
    void anotherServerForgetsWhatWasRead()
    {
        QFETCH(QString, newAddress);
        QFETCH(bool, newServerFails);
        QFETCH(bool, forgets);
        ApiConfig::Instance().SetBaseUrl(WardServer);
        FakeServices services;
        services.data->referenceData = ReferenceItems(2);
        services.parameters->value = QStringLiteral("112233");
        services.userInfo->user = std::make_shared<WebApis::ShareModels::UserInfo>();
        ApplicationContext &context = ApplicationContext::Instance();
        QCoro::waitFor(context.LoadReferenceDataAsync());
        QCoro::waitFor(context.LoadAccentColorAsync());
        QCoro::waitFor(context.LoadCurrentUserAsync());
        const auto wardItems = services.data->referenceData;
        const auto wardUser = services.userInfo->user;
        // What the next server answers.
        services.data->referenceData = ReferenceItems(1);
        services.data->fails = newServerFails;
        services.journal->clear();

        ApiConfig::Instance().SetBaseUrl(newAddress);

        if (!forgets) {
            QCOMPARE(context.ReferenceData(), wardItems);
            QCOMPARE(context.AccentColor(), QStringLiteral("#112233"));
            QCOMPARE(context.CurrentUser(), wardUser);
            QVERIFY(services.journal->isEmpty());
            return;
        }
        QVERIFY(context.AccentColor().isNull());
        QVERIFY(!context.CurrentUser());
        // Nothing is held, so the first read goes to the new server.
        QVERIFY(context.ReferenceData() != wardItems);
        QCOMPARE(*services.journal, QStringList{QStringLiteral("GetReferenceDataAsync")});
        QTRY_COMPARE(services.data->referenceDataDone, 2);
        if (newServerFails)
            QVERIFY(!context.ReferenceData());
        else
            QCOMPARE(context.ReferenceData(), services.data->referenceData);
    }

    // A read from the old server that lands after the change is not the new server's.
    void readFromTheOldServerStoresNothing()
    {
        ApiConfig::Instance().SetBaseUrl(WardServer);
        FakeServices services;
        Gate gate;
        services.data->gate = &gate;
        services.data->referenceData = ReferenceItems(2);
        ApplicationContext &context = ApplicationContext::Instance();
        context.LoadAll();

        ApiConfig::Instance().SetBaseUrl(QStringLiteral("http://lab.example:5080/app/"));
        gate.Open();
        QTRY_COMPARE(services.data->referenceDataDone, 1);

        // The new server has no items: a list read now can only be the old server's.
        services.data->gate = nullptr;
        services.data->referenceData.reset();
        QVERIFY(!context.ReferenceData());
    }

    void loadsCurrentUser_data()
    {
        QTest::addColumn<bool>("replies");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("keepsPrevious");
        QTest::addColumn<QStringList>("logged");
        QTest::newRow("user stored") << true << false << false << QStringList();
        QTest::newRow("absent reply stored") << false << false << false << QStringList();
        QTest::newRow("failure keeps previous") << true << true << true
                                                << QStringList{QStringLiteral("Error|") + ContextTypeName};
    }
    void loadsCurrentUser()
    {
        QFETCH(bool, replies);
        QFETCH(bool, fails);
        QFETCH(bool, keepsPrevious);
        QFETCH(QStringList, logged);
        FakeServices services;
        const auto previous = std::make_shared<WebApis::ShareModels::UserInfo>();
        if (replies)
            services.userInfo->user = std::make_shared<WebApis::ShareModels::UserInfo>();
        services.userInfo->fails = fails;
        ApplicationContext &context = ApplicationContext::Instance();
        context.SetCurrentUser(previous);

        QCoro::waitFor(context.LoadCurrentUserAsync());

        QCOMPARE(context.CurrentUser(), keepsPrevious ? previous : services.userInfo->user);
        QCOMPARE(services.log->entries, logged);
    }
};

QTEST_GUILESS_MAIN(TestApplicationContext)
#include "tst_applicationcontext.moc"
