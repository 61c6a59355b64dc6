#include <benchmark/benchmark.h>

// The one entry point of the benchmark program; every bench/*.cpp only registers benchmarks.
BENCHMARK_MAIN();
