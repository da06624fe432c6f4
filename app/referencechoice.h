// SPDX-License-Identifier: MIT
#pragma once

#include "core/applicationcontext.h"
#include "records/referenceitem.h"

#include <QString>

#include <memory>

namespace QoAppMobile::iOS {

/// The reference item the dictation and photo screens preselect once the server has named a
/// code: the first item when it named none, the item with that code when one has it, none
/// otherwise. Runtime::NullReferenceException without a list, Runtime::Exception for an empty one.
std::shared_ptr<WebApis::ShareModels::ReferenceItem>
PreselectedReference(const Core::OptionalList<WebApis::ShareModels::ReferenceItem> &items, const QString &code);

} // namespace QoAppMobile::iOS
