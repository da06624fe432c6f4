// SPDX-License-Identifier: MIT
#pragma once
// The small size of a benchmark: ctest runs every benchmark once that way (label bench) to see
// that it builds, runs and prints its figures. The figures of a small run measure nothing.

#include <cstring>

namespace BenchSupport {

/// Whether `--small` is among the arguments; it is taken out, so that Qt and Google Benchmark
/// read the rest as before.
inline bool TakeSmallSwitch(int &argc, char **argv)
{
    bool small = false;
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--small") == 0)
            small = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return small;
}

} // namespace BenchSupport
