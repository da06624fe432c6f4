// SPDX-License-Identifier: MIT
#include "awaittask.h"
#include "barcodeframes.h"
#include "platform/runtime/exceptions.h"
#include "platform/camera/framesource.h"
#include "uitools-ios/barcodescanner.h"

#include <QTemporaryDir>
#include <QTest>

using XLibraryToolsIOS::BarcodeScanner;

Q_DECLARE_METATYPE(ZXing::BarcodeFormat)

namespace {
// What a file dialog would answer; an empty path is a cancelled dialog.
QCoro::Task<QString> Picked(QString path)
{
    co_return path;
}
} // namespace

class TestBarcodeScanner : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    void UseSource(const QString &path) { qputenv("TORNEL_CAMERA_SOURCE", path.toLocal8Bit()); }

    QString Save(const QImage &frame, const QString &name)
    {
        const QString path = m_dir->filePath(name);
        if (!frame.save(path))
            qFatal("cannot save a frame");
        return path;
    }

private Q_SLOTS:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    void cleanup() { Camera::FrameSource::SetSourcePicker(nullptr); }

    void decodesBarcodeInNoisyFrame_data()
    {
        QTest::addColumn<QSize>("frameSize");
        QTest::addColumn<ZXing::BarcodeFormat>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("codeWidth");
        QTest::addColumn<int>("codeHeight");
        QTest::newRow("Code 128") << QSize(640, 480) << ZXing::BarcodeFormat::Code128 << QStringLiteral("PAT-0004711") << 400 << 120;
        QTest::newRow("QR code") << QSize(640, 480) << ZXing::BarcodeFormat::QRCode << QStringLiteral("Patient 4711 Müller") << 220 << 220;
        QTest::newRow("EAN-13") << QSize(640, 480) << ZXing::BarcodeFormat::EAN13 << QStringLiteral("4006381333931") << 300 << 120;
        QTest::newRow("DataMatrix") << QSize(640, 480) << ZXing::BarcodeFormat::DataMatrix << QStringLiteral("DM-2024-0815") << 200 << 200;
        QTest::newRow("QR code in an HD frame") << QSize(1280, 720) << ZXing::BarcodeFormat::QRCode
                                                << QStringLiteral("Patient 4711") << 360 << 360;
    }

    void decodesBarcodeInNoisyFrame()
    {
        QFETCH(QSize, frameSize);
        QFETCH(ZXing::BarcodeFormat, format);
        QFETCH(QString, text);
        QFETCH(int, codeWidth);
        QFETCH(int, codeHeight);
        UseSource(Save(BarcodeFrames::FrameWithBarcode(frameSize.width(), frameSize.height(), format, text, codeWidth, codeHeight),
                       QStringLiteral("frame.png")));

        const XLibraryTools::ScanResult result = AwaitTask::Result(BarcodeScanner().ScanAsync());
        QCOMPARE(result.Text(), text);
    }

    void readsFramesInOrderUntilOneDecodes()
    {
        Save(BarcodeFrames::NoiseFrame(640, 480, 1), QStringLiteral("frame-1.png"));
        Save(BarcodeFrames::FrameWithBarcode(640, 480, ZXing::BarcodeFormat::Code128, QStringLiteral("SECOND"), 400, 120),
             QStringLiteral("frame-2.png"));
        Save(BarcodeFrames::FrameWithBarcode(640, 480, ZXing::BarcodeFormat::Code128, QStringLiteral("THIRD"), 400, 120),
             QStringLiteral("frame-3.png"));
        UseSource(m_dir->path());
        QCOMPARE(AwaitTask::Result(BarcodeScanner().ScanAsync()).Text(), QStringLiteral("SECOND"));
    }

    // Without a source in the environment the user picks one.
    void picksSourceWhenNoneIsNamed_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("picked") << false;
        QTest::newRow("cancelled") << true;
    }

    void picksSourceWhenNoneIsNamed()
    {
        QFETCH(bool, cancelled);
        const QString path = Save(BarcodeFrames::FrameWithBarcode(640, 480, ZXing::BarcodeFormat::QRCode,
                                                                  QStringLiteral("PICKED"), 220, 220),
                                  QStringLiteral("picked.png"));
        UseSource(QString());
        Camera::FrameSource::SetSourcePicker([answer = cancelled ? QString() : path] { return Picked(answer); });
        if (cancelled)
            QVERIFY_THROWS_EXCEPTION(Runtime::NullReferenceException, AwaitTask::Result(BarcodeScanner().ScanAsync()));
        else
            QCOMPARE(AwaitTask::Result(BarcodeScanner().ScanAsync()).Text(), QStringLiteral("PICKED"));
    }

    // A scan that ends without a barcode fails instead of giving an empty result.
    void scanWithoutBarcodeFails_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("frames without barcode") << QStringLiteral("frames");
        QTest::newRow("nothing but non-images") << QStringLiteral("junk");
        QTest::newRow("source missing") << QStringLiteral("missing");
        QTest::newRow("no source named") << QString();
    }

    void scanWithoutBarcodeFails()
    {
        QFETCH(QString, source);
        if (source == QLatin1String("frames")) {
            Save(BarcodeFrames::NoiseFrame(640, 480, 1), QStringLiteral("a.png"));
            Save(BarcodeFrames::NoiseFrame(640, 480, 2), QStringLiteral("b.png"));
        } else if (source == QLatin1String("junk")) {
            QFile file(m_dir->filePath(QStringLiteral("notes.png")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not an image");
        }
        UseSource(source.isNull() ? QString() : m_dir->filePath(source == QLatin1String("missing") ? source : QString()));
        QVERIFY_THROWS_EXCEPTION(Runtime::NullReferenceException, AwaitTask::Result(BarcodeScanner().ScanAsync()));
    }
};

QTEST_MAIN(TestBarcodeScanner)
#include "tst_barcodescanner.moc"
