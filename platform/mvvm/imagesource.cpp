// SPDX-License-Identifier: MIT
#include "platform/mvvm/imagesource.h"

#include "platform/mvvm/streamimageprovider.h"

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

ImageSource ImageSource::FromStream(StreamFunction stream)
{
    ImageSource source;
    source.m_kind = Kind::Stream;
    // Copies of this source share the registered entry; the defaulted equality compares that
    // pointer, so two sources made from the same function differ.
    source.m_stream = StreamImageProvider::Add(std::move(stream));
    return source;
}

ImageSource::StreamFunction ImageSource::Stream() const
{
    return m_stream ? m_stream->function : StreamFunction();
}

QUrl ImageSource::Url() const
{
    if (m_kind == Kind::Stream)
        return m_stream ? StreamImageProvider::UrlOf(*m_stream) : QUrl();
    if (m_kind == Kind::Uri)
        return m_uri;
    // An empty file name gives an empty URL, which shows nothing.
    if (m_file.isEmpty())
        return {};
    const QUrl url(m_file);
    return url.isLocalFile() ? url : QUrl::fromLocalFile(QDir::current().absoluteFilePath(m_file));
}

} // namespace Mvvm
