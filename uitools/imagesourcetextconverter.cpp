// SPDX-License-Identifier: MIT
#include "uitools/imagesourcetextconverter.h"

#include "platform/runtime/exceptions.h"

#include <QUrl>

namespace XLibraryTools {

namespace {
const QString FileScheme = QStringLiteral("file");
const QString CannotConvertFormat = QStringLiteral("Cannot convert \"%1\" into %2.");
} // namespace

bool ImageSourceTextConverter::CanConvertFrom(QMetaType sourceType) const
{
    return sourceType == QMetaType::fromType<QString>();
}

std::optional<Mvvm::ImageSource> ImageSourceTextConverter::ConvertFrom(const QLocale &, const QVariant &value) const
{
    if (!value.isValid() || value.typeId() == QMetaType::Nullptr)
        return std::nullopt;
    if (value.typeId() != QMetaType::QString)
        throw Runtime::InvalidOperationException(
            CannotConvertFormat.arg(value.toString(), QString::fromLatin1(QMetaType::fromType<Mvvm::ImageSource>().name())));

    const QString text = value.toString();
    if (text.isNull())
        return std::nullopt;
    const QUrl uri(text, QUrl::StrictMode);
    if (uri.isValid() && !uri.isRelative() && uri.scheme() != FileScheme)
        return Mvvm::ImageSource::FromUri(uri);
    return Mvvm::ImageSource::FromFile(text);
}

} // namespace XLibraryTools
