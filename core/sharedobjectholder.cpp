// SPDX-License-Identifier: MIT
#include "core/sharedobjectholder.h"

namespace QoAppMobile::Core {

SharedObjectHolder &SharedObjectHolder::Instance()
{
    // Built on the first call, which C++11 makes thread-safe, and kept until the process exits.
    static SharedObjectHolder instance;
    return instance;
}

} // namespace QoAppMobile::Core
