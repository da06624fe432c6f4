// SPDX-License-Identifier: MIT
#pragma once

#include "core/applicationcontext.h"
#include "core/iappnavigationservice.h"
#include "tests/app/toastrecorder.h"
#include "tests/support/serverfixture.h"
#include "webapi/daterangelistservice.h"
#include "webapi/parameterservice.h"
#include "webapi/patientdataservice.h"
#include "webapi/userinfoservice.h"

#include <QCoro/QCoroTimer>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <functional>

/// The navigation service of the screens, recording what it is asked to open and with what.
/// Like the real one it leaves IsNavigating to the command's guard; with `hold` set each
/// operation stays open that long first, as a real one does while its page is pushed.
class RecordingNavigationService : public QoAppMobile::Core::IAppNavigationService
{
public:
    QStringList calls;
    std::shared_ptr<Mvvm::INavigation> lastNavigation;
    QoAppMobile::Core::OptionalList<TornelAppsDoctorWebApi::WorkItem> workItems;
    QoAppMobile::Core::OptionalList<TornelAppsDoctorWebApi::DateRangeEntry> dateRange;
    QoAppMobile::Core::OptionalList<TornelAppsDoctorWebApi::PatientRecord> patients;
    std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> record;
    std::shared_ptr<TornelAppsDoctorWebApi::WorkItem> workItem;
    int patientId = 0;
    Runtime::Decimal groupId;
    Runtime::Decimal contextId;
    std::chrono::milliseconds hold{0};

    QCoro::Task<bool> OpenPatientByIdentifierAsync(Navigation n, QString, Runtime::Decimal) override
    {
        return Record("OpenPatientByIdentifier", n);
    }
    QCoro::Task<bool> OpenPatientByIdAsync(Navigation n, int id, Runtime::Decimal context) override
    {
        patientId = id;
        contextId = context;
        return Record("OpenPatientById", n);
    }
    QCoro::Task<bool> OpenHomeAsync(Navigation n) override { return Record("OpenHome", n); }
    QCoro::Task<bool> OpenWorkItemListAsync(Navigation n,
                                            QoAppMobile::Core::OptionalList<TornelAppsDoctorWebApi::WorkItem> items) override
    {
        workItems = std::move(items);
        return Record("OpenWorkItemList", n);
    }
    QCoro::Task<bool> OpenGroupListAsync(Navigation n) override { return Record("OpenGroupList", n); }
    QCoro::Task<bool> OpenUserPatientListAsync(Navigation n) override { return Record("OpenUserPatientList", n); }
    QCoro::Task<bool>
    OpenGroupPatientListAsync(Navigation n, Runtime::Decimal group,
                              QoAppMobile::Core::OptionalList<TornelAppsDoctorWebApi::PatientRecord> list) override
    {
        groupId = group;
        patients = std::move(list);
        return Record("OpenGroupPatientList", n);
    }
    QCoro::Task<bool> OpenPatientSearchAsync(Navigation n) override { return Record("OpenPatientSearch", n); }
    QCoro::Task<bool> OpenDateRangeListAsync(
        Navigation n, QoAppMobile::Core::OptionalList<TornelAppsDoctorWebApi::DateRangeEntry> entries) override
    {
        dateRange = std::move(entries);
        return Record("OpenDateRangeList", n);
    }
    QCoro::Task<bool> OpenCurrentPatientAsync(Navigation n) override { return Record("OpenCurrentPatient", n); }
    QCoro::Task<bool> OpenDictationAsync(Navigation n, std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> patient,
                                         std::shared_ptr<TornelAppsDoctorWebApi::WorkItem> item,
                                         Runtime::Decimal context) override
    {
        record = std::move(patient);
        workItem = std::move(item);
        contextId = context;
        return Record("OpenDictation", n);
    }
    QCoro::Task<bool> OpenPhotoCaptureAsync(Navigation n, std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> patient,
                                            Runtime::Decimal context) override
    {
        record = std::move(patient);
        contextId = context;
        return Record("OpenPhotoCapture", n);
    }
    QCoro::Task<bool> OpenPatientFileAsync(Navigation n, std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> r,
                                           Runtime::Decimal) override
    {
        record = std::move(r);
        return Record("OpenPatientFile", n);
    }

private:
    QCoro::Task<bool> Record(const char *name, Navigation navigation)
    {
        calls.append(QString::fromLatin1(name));
        lastNavigation = std::move(navigation);
        if (hold.count() > 0)
            co_await QCoro::sleepFor(hold);
        co_return true;
    }
};

