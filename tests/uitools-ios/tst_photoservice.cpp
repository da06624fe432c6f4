// SPDX-License-Identifier: MIT
#include "awaittask.h"
#include "platform/runtime/exceptions.h"
#include "uitools-ios/photoservice.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using XLibraryToolsIOS::PhotoService;

class TestPhotoService : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    void UseCameraImage(const QSize &size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = m_dir.filePath(QStringLiteral("camera.png"));
        QVERIFY(image.save(path));
        qputenv("TORNEL_CAMERA_SOURCE", path.toLocal8Bit());
    }

private Q_SLOTS:
    void initTestCase() { qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit()); }

    void photoIsStoredPrivatelyWithin400Pixels_data()
    {
        QTest::addColumn<QSize>("cameraSize");
        QTest::addColumn<QSize>("photoSize");
        QTest::newRow("landscape") << QSize(1000, 500) << QSize(400, 200);
        QTest::newRow("portrait") << QSize(300, 900) << QSize(133, 400);
        QTest::newRow("small stays as it is") << QSize(320, 240) << QSize(320, 240);
    }

    void photoIsStoredPrivatelyWithin400Pixels()
    {
        QFETCH(QSize, cameraSize);
        QFETCH(QSize, photoSize);
        UseCameraImage(cameraSize);

        const QString path = AwaitTask::Result(PhotoService().TakePhotoPathAsync());
        QVERIFY(path.startsWith(m_dir.path() + QStringLiteral("/TornelAppsDoctor/")));
        QCOMPARE(QImage(path).size(), photoSize);
        QCOMPARE(QFileInfo(path).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }

    void photoStreamReadsTheStoredPhoto()
    {
        UseCameraImage(QSize(640, 480));
        const auto stream = AwaitTask::Result(PhotoService().TakePhotoStreamAsync());
        QVERIFY(stream->isReadable());
        QCOMPARE(QImage::fromData(stream->readAll()).size(), QSize(400, 300));
    }

    void noCameraPictureFailsTheTask()
    {
        qputenv("TORNEL_CAMERA_SOURCE", m_dir.filePath(QStringLiteral("missing.png")).toLocal8Bit());
        QVERIFY_THROWS_EXCEPTION(Runtime::InvalidOperationException, AwaitTask::Result(PhotoService().TakePhotoPathAsync()));
    }
};

QTEST_MAIN(TestPhotoService)
#include "tst_photoservice.moc"
