// SPDX-License-Identifier: MIT
#include "platform/ios/audiosession.h"
#include "platform/runtime/exceptions.h"
#include "uitools-ios/audiorecorder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using XLibraryToolsIOS::AudioRecorder;

namespace {
constexpr int BytesPerSecond = 44100 * 2 * 2;
constexpr int HeaderSize = 44;

template<typename T>
T Field(const QByteArray &wav, int offset)
{
    return qFromLittleEndian<T>(wav.constData() + offset);
}

QString RecordingPath(const AudioRecorder &recorder)
{
    return qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/TornelAppsDoctor/") + recorder.FileName();
}

qint64 RecordedDataBytes(const AudioRecorder &recorder)
{
    return QFileInfo(RecordingPath(recorder)).size() - HeaderSize;
}

// Interleaved stereo frames (i, -i): easy to tell from silence and from a channel swap.
QByteArray KnownSamples(int frames)
{
    QByteArray bytes;
    for (int i = 1; i <= frames; ++i) {
        const qint16 frame[2] = {qToLittleEndian(qint16(i)), qToLittleEndian(qint16(-i))};
        bytes.append(reinterpret_cast<const char *>(frame), sizeof(frame));
    }
    return bytes;
}
} // namespace

class TestAudioRecorder : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QByteArray m_fed = KnownSamples(20000);

    void VerifyHeader(const QByteArray &wav)
    {
        QVERIFY(wav.size() >= HeaderSize);
        QCOMPARE(wav.left(4), QByteArray("RIFF"));
        QCOMPARE(Field<quint32>(wav, 4), quint32(wav.size() - 8));
        QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(Field<quint32>(wav, 16), 16u);
        QCOMPARE(Field<quint16>(wav, 20), quint16(1)); // linear PCM
        QCOMPARE(Field<quint16>(wav, 22), quint16(2)); // channels
        QCOMPARE(Field<quint32>(wav, 24), 44100u);
        QCOMPARE(Field<quint32>(wav, 28), quint32(BytesPerSecond));
        QCOMPARE(Field<quint16>(wav, 32), quint16(4));
        QCOMPARE(Field<quint16>(wav, 34), quint16(16));
        QCOMPARE(wav.mid(36, 4), QByteArray("data"));
        QCOMPARE(Field<quint32>(wav, 40), quint32(wav.size() - HeaderSize));
        QCOMPARE((wav.size() - HeaderSize) % 4, 0);
    }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
        // A capture device that plays back a known file, defined beside ALSA's own configuration.
        const QString fedPath = m_dir.filePath(QStringLiteral("fed.raw"));
        QFile fed(fedPath);
        QVERIFY(fed.open(QIODevice::WriteOnly) && fed.write(m_fed) == m_fed.size());
        fed.close();
        const QString config = m_dir.filePath(QStringLiteral("asoundrc"));
        QFile configFile(config);
        QVERIFY(configFile.open(QIODevice::WriteOnly));
        configFile.write(QStringLiteral("pcm.tst_feed { type file slave.pcm null file \"/dev/null\" infile \"%1\" format raw }\n")
                             .arg(fedPath).toLocal8Bit());
        configFile.close();
        qputenv("ALSA_CONFIG_PATH", "/usr/share/alsa/alsa.conf:" + config.toLocal8Bit());
    }

    void init() { qputenv("TORNEL_CAPTURE_DEVICE", "null"); }

    void recordsWavOfTheSettingsAndDuration()
    {
        QElapsedTimer wallClock;
        wallClock.start();
        AudioRecorder recorder;
        recorder.StartRecording();
        // The null device delivers silence as fast as it is read; the recorder keeps to real time.
        QTRY_VERIFY(RecordedDataBytes(recorder) >= BytesPerSecond / 4);
        recorder.StopRecording();
        const qint64 elapsedMs = wallClock.elapsed();

        const QByteArray wav = recorder.ReadRecording();
        VerifyHeader(wav);
        const qint64 dataBytes = wav.size() - HeaderSize;
        QVERIFY(dataBytes >= BytesPerSecond / 4);
        // Never more audio than time passed (one 1024-frame period of slack).
        QVERIFY2(dataBytes <= (elapsedMs + 1) * BytesPerSecond / 1000 * 1.001 + 1024 * 4,
                 qPrintable(QStringLiteral("%1 bytes in %2 ms").arg(dataBytes).arg(elapsedMs)));
        QCOMPARE(wav.mid(HeaderSize), QByteArray(dataBytes, '\0'));
        QCOMPARE(recorder.ReadRecordingForUpload(), wav);
    }

    void recordsTheSamplesItIsFed()
    {
        qputenv("TORNEL_CAPTURE_DEVICE", "tst_feed");
        AudioRecorder recorder;
        recorder.StartRecording();
        QTRY_VERIFY(RecordedDataBytes(recorder) >= m_fed.size());
        recorder.StopRecording();

        const QByteArray wav = recorder.ReadRecording();
        VerifyHeader(wav);
        QCOMPARE(wav.mid(HeaderSize, m_fed.size()), m_fed);
    }

    void recordingIsPrivate()
    {
        AudioRecorder recorder;
        recorder.StartRecording();
        recorder.StopRecording();
        const QFileInfo file(RecordingPath(recorder));
        QVERIFY(file.exists());
        QCOMPARE(file.permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QCOMPARE(QFileInfo(file.path()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
    }

    void stoppedBeforeStartHoldsEmptyWav()
    {
        AudioRecorder recorder;
        recorder.StopRecording();
        const QByteArray wav = recorder.ReadRecording();
        VerifyHeader(wav);
        QCOMPARE(wav.size(), HeaderSize);
    }

    void sessionStaysActiveForPlayAndRecord()
    {
        AudioRecorder recorder;
        recorder.Dispose();
        const auto &session = IOS::AudioSession::SharedInstance();
        QVERIFY(session.IsActive());
        QCOMPARE(session.GetCategory(), IOS::AudioSession::Category::PlayAndRecord);
    }

    void missingCaptureDeviceFailsConstruction()
    {
        qputenv("TORNEL_CAPTURE_DEVICE", "no_such_capture_device");
        QVERIFY_THROWS_EXCEPTION(Runtime::Exception, AudioRecorder());
    }

    void disposedRecorderFailsWithNullReference()
    {
        AudioRecorder recorder;
        QVERIFY_THROWS_EXCEPTION(Runtime::NotImplementedException, recorder.UnsupportedOperation());
        recorder.Dispose();
        QVERIFY_THROWS_EXCEPTION(Runtime::NullReferenceException, recorder.StartRecording());
        QVERIFY_THROWS_EXCEPTION(Runtime::NullReferenceException, recorder.StopRecording());
        QVERIFY_THROWS_EXCEPTION(Runtime::NullReferenceException, recorder.ReadRecording());
    }
};

QTEST_GUILESS_MAIN(TestAudioRecorder)
#include "tst_audiorecorder.moc"
