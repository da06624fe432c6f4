// SPDX-License-Identifier: MIT
#include "app/referencechoice.h"

#include "platform/runtime/exceptions.h"

namespace QoAppMobile::iOS {

std::shared_ptr<WebApis::ShareModels::ReferenceItem>
PreselectedReference(const Core::OptionalList<WebApis::ShareModels::ReferenceItem> &items, const QString &code)
{
    if (!items)
        throw Runtime::NullReferenceException(QStringLiteral("The reference data is not loaded."));
    if (items->isEmpty())
        throw Runtime::Exception(QStringLiteral("The reference data holds no item."));
    if (code.isEmpty())
        return items->first();
    for (const auto &item : *items) {
        if (item && item->Code == code)
            return item;
    }
    return nullptr;
}

} // namespace QoAppMobile::iOS
