// A single-entry engine library for the tests. It answers the load record with a description
// (a thread option, capability and variant words), takes command batches and answers from a
// thread of its own with info batches through the program's post callback:
//   start-up -> ready; analyse -> start, ten depths with a main line, finish; resize -> resize
//   done, except for a size of 4242 KB, which it never answers; game result 2 -> an error
//   record with detail 1, game result 3 -> one with code 5 and no detail; quit -> quit notice,
//   then its thread ends.
// Its small logo is bitmap resource 7: a 2 x 1 BMP, a red and a blue pixel.
// Built five ways: FAKE_ENGINE_NO_EXPORT names its entry otherwise, FAKE_ENGINE_REFUSES
// answers the load record with 7, FAKE_ENGINE_SEARCH_BETTER offers the search for a move better
// than a score (capability 0x20000), FAKE_ENGINE_NO_VARIANT_WORD names no variants.
#include "app/engines/engineabi.h"

#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Little-endian bytes with nested length-prefixed blocks, as the program reads them.
class FakeWriter {
public:
    void Int(std::int32_t value) { Raw(&value, 4); }
    void Int64(std::int64_t value) { Raw(&value, 8); }
    void Text(const std::string& text) {
        Int(static_cast<std::int32_t>(text.size()));
        Raw(text.data(), text.size());
    }
    void Move(std::uint8_t from, std::uint8_t to) {
        const std::uint8_t move[4] = {from, to, 0, 0};
        Raw(move, 4);
    }
    void Begin() {
        open.push_back(bytes.size());
        Int(0);
    }
    void End() {
        const std::size_t at = open.back();
        open.pop_back();
        const auto length = static_cast<std::int32_t>(bytes.size() - at - 4);
        std::memcpy(bytes.data() + at, &length, 4);
    }
    std::vector<std::uint8_t> bytes;

private:
    void Raw(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
    }
    std::vector<std::size_t> open;
};

// Reads the little-endian values of a command batch.
struct FakeReader {
    const std::uint8_t* at;
    const std::uint8_t* end;
    std::int32_t Int() {
        std::int32_t value = 0;
        if (end - at >= 4)
            std::memcpy(&value, at, 4);
        at += 4;
        return value;
    }
    void Skip(std::int32_t n) { at += n; }
};

// One state record (kinds 2 to 6) or an error record as a batch of its own.
std::vector<std::uint8_t> FakeBatch(const std::function<void(FakeWriter&)>& records, int count) {
    FakeWriter w;
    w.Begin();
    w.Int(count);
    records(w);
    w.End();
    return w.bytes;
}

void FakeStateRecord(FakeWriter& w, std::int32_t kind) {
    w.Begin();
    w.Int(kind);
    w.End();
}

void FakeDepthAndLine(FakeWriter& w, int depth) {
    w.Begin();
    w.Int(7);
    w.Int(depth);
    w.Int(0);
    w.Int(depth + 2);
    w.End();
    w.Begin();
    w.Int(13);
    w.Begin(); // moves: e2e4 e7e5
    w.Int(2);
    w.Move(4 * 8 + 1, 4 * 8 + 3);
    w.Move(4 * 8 + 6, 4 * 8 + 4);
    w.End();
    w.Begin(); // search time
    w.Int(11);
    w.Int64(depth * 10);
    w.End();
    w.Begin(); // evaluation: centipawns
    w.Int(10);
    w.Int(20 + depth);
    w.Int(1);
    w.Int(0);
    w.End();
    w.Begin(); // depth
    w.Int(7);
    w.Int(depth);
    w.Int(0);
    w.Int(depth + 2);
    w.End();
    w.Begin(); // node counts
    w.Int(9);
    w.Int64(depth * 1000);
    w.Int64(100000);
    w.Int64(0);
    w.Int64(0);
    w.End();
    w.End();
}

// The engine's own thread: posts what the commands asked for, in order.
class FakeLibraryEngine {
public:
    void Post(std::vector<std::uint8_t> batch) {
        std::lock_guard<std::mutex> hold(lock);
        jobs.push_back(std::move(batch));
        wake.notify_one();
    }
    void Run() {
        for (;;) {
            std::vector<std::uint8_t> batch;
            {
                std::unique_lock<std::mutex> hold(lock);
                wake.wait(hold, [this] { return !jobs.empty() || ending; });
                if (jobs.empty())
                    return;
                batch = std::move(jobs.front());
                jobs.pop_front();
            }
            EngineMessage message{batch.data(), static_cast<std::int32_t>(batch.size())};
            if (post)
                post(context, &message);
        }
    }
    void StartThread() {
        if (!thread.joinable())
            thread = std::thread([this] { Run(); });
    }
    void EndThread() {
        {
            std::lock_guard<std::mutex> hold(lock);
            ending = true;
            wake.notify_one();
        }
        if (thread.joinable())
            thread.join();
    }

    EnginePostFunction post = nullptr;
    std::int32_t context = 0;
    std::mutex lock;
    std::condition_variable wake;
    std::deque<std::vector<std::uint8_t>> jobs;
    bool ending = false;
    std::thread thread;
    std::vector<std::uint8_t> description;
};

FakeLibraryEngine& TheEngine() {
    static FakeLibraryEngine engine;
    return engine;
}

