// SPDX-License-Identifier: MIT
#include "platform/camera/camerascanner.h"

#include "platform/camera/barcodedecoder.h"
#include "platform/camera/framesource.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace Camera {

namespace {
std::optional<QString> ScanFrames(const QString &sourcePath)
{
    FrameSource source(sourcePath);
    // Frames are tried in order, and the loop stops at the first decoded text or at the first null
    // image, which marks the end of the source.
    for (QImage frame = source.NextFrame(); !frame.isNull(); frame = source.NextFrame()) {
        if (auto text = BarcodeDecoder::Decode(frame))
            return text;
    }
    return std::nullopt;
}
} // namespace

QCoro::Task<std::optional<QString>> CameraScanner::Scan()
{
    // The source is chosen on the calling thread, since the installed picker may show a dialog;
    // only the frame loop moves to a pool thread.
    const QString sourcePath = co_await FrameSource::ChooseSource();
    // An empty path makes a source with no files, so ScanFrames returns nullopt at once, which is
    // how a cancelled pick ends the scan.
    co_return co_await QtConcurrent::run(&ScanFrames, sourcePath);
}

} // namespace Camera
