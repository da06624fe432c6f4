// SPDX-License-Identifier: MIT
// Decoding time of camera frames: the scanner's decoding path beside zxing-cpp's ReadBarcode
// with default hints. A live scan has 33 ms per frame at 30 frames a second.
#include "tests/uitools-ios/barcodeframes.h"
#include "platform/camera/barcodedecoder.h"

#include <benchmark/benchmark.h>

#include <ZXing/ReadBarcode.h>

namespace {
// A Content value travels as the third benchmark argument and is cast back, so its int value must
// match what Frames passes.
enum class Content { Code128, QRCode, Nothing };

QImage Frame(int width, int height, Content content)
{
    switch (content) {
    case Content::Code128:
        // The barcode is sized from the frame: at 640×480 the Code128 is 400×120 and the QR code
        // below is 240×240.
        return BarcodeFrames::FrameWithBarcode(width, height, ZXing::BarcodeFormat::Code128,
                                               QStringLiteral("PAT-0004711"), width * 5 / 8, height / 4);
    case Content::QRCode:
        return BarcodeFrames::FrameWithBarcode(width, height, ZXing::BarcodeFormat::QRCode,
                                               QStringLiteral("Patient 4711"), height / 2, height / 2);
    case Content::Nothing:
        break;
    }
    // Nothing, and any value not listed, falls through to a noise frame in which no barcode is
    // expected.
    return BarcodeFrames::NoiseFrame(width, height, 1);
}

void ScannerPath(benchmark::State &state)
{
    const QImage frame = Frame(int(state.range(0)), int(state.range(1)), Content(state.range(2)));
    bool found = false;
    for (auto _ : state)
        found = Camera::BarcodeDecoder::Decode(frame).has_value();
    // found keeps only the last iteration's result, so the counter shows whether this frame
    // decodes at all.
    state.counters["found"] = found;
}

void ZXingDefaultHints(benchmark::State &state)
{
    const QImage frame = Frame(int(state.range(0)), int(state.range(1)), Content(state.range(2)));
    // The view reads the frame's bytes as one-byte luminance rows and uses the QImage's own
    // stride, so padding at the end of each row is skipped.
    const ZXing::ImageView view(frame.constBits(), frame.width(), frame.height(), ZXing::ImageFormat::Lum,
                                int(frame.bytesPerLine()));
    bool found = false;
    for (auto _ : state)
        found = ZXing::ReadBarcode(view).isValid();
    state.counters["found"] = found;
}

void Frames(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ArgNames({"width", "height", "content"})->Unit(benchmark::kMillisecond);
    // Two frame sizes times three contents give six argument sets for each benchmark.
    for (const auto &[width, height] : {std::pair{640, 480}, std::pair{1280, 720}}) {
        for (const Content content : {Content::Code128, Content::QRCode, Content::Nothing})
            benchmark->Args({width, height, int(content)});
    }
}
} // namespace

// Both benchmarks get the same six argument sets, so each frame can be compared side by side
// across the two paths.
BENCHMARK(ScannerPath)->Apply(Frames);
BENCHMARK(ZXingDefaultHints)->Apply(Frames);

BENCHMARK_MAIN();
