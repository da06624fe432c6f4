// SPDX-License-Identifier: MIT
#include "webapi/requestbody.h"

#include <cstring>

namespace TornelAppsDoctorWebApi {

RequestBody::RequestBody(QList<QByteArray> segments, QObject *parent)
    : QIODevice(parent)
    , m_segments(std::move(segments))
{
    for (const QByteArray &segment : std::as_const(m_segments))
        m_length += segment.size();
    m_remaining = m_length;
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 RequestBody::bytesAvailable() const
{
    return m_remaining + QIODevice::bytesAvailable();
}

qint64 RequestBody::readData(char *data, qint64 maxSize)
{
    qint64 copied = 0;
    while (copied < maxSize && m_segment < m_segments.size()) {
        const QByteArray &segment = m_segments.at(m_segment);
        const qint64 count = qMin(maxSize - copied, qint64(segment.size() - m_offset));
        std::memcpy(data + copied, segment.constData() + m_offset, size_t(count));
        copied += count;
        m_offset += count;
        if (m_offset == segment.size()) {
            ++m_segment;
            m_offset = 0;
        }
    }
    m_remaining -= copied;
    return copied;
}

qint64 RequestBody::writeData(const char *, qint64)
{
    return -1;
}

} // namespace TornelAppsDoctorWebApi
