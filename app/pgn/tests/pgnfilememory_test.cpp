// Opening a large PGN file as a database and appending its games to a native database hold a
// bounded number of bytes, whatever the size of the file: the bytes held through the global
// allocator are counted, and their peak during each step is set beside the file's size.
#include "app/pgn/filepgn.h"
#include "app/pgn/pgndatabase.h"
#include "app/pgn/tests/pgntesthelpers.h"

#include "app/chess/gameheader.h"
#include "app/db/database/importparameters.h"
#include "app/db/database/rzgdatabase.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>

namespace pgnfilememorytest {

// Bytes held through the global allocator now, and the most held since the last ResetPeak.
std::atomic<std::int64_t> held{0};
std::atomic<std::int64_t> peak{0};

void* Allocate(std::size_t size) {
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr)
        return nullptr;
    const std::int64_t now = held.fetch_add(static_cast<std::int64_t>(malloc_usable_size(memory))) +
                             static_cast<std::int64_t>(malloc_usable_size(memory));
    std::int64_t highest = peak.load();
    while (now > highest && !peak.compare_exchange_weak(highest, now)) {
    }
    return memory;
}

void Release(void* memory) {
    if (memory == nullptr)
        return;
    held.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(memory)));
    std::free(memory);
}

// The peak starts again from the bytes held now; the bytes held now.
std::int64_t ResetPeak() {
    const std::int64_t now = held.load();
    peak.store(now);
    return now;
}

} // namespace pgnfilememorytest

void* operator new(std::size_t size) {
    if (void* memory = pgnfilememorytest::Allocate(size))
        return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return pgnfilememorytest::Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return pgnfilememorytest::Allocate(size);
}
void operator delete(void* memory) noexcept {
    pgnfilememorytest::Release(memory);
}
void operator delete[](void* memory) noexcept {
    pgnfilememorytest::Release(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    pgnfilememorytest::Release(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    pgnfilememorytest::Release(memory);
}

namespace pgnfilememorytest {

constexpr const char* kBook = "gnuchess-book_book_1.02_first5000.pgn";
// Copies of the book fixture's 5,000 games in the large file (about 34 MB, 60,000 games).
constexpr int kCopies = 12;
// The most bytes opening the file as a database may hold: the offsets and lines of its games
// and the pieces it is read through.
constexpr std::int64_t kOpenBytes = std::int64_t{8} << 20;
// The most bytes the Append Games copy may hold: the above, the window of game text, the game
// read and the native database's buffers.
constexpr std::int64_t kAppendBytes = std::int64_t{24} << 20;

// The book fixture written kCopies times into a file of the scratch folder, each copy with an
// event of its own; its path.
std::string LargeFile() {
    std::ifstream in(PgnFixtureFolder() + kBook, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const std::string path = (PgnScratchFolder() / "large.pgn").string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int copy = 1; copy <= kCopies; ++copy) {
        const std::string event = "[Event \"Copy " + std::to_string(copy) + "\"]";
        for (std::size_t at = 0; at < text.size();) {
            std::size_t end = text.find('\n', at);
            end = end == std::string::npos ? text.size() : end + 1;
            const std::string_view line(text.data() + at, end - at);
            if (line.starts_with("[Event "))
                out << event << '\n';
            else
                out << line;
            at = end;
        }
    }
    return path;
}

TEST(PgnLargeFileMemory, OpenAndAppendHoldFarLessThanTheFile) {
    const std::string path = LargeFile();
    const auto fileBytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    ASSERT_GT(fileBytes, 4 * kAppendBytes / 3) << "the file is larger than the bound";
    const std::filesystem::path target = PgnScratchFolder() / "memory";
    std::filesystem::create_directories(target);

    std::int64_t base = ResetPeak();
    {
        PgnDatabase database(SString(path.c_str()), false, false);
        ASSERT_EQ(database.GetGameCount(), kCopies * 5000);
        GameHeader header;
        for (const int n : {1, kCopies * 2500, kCopies * 5000})
            ASSERT_EQ(database.LoadHeader(n, &header), 0) << "game " << n;
        EXPECT_LT(peak.load() - base, kOpenBytes) << "opening " << fileBytes << " bytes";
    }

    base = ResetPeak();
    {
        PgnDatabase source(SString(path.c_str()), false, false);
        RzgDatabase database(SString((target / "games.rzh").string().c_str()), true, false);
        int last = source.GetGameCount();
        ImportParameters parameters;
        ASSERT_EQ(database.CopyGameRange(&source, 1, &last, &parameters), 0);
        EXPECT_EQ(database.GetGameCount(), kCopies * 5000);
    }
    EXPECT_LT(peak.load() - base, kAppendBytes) << "appending " << fileBytes << " bytes";
    std::filesystem::remove(path);
    std::filesystem::remove_all(target);
}

} // namespace pgnfilememorytest
