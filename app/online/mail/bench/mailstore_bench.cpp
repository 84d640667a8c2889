// The mail store with 5,000 messages (2,500 in each chain): loading it, walking both chains,
// posting 1,000 and removing 1,000 (BM_MailStoreWork, goal under 100 ms), the load alone
// (BM_MailStoreLoad) and, beside it in the same run, a bare FileDatabuffer read of every slot
// of the same file (BM_BareFileDatabufferRead; goal: the load within 2× of it). The store's
// saving at its end is not timed.
#include "app/core/data/databuffer.h"
#include "app/db/files/filedatabuffer.h"
#include "app/online/mail/mailstore.h"
#include "framework/base/direntry.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kMessages = 5000;
constexpr int kChanges = 1000;

// A folder with the store of 5,000 messages, made once; each run starts from a copy of it.
class BenchStore {
public:
    static BenchStore& Get() {
        static BenchStore store;
        return store;
    }
    ~BenchStore() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    // Puts the original file and ids back.
    void Restore() const {
        std::filesystem::copy_file(original_, folders.client / "duelhall.mail",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(originalIds_, folders.client / "duelhallmail.rzini",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::path MailFile() const { return folders.client / "duelhall.mail"; }

    MailStore::Folders folders;

private:
    BenchStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "mailbench-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        folders.client = root_ / "Client";
        folders.appDataProgram = root_ / "Program";
        std::filesystem::create_directories(folders.client);
        {
            MailStore store(folders);
            for (int n = 0; n < kMessages; ++n) {
                MessagingItem item = Message(n);
                if (n % 2 == 0)
                    store.PostToInbox(item);
                else
                    store.PostToOutbox(item);
            }
        }
        original_ = root_ / "original.mail";
        originalIds_ = root_ / "original.rzini";
        std::filesystem::copy_file(MailFile(), original_);
        std::filesystem::copy_file(folders.client / "duelhallmail.rzini", originalIds_);
    }
    static MessagingItem Message(int n) {
        MessagingItem item;
        item.sender = SString(("sender" + std::to_string(n % 37)).c_str());
        item.recipient = "Fenna";
        item.subject = SString(("Subject " + std::to_string(n)).c_str());
        item.text = SString(("{\\rtf1\\ansi " + std::string(300, 'x') + "\\par}").c_str());
        return item;
    }

    std::filesystem::path root_;
    std::filesystem::path original_;
    std::filesystem::path originalIds_;
};

void BM_MailStoreWork(benchmark::State& state) {
    BenchStore& bench = BenchStore::Get();
    for (auto _ : state) {
        state.PauseTiming();
        bench.Restore();
        state.ResumeTiming();
        auto store = std::make_unique<MailStore>(bench.folders);
        std::size_t walked = 0;
        for (const std::int32_t head : {store->inboxHead, store->outboxHead}) {
            MessagingItem item;
            for (std::int32_t id = head; id != 0 && store->GetMail(item, id);)
                ++walked;
        }
        std::vector<std::int32_t> posted;
        for (int n = 0; n < kChanges; ++n) {
            MessagingItem item;
            item.sender = "Aldo";
            item.recipient = "Fenna";
            store->PostToInbox(item);
            posted.push_back(item.id);
        }
        for (const std::int32_t id : posted) {
            std::int32_t head = store->inboxHead;
            store->Remove(id, head);
            store->inboxHead = head;
        }
        benchmark::DoNotOptimize(walked);
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MailStoreWork)->Unit(benchmark::kMillisecond);

void BM_MailStoreLoad(benchmark::State& state) {
    BenchStore& bench = BenchStore::Get();
    bench.Restore();
    for (auto _ : state) {
        MailStore::Folders folders = bench.folders;
        auto store = std::make_unique<MailStore>(folders);
        benchmark::DoNotOptimize(store->count);
        state.PauseTiming();
        // Nothing changed: saving the same slots again keeps the file as it was.
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MailStoreLoad)->Unit(benchmark::kMillisecond);

void BM_BareFileDatabufferRead(benchmark::State& state) {
    BenchStore& bench = BenchStore::Get();
    bench.Restore();
    for (auto _ : state) {
        FileDatabuffer file(DirEntry(SString(bench.MailFile().string().c_str())),
                            MailStore::kRecordSize, MailStore::kFileKind, false, SString("mail"));
        file.Open(1);
        DataBuffer record(MailStore::kRecordSize + 8);
        std::int64_t bytes = 0;
        for (std::int32_t n = 1; n <= file.GetCount(); ++n) {
            file.ReadRecord(n, record);
            bytes += record.GetDataLength();
        }
        file.Close();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_BareFileDatabufferRead)->Unit(benchmark::kMillisecond);

} // namespace
