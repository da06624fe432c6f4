// SPDX-License-Identifier: MIT
#pragma once

#include "platform/mvvm/imagesource.h"

#include <QQuickImageProvider>

namespace Mvvm {

/// What a stream image source holds: its function and the number that names it in its URL.
struct ImageSource::StreamEntry
{
    StreamFunction function;
    quint64 key = 0;
};

/// Shows stream image sources in QML: their Url is `image://stream/<key>`, and this provider,
/// installed on the view factory's engine, reads the image from the stream the source's
/// function gives while the source exists. Each source gets a key of its own, so a new photo
/// never comes out of the image cache under an older one's URL.
class StreamImageProvider : public QQuickImageProvider
{
public:
    static constexpr auto ProviderId = "stream";

    StreamImageProvider();

    /// Registers `function` under a new key; the registration ends with the last copy.
    static std::shared_ptr<const ImageSource::StreamEntry> Add(ImageSource::StreamFunction function);
    static QUrl UrlOf(const ImageSource::StreamEntry &entry);

    /// The image of the stream registered under `id`, scaled to fit `requestedSize` when that
    /// is valid; a null image when the source is gone or the stream holds no image. The
    /// stream is read from its start and left at the position it had.
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};

} // namespace Mvvm
