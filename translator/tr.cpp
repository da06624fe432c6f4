// SPDX-License-Identifier: MIT
#include "translator/tr.h"

#include "translator/translateextension.h"

namespace QoAppMobile::Translator {

QString Tr::Text(const QString &key) const
{
    return TranslateExtension(key).ProvideValue().toString();
}

} // namespace QoAppMobile::Translator
