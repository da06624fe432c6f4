// SPDX-License-Identifier: MIT
#pragma once

#include "app/referencechoice.h"
#include "app/screensend.h"
#include "app/screens/photocapture/photoitem.h"
#include "platform/mvvm/command.h"
#include "platform/mvvm/imagesource.h"
#include "platform/mvvm/viewmodelbase.h"
#include "platform/runtime/decimal.h"
#include "uitools/iphotoservice.h"
#include "webapi/icodelookupservice.h"
#include "webapi/ipatientdataservice.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

class QIODevice;

namespace QoAppMobile::iOS {

/// The photo screen: takes one photo of a patient with the camera, shows it, and sends it
/// with the chosen reference item as the patient's file. The photo's file on the device is
/// removed once the server has taken it, or when another photo replaces it or the screen goes.
class PhotoCaptureViewModel : public Mvvm::ViewModelBase
{
    Q_OBJECT
    Q_PROPERTY(Mvvm::Command *SendCommand READ SendCommand CONSTANT)
    Q_PROPERTY(Mvvm::Command *TakePhotoCommand READ TakePhotoCommand CONSTANT)
    Q_PROPERTY(std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> Record READ Record WRITE SetRecord NOTIFY RecordChanged)
    Q_PROPERTY(Mvvm::ImageSource PhotoSource READ PhotoSource WRITE SetPhotoSource NOTIFY PhotoSourceChanged)
    Q_PROPERTY(QoAppMobile::iOS::ReferenceChoice *References READ References CONSTANT)
    Q_PROPERTY(Runtime::Decimal ContextId READ ContextId WRITE SetContextId)
    Q_PROPERTY(bool IsWorking READ IsWorking WRITE SetIsWorking NOTIFY IsWorkingChanged)
    Q_PROPERTY(double ContentOpacity READ ContentOpacity WRITE SetContentOpacity NOTIFY ContentOpacityChanged)
    Q_PROPERTY(double SendProgress READ SendProgress NOTIFY SendProgressChanged)

public:
    /// Makes the photo service each capture uses.
    using PhotoServiceFactory = std::function<std::unique_ptr<XLibraryTools::IPhotoService>()>;

    /// Asks the code lookup for the photo screen's reference code.
    static constexpr auto PhotoReferenceLookupKey = "PH";
    /// The placeholder shown until a photo is taken.
    static constexpr auto PlaceholderImageName = "qrc:/ph";
    /// File name of a sent photo: the patient code, then the date and time in PhotoDateTimeFormat.
    static constexpr auto PhotoFileNameFormat = "FOTO_%1_%2.jpg";
    static constexpr auto PhotoDateTimeFormat = "yyyyMMdd_HHmmss";
    /// Between the file name and the byte count in the send log entry.
    static constexpr auto SendLogSeparator = "; bytes ";
    static constexpr auto PhotoFileType = "JPG";

    /// Resolves the data and code-lookup services from the service locator.
    PhotoCaptureViewModel();
    PhotoCaptureViewModel(std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> dataService,
                          std::shared_ptr<TornelAppsDoctorWebApi::ICodeLookupService> codeLookupService);
    /// As above, with the photo service of each capture made by `photoServices` (the device's
    /// PhotoService otherwise).
    PhotoCaptureViewModel(std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> dataService,
                          std::shared_ptr<TornelAppsDoctorWebApi::ICodeLookupService> codeLookupService,
                          PhotoServiceFactory photoServices);
    ~PhotoCaptureViewModel() override;

    Mvvm::Command *SendCommand() const { return m_sendCommand; }
    Mvvm::Command *TakePhotoCommand() const { return m_takePhotoCommand; }
    const std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> &Record() const { return m_record; }
    void SetRecord(std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> value);
    const Mvvm::ImageSource &PhotoSource() const { return m_photoSource; }
    void SetPhotoSource(const Mvvm::ImageSource &value);
    ReferenceChoice *References() const { return m_references; }
    Runtime::Decimal ContextId() const { return m_contextId; }
    void SetContextId(Runtime::Decimal value) { m_contextId = value; }
    bool IsWorking() const { return m_isWorking; }
    /// Sets ContentOpacity (0.5 while working, else 1.0), then stores and notifies.
    void SetIsWorking(bool value);
    double ContentOpacity() const { return m_contentOpacity; }
    void SetContentOpacity(double value);
    /// The part of the running send's photo that has gone out, 0 to 1; 0 while none runs.
    double SendProgress() const { return m_sendProgress; }

    /// The photo taken last and not sent yet; null when there is none.
    const std::shared_ptr<PhotoItem> &CurrentPhoto() const { return m_photoItem; }

    /// The first time only: the placeholder picture and the reference picker's items.
    void OnAppearing() override;
    /// Keeps the page while the photo is being sent, and asks first after a send that was
    /// not taken (see ScreenSend).
    bool OnBackButtonPressed() override;

    /// Fills the reference picker and preselects the item of the screen's code.
    QCoro::Task<> LoadReferencesAsync();
    /// Takes a photo; a failed or cancelled capture keeps the photo taken before. It waits
    /// while a photo is on its way (a photo whose send fails is never replaced unseen), and
    /// does nothing while the camera is already open.
    QCoro::Task<> TakePhotoAsync();
    /// Sends the photo; it is kept until the server has taken it. Nothing else is sent, and no
    /// photo is taken, while it is on its way; it waits while the camera is open.
    QCoro::Task<> SendPhotoAsync();

    /// The whole content of `stream`, which holds `size()` bytes from its start; a stream that
    /// ends sooner fails (Runtime::Exception), one too long for a byte array too
    /// (Runtime::OverflowException). The stream is left at its start.
    static std::shared_ptr<PhotoItem> ReadPhoto(QIODevice &stream);

Q_SIGNALS:
    void RecordChanged();
    void PhotoSourceChanged();
    void IsWorkingChanged();
    void ContentOpacityChanged();
    void SendProgressChanged();

private:
    // Take photo stays available while the camera is open, so the keyboard focus stays on it;
    // a second tap meanwhile opens no second camera.
    bool CanTakePhoto() const { return !m_send.IsRunning(); }
    bool CanSend() const { return m_photoItem && !m_capturing && !m_send.IsRunning(); }
    /// The buttons ask their commands again.
    void CommandsChanged();
    /// Removes the current photo's file, when it is one of the app's.
    void DeletePhotoFile();
    void SetSendProgress(double value);
    /// The file `stream` reads, when the camera stored it in the app's folder; else empty.
    static QString AppFileOf(const QIODevice &stream);

    std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> m_dataService;
    std::shared_ptr<TornelAppsDoctorWebApi::ICodeLookupService> m_codeLookupService;
    PhotoServiceFactory m_photoServices;
    Mvvm::Command *m_sendCommand = nullptr;
    Mvvm::Command *m_takePhotoCommand = nullptr;
    std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> m_record;
    Mvvm::ImageSource m_photoSource;
    ReferenceChoice *m_references = nullptr;
    Runtime::Decimal m_contextId;
    bool m_isWorking = false;
    double m_contentOpacity = 1.0;
    double m_sendProgress = 0.0;
    std::shared_ptr<PhotoItem> m_photoItem;
    // The file the current photo was read from; empty when it is not in the app's folder.
    QString m_photoFile;
    bool m_hasAppeared = false;
    bool m_capturing = false;
    ScreenSend m_send{*this};
};

} // namespace QoAppMobile::iOS
