// SPDX-License-Identifier: MIT
#include "platform/ios/appdirectories.h"
#include "platform/runtime/exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr auto AppName = "TornelAppsDoctor";

mode_t ModeOf(const QString &path)
{
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 0777;
}
} // namespace

class TestAppDirectories : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_root;

private Q_SLOTS:
    void init()
    {
        qunsetenv("TMPDIR");
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(m_root->isValid());
        qputenv("XDG_CONFIG_HOME", m_root->filePath(QStringLiteral("config")).toLocal8Bit());
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", m_root->path().toLocal8Bit());
    }

    void configFolderIsPrivate()
    {
        const QString folder = IOS::ConfigDirectory();
        QCOMPARE(folder, m_root->filePath(QStringLiteral("config/%1").arg(QLatin1String(AppName))));
        QCOMPARE(ModeOf(folder), mode_t(0700));
    }

    void temporaryFolderUnderRuntimeDir()
    {
        qputenv("XDG_RUNTIME_DIR", m_root->path().toLocal8Bit());
        const QString folder = IOS::TemporaryDirectory();
        QCOMPARE(folder, m_root->filePath(QLatin1String(AppName)) + QLatin1Char('/'));
        QCOMPARE(ModeOf(folder), mode_t(0700));
    }

    // In the shared temporary folder another user may have made the folder first.
    void sharedTemporaryFolder_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<bool>("refused");
        QTest::newRow("nothing planted") << QString() << false;
        QTest::newRow("own folder left open") << QStringLiteral("open") << false;
        QTest::newRow("symbolic link") << QStringLiteral("symlink") << true;
        QTest::newRow("plain file") << QStringLiteral("file") << true;
        QTest::newRow("another user's folder") << QStringLiteral("foreign") << true;
    }

    void sharedTemporaryFolder()
    {
        QFETCH(QString, planted);
        QFETCH(bool, refused);
        const QString path = m_root->filePath(QStringLiteral("%1-%2").arg(QLatin1String(AppName)).arg(::geteuid()));
        const QByteArray native = QFile::encodeName(path);
        if (planted == QLatin1String("open")) {
            QVERIFY(::mkdir(native.constData(), 0777) == 0 && ::chmod(native.constData(), 0777) == 0);
        } else if (planted == QLatin1String("symlink")) {
            QVERIFY(QDir().mkpath(m_root->filePath(QStringLiteral("elsewhere"))));
            QVERIFY(QFile::link(m_root->filePath(QStringLiteral("elsewhere")), path));
        } else if (planted == QLatin1String("file")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (planted == QLatin1String("foreign")) {
            if (::geteuid() != 0)
                QSKIP("Giving a folder to another user needs root.");
            QVERIFY(::mkdir(native.constData(), 0700) == 0 && ::chown(native.constData(), 54321, 54321) == 0);
        }

        if (refused) {
            QVERIFY_THROWS_EXCEPTION(Runtime::InvalidOperationException, IOS::TemporaryDirectory());
            return;
        }
        QCOMPARE(IOS::TemporaryDirectory(), path + QLatin1Char('/'));
        QCOMPARE(ModeOf(path), mode_t(0700));
    }
};

QTEST_GUILESS_MAIN(TestAppDirectories)
#include "tst_appdirectories.moc"
