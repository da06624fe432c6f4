// SPDX-License-Identifier: MIT
#include "webapi/uploadprogress.h"

#include <QNetworkReply>

#include <algorithm>

namespace TornelAppsDoctorWebApi {

UploadProgress::UploadProgress(const QObject &receiver, Report report)
    : m_receiver(&receiver)
    , m_report(std::move(report))
{
}

void UploadProgress::Bind(QNetworkReply &reply, qint64 length) const
{
    if (!m_receiver || !m_report || length <= 0)
        return;
    // Qt reads the body from a device it cannot measure and gives the bytes sent so far as
    // the total too, and ends with (0, 0): the part is taken against the body's own length.
    QObject::connect(&reply, &QNetworkReply::uploadProgress, m_receiver.data(),
                     [report = m_report, length](qint64 sent, qint64 total) {
                         if (total > 0)
                             report(std::min(1.0, double(sent) / double(length)));
                     });
}

} // namespace TornelAppsDoctorWebApi
