// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>

namespace TornelAppsDoctorWebApi {

/// A request body that can be read once only. Qt's HTTP layer sends a request again on its
/// own when the connection breaks before a reply is complete (a reset, a status line it
/// cannot parse), after rewinding the body; this device refuses to rewind, so such a request
/// fails instead of reaching the server twice. The segments are shared, not copied.
class RequestBody : public QIODevice
{
public:
    explicit RequestBody(QList<QByteArray> segments, QObject *parent = nullptr);

    /// The body's length in bytes, for the Content-Length header.
    qint64 Length() const { return m_length; }

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    QList<QByteArray> m_segments;
    qsizetype m_segment = 0;
    qsizetype m_offset = 0;
    qint64 m_length = 0;
    qint64 m_remaining = 0;
};

} // namespace TornelAppsDoctorWebApi
