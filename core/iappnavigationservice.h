// SPDX-License-Identifier: MIT
#pragma once

#include "core/applicationcontext.h"
#include "platform/mvvm/inavigation.h"
#include "platform/runtime/decimal.h"
#include "webapi/daterangeentry.h"
#include "webapi/patientrecord.h"
#include "webapi/workitem.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace QoAppMobile::Core {

/// How view models open the other screens, without knowing their pages. The app implements it.
///
/// Every operation takes the caller's navigation handle first and pushes the destination page
/// onto that stack (animated; nothing is popped). It gives false when it refused because
/// nobody is signed in, true otherwise, also when the destination could not be opened: failures
/// are reported inside the operation and the task never faults. An operation leaves
/// ApplicationContext::IsNavigating alone: the command that took it (NavigationGuard) awaits
/// the operation and releases it when the operation has ended.
///
/// A context identifier is a group identifier the destination keeps and passes on, or -1.
class IAppNavigationService
{
public:
    using Navigation = std::shared_ptr<Mvvm::INavigation>;

    virtual ~IAppNavigationService() = default;

    /// The patient file of the patient the server finds for a typed or scanned identifier.
    virtual QCoro::Task<bool> OpenPatientByIdentifierAsync(Navigation navigation, QString identifier,
                                                           Runtime::Decimal contextId) = 0;
    /// The patient file of the patient with `PatientSummary::PatientId` `patientId`.
    virtual QCoro::Task<bool> OpenPatientByIdAsync(Navigation navigation, int patientId,
                                                   Runtime::Decimal contextId) = 0;
    virtual QCoro::Task<bool> OpenHomeAsync(Navigation navigation) = 0;
    /// The work-item list showing `workItems`.
    virtual QCoro::Task<bool> OpenWorkItemListAsync(Navigation navigation,
                                                    OptionalList<TornelAppsDoctorWebApi::WorkItem> workItems) = 0;
    virtual QCoro::Task<bool> OpenGroupListAsync(Navigation navigation) = 0;
    /// The signed-in user's own patient list.
    virtual QCoro::Task<bool> OpenUserPatientListAsync(Navigation navigation) = 0;
    /// The patient list of group `groupId`, showing `patients`.
    virtual QCoro::Task<bool>
    OpenGroupPatientListAsync(Navigation navigation, Runtime::Decimal groupId,
                              OptionalList<TornelAppsDoctorWebApi::PatientRecord> patients) = 0;
    virtual QCoro::Task<bool> OpenPatientSearchAsync(Navigation navigation) = 0;
    /// The date-range list showing `entries`.
    virtual QCoro::Task<bool>
    OpenDateRangeListAsync(Navigation navigation, OptionalList<TornelAppsDoctorWebApi::DateRangeEntry> entries) = 0;
    /// The patient file of the patient the server names as current.
    virtual QCoro::Task<bool> OpenCurrentPatientAsync(Navigation navigation) = 0;
    /// The dictation screen for `record`, answering `workItem` when one is given (it may be null).
    virtual QCoro::Task<bool> OpenDictationAsync(Navigation navigation,
                                                 std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> record,
                                                 std::shared_ptr<TornelAppsDoctorWebApi::WorkItem> workItem,
                                                 Runtime::Decimal contextId) = 0;
    virtual QCoro::Task<bool> OpenPhotoCaptureAsync(Navigation navigation,
                                                    std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> record,
                                                    Runtime::Decimal contextId) = 0;
    /// The patient file of `record`.
    virtual QCoro::Task<bool> OpenPatientFileAsync(Navigation navigation,
                                                   std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> record,
                                                   Runtime::Decimal contextId) = 0;
};

/// One operation of the navigation service with its arguments bound but the caller's
/// navigation handle, for a view model that runs it under its own guard.
using NavigationCall = std::function<QCoro::Task<bool>(IAppNavigationService &, IAppNavigationService::Navigation)>;

} // namespace QoAppMobile::Core
