// The start's reading of the settings from an existing main settings file: two dozen settings
// sets, each a store over the file that reads its own group, once inside the start's read batch
// (as the program starts) and once each on its own, every store reading and parsing the whole
// file itself (the cost the start had while each store of the batch parsed the file again).
// Goal: the batch parses the file once, so its time stays near one set's reading alone, not two
// dozen of them.
#include "app/settings/rzconfig.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr int kSets = 24;
constexpr int kKeysPerSet = 60;

SString SetName(int set) {
    return SString(("Set" + std::to_string(set)).c_str());
}

SString KeyName(int key) {
    return SString(("Key" + std::to_string(key)).c_str());
}

// A scratch folder, removed with the program's end.
struct ScratchFolder {
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ardenix-settings-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

// A main settings file of the sets, each with its numbers and texts; made once.
const DirEntry& SettingsFile() {
    static const ScratchFolder folder;
    static const DirEntry file = [] {
        const DirEntry path(SString((folder.path / "App.ini").c_str()));
        RZConfig config(path);
        for (int set = 0; set < kSets; ++set) {
            config.ResetGroup(SetName(set));
            for (int key = 0; key < kKeysPerSet; ++key) {
                if (key % 2 == 0)
                    config.WriteInt(KeyName(key), key * set);
                else
                    config.WriteString(KeyName(key), SString("a settings text of some length"));
            }
        }
        config.Flush();
        return path;
    }();
    return file;
}

// Each set reads its group as the settings sets do; the number of values read.
int ReadEverySet() {
    int read = 0;
    for (int set = 0; set < kSets; ++set) {
        RZConfig config(SettingsFile());
        if (!config.OpenGroup(SetName(set)))
            continue;
        for (int key = 0; key < kKeysPerSet; ++key) {
            int number = 0;
            SString text;
            read += config.ReadInt(KeyName(key), number) || config.ReadString(KeyName(key), text);
        }
    }
    return read;
}

void BM_SettingsSetsReadInTheStartsBatch(benchmark::State& state) {
    SettingsFile();
    for (auto _ : state) {
        const RZConfigReadBatch batch;
        benchmark::DoNotOptimize(ReadEverySet());
    }
}
BENCHMARK(BM_SettingsSetsReadInTheStartsBatch)->Unit(benchmark::kMillisecond);

void BM_SettingsSetsEachReadAlone(benchmark::State& state) {
    SettingsFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadEverySet());
}
BENCHMARK(BM_SettingsSetsEachReadAlone)->Unit(benchmark::kMillisecond);

} // namespace
