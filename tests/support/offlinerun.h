// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <optional>

/// How a test case ended when it ran again offline.
struct OfflineRun
{
    int exitCode = -1;
    QByteArray output;
};

/// Runs `testCase` ("function" or "function:tag") of this test executable again in a network
/// namespace of its own with only loopback up: the device is offline there, while a test
/// server on loopback still answers. Nothing when no namespace can be made here.
inline std::optional<OfflineRun> RunOffline(const QString &testCase)
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    const QString ip = QStandardPaths::findExecutable(QStringLiteral("ip"), {"/usr/sbin", "/sbin", "/usr/bin"});
    if (unshare.isEmpty() || ip.isEmpty() || QProcess::execute(unshare, {"-n", "true"}) != 0)
        return std::nullopt;
    QProcess offline;
    offline.setProcessChannelMode(QProcess::MergedChannels);
    offline.start(unshare, {"-n", "sh", "-c", QStringLiteral("%1 link set lo up && exec \"$0\" \"$@\"").arg(ip),
                            QCoreApplication::applicationFilePath(), testCase});
    if (!offline.waitForFinished(60000))
        return OfflineRun{-1, "The offline run did not end."};
    return OfflineRun{offline.exitCode(), offline.readAll()};
}
