// The benchmark program: Google Benchmark's main plus a counting allocator, so benchmarks can
// report heap allocations per iteration.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
