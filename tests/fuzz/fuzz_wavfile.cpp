// SPDX-License-Identifier: MIT
// WAVE bytes as the player reads them: whatever is accepted has a format the player can set
// up and whole frames of samples taken from the file.
#include "platform/ios/wavfile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    IOS::PcmFormat format;
    QByteArray samples;
    QString error;
    if (!IOS::ParseWav(bytes, &format, &samples, &error)) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    if (format.Channels == 0 || format.SampleRate == 0 || samples.size() % format.FrameBytes() != 0
        || samples.size() > bytes.size() - IOS::WavHeaderSize)
        std::abort();
    return 0;
}
