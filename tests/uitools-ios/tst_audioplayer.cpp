// SPDX-License-Identifier: MIT
#include "platform/ios/wavfile.h"
#include "platform/runtime/exceptions.h"
#include "uitools-ios/audioplayer.h"
#include "uitools/wavwriter.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using XLibraryToolsIOS::AudioPlayer;

namespace {
// Loud samples: a player that amplified them would change them.
QByteArray LoudSamples(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        const qint16 sample = qToLittleEndian(qint16((i % 2 ? 1 : -1) * (20000 + i % 1000)));
        bytes.append(reinterpret_cast<const char *>(&sample), sizeof(sample));
    }
    return bytes;
}

QByteArray WithListChunk(const QByteArray &wav)
{
    const QByteArray list = QByteArray("LIST") + QByteArray::fromHex("05000000") + "INFOx" + '\0';
    QByteArray result = wav.left(36) + list + wav.mid(36);
    qToLittleEndian<quint32>(quint32(result.size() - 8), result.data() + 4);
    return result;
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestAudioPlayer : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_outputPath;

private Q_SLOTS:
    void init()
    {
        // ALSA's file plugin writes what is played to a file and discards it.
        m_outputPath = m_dir.filePath(QStringLiteral("played-%1.raw").arg(QTest::currentDataTag()));
        QFile::remove(m_outputPath);
        qputenv("TORNEL_PLAYBACK_DEVICE", QStringLiteral("file:'%1',raw").arg(m_outputPath).toLocal8Bit());
    }

    void playsTheSamplesUnchanged_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QByteArray>("wav");
        QTest::addColumn<QByteArray>("samples");
        const QByteArray mono = LoudSamples(30001);
        const QByteArray monoWav = XLibraryTools::WavWriter::BuildWav(XLibraryTools::WavWriter::BytesToSamples(mono));
        const QByteArray stereo = LoudSamples(2 * 8000);
        const QByteArray stereoWav = IOS::WavHeader({2, 8000}, quint32(stereo.size())) + stereo;
        QTest::newRow("bytes mono") << "bytes" << monoWav << mono;
        QTest::newRow("bytes stereo 8 kHz") << "bytes" << stereoWav << stereo;
        QTest::newRow("bytes with a LIST chunk") << "bytes" << WithListChunk(stereoWav) << stereo;
        QTest::newRow("stream") << "stream" << monoWav << mono;
        QTest::newRow("file") << "file" << stereoWav << stereo;
    }

    void playsTheSamplesUnchanged()
    {
        QFETCH(QString, entry);
        QFETCH(QByteArray, wav);
        QFETCH(QByteArray, samples);
        AudioPlayer player;
        if (entry == QLatin1String("bytes")) {
            player.PlayBytes(wav);
        } else if (entry == QLatin1String("stream")) {
            QBuffer stream(&wav);
            QVERIFY(stream.open(QIODevice::ReadOnly));
            stream.seek(10);
            player.PlayStream(stream);
        } else {
            const QString path = m_dir.filePath(QStringLiteral("sound.wav"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(wav) == wav.size());
            file.close();
            player.PlayFile(path);
        }
        QTRY_COMPARE(ReadFile(m_outputPath).size(), samples.size());
        QCOMPARE(ReadFile(m_outputPath), samples);
    }

    void unplayableBytesLeaveNoPlayer_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray wav = IOS::WavHeader({1, 44100}, 4) + "\x01\x00\x02\x00";
        QByteArray eightBit = wav;
        qToLittleEndian<quint16>(8, eightBit.data() + 34);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not a WAVE file") << QByteArray("ID3\x04 an mp3 perhaps");
        QTest::newRow("8-bit samples") << eightBit;
        QTest::newRow("no data chunk") << wav.left(36);
    }

    void unplayableBytesLeaveNoPlayer()
    {
        QFETCH(QByteArray, bytes);
        AudioPlayer player;
        player.PlayBytes(XLibraryTools::WavWriter::BuildWav({1, 2, 3}));
        QVERIFY_THROWS_EXCEPTION(Runtime::NullReferenceException, player.PlayBytes(bytes));
        // A failed player is nothing to stop, and it plays again once given playable bytes.
        player.Stop();
        player.Pause();
        player.PlayBytes(XLibraryTools::WavWriter::BuildWav({1, 2, 3}));
        player.Stop();
    }

    void withoutPlayerStopAndPauseDoNothing()
    {
        AudioPlayer player;
        player.Stop();
        player.Pause();
    }

    // Every failure of PlayFile becomes a general failure with the cause's message.
    void playFileFailuresAreGeneral_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("exists");
        QTest::newRow("missing file") << QByteArray() << false;
        QTest::newRow("not a WAVE file") << QByteArray("plain text") << true;
    }

    void playFileFailuresAreGeneral()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        const QString path = m_dir.filePath(QStringLiteral("bad.wav"));
        QFile::remove(path);
        if (exists) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        try {
            AudioPlayer().PlayFile(path);
            QFAIL("PlayFile did not fail");
        } catch (const Runtime::Exception &failure) {
            QCOMPARE(failure.TypeName(), QStringLiteral("Runtime::Exception"));
            QVERIFY(!failure.Message().isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TestAudioPlayer)
#include "tst_audioplayer.moc"
