// SPDX-License-Identifier: MIT
#pragma once

#include "platform/mvvm/imagesource.h"

#include <QLocale>
#include <QMetaType>
#include <QVariant>

#include <optional>

namespace XLibraryTools {

/// Turns a text into an image source: a web address (any absolute URI but a file URI) into
/// a URI source, any other text into a file source of the whole text.
class ImageSourceTextConverter
{
public:
    /// Whether values of `sourceType` can be converted: only texts.
    bool CanConvertFrom(QMetaType sourceType) const;
    /// The image source for `value`; none for null. Any value but a text fails with
    /// Runtime::InvalidOperationException. The culture does not change the result.
    std::optional<Mvvm::ImageSource> ConvertFrom(const QLocale &culture, const QVariant &value) const;
};

} // namespace XLibraryTools
