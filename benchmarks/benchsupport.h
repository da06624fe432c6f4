// SPDX-License-Identifier: MIT
#pragma once
// What the benchmarks share: a signed-in session, a hospital server in its own process (so
// its copies of an upload are not counted), and the process's resident memory.

#include "server/serverconfig.h"
#include "webapi/apisession.h"

#include <QFile>
#include <QProcess>

#include <memory>

namespace BenchSupport {

/// A session signed in to `baseUrl` as the demo user; stops the program when it cannot.
inline std::shared_ptr<TornelAppsDoctorWebApi::ApiSession> SignIn(const QString &baseUrl)
{
    const Hospital::ServerConfig config;
    auto session = std::make_shared<TornelAppsDoctorWebApi::ApiSession>();
    session->Configure(baseUrl, QString::fromStdString(config.clientId), QString::fromStdString(config.clientSecret));
    WebApis::ShareModels::LoginCredentials credentials;
    credentials.UserName = QString::fromStdString(config.users.begin()->first);
    credentials.Password = QString::fromStdString(config.users.begin()->second);
    if (QCoro::waitFor(session->Login(credentials, QStringLiteral("bench"))) != 0)
        qFatal("cannot sign in to %s", qPrintable(baseUrl));
    return session;
}

/// Starts `executable` (the hospital server) with its uploads in `dataFolder`; its address.
inline QString StartServer(QProcess &server, const QString &executable, const QString &dataFolder)
{
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOSPITAL_DATA_FOLDER"), dataFolder);
    server.setProcessEnvironment(environment);
    server.start(executable, {});
    if (!server.waitForReadyRead(10000))
        qFatal("cannot start the hospital server");
    return QString::fromLatin1(server.readLine().trimmed());
}

/// A field of /proc/self/status in KiB (VmRSS: now, VmHWM: the peak), -1 when unreadable.
inline long StatusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

/// Starts a new peak: VmHWM drops to the resident size now.
inline void ResetPeakMemory()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

} // namespace BenchSupport
