// SPDX-License-Identifier: MIT
#include "app/screens/photocapture/photocaptureviewmodel.h"

#include "app/apptext.h"
#include "app/screenoperation.h"
#include "app/sharedtexts.h"
#include "app/uinotifications.h"
#include "platform/ios/appdirectories.h"
#include "platform/mvvm/servicelocator.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/failuretext.h"
#include "uitools-ios/photoservice.h"
#include "uitools/imagesourcetextconverter.h"
#include "webapi/fulltypename.h"
#include "webapi/webapilog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLocale>
#include <QPointer>

#include <limits>
#include <optional>

using TornelAppsDoctorWebApi::FullTypeName;
using TornelAppsDoctorWebApi::SendOutcome;
using TornelAppsDoctorWebApi::WebApiLog;

namespace QoAppMobile::iOS {

namespace {
constexpr double WorkingOpacity = 0.5;
constexpr double IdleOpacity = 1.0;
} // namespace

PhotoCaptureViewModel::PhotoCaptureViewModel()
    : PhotoCaptureViewModel(Mvvm::ServiceLocator::Current().Resolve<TornelAppsDoctorWebApi::IPatientDataService>(),
                            Mvvm::ServiceLocator::Current().Resolve<TornelAppsDoctorWebApi::ICodeLookupService>())
{
}

PhotoCaptureViewModel::PhotoCaptureViewModel(
    std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> dataService,
    std::shared_ptr<TornelAppsDoctorWebApi::ICodeLookupService> codeLookupService)
    : PhotoCaptureViewModel(std::move(dataService), std::move(codeLookupService),
                            [] { return std::make_unique<XLibraryToolsIOS::PhotoService>(); })
{
}

PhotoCaptureViewModel::PhotoCaptureViewModel(
    std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> dataService,
    std::shared_ptr<TornelAppsDoctorWebApi::ICodeLookupService> codeLookupService, PhotoServiceFactory photoServices)
    : m_dataService(std::move(dataService))
    , m_codeLookupService(std::move(codeLookupService))
    , m_photoServices(std::move(photoServices))
{
    m_references = new ReferenceChoice(this);
    m_takePhotoCommand = new Mvvm::RelayCommand([this] { TakePhotoAsync(); }, [this] { return CanTakePhoto(); }, this);
    m_sendCommand = new Mvvm::RelayCommand([this] { SendPhotoAsync(); }, [this] { return CanSend(); }, this);
}

PhotoCaptureViewModel::~PhotoCaptureViewModel()
{
    if (m_photoItem)
        m_send.ReportDropped(m_record);
    DeletePhotoFile();
}

void PhotoCaptureViewModel::SetRecord(std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> value)
{
    m_record = std::move(value);
    OnPropertyChanged("Record");
}

void PhotoCaptureViewModel::SetPhotoSource(const Mvvm::ImageSource &value)
{
    m_photoSource = value;
    OnPropertyChanged("PhotoSource");
}

void PhotoCaptureViewModel::SetIsWorking(bool value)
{
    SetContentOpacity(value ? WorkingOpacity : IdleOpacity);
    m_isWorking = value;
    OnPropertyChanged("IsWorking");
}

void PhotoCaptureViewModel::SetContentOpacity(double value)
{
    m_contentOpacity = value;
    OnPropertyChanged("ContentOpacity");
}

void PhotoCaptureViewModel::SetSendProgress(double value)
{
    m_sendProgress = value;
    OnPropertyChanged("SendProgress");
}

void PhotoCaptureViewModel::OnAppearing()
{
    if (m_hasAppeared)
        return;
    m_hasAppeared = true;
    const auto placeholder = XLibraryTools::ImageSourceTextConverter().ConvertFrom(
        QLocale(), QString::fromLatin1(PlaceholderImageName));
    SetPhotoSource(placeholder.value_or(Mvvm::ImageSource()));
    LoadReferencesAsync();
}

bool PhotoCaptureViewModel::OnBackButtonPressed()
{
    return m_send.HoldBack();
}

void PhotoCaptureViewModel::CommandsChanged()
{
    m_takePhotoCommand->ChangeCanExecute();
    m_sendCommand->ChangeCanExecute();
}

QString PhotoCaptureViewModel::AppFileOf(const QIODevice &stream)
{
    // Only a copy the camera stored for the app is the app's to remove, never a file of the doctor's.
    const auto *file = qobject_cast<const QFile *>(&stream);
    if (file && QFileInfo(file->fileName()).absolutePath() == QDir(IOS::TemporaryDirectory()).absolutePath())
        return file->fileName();
    return QString();
}

void PhotoCaptureViewModel::DeletePhotoFile()
{
    if (!m_photoFile.isEmpty())
        QFile::remove(m_photoFile);
    m_photoFile.clear();
}

QCoro::Task<> PhotoCaptureViewModel::LoadReferencesAsync()
{
    return m_references->LoadAsync(m_codeLookupService, QString::fromLatin1(PhotoReferenceLookupKey), m_contextId);
}

std::shared_ptr<PhotoItem> PhotoCaptureViewModel::ReadPhoto(QIODevice &stream)
{
    auto item = std::make_shared<PhotoItem>();
    item->Length = stream.size();
    if (item->Length < 0 || item->Length > std::numeric_limits<int>::max())
        throw Runtime::OverflowException(QStringLiteral("A photo of %1 bytes does not fit a byte array.").arg(item->Length));
    item->Bytes = QByteArray(qsizetype(item->Length), Qt::Uninitialized);
    qint64 done = 0;
    while (done < item->Length) {
        const qint64 count = stream.read(item->Bytes.data() + done, item->Length - done);
        if (count <= 0)
            throw Runtime::Exception(QStringLiteral("The photo ended after %1 of %2 bytes.").arg(done).arg(item->Length));
        done += count;
    }
    stream.seek(0);
    return item;
}

QCoro::Task<> PhotoCaptureViewModel::TakePhotoAsync()
{
    if (!CanTakePhoto() || m_capturing)
        co_return;
    SetIsWorking(true);
    m_capturing = true;
    CommandsChanged();
    const QPointer<PhotoCaptureViewModel> self(this);
    const ScreenOperation operation(*this);
    try {
        // The earlier photo stays until this one has been read in full.
        const std::unique_ptr<XLibraryTools::IPhotoService> service = m_photoServices();
        const std::shared_ptr<QIODevice> stream = co_await service->TakePhotoStreamAsync();
        const QString file = stream ? AppFileOf(*stream) : QString();
        if (!self) {
            // The page is gone: nobody will see or send this photo, so the camera's copy goes.
            if (!file.isEmpty())
                QFile::remove(file);
            co_return;
        }
        if (!stream)
            throw Runtime::NullReferenceException(QStringLiteral("The camera gave no photo stream."));
        m_photoItem = ReadPhoto(*stream);
        // The photo it replaces was not sent and can no longer be.
        DeletePhotoFile();
        m_photoFile = file;
        m_send.NewItem();
        SetPhotoSource(Mvvm::ImageSource::FromStream([stream] { return stream; }));
    } catch (...) {
        operation.LogFailure();
        if (!self)
            co_return;
    }
    m_capturing = false;
    CommandsChanged();
    SetIsWorking(false);
}

QCoro::Task<> PhotoCaptureViewModel::SendPhotoAsync()
{
    if (!CanSend())
        co_return;
    SetIsWorking(true);
    const ScreenSend::Sending sending = m_send.Begin(m_record);
    CommandsChanged();
    const QPointer<PhotoCaptureViewModel> self(this);
    const ScreenOperation operation(*this);
    // Unset when the send failed before its upload ended.
    std::optional<SendOutcome> outcome;
    try {
        if (!m_record)
            throw Runtime::NullReferenceException(QStringLiteral("No patient record."));
        const QDateTime now = QDateTime::currentDateTime();
        const QString fileName = QString::fromLatin1(PhotoFileNameFormat)
                                     .arg(m_record->PatientCode, now.toString(QLatin1String(PhotoDateTimeFormat)));
        WebApiLog::LogInfo(FullTypeName(*this),
                           fileName + QLatin1String(SendLogSeparator) + QString::number(m_photoItem->Length));

        auto file = std::make_shared<WebApis::ShareModels::PatientFile>();
        file->Content = m_photoItem->Bytes; // shared, not copied
        file->FileName = fileName;
        file->FileType = QString::fromLatin1(PhotoFileType);
        file->Date = now;
        file->PatientCode = m_record->PatientCode;
        const auto &selected = m_references->SelectedReference();
        if (!selected || !selected->Id)
            throw Runtime::NullReferenceException(QStringLiteral("No reference item with an id is selected."));
        file->ReferenceItemId = *selected->Id;

        if (!UiNotifications::CheckNetwork())
            throw Runtime::Exception(QString::fromLatin1(SharedTexts::NetworkFailureText));

        const auto dataService = m_dataService;
        WebApis::ShareModels::RecordList<WebApis::ShareModels::PatientFile> files;
        files.append(file);
        const TornelAppsDoctorWebApi::UploadProgress progress(*this, [this](double part) { SetSendProgress(part); });
        const auto result = co_await dataService->UploadPatientFilesAsync(m_record, std::move(files), progress);
        // Told wherever the doctor is, also once the page is gone.
        outcome = ScreenSend::Report(result.outcome, sending, self && m_send.PageShown());
        if (!self)
            co_return;
        // Any other end keeps the photo for another attempt.
        if (*outcome == SendOutcome::Taken) {
            m_photoItem = nullptr;
            DeletePhotoFile();
        }
    } catch (...) {
        operation.LogFailure();
        if (!outcome) {
            UiNotifications::CheckNetwork();
            ScreenSend::Report(SendOutcome::Failed, sending, self && m_send.PageShown());
        }
    }
    if (!self)
        co_return;
    SetIsWorking(false);
    SetSendProgress(0.0);
    m_send.End(outcome.value_or(SendOutcome::Failed));
    CommandsChanged();
}

} // namespace QoAppMobile::iOS
