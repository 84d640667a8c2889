// Reading the program's message catalogs, as every start does before its first window: the
// English symbol and text files of the resource folder, the frame's and the application's.
#include "app/core/texts/messagecatalog.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ProgramCatalogsRead(benchmark::State& state) {
    for (auto _ : state) {
        ProgramMessageManager catalogs(0);
        benchmark::DoNotOptimize(catalogs.GetStatus());
    }
}
BENCHMARK(BM_ProgramCatalogsRead)->Unit(benchmark::kMillisecond);

} // namespace
