// SPDX-License-Identifier: MIT
#include "platform/camera/dialogsourcepicker.h"

#include "platform/camera/framesource.h"

#include <QCoroSignal>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>
#include <QWindow>

Q_LOGGING_CATEGORY(lcCameraDialog, "tornel.camera", QtWarningMsg)

namespace Camera {

namespace {
constexpr auto DialogUrl = "qrc:/Camera/CameraSourceDialog.qml";
} // namespace

void DialogSourcePicker::Install(QQmlEngine *engine, QWindow *window)
{
    // The QPointers go null if the engine or window is destroyed, so a later pick sees that
    // instead of a dangling pointer.
    FrameSource::SetSourcePicker([engine = QPointer(engine), window = QPointer(window)] { return Pick(engine, window); });
}

QCoro::Task<QString> DialogSourcePicker::Pick(QPointer<QQmlEngine> engine, QPointer<QWindow> window)
{
    // With either one gone no dialog is shown, and the pick gives the same null text as a cancel.
    if (!engine || !window)
        co_return QString();
    QQmlComponent component(engine, QUrl(QString::fromLatin1(DialogUrl)));
    // createWithInitialProperties() crashes on a component that did not load.
    QObject *dialog = component.isReady()
        ? component.createWithInitialProperties({{QStringLiteral("parentWindow"), QVariant::fromValue(window.data())}})
        : nullptr;
    // The dialog is null when the component is not ready or creation failed; the error is logged
    // and the pick ends as a cancel.
    if (!dialog) {
        qCWarning(lcCameraDialog) << "Cannot create the camera source dialog:" << component.errorString();
        co_return QString();
    }
    // The window owns the dialog, so the dialog goes with it.
    dialog->setParent(window);
    // The object name lets the open dialog be found among the window's children, e.g. with
    // findChild.
    dialog->setObjectName(QLatin1String(DialogName));
    // The picker lives in this coroutine's frame, so its destructor runs at co_return and
    // schedules the dialog's deletion; each pick leaves no dialog behind.
    DialogSourcePicker picker(dialog);
    // Called by name because the dialog is a QML object with no C++ type here; the connections are
    // made before it opens, so no close is missed.
    QMetaObject::invokeMethod(dialog, "open");
    const std::optional<QString> path = co_await qCoro(&picker, &DialogSourcePicker::Finished);
    // value_or turns an empty result into the null text of a cancel.
    co_return path.value_or(QString());
}

DialogSourcePicker::DialogSourcePicker(QObject *dialog)
    : m_dialog(dialog)
{
    // String-based SIGNAL/SLOT connections are used because accepted and rejected are signals of
    // the QML dialog, which are unknown at compile time.
    connect(dialog, SIGNAL(accepted()), this, SLOT(OnAccepted()));
    connect(dialog, SIGNAL(rejected()), this, SLOT(OnRejected()));
}

DialogSourcePicker::~DialogSourcePicker()
{
    // The QPointer is null if the dialog already went with its window; deleteLater is used because
    // this can run while the dialog's own accepted or rejected signal is still being delivered.
    if (m_dialog)
        m_dialog->deleteLater();
}

void DialogSourcePicker::OnAccepted()
{
    // selectedFile is a URL; toLocalFile gives an empty text for a URL that is not a local file.
    const QString path = m_dialog->property("selectedFile").toUrl().toLocalFile();
    // An empty path is sent as a null text, the same value a cancel gives.
    Q_EMIT Finished(path.isEmpty() ? QString() : path);
}

void DialogSourcePicker::OnRejected()
{
    Q_EMIT Finished(QString());
}

} // namespace Camera