void FakeTakeRecord(FakeReader r, std::int32_t code) {
    FakeLibraryEngine& engine = TheEngine();
    switch (code) {
    case 1: {            // start-up: the first record is the InitGUI block
        r.Int();         // block length
        r.Int();         // code 1
        r.Skip(12 + 16); // reserved, two key words, 16 reserved bytes
        r.Skip(r.Int()); // library path
        r.Skip(r.Int()); // program folder
        r.Int();         // block length
        const std::uint32_t id = static_cast<std::uint32_t>(r.Int());
        engine.context = r.Int();
        engine.post = reinterpret_cast<EnginePostFunction>(ArdenixEngineHandleLookup(id));
        engine.StartThread();
        engine.Post(FakeBatch([](FakeWriter& w) { FakeStateRecord(w, 2); }, 1));
        break;
    }
    case 2:
        engine.Post(FakeBatch([](FakeWriter& w) { FakeStateRecord(w, 3); }, 1));
        engine.EndThread();
        break;
    case 3: {
        r.Int(); // InitEng block length
        r.Int(); // code 2
        r.Int(); // flags
        if (r.Int() != 4242)
            engine.Post(FakeBatch([](FakeWriter& w) { FakeStateRecord(w, 4); }, 1));
        break;
    }
    case 4:
        engine.Post(FakeBatch([](FakeWriter& w) { FakeStateRecord(w, 5); }, 1));
        for (int depth = 1; depth <= 10; ++depth)
            engine.Post(FakeBatch([depth](FakeWriter& w) { FakeDepthAndLine(w, depth); }, 2));
        engine.Post(FakeBatch([](FakeWriter& w) { FakeStateRecord(w, 6); }, 1));
        break;
    case 9: {
        const std::int32_t result = r.Int();
        if (result == 2 || result == 3)
            engine.Post(FakeBatch(
                [result](FakeWriter& w) {
                    w.Begin();
                    w.Int(1);                   // an error record
                    w.Int(result == 3 ? 5 : 0); // its code
                    w.Int(result == 2 ? 1 : 0); // its detail
                    w.End();
                },
                1));
        break;
    }
    default:
        break;
    }
}

// Unused in the refusing variant, which never hands out its command handle.
[[maybe_unused]] std::int32_t FakeCommand(std::int32_t context, EngineMessage* message) {
    if (context != 77 || !message)
        return 5;
    FakeReader r{message->bytes, message->bytes + message->length};
    r.Int(); // the batch's block length
    const std::int32_t count = r.Int();
    for (std::int32_t i = 0; i < count && r.at < r.end; ++i) {
        const std::int32_t length = r.Int();
        const std::uint8_t* next = r.at + length;
        FakeReader record{r.at, next};
        const std::int32_t code = record.Int();
        FakeTakeRecord(record, code);
        r.at = next;
    }
    return 0;
}

std::int32_t FakeEngineEntry(EngineMessage* message) {
#ifdef FAKE_ENGINE_REFUSES
    (void)message;
    return 7;
#else
    FakeWriter w;
    w.Begin();
    w.Text("Ardenix tests");
    w.Text("Fake Library Engine");
    w.Text("A library engine for the tests.");
    w.Text("GER");
#if defined(FAKE_ENGINE_SEARCH_BETTER)
    const std::int64_t words[6] = {0, 0, 0x20000 | 0x100 | 8, 5, 0, 0};
#elif defined(FAKE_ENGINE_NO_VARIANT_WORD)
    const std::int64_t words[6] = {0, 0, 0x100 | 8, 0, 0, 0};
#else
    const std::int64_t words[6] = {0, 0, 0x100 | 8, 5, 0, 0};
#endif
    for (std::int64_t word : words)
        w.Int64(word);
    const std::int32_t ints[6] = {0, 0, 2700, 7, 0, 0}; // Elo, small logo resource 7
    for (std::int32_t word : ints)
        w.Int(word);
    w.Begin();
    w.Int(static_cast<std::int32_t>(
        ArdenixEngineHandleRegister(reinterpret_cast<void*>(&FakeCommand))));
    w.Int(77);
    w.End();
    w.Begin(); // options: one thread option
    w.Text("");
    w.Int(1);
    w.Begin();
    w.Int(2);
    w.Text("Threads");
    w.Int(1);
    w.Int(12);
    w.Int(1);
    w.Int(64);
    w.End();
    w.End();
    w.Begin(); // features: none
    w.Int(0);
    w.End();
    w.End();
    FakeLibraryEngine& engine = TheEngine();
    engine.description = w.bytes;
    // The answer is the description block, owned by the library.
    message->bytes = engine.description.data();
    message->length = static_cast<std::int32_t>(engine.description.size());
    return 0;
#endif
}

} // namespace

#ifdef FAKE_ENGINE_NO_EXPORT
extern "C" __attribute__((visibility("default"))) std::int32_t NotTheEngine(EngineMessage* m) {
    return FakeEngineEntry(m);
}
#else
extern "C" __attribute__((visibility("default"))) std::int32_t Engine(EngineMessage* m) {
    return FakeEngineEntry(m);
}
#endif

// Bitmap resource 7: the BMP file header (its size 62), the 40-byte header of a 2 x 1 24-bit
// bitmap, and one row of two pixels (blue, green, red order) padded to four bytes.
extern "C" __attribute__((visibility("default"))) const std::uint8_t EngineBitmap7[62] = {
    'B', 'M', 62,  0,   0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                                // file header
    40,  0,   0,   0,   2, 0, 0, 0, 1, 0, 0,  0, 1, 0, 24, 0, 0, 0, 0, 0, 8, 0, 0, 0, // info header
    0,   0,   0,   0,   0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0,                         //
    0,   0,   255, 255, 0, 0, 0, 0};                                                  // pixels
