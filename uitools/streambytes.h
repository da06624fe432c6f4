// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

class QIODevice;

namespace XLibraryTools {

/// Reads whole streams into memory; the audio player turns a stream into the bytes it plays.
class StreamBytes
{
public:
    /// The whole content of \a stream. A seekable stream is read from its start and left at
    /// the position it had; a sequential one is read from where it stands. A failing read
    /// throws Runtime::Exception, content beyond 1 GiB throws Runtime::OverflowException.
    static QByteArray ReadAll(QIODevice &stream);
};

} // namespace XLibraryTools
