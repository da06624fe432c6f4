// SPDX-License-Identifier: MIT
#include "app/apptext.h"

#include "translator/translateextension.h"

namespace QoAppMobile::iOS {

// Converts the key from Latin-1 and returns whatever the translator's lookup gives.
QString AppText(const char *key)
{
    return Translator::TranslateExtension::Translate(QString::fromLatin1(key));
}

} // namespace QoAppMobile::iOS
