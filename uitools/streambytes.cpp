// SPDX-License-Identifier: MIT
#include "uitools/streambytes.h"

#include "platform/runtime/exceptions.h"

#include <QIODevice>
#include <QScopeGuard>

#include <limits>

namespace XLibraryTools {

namespace {
constexpr qsizetype InitialBufferSize = 4096;
// The buffer length is a 32-bit signed count.
constexpr qsizetype MaxBufferSize = std::numeric_limits<qint32>::max();

qint64 ReadChecked(QIODevice &stream, char *data, qint64 maxSize)
{
    const qint64 count = stream.read(data, maxSize);
    if (count < 0)
        throw Runtime::Exception(QStringLiteral("Reading the stream failed: %1").arg(stream.errorString()));
    return count;
}
} // namespace

QByteArray StreamBytes::ReadAll(QIODevice &stream)
{
    const bool canSeek = !stream.isSequential();
    qint64 savedPosition = 0;
    if (canSeek) {
        savedPosition = stream.pos();
        stream.seek(0);
    }
    const auto restorePosition = qScopeGuard([&] {
        if (canSeek)
            stream.seek(savedPosition);
    });

    QByteArray buffer(InitialBufferSize, Qt::Uninitialized);
    qsizetype bytesRead = 0;
    qint64 count = 0;
    while ((count = ReadChecked(stream, buffer.data() + bytesRead, buffer.size() - bytesRead)) > 0) {
        bytesRead += count;
        if (bytesRead < buffer.size())
            continue;
        // A full buffer: probe one byte so that content of exactly the buffer's length
        // needs neither a growth nor a trim.
        char probe = 0;
        if (ReadChecked(stream, &probe, 1) == 1) {
            if (buffer.size() > MaxBufferSize / 2)
                throw Runtime::OverflowException(QStringLiteral("The stream is longer than 1 GiB."));
            buffer.resize(buffer.size() * 2);
            buffer[bytesRead++] = probe;
        }
    }
    if (bytesRead != buffer.size()) {
        buffer.truncate(bytesRead);
        buffer.squeeze();
    }
    return buffer;
}

} // namespace XLibraryTools
