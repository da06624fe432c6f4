// SPDX-License-Identifier: MIT
#include "platform/ios/audiosession.h"

#include "platform/ios/alsapcm.h"

namespace IOS {

AudioSession &AudioSession::SharedInstance()
{
    // Created on the first call; the language makes that initialisation thread-safe.
    static AudioSession session;
    return session;
}

bool AudioSession::SetCategory(Category category, QString *)
{
    std::lock_guard lock(m_mutex);
    m_category = category;
    return true;
}

bool AudioSession::SetActive(bool active, QString *error)
{
    std::lock_guard lock(m_mutex);
    // The device is only probed: the opened handle is a temporary released at the end of the
    // condition. When it fails, m_active keeps its old value; deactivating never fails.
    if (active && m_category == Category::PlayAndRecord
        && !AlsaPcm::Open(AlsaPcm::Direction::Capture, PcmFormat(), error))
        return false;
    m_active = active;
    return true;
}

AudioSession::Category AudioSession::GetCategory() const
{
    std::lock_guard lock(m_mutex);
    return m_category;
}

bool AudioSession::IsActive() const
{
    std::lock_guard lock(m_mutex);
    return m_active;
}

} // namespace IOS
