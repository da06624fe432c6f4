// SPDX-License-Identifier: MIT
#pragma once

#include <QMetaType>
#include <QString>
#include <QUrl>

namespace Mvvm {

/// The toolkit's image source: a file (by name, relative to the application's folder) or a
/// URI. `Url` is what a QML Image shows; a file source without a file shows nothing.
class ImageSource
{
    Q_GADGET
    Q_PROPERTY(QUrl Url READ Url)

public:
    enum class Kind { File, Uri };

    static ImageSource FromFile(const QString &file);
    static ImageSource FromUri(const QUrl &uri);

    Kind SourceKind() const { return m_kind; }
    const QString &File() const { return m_file; }
    const QUrl &Uri() const { return m_uri; }
    QUrl Url() const;

    friend bool operator==(const ImageSource &, const ImageSource &) = default;

private:
    Kind m_kind = Kind::File;
    QString m_file;
    QUrl m_uri;
};

} // namespace Mvvm

Q_DECLARE_METATYPE(Mvvm::ImageSource)
