// SPDX-License-Identifier: MIT
#include "platform/mvvm/imagesource.h"

#include <QDir>

namespace Mvvm {

ImageSource ImageSource::FromFile(const QString &file)
{
    ImageSource source;
    source.m_file = file;
    return source;
}

ImageSource ImageSource::FromUri(const QUrl &uri)
{
    ImageSource source;
    source.m_kind = Kind::Uri;
    source.m_uri = uri;
    return source;
}

QUrl ImageSource::Url() const
{
    if (m_kind == Kind::Uri)
        return m_uri;
    if (m_file.isEmpty())
        return {};
    const QUrl url(m_file);
    return url.isLocalFile() ? url : QUrl::fromLocalFile(QDir::current().absoluteFilePath(m_file));
}

} // namespace Mvvm
