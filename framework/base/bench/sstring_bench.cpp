// Copying an SString shares its buffer (one atomic increment, no allocation), so its cost
// does not depend on the text's length; making one from a text allocates and copies.
#include "framework/base/sstring.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A text of the benchmark's length argument.
std::string SampleText(const benchmark::State& state) {
    return std::string(static_cast<std::size_t>(state.range(0)), 'e');
}

void SStringCopyHandle(benchmark::State& state) {
    const SString source(SampleText(state).c_str());
    for (auto _ : state) {
        SString copy(source);
        benchmark::DoNotOptimize(copy.GetStr());
    }
}
BENCHMARK(SStringCopyHandle)->Arg(16)->Arg(256)->Arg(4096);

void SStringConstructFromText(benchmark::State& state) {
    const std::string text = SampleText(state);
    for (auto _ : state) {
        SString made(text.c_str());
        benchmark::DoNotOptimize(made.GetStr());
    }
}
BENCHMARK(SStringConstructFromText)->Arg(16)->Arg(256)->Arg(4096);

void SStringAppendCharacters(benchmark::State& state) {
    for (auto _ : state) {
        SString text;
        for (int i = 0; i < 256; ++i)
            text += 'a';
        benchmark::DoNotOptimize(text.GetStr());
    }
}
BENCHMARK(SStringAppendCharacters);

} // namespace
