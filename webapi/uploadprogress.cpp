// SPDX-License-Identifier: MIT
#include "webapi/uploadprogress.h"

#include <QNetworkReply>

#include <algorithm>

namespace TornelAppsDoctorWebApi {

namespace {
const UploadProgress *s_current = nullptr;
} // namespace

UploadProgress::UploadProgress(const QObject &receiver, Report report)
    : m_receiver(receiver)
    , m_report(std::move(report))
    , m_previous(s_current)
{
    s_current = this;
}

UploadProgress::~UploadProgress()
{
    s_current = m_previous;
}

void UploadProgress::Bind(QNetworkReply &reply)
{
    // Qt reads the body from a device it cannot measure and gives the bytes sent so far as
    // the total too, and ends with (0, 0): the part is taken against the announced length.
    const qint64 length = reply.request().header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (!s_current || length <= 0)
        return;
    QObject::connect(&reply, &QNetworkReply::uploadProgress, &s_current->m_receiver,
                     [report = s_current->m_report, length](qint64 sent, qint64 total) {
                         if (total > 0)
                             report(std::min(1.0, double(sent) / double(length)));
                     });
}

} // namespace TornelAppsDoctorWebApi
