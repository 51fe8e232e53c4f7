#pragma once
// The frame of a benchmark program's main: a Qt application (offscreen unless QT_QPA_PLATFORM
// names a platform), Google Benchmark set up from the command line, and `around`, which prepares
// what the benchmarks need, calls the runner it is given and tidies up; its result is the exit code.

#include <benchmark/benchmark.h>

#include <QApplication>

namespace pindora::bench {

template <typename Around>
int runBenchmarks(int argc, char** argv, Around around) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const int result = around([] { benchmark::RunSpecifiedBenchmarks(); });
    benchmark::Shutdown();
    return result;
}

}  // namespace pindora::bench
