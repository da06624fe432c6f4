// SPDX-License-Identifier: MIT
#pragma once

#include "platform/runtime/decimal.h"
#include "records/jsonreader.h"
#include "records/patientfile.h"
#include "records/patientsummary.h"
#include "records/referenceitem.h"
#include "webapi/patientrecord.h"
#include "webapi/sendoutcome.h"
#include "webapi/uploadprogress.h"
#include "webapi/workitem.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace TornelAppsDoctorWebApi {

/// The main data service: patients, patient lists, the user's mode, reference data, work
/// items, and the photo and dictation uploads.
///
/// Reads never fault: a failure gives null (no list, 0 for the user mode) after one error
/// entry in the remote log. Uploads fault their task, without a log entry, for a missing
/// patient, record or file list or an empty file list; every later failure gives null after
/// one error entry. Each upload gives back its own outcome with its result, and tells its own
/// `progress` how much of its body has gone out.
class IPatientDataService
{
public:
    template <class Record>
    using OptionalList = std::optional<WebApis::ShareModels::RecordList<Record>>;

    virtual ~IPatientDataService() = default;

    /// The patient with a typed or scanned identifier (null identifier: null).
    virtual QCoro::Task<std::shared_ptr<PatientRecord>> GetPatientByIdentifierAsync(QString identifier) = 0;
    /// The patient with `PatientSummary::PatientId` `patientId`.
    virtual QCoro::Task<std::shared_ptr<PatientRecord>> GetPatientByIdAsync(int patientId) = 0;
    /// The group's patients through the default list route.
    virtual QCoro::Task<OptionalList<PatientRecord>> GetDefaultPatientListAsync(Runtime::Decimal groupId) = 0;
    /// The group's patients through `listRoute`; the group identifier is rounded half to even.
    virtual QCoro::Task<OptionalList<PatientRecord>> GetPatientListAsync(Runtime::Decimal groupId,
                                                                         QString listRoute) = 0;
    /// 1 opens the group list, 2 the user's own patient list; 0 when the read failed.
    virtual QCoro::Task<int> GetUserModeAsync() = 0;
    virtual QCoro::Task<OptionalList<PatientRecord>> GetUserPatientListAsync() = 0;
    virtual QCoro::Task<OptionalList<WebApis::ShareModels::ReferenceItem>> GetReferenceDataAsync() = 0;
    virtual QCoro::Task<OptionalList<WorkItem>> GetWorkItemsAsync() = 0;
    virtual QCoro::Task<OptionalList<WebApis::ShareModels::ReferenceItem>> GetSecondaryReferenceDataAsync() = 0;
    /// Sends photos of `patient` in one request; the stored records, or no list.
    virtual QCoro::Task<SendResult<OptionalList<WebApis::ShareModels::PatientFile>>>
    UploadPatientFilesAsync(std::shared_ptr<WebApis::ShareModels::PatientSummary> patient,
                            OptionalList<WebApis::ShareModels::PatientFile> files, UploadProgress progress) = 0;
    virtual QCoro::Task<std::shared_ptr<PatientRecord>> GetCurrentPatientAsync() = 0;
    /// Sends a dictation for `patient` that answers no work item; the stored record, or null.
    virtual QCoro::Task<SendResult<std::shared_ptr<WorkItem>>>
    UploadWorkItemForRecordAsync(std::shared_ptr<WebApis::ShareModels::PatientSummary> patient,
                                 std::shared_ptr<WorkItem> record, UploadProgress progress) = 0;
    /// Sends a dictation that answers a work item; the stored record, or null.
    virtual QCoro::Task<SendResult<std::shared_ptr<WorkItem>>> UploadWorkItemAsync(std::shared_ptr<WorkItem> record,
                                                                                 UploadProgress progress) = 0;
};

} // namespace TornelAppsDoctorWebApi
