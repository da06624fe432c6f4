// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QString>

#include <chrono>

namespace QoAppMobile::iOS {

/// Measures the running time of a recording or of its playback and writes it as text. A
/// playback timer counts up to its limit, the length of the recording.
///
/// Not locked: one tick timer at a time writes `Elapsed`, and that tick timer is disposed
/// before anyone else reads it.
class RecordingTimer
{
public:
    using TimeSpan = std::chrono::milliseconds;

    /// A timer without limit and without start time; Start() starts it.
    RecordingTimer() = default;
    /// A playback timer counting up to `limit`, started now.
    explicit RecordingTimer(TimeSpan limit);

    /// The start time := now.
    void Start();

    /// Elapsed := now - start time (at most the limit), written as "h:mm:ss/h:mm:ss" (running
    /// time and limit) with a limit and as "hh:mm:ss" without; hours count modulo 24.
    QString GetElapsedText();
    /// The same at the local time `now`.
    QString GetElapsedText(const QDateTime &now);

    /// As computed by the last GetElapsedText.
    TimeSpan Elapsed() const { return m_elapsed; }
    /// Elapsed written as "hh:mm:ss", without computing it again.
    QString ElapsedAsText() const;
    const QDateTime &StartTime() const { return m_startTime; }

private:
    QDateTime m_startTime;
    TimeSpan m_limit{0};
    TimeSpan m_elapsed{0};
    bool m_hasLimit = false;
};

} // namespace QoAppMobile::iOS
