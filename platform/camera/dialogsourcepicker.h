// SPDX-License-Identifier: MIT
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

class QQmlEngine;
class QWindow;

namespace Camera {

/// Asks the user for the camera source in a file dialog (CameraSourceDialog of the QML module
/// Camera) shown over the app's main window.
class DialogSourcePicker : public QObject
{
    Q_OBJECT

public:
    /// The dialog's object name; it is a child of the window while it is open.
    static constexpr auto DialogName = "cameraSourceDialog";

    /// Makes the dialog the FrameSource's picker. The app's start-up calls it once, after its
    /// main window is loaded: `Camera::DialogSourcePicker::Install(&engine, window);`.
    /// Each time the frame source asks, the dialog opens over `window`; the source is the chosen
    /// file's local path, or a null text when the user cancels (or the window is gone).
    static void Install(QQmlEngine *engine, QWindow *window);

    ~DialogSourcePicker() override;

Q_SIGNALS:
    /// The user closed the dialog; `path` is null when they cancelled.
    void Finished(const QString &path);

private Q_SLOTS:
    void OnAccepted();
    void OnRejected();

private:
    explicit DialogSourcePicker(QObject *dialog);
    static QCoro::Task<QString> Pick(QPointer<QQmlEngine> engine, QPointer<QWindow> window);

    QPointer<QObject> m_dialog;
};

} // namespace Camera
