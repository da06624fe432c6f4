// SPDX-License-Identifier: MIT
#include "webapi/multipartcontent.h"

#include <QRandomGenerator>

namespace TornelAppsDoctorWebApi {

namespace {

QByteArray QuotedParameter(const QString &value)
{
    QByteArray text = value.toUtf8();
    // Quote, CR and LF are percent-encoded so a value can neither close its quoted parameter nor
    // start a header line: a"b becomes "a%22b".
    text.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + text + '"';
}

} // namespace

MultipartContent::MultipartContent()
{
    // 128 random bits: a file's bytes cannot be expected to hold the delimiter.
    quint32 random[4];
    QRandomGenerator::system()->fillRange(random);
    // Hex of 16 bytes gives 32 letters and digits after "boundary_", so the boundary needs no
    // quoting in Content-Type.
    m_boundary = "boundary_" + QByteArray(reinterpret_cast<const char *>(random), sizeof random).toHex();
}

void MultipartContent::AddFile(const QString &name, const QString &fileName, const QByteArray &content)
{
    m_parts.append("--" + m_boundary + "\r\nContent-Disposition: form-data; name=" + QuotedParameter(name)
                   + "; filename=" + QuotedParameter(fileName)
                   + "\r\nContent-Type: application/octet-stream\r\n\r\n");
    m_parts.append(content);
    m_parts.append(QByteArrayLiteral("\r\n"));
}

QByteArray MultipartContent::ContentType() const
{
    return "multipart/form-data; boundary=" + m_boundary;
}

QList<QByteArray> MultipartContent::Segments() const
{
    // The closing delimiter is added on each call, not stored, so files added later still come
    // before it.
    return m_parts + QList<QByteArray>{"--" + m_boundary + "--\r\n"};
}

} // namespace TornelAppsDoctorWebApi
