// SPDX-License-Identifier: MIT
#pragma once

#include "core/applicationcontext.h"
#include "platform/mvvm/servicelocator.h"
#include "platform/mvvm/signalwait.h"
#include "platform/runtime/exceptions.h"
#include "webapi/iremotelog.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>

// Small fakes of the data services and the remote log, for tests that need control over the
// replies: a result to give, a failure to throw, a gate to hold a reply back until opened.
// Every call is written to a journal shared by the fakes, in the order the calls start.
// The replies are copied out: QCoro 0.8's `co_return member;` moves from the member.

/// Holds a fake's reply back until Open().
class Gate : public QObject
{
    Q_OBJECT

public:
    void Open() { Q_EMIT Opened(); }

Q_SIGNALS:
    void Opened();
};

using Journal = std::shared_ptr<QStringList>;

// A gate that goes before it opened lets the reply through: a test that ends with a reply held
// back leaves nothing waiting.
inline QCoro::Task<> PassGate(QPointer<Gate> gate)
{
    if (gate)
        co_await Mvvm::WaitForSignal(gate.data(), &Gate::Opened, gate.data());
}

class FakePatientDataService : public TornelAppsDoctorWebApi::IPatientDataService
{
public:
    explicit FakePatientDataService(Journal journal) : m_journal(std::move(journal)) {}

    QPointer<Gate> gate;
    OptionalList<WebApis::ShareModels::ReferenceItem> referenceData;
    std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> patient;
    bool fails = false;
    int referenceDataDone = 0;

    QCoro::Task<OptionalList<WebApis::ShareModels::ReferenceItem>> GetReferenceDataAsync() override
    {
        m_journal->append(QStringLiteral("GetReferenceDataAsync"));
        co_await PassGate(gate);
        ++referenceDataDone;
        ThrowWhenFailing();
        co_return OptionalList<WebApis::ShareModels::ReferenceItem>(referenceData);
    }
    QCoro::Task<std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord>> GetPatientByIdentifierAsync(QString identifier) override
    {
        m_journal->append(QStringLiteral("GetPatientByIdentifierAsync(%1)").arg(identifier));
        co_await PassGate(gate);
        ThrowWhenFailing();
        co_return std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord>(patient);
    }

    // Not used by the core library.
    QCoro::Task<std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord>> GetPatientByIdAsync(int) override { co_return {}; }
    QCoro::Task<OptionalList<TornelAppsDoctorWebApi::PatientRecord>> GetDefaultPatientListAsync(Runtime::Decimal) override { co_return std::nullopt; }
    QCoro::Task<OptionalList<TornelAppsDoctorWebApi::PatientRecord>> GetPatientListAsync(Runtime::Decimal, QString) override { co_return std::nullopt; }
    QCoro::Task<int> GetUserModeAsync() override { co_return 0; }
    QCoro::Task<OptionalList<TornelAppsDoctorWebApi::PatientRecord>> GetUserPatientListAsync() override { co_return std::nullopt; }
    QCoro::Task<OptionalList<TornelAppsDoctorWebApi::WorkItem>> GetWorkItemsAsync() override { co_return std::nullopt; }
    QCoro::Task<OptionalList<WebApis::ShareModels::ReferenceItem>> GetSecondaryReferenceDataAsync() override { co_return std::nullopt; }
    QCoro::Task<TornelAppsDoctorWebApi::SendResult<OptionalList<WebApis::ShareModels::PatientFile>>>
    UploadPatientFilesAsync(std::shared_ptr<WebApis::ShareModels::PatientSummary>, OptionalList<WebApis::ShareModels::PatientFile>,
                            TornelAppsDoctorWebApi::UploadProgress) override { co_return {}; }
    QCoro::Task<std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord>> GetCurrentPatientAsync() override { co_return {}; }
    QCoro::Task<TornelAppsDoctorWebApi::SendResult<std::shared_ptr<TornelAppsDoctorWebApi::WorkItem>>>
    UploadWorkItemForRecordAsync(std::shared_ptr<WebApis::ShareModels::PatientSummary>, std::shared_ptr<TornelAppsDoctorWebApi::WorkItem>,
                                 TornelAppsDoctorWebApi::UploadProgress) override { co_return {}; }
    QCoro::Task<TornelAppsDoctorWebApi::SendResult<std::shared_ptr<TornelAppsDoctorWebApi::WorkItem>>>
    UploadWorkItemAsync(std::shared_ptr<TornelAppsDoctorWebApi::WorkItem>, TornelAppsDoctorWebApi::UploadProgress) override { co_return {}; }

private:
    void ThrowWhenFailing() const
    {
        if (fails)
            throw Runtime::HttpRequestException(QStringLiteral("Connection refused"));
    }

