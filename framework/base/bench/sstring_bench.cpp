// Copying an SString shares its buffer (one atomic increment, no allocation); making one
// from a text allocates and copies. The two benchmarks show the difference.
#include "framework/base/sstring.h"

#include <benchmark/benchmark.h>

namespace {

const char* const SampleText = "Nf3 d5 g3 Nf6 Bg2 c6 O-O Bg4 d3 Nbd7 Nbd2 e5 h3 Bh5 e4";

void SStringCopyHandle(benchmark::State& state)
{
    const SString source(SampleText);
    for (auto _ : state) {
        SString copy(source);
        benchmark::DoNotOptimize(copy.GetStr());
    }
}
BENCHMARK(SStringCopyHandle);

void SStringConstructFromText(benchmark::State& state)
{
    for (auto _ : state) {
        SString made(SampleText);
        benchmark::DoNotOptimize(made.GetStr());
    }
}
BENCHMARK(SStringConstructFromText);

void SStringAppendCharacters(benchmark::State& state)
{
    for (auto _ : state) {
        SString text;
        for (int i = 0; i < 256; ++i)
            text += 'a';
        benchmark::DoNotOptimize(text.GetStr());
    }
}
BENCHMARK(SStringAppendCharacters);

} // namespace
