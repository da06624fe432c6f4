// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QNetworkReply;
class QObject;

namespace TornelAppsDoctorWebApi {

/// How much of an upload's body has gone out, for a screen that shows it.
///
/// Qt reports it on the reply each time the socket takes more of the body. An upload (a
/// multipart POST) is bound to the watch that is current when it is sent, and an upload sends
/// its request before the call that starts it returns its task (nothing is awaited before):
/// so a screen starts its upload inside Watch and hears, on the UI thread, the part of the
/// body sent so far (0 to 1) for as long as `receiver` lives. An upload sent outside a watch
/// reports to nobody, and other requests (a log entry written on the way) never report, so no
/// other request moves a screen's figures.
class UploadProgress
{
public:
    using Report = std::function<void(double part)>;

    /// Runs `start` (a call that starts an upload and returns its task) with `report` current.
    template <class Start>
    static auto Watch(const QObject &receiver, Report report, Start start)
    {
        const UploadProgress watch(receiver, std::move(report));
        return start();
    }

    /// Binds `reply` to the current watch, if any; the HTTP client passes every upload here.
    static void Bind(QNetworkReply &reply);

    UploadProgress(const UploadProgress &) = delete;
    UploadProgress &operator=(const UploadProgress &) = delete;

private:
    UploadProgress(const QObject &receiver, Report report);
    ~UploadProgress();

    const QObject &m_receiver;
    Report m_report;
    const UploadProgress *m_previous;
};

} // namespace TornelAppsDoctorWebApi
