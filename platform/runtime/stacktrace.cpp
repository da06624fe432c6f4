// SPDX-License-Identifier: MIT
#include "platform/runtime/stacktrace.h"

#include <QStringList>

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace Runtime {

namespace {

// backtrace_symbols gives "binary(mangled+offset) [address]"; show the demangled name where there is one.
QString DescribeFrame(const char *symbol)
{
    const QByteArray text(symbol);
    const int open = text.indexOf('(');
    const int plus = text.indexOf('+', open);
    // A line without '(' or with nothing before '+' is kept raw; for "bin(_Z3foov+0x10)
    // [0x401000]" the mangled part is "_Z3foov".
    if (open < 0 || plus <= open + 1)
        return QString::fromLocal8Bit(text);
    const QByteArray mangled = text.mid(open + 1, plus - open - 1);
    int status = 0;
    // __cxa_demangle returns malloc'd memory, freed here by the unique_ptr.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status), &std::free);
    // A non-zero status, as for a name that is not C++-mangled, keeps the raw line.
    if (status != 0 || !name)
        return QString::fromLocal8Bit(text);
    return QStringLiteral("   at %1").arg(QString::fromLocal8Bit(name.get()));
}

} // namespace

QString CaptureStackTrace(int skip)
{
    constexpr int maxFrames = 64;
    void *frames[maxFrames];
    // At most 64 frames are taken; a deeper stack is cut off.
    const int count = backtrace(frames, maxFrames);
    // backtrace_symbols returns one malloc'd block holding the array and its strings, so one free
    // releases all of it.
    std::unique_ptr<char *, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    if (!symbols)
        return {};
    QStringList lines;
    // `skip` counts frames above this one: a skip of 0 starts the trace at the caller.
    for (int i = 1 + skip; i < count; ++i) // frame 0 is this function
        lines << DescribeFrame(symbols.get()[i]);
    return lines.join(QLatin1Char('\n'));
}

} // namespace Runtime
