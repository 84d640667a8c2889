// Record reads through the buffer window, forwards and backwards, and index look-ups.
#include "app/db/files/fileio.h"
#include "app/db/members/filerzi.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// Truncates whatever an earlier run left under this name. The stream closes when the function
// returns, so the data is written out before the caller opens the file.
std::string BenchFile(const char* name, std::size_t bytes) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::vector<char> data(bytes, 'x');
    out.write(data.data(), std::streamsize(data.size()));
    return path;
}

void ForwardRecordReads(benchmark::State& state) {
    // Exactly 20000 records of 46 bytes, 920000 in all: the last read starts at 919954 and ends at
    // the end of the file.
    const std::string path = BenchFile("ardenix_bench_fwd.bin", 46 * 20000);
    // The third argument comes from the registration below, so the same reads run with 0, 2048 and
    // 65536.
    FileIO file(SString(path.c_str()), false, std::int32_t(state.range(0)), 0, 1);
    std::uint8_t record[46];
    for (auto _ : state) {
        for (std::uint32_t n = 0; n < 20000; ++n)
            benchmark::DoNotOptimize(file.Read(record, n * 46, 46));
    }
    state.SetItemsProcessed(state.iterations() * 20000);
    std::filesystem::remove(path);
}
BENCHMARK(ForwardRecordReads)->Arg(0)->Arg(2048)->Arg(65536);

void BackwardRecordReads(benchmark::State& state) {
    const std::string path = BenchFile("ardenix_bench_bwd.bin", 46 * 20000);
    FileIO file(SString(path.c_str()), false, 32768, 29000, 1);
    std::uint8_t record[46];
    for (auto _ : state) {
        // The test comes before the decrement, so the unsigned counter runs from 19999 down to 0
        // and the loop ends without a wrapped value being used.
        for (std::uint32_t n = 20000; n-- > 0;)
            benchmark::DoNotOptimize(file.Read(record, n * 46, 46));
    }
    state.SetItemsProcessed(state.iterations() * 20000);
    std::filesystem::remove(path);
}
BENCHMARK(BackwardRecordReads);

void OffsetIndexLookups(benchmark::State& state) {
    const std::string base =
        (std::filesystem::temp_directory_path() / "ardenix_bench_index").string();
    {
        // The inner block destroys the writing index before the second one opens the same file for
        // the look-ups.
        FileRzi index(SString(base.c_str()), SString("rzi"), true);
        // Entries are numbered from 1, and the look-ups below use the same range.
        for (std::int32_t i = 1; i <= 10000; ++i)
            index.Set(i, i * 700);
    }
    FileRzi index(SString(base.c_str()), SString("rzi"), false);
    for (auto _ : state) {
        for (std::int32_t i = 1; i <= 10000; ++i)
            benchmark::DoNotOptimize(index.Get(i));
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    std::filesystem::remove(base + ".rzi");
}
BENCHMARK(OffsetIndexLookups);

} // namespace
