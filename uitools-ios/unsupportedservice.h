// SPDX-License-Identifier: MIT
#pragma once

#include "uitools/iunsupportedservice.h"

namespace XLibraryToolsIOS {

/// Offers none of its operations: each throws Runtime::NotImplementedException.
class UnsupportedService : public XLibraryTools::IUnsupportedService
{
public:
    void UnsupportedOperation1(const QString &argument) override;
    void UnsupportedOperation2() override;
    void UnsupportedOperation3() override;
};

} // namespace XLibraryToolsIOS
