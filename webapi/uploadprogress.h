// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QNetworkReply;

namespace TornelAppsDoctorWebApi {

/// Where one upload tells how much of its body has gone out, for a screen that shows it.
///
/// The upload hands it down to the reply that carries its body: `report` hears, on the UI
/// thread, the part sent so far (0 to 1), for as long as `receiver` lives, and of that one
/// reply only. A default-made one tells nobody.
class UploadProgress
{
public:
    using Report = std::function<void(double part)>;

    UploadProgress() = default;
    UploadProgress(const QObject &receiver, Report report);

    /// Tells the receiver how far `reply`, whose body is `length` bytes long, has sent it.
    void Bind(QNetworkReply &reply, qint64 length) const;

private:
    QPointer<const QObject> m_receiver;
    Report m_report;
};

} // namespace TornelAppsDoctorWebApi
