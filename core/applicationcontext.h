// SPDX-License-Identifier: MIT
#pragma once

#include "records/referenceitem.h"
#include "records/userinfo.h"
#include "webapi/daterangeentry.h"
#include "webapi/grouprecord.h"
#include "webapi/ipatientdataservice.h"
#include "webapi/iparameterservice.h"
#include "webapi/iuserinfoservice.h"
#include "webapi/patientrecord.h"
#include "webapi/workitem.h"

#include <QMetaObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

namespace QoAppMobile::Core {

/// A list that may be absent: no value differs from an empty list. Items are shared, so a
/// copy keeps each record's identity (the row-colour converters find rows by identity).
template <class Record>
using OptionalList = TornelAppsDoctorWebApi::IPatientDataService::OptionalList<Record>;

/// The application-wide state: the data services the shared code needs, the lists the four
/// list screens show, the server's accent colour, the lazily loaded reference data, the
/// current user and the navigation-in-progress flag. Used on the UI thread only.
/// What it read from the server (reference data, accent colour, current user) belongs to that
/// server: when ApiConfig's address names another one, the context forgets it, and a read
/// still on its way from the old server stores nothing.
class ApplicationContext
{
public:
    /// Parameter 595 of the server holds the accent colour.
    static constexpr int AccentColorParameter = 595;
    /// The accent colour when the server gives none.
    static constexpr auto DefaultAccentColor = "#00796B";
    /// Put in front of the server's value, which is hexadecimal digits without the '#'.
    static constexpr auto AccentColorPrefix = "#";

    /// The one context; created on first use. A failure to resolve the services leaves no
    /// instance, so the next call tries again.
    static ApplicationContext &Instance();
    /// Test-only: forgets the instance so the next Instance() builds a new one. Call it only
    /// when no load of the context is pending.
    static void ResetInstanceForTesting();

    ~ApplicationContext();
    ApplicationContext(const ApplicationContext &) = delete;
    ApplicationContext &operator=(const ApplicationContext &) = delete;

    bool IsNavigating() const { return m_isNavigating; }
    void SetIsNavigating(bool value) { m_isNavigating = value; }

    const OptionalList<TornelAppsDoctorWebApi::PatientRecord> &PatientList() const { return m_patientList; }
    void SetPatientList(OptionalList<TornelAppsDoctorWebApi::PatientRecord> value) { m_patientList = std::move(value); }
    const OptionalList<TornelAppsDoctorWebApi::GroupRecord> &GroupList() const { return m_groupList; }
    void SetGroupList(OptionalList<TornelAppsDoctorWebApi::GroupRecord> value) { m_groupList = std::move(value); }
    const OptionalList<TornelAppsDoctorWebApi::WorkItem> &WorkItemList() const { return m_workItemList; }
    void SetWorkItemList(OptionalList<TornelAppsDoctorWebApi::WorkItem> value) { m_workItemList = std::move(value); }
    const OptionalList<TornelAppsDoctorWebApi::DateRangeEntry> &DateRangeList() const { return m_dateRangeList; }
    void SetDateRangeList(OptionalList<TornelAppsDoctorWebApi::DateRangeEntry> value)
    {
        m_dateRangeList = std::move(value);
    }
    const std::shared_ptr<WebApis::ShareModels::UserInfo> &CurrentUser() const { return m_currentUser; }
    void SetCurrentUser(std::shared_ptr<WebApis::ShareModels::UserInfo> value) { m_currentUser = std::move(value); }

    /// A hexadecimal colour text; null until the first SetAccentColor, and again once the
    /// server changed.
    const QString &AccentColor() const { return m_accentColor; }
    /// The default colour for a null or empty value, else the prefix followed by the value
    /// (not validated).
    void SetAccentColor(const QString &value);

    /// The reference data; while it is absent every read starts one more load (not awaited)
    /// and returns what is there now, so the first reads usually give no list.
    const OptionalList<WebApis::ShareModels::ReferenceItem> &ReferenceData();
    void SetReferenceData(OptionalList<WebApis::ShareModels::ReferenceItem> value) { m_referenceData = std::move(value); }

    /// Loads ReferenceData from the server; a failure is logged and keeps the previous value
    /// (nothing, after a change of server). Never faults.
    QCoro::Task<> LoadReferenceDataAsync();
    /// Loads AccentColor from the server; a failure falls back to the default colour and is
    /// logged as a warning. Never faults.
    QCoro::Task<> LoadAccentColorAsync();
    /// Starts the accent-colour load, then the reference-data load, and waits for neither.
    void LoadAll();
    /// Loads CurrentUser from the server; a failure is logged and keeps the previous value.
    /// Fire-and-forget: callers need not await it; it never faults.
    QCoro::Task<> LoadCurrentUserAsync();

private:
    ApplicationContext();
    void ForgetServerData();

    std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> m_dataService;
    OptionalList<WebApis::ShareModels::ReferenceItem> m_referenceData;
    std::shared_ptr<TornelAppsDoctorWebApi::IUserInfoService> m_userInfoService;
    std::shared_ptr<TornelAppsDoctorWebApi::IParameterService> m_parameterService;
    QString m_accentColor;
    bool m_isNavigating = false;
    OptionalList<TornelAppsDoctorWebApi::PatientRecord> m_patientList;
    OptionalList<TornelAppsDoctorWebApi::GroupRecord> m_groupList;
    OptionalList<TornelAppsDoctorWebApi::WorkItem> m_workItemList;
    OptionalList<TornelAppsDoctorWebApi::DateRangeEntry> m_dateRangeList;
    std::shared_ptr<WebApis::ShareModels::UserInfo> m_currentUser;
    // Counts the changes of server; a load stores its result only while it is unchanged.
    quint64 m_serverChanges = 0;
    QMetaObject::Connection m_serverChangeConnection;
};

} // namespace QoAppMobile::Core
