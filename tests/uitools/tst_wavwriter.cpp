// SPDX-License-Identifier: MIT
#include "uitools/wavwriter.h"

#include <QTest>
#include <QtEndian>

using XLibraryTools::WavWriter;

namespace {
// RIFF header of a mono 44,100 Hz 16-bit file, up to the data chunk's size field.
QByteArray HeaderHex(const char *riffSize, const char *dataSize)
{
    // Hex text in the lowercase form that QByteArray::toHex gives. Each row gives the two size
    // fields as little-endian 32-bit hex.
    return QByteArray("52494646") + riffSize + "57415645" "666d7420" "10000000" "0100" "0100" "44ac0000"
        + "88580100" "0200" "1000" "64617461" + dataSize;
}
} // namespace

class TestWavWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buildWav_data()
    {
        QTest::addColumn<QList<qint16>>("samples");
        QTest::addColumn<QByteArray>("expectedHex");
        // The data size field holds the sample bytes, 2 per sample, and the RIFF size grows by the
        // same amount from row to row. Each sample follows the 44-byte header as two little-endian
        // bytes, so 32767 is ff7f, -32768 is 0080 and 256 is 0001.
        QTest::newRow("no samples") << QList<qint16>() << HeaderHex("24000000", "00000000");
        QTest::newRow("1 and -1") << QList<qint16>{1, -1} << HeaderHex("28000000", "04000000") + "0100ffff";
        QTest::newRow("extremes") << QList<qint16>{32767, -32768, 256}
                                  << HeaderHex("2a000000", "06000000") + "ff7f00800001";
    }

    void buildWav()
    {
        QFETCH(QList<qint16>, samples);
        QFETCH(QByteArray, expectedHex);
        const QByteArray wav = WavWriter::BuildWav(samples);
        QCOMPARE(wav.toHex(), expectedHex);
        QCOMPARE(wav.size(), 44 + 2 * samples.size());
    }

    void littleEndian_data()
    {
        QTest::addColumn<qint32>("value");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QByteArray>("expectedHex");
        QTest::newRow("int16 0x1234") << qint32(0x1234) << false << QByteArray("3412");
        QTest::newRow("int16 -2") << qint32(-2) << false << QByteArray("feff");
        QTest::newRow("int32 0x12345678") << qint32(0x12345678) << true << QByteArray("78563412");
        QTest::newRow("int32 -2") << qint32(-2) << true << QByteArray("feffffff");
    }

    void littleEndian()
    {
        QFETCH(qint32, value);
        QFETCH(bool, wide);
        QFETCH(QByteArray, expectedHex);
        // The narrow rows pass the value cut to qint16; both narrow values fit, and -2 gives feff
        // in two's complement.
        const QByteArray bytes = wide ? WavWriter::Int32ToLittleEndian(value) : WavWriter::Int16ToLittleEndian(qint16(value));
        QCOMPARE(bytes.toHex(), expectedHex);
    }

    void swapBytes16IsOppositeOfDeviceOrder()
    {
        // SwapBytes16 writes the value in the byte order opposite to the host's, so on a
        // little-endian host 0x1234 comes out as 12 34.
        const QByteArray bytes = WavWriter::SwapBytes16(0x1234);
        QCOMPARE(bytes.toHex(), QSysInfo::ByteOrder == QSysInfo::LittleEndian ? QByteArray("1234") : QByteArray("3412"));
    }

    void bytesToSamplesDropsOddByte()
    {
        QByteArray bytes;
        // The samples are copied in host byte order, so BytesToSamples is checked against the
        // host's order. The fifth byte is a lone odd byte and gives no sample.
        for (const qint16 sample : {qint16(1), qint16(-300)})
            bytes.append(reinterpret_cast<const char *>(&sample), 2);
        bytes.append('\x7f');
        QCOMPARE(WavWriter::BytesToSamples(bytes), (QList<qint16>{1, -300}));
    }
};

QTEST_GUILESS_MAIN(TestWavWriter)
#include "tst_wavwriter.moc"
