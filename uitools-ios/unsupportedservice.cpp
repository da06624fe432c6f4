// SPDX-License-Identifier: MIT
#include "uitools-ios/unsupportedservice.h"

#include "platform/runtime/exceptions.h"

namespace XLibraryToolsIOS {

namespace {
[[noreturn]] void Unsupported()
{
    throw Runtime::NotImplementedException(QStringLiteral("This device does not offer the operation."));
}
} // namespace

void UnsupportedService::UnsupportedOperation1(const QString &)
{
    Unsupported();
}

void UnsupportedService::UnsupportedOperation2()
{
    Unsupported();
}

void UnsupportedService::UnsupportedOperation3()
{
    Unsupported();
}

} // namespace XLibraryToolsIOS
