// The one main() of morvath_bench; every benchmark file only registers its cases.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
