// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace QoAppMobile::iOS {

/// The photo taken last on the photo screen, as read from the camera's stream.
class PhotoItem
{
public:
    QByteArray Bytes;
    qint64 Length = 0; ///< the stream's length in bytes
};

} // namespace QoAppMobile::iOS
