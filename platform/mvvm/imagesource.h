// SPDX-License-Identifier: MIT
#pragma once

#include <QMetaType>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QIODevice;

namespace Mvvm {

/// The toolkit's image source: a file (by name, relative to the application's folder), a URI
/// or a stream. `Url` is what a QML Image shows; a file source without a file shows nothing.
class ImageSource
{
    Q_GADGET
    Q_PROPERTY(QUrl Url READ Url)

public:
    enum class Kind { File, Uri, Stream };
    /// Gives the stream an image is read from, each time the image is loaded.
    using StreamFunction = std::function<std::shared_ptr<QIODevice>()>;
    /// A stream source's registration with StreamImageProvider.
    struct StreamEntry;

    static ImageSource FromFile(const QString &file);
    static ImageSource FromUri(const QUrl &uri);
    /// A source read from the stream `stream` gives; its Url names it for StreamImageProvider
    /// while a copy of this source exists.
    static ImageSource FromStream(StreamFunction stream);

    Kind SourceKind() const { return m_kind; }
    const QString &File() const { return m_file; }
    const QUrl &Uri() const { return m_uri; }
    /// The stream function of a stream source; empty for the other kinds.
    StreamFunction Stream() const;
    QUrl Url() const;

    friend bool operator==(const ImageSource &, const ImageSource &) = default;

private:
    Kind m_kind = Kind::File;
    QString m_file;
    QUrl m_uri;
    std::shared_ptr<const StreamEntry> m_stream;
};

} // namespace Mvvm

Q_DECLARE_METATYPE(Mvvm::ImageSource)
