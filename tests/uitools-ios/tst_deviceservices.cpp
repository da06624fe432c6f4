// SPDX-License-Identifier: MIT
#include "platform/runtime/exceptions.h"
#include "uitools-ios/appversion.h"
#include "uitools-ios/deviceinfo.h"
#include "uitools-ios/fileopener.h"
#include "uitools-ios/networkstatus.h"
#include "uitools-ios/unsupportedservice.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace XLibraryToolsIOS;

namespace {
QString AskHelper(const QStringList &command)
{
    QProcess helper;
    helper.start(command.first(), command.mid(1));
    if (!helper.waitForFinished() || helper.exitCode() != 0)
        return QStringLiteral("helper failed: %1").arg(QString::fromLocal8Bit(helper.readAllStandardError()));
    return QString::fromLocal8Bit(helper.readAllStandardOutput()).trimmed();
}
} // namespace

class TestDeviceServices : public QObject
{
    Q_OBJECT

    QTemporaryDir m_configHome;

private Q_SLOTS:
    void initTestCase() { qputenv("XDG_CONFIG_HOME", m_configHome.path().toLocal8Bit()); }

    void deviceIdIsStableAcrossProcesses()
    {
        const QString id = DeviceInfo().GetDeviceId();
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$")).match(id).hasMatch());
        QCOMPARE(DeviceInfo().GetVendorIdentifier(), id);
        QCOMPARE(AskHelper({QStringLiteral(DEVICE_HELPER), QStringLiteral("device-id")}), id);
        QCOMPARE(AskHelper({QStringLiteral(DEVICE_HELPER), QStringLiteral("device-id")}), id);
    }

    void networkUnavailableWithoutInterfaces()
    {
        // A process in a network namespace of its own sees only a loopback interface.
        const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
        if (unshare.isEmpty() || QProcess::execute(unshare, {QStringLiteral("-n"), QStringLiteral("true")}) != 0)
            QSKIP("No network namespaces here.");
        QCOMPARE(AskHelper({unshare, QStringLiteral("-n"), QStringLiteral(DEVICE_HELPER), QStringLiteral("network")}),
                 QStringLiteral("unavailable"));
    }

    void networkStatusIsConsistent()
    {
        const bool wifi = NetworkStatus::IsWifi();
        const bool cellular = NetworkStatus::IsCellular();
        QVERIFY(!(wifi && cellular));
        QCOMPARE(NetworkStatus::IsOffline(), !wifi && !cellular);
        QCOMPARE(NetworkStatus::IsNetworkAvailable(), wifi || cellular);
    }

    void versionIsCompiledIn()
    {
        QCOMPARE(AppVersion().GetVersion(), QStringLiteral(EXPECTED_VERSION));
    }

    void fileOpenerReadsExistingFilesOnly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sound.wav"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("RIFF");
        file.close();

        const auto stream = FileOpener().OpenRead(path);
        QCOMPARE(stream->readAll(), QByteArray("RIFF"));
        QVERIFY(!stream->isWritable());
        QVERIFY_THROWS_EXCEPTION(Runtime::Exception, FileOpener().OpenRead(dir.filePath(QStringLiteral("missing.wav"))));
    }

    void unsupportedOperationsAlwaysFail()
    {
        QVERIFY_THROWS_EXCEPTION(Runtime::NotImplementedException, DeviceInfo().UnsupportedOperation());
        QVERIFY_THROWS_EXCEPTION(Runtime::NotImplementedException, NetworkStatus::UnsupportedOperation());
        UnsupportedService service;
        QVERIFY_THROWS_EXCEPTION(Runtime::NotImplementedException, service.UnsupportedOperation1(QStringLiteral("x")));
        QVERIFY_THROWS_EXCEPTION(Runtime::NotImplementedException, service.UnsupportedOperation2());
        QVERIFY_THROWS_EXCEPTION(Runtime::NotImplementedException, service.UnsupportedOperation3());
    }
};

QTEST_GUILESS_MAIN(TestDeviceServices)
#include "tst_deviceservices.moc"
