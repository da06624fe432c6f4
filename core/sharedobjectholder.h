// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

namespace QoAppMobile::Core {

/// A process-wide holder of one object reference, created on first use with no object.
/// Used on the UI thread only.
class SharedObjectHolder
{
public:
    static SharedObjectHolder &Instance();

    const std::shared_ptr<void> &Value() const { return m_value; }
    void SetValue(std::shared_ptr<void> value) { m_value = std::move(value); }

private:
    SharedObjectHolder() = default;

    std::shared_ptr<void> m_value;
};

} // namespace QoAppMobile::Core
