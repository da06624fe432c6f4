// SPDX-License-Identifier: MIT
#pragma once

#include "core/iappnavigationservice.h"
#include "webapi/iapisession.h"
#include "webapi/ipatientdataservice.h"

#include <QList>
#include <QVariant>

#include <exception>
#include <memory>

namespace QoAppMobile::iOS {

/// Opens the screens for the view models. Each operation refuses (false) while nobody is
/// signed in; otherwise it loads what the destination needs, creates its page through the view
/// factory, hands the data to the page's view model, pushes the page, reports a failure (remote
/// log; a toast for a missing patient record, the failure message for a failed read; nothing
/// on screen once the asking page was left) and releases the navigation guard.
class AppNavigationService : public Core::IAppNavigationService
{
public:
    /// Resolves the data service and the session through the service locator.
    AppNavigationService();
    AppNavigationService(std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> dataService,
                         std::shared_ptr<TornelAppsDoctorWebApi::IApiSession> session);

    QCoro::Task<bool> OpenPatientByIdentifierAsync(Navigation navigation, QString identifier,
                                                   Runtime::Decimal contextId) override;
    QCoro::Task<bool> OpenPatientByIdAsync(Navigation navigation, int patientId, Runtime::Decimal contextId) override;
    QCoro::Task<bool> OpenHomeAsync(Navigation navigation) override;
    QCoro::Task<bool> OpenWorkItemListAsync(Navigation navigation,
                                            Core::OptionalList<TornelAppsDoctorWebApi::WorkItem> workItems) override;
    QCoro::Task<bool> OpenGroupListAsync(Navigation navigation) override;
    QCoro::Task<bool> OpenUserPatientListAsync(Navigation navigation) override;
    QCoro::Task<bool>
    OpenGroupPatientListAsync(Navigation navigation, Runtime::Decimal groupId,
                              Core::OptionalList<TornelAppsDoctorWebApi::PatientRecord> patients) override;
    QCoro::Task<bool> OpenPatientSearchAsync(Navigation navigation) override;
    QCoro::Task<bool>
    OpenDateRangeListAsync(Navigation navigation,
                           Core::OptionalList<TornelAppsDoctorWebApi::DateRangeEntry> entries) override;
    QCoro::Task<bool> OpenCurrentPatientAsync(Navigation navigation) override;
    QCoro::Task<bool> OpenDictationAsync(Navigation navigation,
                                         std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> record,
                                         std::shared_ptr<TornelAppsDoctorWebApi::WorkItem> workItem,
                                         Runtime::Decimal contextId) override;
    QCoro::Task<bool> OpenPhotoCaptureAsync(Navigation navigation,
                                            std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> record,
                                            Runtime::Decimal contextId) override;
    QCoro::Task<bool> OpenPatientFileAsync(Navigation navigation,
                                           std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> record,
                                           Runtime::Decimal contextId) override;

    /// The group list, outside the contract.
    QCoro::Task<bool> OpenGroupListPageAsync(Navigation navigation);
    /// The date-range list without a list handed over, outside the contract.
    QCoro::Task<bool> OpenDateRangeListPageAsync(Navigation navigation);

private:
    /// How an operation reports a caught failure.
    struct FailureReport
    {
        /// The second text of the error entry: the failure's full text form instead of its stack trace.
        bool logFullDescription = false;
        /// The toast text for a missing patient record; no toast when null.
        QString missingRecordText;
        /// The missing-record toast is an information toast rather than an error toast.
        bool missingRecordAsInfo = false;
        /// Any other failure shows the missing-record text as a warning toast.
        bool warnOnOtherFailure = false;
    };

    /// The destination view model's properties, set by name in this order.
    using Properties = QList<std::pair<const char *, QVariant>>;

    /// Opens the page of `ViewModel` with `properties` set; `recordMissing` reports the
    /// missing-record failure instead of opening it.
    template <class ViewModel>
    QCoro::Task<bool> OpenPageAsync(Navigation navigation, Properties properties = {}, FailureReport report = {},
                                    bool recordMissing = false);

    /// Writes the error entry of a caught failure, then, unless the doctor has left the page of
    /// `navigation`, tells of a failed read (ReportFailedRead) or shows the toast `report`
    /// asks for, and then holds that page's input.
    void ReportFailure(std::exception_ptr failure, const FailureReport &report, const Navigation &navigation) const;

    std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> m_dataService;
    std::shared_ptr<TornelAppsDoctorWebApi::IApiSession> m_session;
};

} // namespace QoAppMobile::iOS
