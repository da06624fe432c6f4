// SPDX-License-Identifier: MIT
#pragma once

#include "webapi/dataservice.h"
#include "webapi/fileupload.h"
#include "webapi/ipatientdataservice.h"

namespace TornelAppsDoctorWebApi {

/// The main data service: every read follows the data services' read template; the uploads
/// check their arguments, build the URL and hand the files to UploadFileAsync/UploadFilesAsync.
class PatientDataService : public IPatientDataService, private DataService
{
public:
    /// Typed or scanned identifiers follow it as one path segment; the uploads start with it too.
    static constexpr auto PatientRoute = "api/patients/";
    static constexpr auto PatientByIdRoute = "api/patientsbyid/";
    /// The group patient list; the list screens pass it to GetPatientListAsync as well.
    static constexpr auto DefaultListRoute = "api/grouppatients/";
    static constexpr auto UserModeRoute = "api/users/current/mode";
    static constexpr auto UserPatientListRoute = "api/users/current/patients";
    static constexpr auto ReferenceDataRoute = "api/referencedata";
    static constexpr auto WorkItemRoute = "api/workitems";
    static constexpr auto SecondaryReferenceDataRoute = "api/secondaryrefs";
    static constexpr auto CurrentPatientRoute = "api/currentpatient";
    /// Base URL, patient route, patient id, reference item id.
    static constexpr auto PatientFilesUrlFormat = "%1%2%3/files/%4";
    /// Base URL, patient route, patient id, primary and secondary number, reference item id, flag.
    static constexpr auto RecordDictationUrlFormat = "%1%2%3/dictation/%4/%5/%6/%7";
    /// Base URL, patient route, work-item number, reference item id, flag.
    static constexpr auto WorkItemDictationUrlFormat = "%1%2workitem/%3/%4/%5";

    PatientDataService() = default;
    explicit PatientDataService(std::shared_ptr<IApiSession> session) : DataService(std::move(session)) {}

    QCoro::Task<std::shared_ptr<PatientRecord>> GetPatientByIdentifierAsync(QString identifier) override;
    QCoro::Task<std::shared_ptr<PatientRecord>> GetPatientByIdAsync(int patientId) override;
    QCoro::Task<OptionalList<PatientRecord>> GetDefaultPatientListAsync(Runtime::Decimal groupId) override;
    QCoro::Task<OptionalList<PatientRecord>> GetPatientListAsync(Runtime::Decimal groupId, QString listRoute) override;
    QCoro::Task<int> GetUserModeAsync() override;
    QCoro::Task<OptionalList<PatientRecord>> GetUserPatientListAsync() override;
    QCoro::Task<OptionalList<WebApis::ShareModels::ReferenceItem>> GetReferenceDataAsync() override;
    QCoro::Task<OptionalList<WorkItem>> GetWorkItemsAsync() override;
    QCoro::Task<OptionalList<WebApis::ShareModels::ReferenceItem>> GetSecondaryReferenceDataAsync() override;
    QCoro::Task<SendResult<OptionalList<WebApis::ShareModels::PatientFile>>>
    UploadPatientFilesAsync(std::shared_ptr<WebApis::ShareModels::PatientSummary> patient,
                            OptionalList<WebApis::ShareModels::PatientFile> files, UploadProgress progress) override;
    QCoro::Task<std::shared_ptr<PatientRecord>> GetCurrentPatientAsync() override;
    QCoro::Task<SendResult<std::shared_ptr<WorkItem>>>
    UploadWorkItemForRecordAsync(std::shared_ptr<WebApis::ShareModels::PatientSummary> patient,
                                 std::shared_ptr<WorkItem> record, UploadProgress progress) override;
    QCoro::Task<SendResult<std::shared_ptr<WorkItem>>> UploadWorkItemAsync(std::shared_ptr<WorkItem> record,
                                                                         UploadProgress progress) override;

    /// Sends `file` to `url`; the record the server stored, or null, and how it ended.
    template <FileAttachmentModel PatientFileModel>
    QCoro::Task<SendResult<std::shared_ptr<PatientFileModel>>>
    UploadFileAsync(QString url, std::shared_ptr<PatientFileModel> file, UploadProgress progress)
    {
        return UploadFileToServerAsync<PatientFileModel>(Session(), &typeid(*this), std::move(url), std::move(file),
                                                         std::move(progress));
    }

    /// Sends `files` to `url` in one request; the records the server stored, or no list, and
    /// how it ended.
    template <FileAttachmentModel PatientFileModel>
    QCoro::Task<SendResult<OptionalList<PatientFileModel>>>
    UploadFilesAsync(QString url, OptionalList<PatientFileModel> files, UploadProgress progress)
    {
        return UploadFilesToServerAsync<PatientFileModel>(Session(), &typeid(*this), std::move(url), std::move(files),
                                                          std::move(progress));
    }
};

} // namespace TornelAppsDoctorWebApi
