// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace XLibraryTools {

/// Device operations this platform does not offer; each throws Runtime::NotImplementedException.
class IUnsupportedService
{
public:
    virtual ~IUnsupportedService() = default;
    virtual void UnsupportedOperation1(const QString &argument) = 0;
    virtual void UnsupportedOperation2() = 0;
    virtual void UnsupportedOperation3() = 0;
};

} // namespace XLibraryTools
