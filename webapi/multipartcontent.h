// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace TornelAppsDoctorWebApi {

/// A multipart/form-data body (RFC 7578) of file parts, in the order they were added. The
/// parts' contents are shared with the caller, not copied.
class MultipartContent
{
public:
    /// An empty body with a random boundary.
    MultipartContent();

    /// One part: form-data named `name` with `fileName`, application/octet-stream, `content`
    /// as it stands. '"', CR and LF in the names are percent-encoded as browsers do, so a name
    /// cannot end its parameter or its header.
    void AddFile(const QString &name, const QString &fileName, const QByteArray &content);

    /// multipart/form-data with the boundary.
    QByteArray ContentType() const;
    /// The whole body as pieces to send one after the other: the part heads, the contents and
    /// the closing delimiter.
    QList<QByteArray> Segments() const;

private:
    QByteArray m_boundary;
    QList<QByteArray> m_parts;
};

} // namespace TornelAppsDoctorWebApi