    Journal m_journal;
};

class FakeParameterService : public TornelAppsDoctorWebApi::IParameterService
{
public:
    explicit FakeParameterService(Journal journal) : m_journal(std::move(journal)) {}

    QString value;
    bool fails = false;

    QCoro::Task<QString> GetParameterAsync(int parameterNumber) override
    {
        m_journal->append(QStringLiteral("GetParameterAsync(%1)").arg(parameterNumber));
        if (fails)
            throw Runtime::HttpRequestException(QStringLiteral("Connection refused"));
        co_return QString(value);
    }
    QCoro::Task<QString> GetScopedParameterAsync(int, int) override { co_return QString(); }

private:
    Journal m_journal;
};

class FakeUserInfoService : public TornelAppsDoctorWebApi::IUserInfoService
{
public:
    std::shared_ptr<WebApis::ShareModels::UserInfo> user;
    bool fails = false;

    QCoro::Task<std::shared_ptr<WebApis::ShareModels::UserInfo>> GetUserInfoAsync() override
    {
        if (fails)
            throw Runtime::HttpRequestException(QStringLiteral("Connection refused"));
        co_return std::shared_ptr<WebApis::ShareModels::UserInfo>(user);
    }
};

/// Keeps the entries instead of sending them: "Level|first", and the second texts apart.
class FakeRemoteLog : public TornelAppsDoctorWebApi::IRemoteLog
{
public:
    QStringList entries;
    QStringList secondTexts;

    void SendDebug(const QString &first, const QString &second) override { Add("Debug", first, second); }
    void SendInfo(const QString &first, const QString &second) override { Add("Info", first, second); }
    void SendWarning(const QString &first, const QString &second) override { Add("Warning", first, second); }
    void SendError(const QString &first, const QString &second) override { Add("Error", first, second); }

private:
    void Add(const char *level, const QString &first, const QString &second)
    {
        entries.append(QString::fromLatin1(level) + QLatin1Char('|') + first);
        secondTexts.append(second);
    }
};

/// The fakes, registered in a fresh service locator; the application context starts anew.
struct FakeServices
{
    FakeServices()
    {
        auto container = std::make_shared<Mvvm::ServiceContainer>();
        container->RegisterInstance<TornelAppsDoctorWebApi::IPatientDataService>(data);
        container->RegisterInstance<TornelAppsDoctorWebApi::IUserInfoService>(userInfo);
        container->RegisterInstance<TornelAppsDoctorWebApi::IParameterService>(parameters);
        container->RegisterInstance<TornelAppsDoctorWebApi::IRemoteLog>(log);
        Mvvm::ServiceLocator::SetLocationProvider(container);
        QoAppMobile::Core::ApplicationContext::ResetInstanceForTesting();
    }
    ~FakeServices()
    {
        QoAppMobile::Core::ApplicationContext::ResetInstanceForTesting();
        Mvvm::ServiceLocator::SetLocationProvider(nullptr);
    }

    Journal journal = std::make_shared<QStringList>();
    std::shared_ptr<FakePatientDataService> data = std::make_shared<FakePatientDataService>(journal);
    std::shared_ptr<FakeParameterService> parameters = std::make_shared<FakeParameterService>(journal);
    std::shared_ptr<FakeUserInfoService> userInfo = std::make_shared<FakeUserInfoService>();
    std::shared_ptr<FakeRemoteLog> log = std::make_shared<FakeRemoteLog>();
};
