// SPDX-License-Identifier: MIT
#include "platform/mvvm/streamimageprovider.h"

#include <QHash>
#include <QImageReader>
#include <QMutex>

namespace Mvvm {

namespace {
// The image loader may run on a thread of its own: the registry is locked.
struct Registry
{
    QMutex mutex;
    // Keys are pre-incremented, so the first is 1 and 0 is never handed out; an id that does not
    // parse as a number reads as 0 and finds nothing.
    quint64 lastKey = 0;
    // Weak pointers: the registry keeps no entry alive, its sources own them.
    QHash<quint64, std::weak_ptr<const ImageSource::StreamEntry>> entries;
};

// Never destroyed: the last sources may go after static destruction has begun.
Registry &TheRegistry()
{
    static auto *registry = new Registry;
    return *registry;
}

ImageSource::StreamFunction Lookup(quint64 key)
{
    Registry &registry = TheRegistry();
    const QMutexLocker lock(&registry.mutex);
    // A missing key yields an empty weak pointer, and one whose entry is gone locks to null; both
    // give an empty function.
    const auto entry = registry.entries.value(key).lock();
    // The function is copied out under the lock and called after it is released.
    return entry ? entry->function : ImageSource::StreamFunction();
}
} // namespace

StreamImageProvider::StreamImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

std::shared_ptr<const ImageSource::StreamEntry> StreamImageProvider::Add(ImageSource::StreamFunction function)
{
    Registry &registry = TheRegistry();
    const QMutexLocker lock(&registry.mutex);
    const quint64 key = ++registry.lastKey;
    auto entry = std::shared_ptr<const ImageSource::StreamEntry>(
        new ImageSource::StreamEntry{std::move(function), key}, [](const ImageSource::StreamEntry *gone) {
            Registry &registry = TheRegistry();
            {
                const QMutexLocker lock(&registry.mutex);
                registry.entries.remove(gone->key);
            }
            delete gone;
        });
    registry.entries.insert(key, entry);
    return entry;
}

QUrl StreamImageProvider::UrlOf(const ImageSource::StreamEntry &entry)
{
    return QUrl(QStringLiteral("image://%1/%2").arg(QLatin1String(ProviderId)).arg(entry.key));
}

QImage StreamImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const ImageSource::StreamFunction function = Lookup(id.toULongLong());
    const std::shared_ptr<QIODevice> stream = function ? function() : nullptr;
    // No registered function, or a function that gives no stream, yields a null image.
    if (!stream)
        return {};
    const qint64 position = stream->pos();
    // The image is read from the start, and the stream's position is restored afterwards for
    // whoever else reads it.
    stream->seek(0);
    QImageReader reader(stream.get());
    reader.setAutoTransform(true);
    if (requestedSize.isValid() && reader.size().isValid())
        reader.setScaledSize(reader.size().scaled(requestedSize, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    stream->seek(position);
    if (size)
        *size = image.size();
    return image;
}

} // namespace Mvvm
