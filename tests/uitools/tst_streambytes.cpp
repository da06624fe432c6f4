// SPDX-License-Identifier: MIT
#include "platform/runtime/exceptions.h"
#include "uitools/streambytes.h"

#include <QTest>

namespace {
// Byte i holds i * 7 mod 251, so byte 40 is 280 - 251 = 29 and the content repeats only every 251
// bytes.
QByteArray Pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(i * 7 % 251);
    return bytes;
}

// Serves fixed content, seekable or sequential, at most maxChunk bytes per read, and fails
// the read that reaches failAt.
class ScriptedDevice : public QIODevice
{
public:
    ScriptedDevice(const QByteArray &content, bool sequential, qint64 maxChunk, qint64 failAt = -1)
        : m_content(content)
        , m_sequential(sequential)
        , m_maxChunk(maxChunk)
        , m_failAt(failAt)
    {
        // Opened unbuffered so that every read, by the test or by ReadAll, reaches readData, where
        // maxChunk and failAt apply.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return m_sequential; }
    // A sequential device reports size 0 and so gives no length up front.
    qint64 size() const override { return m_sequential ? 0 : m_content.size(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // A seekable device takes its offset from the position QIODevice keeps, which seek moves;
        // a sequential one keeps its own count.
        qint64 &offset = m_sequential ? m_offset : (m_offset = pos());
        // The check uses the size asked for, not what would be returned, so a read whose request
        // would pass failAt fails even if the content ends first.
        if (m_failAt >= 0 && offset + maxSize > m_failAt) {
            setErrorString(QStringLiteral("disk gone"));
            return -1;
        }
        // The count is capped by maxSize, by maxChunk and by what is left; at the end it is 0,
        // which reports end of data.
        const qint64 count = std::min({maxSize, m_maxChunk, qint64(m_content.size()) - offset});
        if (count > 0) // a read of 0 bytes may come with no buffer at all
            memcpy(data, m_content.constData() + offset, size_t(count));
        offset += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_content;
    bool m_sequential;
    qint64 m_maxChunk;
    qint64 m_failAt;
    qint64 m_offset = 0;
};
} // namespace

class TestStreamBytes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsWholeContent_data()
    {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<bool>("sequential");
        QTest::addColumn<qint64>("maxChunk");
        QTest::addColumn<qint64>("startPosition");

        // Every case runs on a seekable and on a sequential device. 1 << 20 bytes per read is more
        // than any row's content, so those rows get whole reads. The short-reads row needs 28
        // reads of up to 333 bytes (27 x 333 = 8991, then 9).
        for (const bool sequential : {false, true}) {
            const char *kind = sequential ? "sequential" : "seekable";
            QTest::addRow("%s empty", kind) << qsizetype(0) << sequential << qint64(1 << 20) << qint64(0);
            QTest::addRow("%s exactly one buffer", kind) << qsizetype(4096) << sequential << qint64(1 << 20) << qint64(0);
            QTest::addRow("%s one byte over a buffer", kind) << qsizetype(4097) << sequential << qint64(1 << 20) << qint64(0);
            QTest::addRow("%s several growths", kind) << qsizetype(70000) << sequential << qint64(1 << 20) << qint64(0);
            QTest::addRow("%s short reads", kind) << qsizetype(9000) << sequential << qint64(333) << qint64(0);
            QTest::addRow("%s started in the middle", kind) << qsizetype(5000) << sequential << qint64(1 << 20) << qint64(1234);
        }
    }

    void readsWholeContent()
    {
        QFETCH(qsizetype, size);
        QFETCH(bool, sequential);
        QFETCH(qint64, maxChunk);
        QFETCH(qint64, startPosition);
        const QByteArray content = Pattern(size);
        ScriptedDevice device(content, sequential, maxChunk);
        // A sequential device cannot seek, so its start is moved by consuming that many bytes.
        if (sequential)
            device.read(startPosition);
        else
            device.seek(startPosition);

        const QByteArray result = XLibraryTools::StreamBytes::ReadAll(device);

        // A seekable stream is read from its start and put back; a sequential one from where it stood.
        QCOMPARE(result, sequential ? content.mid(startPosition) : content);
        if (!sequential)
            QCOMPARE(device.pos(), startPosition);
    }

    void failingReadPassesOnAndRestoresPosition()
    {
        // 10,000 bytes come in 1000-byte reads, and the read whose request passes byte 6000 fails.
        // The exception must reach the caller, and the device must end up back at 42.
        ScriptedDevice device(Pattern(10000), false, 1000, 6000);
        device.seek(42);
        QVERIFY_THROWS_EXCEPTION(Runtime::Exception, XLibraryTools::StreamBytes::ReadAll(device));
        QCOMPARE(device.pos(), qint64(42));
    }
};

QTEST_GUILESS_MAIN(TestStreamBytes)
#include "tst_streambytes.moc"
