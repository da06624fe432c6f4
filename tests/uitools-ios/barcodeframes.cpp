// SPDX-License-Identifier: MIT
#include "barcodeframes.h"

#include <QRandomGenerator>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

namespace BarcodeFrames {

QImage NoiseFrame(int width, int height, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage frame(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y) {
        uchar *line = frame.scanLine(y);
        for (int x = 0; x < width; ++x)
            line[x] = uchar(random.bounded(90, 230));
    }
    return frame;
}

QImage FrameWithBarcode(int width, int height, ZXing::BarcodeFormat format, const QString &text, int codeWidth,
                        int codeHeight)
{
    QImage frame = NoiseFrame(width, height, 7);
    const ZXing::BitMatrix code =
        ZXing::MultiFormatWriter(format).setMargin(10).encode(text.toStdString(), codeWidth, codeHeight);
    QRandomGenerator random(11);
    const int left = (width - code.width()) / 2;
    const int top = (height - code.height()) / 2;
    for (int y = 0; y < code.height(); ++y) {
        uchar *line = frame.scanLine(top + y);
        for (int x = 0; x < code.width(); ++x)
            line[left + x] = uchar(code.get(x, y) ? random.bounded(0, 60) : random.bounded(200, 256));
    }
    return frame;
}

} // namespace BarcodeFrames
