// SPDX-License-Identifier: MIT
#include "app/screens/dictation/recordingtimer.h"

#include <QTime>

namespace QoAppMobile::iOS {

namespace {
// Hours, minutes and seconds; the limited text writes both of its halves in one format.
constexpr auto LimitedFormat = "h:mm:ss";
constexpr auto Separator = "/";
constexpr auto UnlimitedFormat = "hh:mm:ss";

QString Format(RecordingTimer::TimeSpan span, const char *format)
{
    using namespace std::chrono;
    const int hours = int(duration_cast<std::chrono::hours>(span).count() % 24);
    const int minutes = int(duration_cast<std::chrono::minutes>(span).count() % 60);
    const int seconds = int(duration_cast<std::chrono::seconds>(span).count() % 60);
    return QTime(hours, minutes, seconds).toString(QLatin1String(format));
}
} // namespace

RecordingTimer::RecordingTimer(TimeSpan limit)
    : m_startTime(QDateTime::currentDateTime())
    , m_limit(limit)
    , m_hasLimit(true)
{
}

void RecordingTimer::Start()
{
    m_startTime = QDateTime::currentDateTime();
}

QString RecordingTimer::GetElapsedText()
{
    return GetElapsedText(QDateTime::currentDateTime());
}

QString RecordingTimer::GetElapsedText(const QDateTime &now)
{
    m_elapsed = TimeSpan(m_startTime.msecsTo(now));
    if (!m_hasLimit)
        return Format(m_elapsed, UnlimitedFormat);
    if (m_elapsed >= m_limit)
        m_elapsed = m_limit;
    return Format(m_elapsed, LimitedFormat) + QLatin1String(Separator) + Format(m_limit, LimitedFormat);
}

QString RecordingTimer::ElapsedAsText() const
{
    return Format(m_elapsed, UnlimitedFormat);
}

} // namespace QoAppMobile::iOS
