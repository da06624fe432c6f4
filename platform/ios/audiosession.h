// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <mutex>

namespace IOS {

/// The process's one audio session: what the app means to do with sound, and whether it is
/// active. Activating a session that records checks that the capture device can be opened.
class AudioSession
{
public:
    enum class Category { Playback, PlayAndRecord };

    static AudioSession &SharedInstance();

    /// Always succeeds here; the bool and \a error follow the platform's calling shape.
    bool SetCategory(Category category, QString *error);
    /// Returns false with \a error set when activation needs a device that cannot be opened.
    bool SetActive(bool active, QString *error);

    Category GetCategory() const;
    bool IsActive() const;

private:
    AudioSession() = default;

    mutable std::mutex m_mutex;
    Category m_category = Category::Playback;
    bool m_active = false;
};

} // namespace IOS