/// The real session with a scripted sign-in or connection test where a case needs one the
/// hospital server does not give: a sign-in failing with a chosen message, a server record of
/// a chosen shape.
/// It also counts the answers of the server that its sign-ins and connection tests got, failed
/// ones too: a test knows that a late answer has come and been dealt with.
class ScriptedSession : public TornelAppsDoctorWebApi::ApiSession
{
public:
    std::optional<QString> loginFailure;
    std::optional<WebApis::ShareModels::ServerInfo> serverInfo;
    int loginAnswers = 0;
    int serverTestAnswers = 0;

    QCoro::Task<int> Login(WebApis::ShareModels::LoginCredentials credentials, QString deviceId) override
    {
        if (loginFailure)
            throw Runtime::Exception(*loginFailure);
        const Counted counted(loginAnswers);
        co_return co_await ApiSession::Login(std::move(credentials), std::move(deviceId));
    }

    QCoro::Task<std::shared_ptr<WebApis::ShareModels::ServerInfo>> TestServerAsync(QString serverAddress) override
    {
        if (serverInfo)
            co_return std::make_shared<WebApis::ShareModels::ServerInfo>(*serverInfo);
        const Counted counted(serverTestAnswers);
        co_return co_await ApiSession::TestServerAsync(std::move(serverAddress));
    }

private:
    // Counts when the call ends, however it ends, before its caller goes on.
    struct Counted
    {
        explicit Counted(int &count)
            : count(count)
        {
        }
        ~Counted() { ++count; }
        int &count;
    };
};

/// The hospital server with the app's services in the locator: the real data services over
/// the shared session, a recording navigation service and remote log, the real toast
/// component (recorded) and a private settings folder. One per test run: the application
/// context resolves its services once.
class AppFixture : public ServerFixture
{
public:
    AppFixture()
    {
        qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
        container->RegisterInstance<QoAppMobile::Core::IAppNavigationService>(navigation);
        container->RegisterInstance<TornelAppsDoctorWebApi::IRemoteLog>(remoteLog);
        container->Register<TornelAppsDoctorWebApi::IPatientDataService, TornelAppsDoctorWebApi::PatientDataService>();
        container->Register<TornelAppsDoctorWebApi::IUserInfoService, TornelAppsDoctorWebApi::UserInfoService>();
        container->Register<TornelAppsDoctorWebApi::IParameterService, TornelAppsDoctorWebApi::ParameterService>();
        container->Register<TornelAppsDoctorWebApi::IDateRangeListService, TornelAppsDoctorWebApi::DateRangeListService>();
    }

    /// Back to a signed-out session, no switches, no recorded calls, entries or toasts.
    void Reset()
    {
        session->Logout();
        server.Switches().Clear();
        navigation->calls.clear();
        navigation->record.reset();
        navigation->workItem.reset();
        navigation->hold = std::chrono::milliseconds(0);
        remoteLog->entries.clear();
        toasts.toasts.clear();
        QoAppMobile::Core::ApplicationContext::Instance().SetIsNavigating(false);
        TornelAppsDoctorWebApi::ApiConfig::Instance().SetBaseUrl(BaseUrl());
    }

    /// The paths of the requests the server received that begin with `prefix`, in order.
    QStringList Reads(const QString &prefix)
    {
        QStringList reads;
        for (const auto &request : server.Journal().Requests()) {
            const QString path = QString::fromStdString(request.path);
            if (path.startsWith(prefix))
                reads.append(path);
        }
        return reads;
    }

    QStringList ErrorEntries() const
    {
        QStringList errors;
        for (const auto &entry : remoteLog->entries) {
            if (entry.level == QLatin1String("error"))
                errors.append(entry.second);
        }
        return errors;
    }

    QTemporaryDir configHome;
    std::shared_ptr<RecordingNavigationService> navigation = std::make_shared<RecordingNavigationService>();
    std::shared_ptr<RecordingRemoteLog> remoteLog = std::make_shared<RecordingRemoteLog>();
    ToastRecorder toasts;
};
