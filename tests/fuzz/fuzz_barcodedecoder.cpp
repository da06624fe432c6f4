// SPDX-License-Identifier: MIT
// Small camera frames through the scanner's decoder, which must never throw: the first two
// bytes give the width and height (1 to 64 pixels), the rest the grey pixels, repeated to fill
// the frame.
#include "platform/camera/barcodedecoder.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const int width = data[0] % 64 + 1;
    const int height = data[1] % 64 + 1;
    const uint8_t *pixels = data + 2;
    const size_t count = size - 2;
    QImage frame(width, height, QImage::Format_Grayscale8);
    size_t next = 0;
    for (int y = 0; y < height; ++y) {
        uchar *line = frame.scanLine(y);
        for (int x = 0; x < width; ++x)
            line[x] = pixels[next++ % count];
    }
    (void)Camera::BarcodeDecoder::Decode(frame);
    return 0;
}
