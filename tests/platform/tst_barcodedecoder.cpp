// SPDX-License-Identifier: MIT
// One frame at a time through the scanner's decoder: a code is read, and a frame zxing-cpp
// fails on (its detectors throw on some tiny frames) reads as a frame without a code.
#include "platform/camera/barcodedecoder.h"
#include "tests/uitools-ios/barcodeframes.h"

#include <QTest>

using Camera::BarcodeDecoder;

namespace {
// A greyscale frame from rows of '0' (black) and '1' (white), all of one length.
QImage Frame(const QStringList &rows)
{
    QImage frame(int(rows.value(0).size()), int(rows.size()), QImage::Format_Grayscale8);
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x)
            frame.scanLine(y)[x] = rows[y][x] == u'1' ? 255 : 0;
    }
    return frame;
}
} // namespace

class TestBarcodeDecoder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void framesWithoutReadableCode_data()
    {
        QTest::addColumn<QImage>("frame");
        // The Aztec detector of zxing-cpp 1.4 indexes out of its bit matrix on these two.
        QTest::newRow("6x5 the detector throws on")
            << Frame({"000100", "010101", "001111", "110001", "001011"});
        QTest::newRow("17x4 the detector throws on")
            << Frame({"10000101000010010", "00011110010010110", "11001111000111000", "00101110000100111"});
        QTest::newRow("one pixel") << Frame({"0"});
        QTest::newRow("no image") << QImage();
        QTest::newRow("noise") << BarcodeFrames::NoiseFrame(64, 48, 3);
    }
    void framesWithoutReadableCode()
    {
        QFETCH(QImage, frame);
        QCOMPARE(BarcodeDecoder::Decode(frame), std::nullopt);
    }

    void readsCodeInFrame()
    {
        const QImage frame = BarcodeFrames::FrameWithBarcode(640, 480, ZXing::BarcodeFormat::QRCode,
                                                             QStringLiteral("PAT-4711"), 220, 220);
        QCOMPARE(BarcodeDecoder::Decode(frame), std::optional<QString>(QStringLiteral("PAT-4711")));
    }
};

QTEST_GUILESS_MAIN(TestBarcodeDecoder)
#include "tst_barcodedecoder.moc"
