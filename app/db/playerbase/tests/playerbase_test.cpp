// The player encyclopedia on fixtures written here: the key order and the record layout, the
// conversion of an older 80-byte tree, the look-ups down to four-character prefixes, the
// background load (sorted, rated, stopped, waited for), the shared handles and the in-memory
// walk of damaged trees.
#include "app/core/feedback/feedback.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/log/programlog.h"
#include "app/core/threads/messagepump.h"
#include "app/db/playerbase/clistdialog.h"
#include "app/db/playerbase/playerbase.h"
#include "app/db/playerbase/playerbasecache.h"
#include "app/db/playerbase/tests/playerbasetesthelpers.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

using namespace playerbasetest;
namespace fs = std::filesystem;

std::vector<std::uint8_t> StoredPlayer(const char* last, const char* first) {
    PlayerRecord record;
    record.SetNames(SString(first), SString(last));
    std::vector<std::uint8_t> bytes(PlayerRecord::kSize);
    record.ToBytes(bytes.data());
    return bytes;
}

int Sign(int value) {
    return (value > 0) - (value < 0);
}

TEST(ComparePlayerKeys, LastNameFirstThenFirstNameAsSignedBytes) {
    struct Case {
        const char* name;
        const char* lastA;
        const char* firstA;
        const char* lastB;
        const char* firstB;
        int sign;
    };
    const Case cases[] = {
        {"equal", "Smith", "John", "Smith", "John", 0},
        {"last name decides", "Smith", "Zoe", "Smyth", "Adam", -1},
        {"shorter last name first", "Smit", "Zoe", "Smith", "Adam", -1},
        {"first name on equal last names", "Smith", "Jo", "Smith", "John", -1},
        {"high bytes are negative", "\xE9tienne", "", "Adams", "", -1},
        {"letter case counts", "smith", "", "Smith", "", 1},
        {"only 25 bytes of the last name", "Abcdefghijklmnopqrstuvwxyz", "B",
         "Abcdefghijklmnopqrstuvwxy", "A", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto a = StoredPlayer(c.lastA, c.firstA);
        const auto b = StoredPlayer(c.lastB, c.firstB);
        EXPECT_EQ(Sign(ComparePlayerKeys(a.data(), b.data(), PlayerRecord::kSize)), c.sign);
        EXPECT_EQ(Sign(ComparePlayerKeys(b.data(), a.data(), PlayerRecord::kSize)), -c.sign);
    }
    const auto a = StoredPlayer("Smith", "");
    EXPECT_EQ(ComparePlayerKeys(nullptr, a.data(), PlayerRecord::kSize), -3);
    EXPECT_EQ(ComparePlayerKeys(a.data(), nullptr, PlayerRecord::kSize), -3);
}

TEST(PlayerRecord, FieldsLieAtTheirOffsetsAndRoundTrip) {
    std::uint8_t bytes[PlayerRecord::kSize];
    for (int i = 0; i < PlayerRecord::kSize; ++i)
        bytes[i] = std::uint8_t(i + 1);
    std::memcpy(bytes, "Anand\0", 6);
    std::memcpy(bytes + 25, "Viswanathan\0", 12);
    PlayerRecord record;
    record.FromBytes(bytes);
    EXPECT_EQ(record.GetLastName(), SString("Anand"));
    EXPECT_EQ(record.GetFirstName(), SString("Viswanathan"));
    EXPECT_EQ(record.valueA, 0x31302F2E);
    EXPECT_EQ(record.titles, 0x3736);
    EXPECT_EQ(record.valueE, 60);
    EXPECT_EQ(record.ratingNumber, 0x403F3E3D);
    EXPECT_EQ(record.valueL, 0x58575655);
    std::uint8_t written[PlayerRecord::kSize];
    EXPECT_EQ(record.ToBytes(written), 88);
    // The bytes behind each name's terminator are not kept; everything else is.
    std::memset(bytes + 6, 0, 25 - 6);
    std::memset(bytes + 25 + 12, 0, 20 - 12);
    EXPECT_EQ(0, std::memcmp(bytes, written, PlayerRecord::kSize));

    // Names of full width carry no terminator; longer ones are cut.
    record.SetNames(SString("Abcdefghijklmnopqrstuvwxyz"), SString("Abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(record.GetFirstName(), SString("Abcdefghijklmnopqrst"));
    EXPECT_EQ(record.GetLastName(), SString("Abcdefghijklmnopqrstuvwxy"));
    EXPECT_EQ(record.ratingNumber, -1);
}

// Every player of the look-up fixture; rating numbers index the rating file's keys.
const std::vector<PlayerRow> kPlayers = {
    {"Smith", "John", 5},          {"Smith", "Jane", 6},   {"Smith", "Adam", -1},
    {"Smith", "Jack", 9999},       {"Smithson", "Jo", 7},  {"Kasparov", "Garry", 8},
    {"Karpov", "Anatoly", 9},      {"Tal", "Mikhail", -1}, {"Taimanov", "Mark", -1},
    {"O\xB4Kelly", "Alberic", -1},
};

class PlayerBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = plat::SetUiService(&ui);
        feedback = std::make_unique<FeedBackManager>();
        log.SetListener(Link(&logTexts, static_cast<Link::Function>(&LogTexts::OnEntry)));
        ProgramLog::SetGlobal(&log);
        WritePlayerTree(dir.Path("players.plh"), kPlayers);
        WriteRatings(dir.Path("players.elo"),
                     {{5, 2750}, {6, 2400}, {7, 2300}, {8, 2812}, {9, 2780}});
        settingsPath = DirEntry(dir.SPath("players.plh"));
        PlayerBase::BindSettings(&settingsPath, [this] { ++defaultsRestored; });
    }
    void TearDown() override {
        PlayerBase::Close();
        PlayerBase::BindSettings(nullptr, nullptr);
        CListDialog::SetAnswerer(nullptr);
        ProgramLog::SetGlobal(nullptr);
        feedback.reset();
        plat::SetUiService(previous);
    }
    // The list answers the row, after recording what it showed.
    void AnswerList(int row) {
        CListDialog::SetAnswerer([this, row](const SString&, const std::vector<SString>& rows) {
            ++listsShown;
            shownRows.clear();
            for (const SString& text : rows)
                shownRows.push_back(text.GetStr());
            return row;
        });
    }
    std::vector<std::string> Names(const std::vector<std::int32_t>& numbers) {
        std::vector<std::string> names;
        for (const std::int32_t number : numbers) {
            PlayerRecord record;
            EXPECT_EQ(PlayerBase::GetOpen()->GetTree()->ReadRecord(number, record), 0);
            names.push_back(std::string(record.GetLastName().GetStr()) + "," +
                            record.GetFirstName().GetStr());
        }
        return names;
    }

    struct LogTexts : LinkHdl {
        long OnEntry(void* entry) {
            texts.push_back(static_cast<LogEntry*>(entry)->text.GetStr());
            return 0;
        }
        std::vector<std::string> texts;
    };

    ScratchDir dir;
    plat::RecordingUiService ui;
    plat::UiService* previous = nullptr;
    std::unique_ptr<FeedBackManager> feedback;
    ProgramLog log;
    LogTexts logTexts;
    DirEntry settingsPath;
    int defaultsRestored = 0;
    int listsShown = 0;
    std::vector<std::string> shownRows;
};

TEST_F(PlayerBaseTest, LookUpsListTheMatchesInKeyOrder) {
    PlayerBaseObject handle;
    ASSERT_TRUE(PlayerBase::IsOpen());
    PlayerBase& base = *PlayerBase::GetOpen();
    EXPECT_EQ(Names(base.FindPlayers(SString("Smith"), SString("J"))),
              (std::vector<std::string>{"Smith,Jack", "Smith,Jane", "Smith,John"}));
    EXPECT_EQ(Names(base.FindPlayers(SString("Smith"), SString(""))),
              (std::vector<std::string>{"Smith,Adam", "Smith,Jack", "Smith,Jane", "Smith,John"}));
    EXPECT_EQ(Names(base.FindByLastNamePrefix(SString("Ta"))),
              (std::vector<std::string>{"Taimanov,Mark", "Tal,Mikhail"}));
    EXPECT_TRUE(base.FindPlayers(SString("Smithy"), SString("")).empty());
    EXPECT_NE(base.GetEloFile(), nullptr);
    EXPECT_NE(base.GetPmmFile(), nullptr);
}

TEST_F(PlayerBaseTest, ChoosingTriesPrefixesDownToFourCharacters) {
    PlayerBaseObject handle;
    PlayerBase& base = *PlayerBase::GetOpen();
    struct Case {
        const char* name;
        const char* last;
        const char* first;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"exact names", "Smith", "Ja", {"Smith,Jack", "Smith,Jane"}},
        {"nine letters, prefix of six", "Kasparyan", "", {"Kasparov,Garry"}},
        {"prefix of four",
         "Smitzerland",
         "",
         {"Smith,Adam", "Smith,Jack", "Smith,Jane", "Smith,John", "Smithson,Jo"}},
        {"three letters only exactly", "Tai", "", {}},
        {"no prefix of four matches", "Kaxparov", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerList(-1);
        SString first, last;
        EXPECT_TRUE(base.ChoosePlayer(nullptr, SString(c.first), SString(c.last), first, last));
        EXPECT_EQ(shownRows, c.rows);
    }
    AnswerList(1);
    SString first("unset"), last("unset");
    EXPECT_FALSE(base.ChoosePlayer(nullptr, SString("J"), SString("Smith"), first, last));
    EXPECT_EQ(first, SString("Jane"));
    EXPECT_EQ(last, SString("Smith"));

    // A last name of one character answers at once: no list.
    listsShown = 0;
    EXPECT_TRUE(base.ChoosePlayer(nullptr, SString(""), SString("S"), first, last));
    EXPECT_EQ(listsShown, 0);
}

TEST_F(PlayerBaseTest, TheBackgroundLoadIsSortedAndRated) {
    PlayerBaseObject handle;
    PlayerBaseCache* cache = PlayerBase::GetCache();
    ASSERT_NE(cache, nullptr);
    EXPECT_TRUE(cache->WaitUntilReady());
    ASSERT_EQ(cache->GetCount(), std::int32_t(kPlayers.size()));
    EXPECT_EQ(cache->GetCapacity(), std::int32_t(kPlayers.size()));
    std::vector<std::string> sorted;
    for (std::int32_t i = 0; i < cache->GetCount(); ++i)
        sorted.push_back(cache->GetSorted(i).lastNameKey.GetStr());
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
    EXPECT_EQ(sorted.front(), "Karpov");
    EXPECT_EQ(sorted[2], "O&Kelly"); // the acute accent as second letter becomes '&'
    bool sawJohn = false;
    for (std::int32_t i = 0; i < cache->GetCount(); ++i) {
        const PlayerBaseEntry& entry = cache->GetSorted(i);
        if (entry.lastName == SString("Kasparov")) {
            EXPECT_EQ(entry.rating, 2812);
            EXPECT_EQ(entry.titles, 0x30);
        }
        if (entry.lastName == SString("Smith") && entry.firstName == SString("Jack")) {
            EXPECT_EQ(entry.rating, 0); // rating number beyond the table
        }
        if (entry.lastName == SString("Smith") && entry.firstName == SString("John")) {
            sawJohn = true;
            EXPECT_EQ(entry.rating, 2750);
            EXPECT_EQ(entry.ratingNumber, 5);
            EXPECT_EQ(entry.ratingNumberAgain, 5);
            EXPECT_EQ(entry.valueG, 0);
        }
    }
    EXPECT_TRUE(sawJohn);
    // One log entry: the player whose rating number lies beyond the table.
    EXPECT_EQ(logTexts.texts, (std::vector<std::string>{"9999 Jack Smith"}));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(PlayerBaseTest, RatingNumberZeroIsTheFirstOfTheRatingTable) {
    WritePlayerTree(dir.Path("zero.plh"), {{"Zero", "Ann", 0}, {"One", "Bob", 1}});
    WriteRatings(dir.Path("zero.elo"), {{0, 2500}, {1, 2410}});
    PlayerBaseTree tree(DirEntry(dir.SPath("zero.plh")));
    EloFile ratings(DirEntry(dir.SPath("zero.elo")));
    PlayerBaseCache cache(&tree, &ratings);
    EXPECT_TRUE(cache.WaitUntilReady());
    ASSERT_EQ(cache.GetCount(), 2);
    EXPECT_EQ(cache.GetSorted(0).lastName, SString("One"));
    EXPECT_EQ(cache.GetSorted(0).rating, 2410);
    EXPECT_EQ(cache.GetSorted(1).lastName, SString("Zero"));
    EXPECT_EQ(cache.GetSorted(1).rating, 2500);
    EXPECT_EQ(cache.GetSorted(1).ratingNumber, 0);
    EXPECT_TRUE(logTexts.texts.empty());
}

TEST_F(PlayerBaseTest, WithoutRatingsTheWorkerLogsInsteadOfShowingABox) {
    PlayerBaseTree tree(DirEntry(dir.SPath("players.plh")));
    ASSERT_EQ(tree.GetStatus(), 0);
    {
        PlayerBaseCache cache(&tree, nullptr);
        EXPECT_TRUE(cache.WaitUntilReady());
        EXPECT_EQ(cache.GetCount(), 0);
    }
    {
        PlayerBaseCache cache(nullptr, nullptr);
        EXPECT_TRUE(cache.WaitUntilReady());
        EXPECT_EQ(cache.GetCapacity(), 0);
    }
    EXPECT_EQ(logTexts.texts,
              (std::vector<std::string>{"PBO Init Tree or EloFile is NULL", "PBCache, Tree == NULL",
                                        "PBO Init Tree or EloFile is NULL"}));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(PlayerBaseTest, StoppingEndsTheWorkAndLeavesTheCacheReady) {
    PlayerBaseTree tree(DirEntry(dir.SPath("players.plh")));
    EloFile ratings(DirEntry(dir.SPath("players.elo")));
    PlayerBaseCache cache(&tree, &ratings);
    cache.Stop();
    EXPECT_TRUE(cache.IsReady());
    EXPECT_TRUE(cache.GetAbortFlag().load());
    EXPECT_LE(cache.GetCount(), std::int32_t(kPlayers.size()));
    EXPECT_TRUE(cache.WaitUntilReady());
}

// The times a thread of this process has blocked so far (the kernel's count of its voluntary
// context switches); -1 when it cannot be read.
long TimesBlocked(pid_t thread) {
    std::ifstream status("/proc/self/task/" + std::to_string(thread) + "/status");
    const std::string field = "voluntary_ctxt_switches:";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(field.size()));
    return -1;
}

// Holds the worker back in the log entry it writes for the player whose rating number lies
// beyond the rating table (the listener runs on the worker thread), until released or until a
// generous ceiling has passed.
struct HeldWorker : LinkHdl {
    static constexpr auto kCeiling = std::chrono::seconds(10);
    long OnEntry(void* entry) {
        if (std::string(static_cast<LogEntry*>(entry)->text.GetStr()) != "9999 Jack Smith")
            return 0;
        std::unique_lock lock(mutex);
        held = true;
        changed.notify_all();
        releasedInTime = changed.wait_for(lock, kCeiling, [this] { return released; });
        return 0;
    }
    // Whether the cache's worker reached the entry within the ceiling; false as soon as its work
    // ended without reaching it.
    bool WaitUntilHeld(PlayerBaseCache& cache) {
        const auto end = std::chrono::steady_clock::now() + kCeiling;
        std::unique_lock lock(mutex);
        while (!held && !cache.IsReady() && std::chrono::steady_clock::now() < end)
            changed.wait_for(lock, std::chrono::milliseconds(10));
        return held;
    }
    // Whether the held worker was released before the ceiling.
    bool WasReleasedInTime() {
        std::lock_guard lock(mutex);
        return releasedInTime;
    }
    // Makes the next worker stop at the entry again.
    void Rearm() {
        std::lock_guard lock(mutex);
        held = released = releasedInTime = false;
    }
    void Release() {
        {
            std::lock_guard lock(mutex);
            released = true;
        }
        changed.notify_all();
    }
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    bool released = false;
    bool releasedInTime = false;
};

// An idle handler of the application, which the feedback manager's pumping runs: it counts its
// calls and runs the action once, at the third.
struct IdleAction : LinkHdl {
    explicit IdleAction(std::function<void()> act) : action(std::move(act)) {
        handlers.Add(Link(this, static_cast<Link::Function>(&IdleAction::OnIdle)), false);
        SetApplicationIdleHandlers(&handlers);
    }
    ~IdleAction() { SetApplicationIdleHandlers(nullptr); }
    long OnIdle(void*) {
        if (++calls == 3)
            action();
        return 0;
    }
    std::function<void()> action;
    HdlChain handlers;
    std::atomic<int> calls{0};
};

// Watches a wait that should pump messages, from the waiting thread's start of it: when that
// thread has blocked ten times (ten slices at least, whatever the start added) since the
// pumping last called the idle handler, it releases the held worker, which ends the wait at
// once instead of at the hold's ceiling.
class PumpWatch {
public:
    PumpWatch(HeldWorker& held, const IdleAction& idle)
        : waiter_(gettid()), watcher_([this, &held, &idle] {
              const auto end = std::chrono::steady_clock::now() + HeldWorker::kCeiling;
              long from = TimesBlocked(waiter_);
              int seen = idle.calls;
              while (!done_ && std::chrono::steady_clock::now() < end) {
                  if (idle.calls != seen) {
                      seen = idle.calls;
                      from = TimesBlocked(waiter_);
                  } else if (TimesBlocked(waiter_) >= from + 10) {
                      fired_ = true;
                      held.Release();
                      return;
                  }
                  std::this_thread::yield();
              }
          }) {}
    ~PumpWatch() { End(); }
    // Ends the watch once the wait is over; whether the wait blocked on without pumping.
    bool End() {
        done_ = true;
        if (watcher_.joinable())
            watcher_.join();
        return fired_;
    }

private:
    const pid_t waiter_;
    std::atomic<bool> done_{false};
    std::atomic<bool> fired_{false};
    std::thread watcher_;
};

// The waits for the worker pump messages: the worker, held back, is released only by the third
// idle call of the pumping. A look-up's wait goes on until the work is done, a cancel on the
// progress display ends it while the worker still runs, and a stop waits with pumping too.
TEST_F(PlayerBaseTest, TheWaitsForTheWorkerPumpMessagesUntilDoneOrCancelled) {
    HeldWorker held;
    log.SetListener(Link(&held, static_cast<Link::Function>(&HeldWorker::OnEntry)));
    PlayerBaseTree tree(DirEntry(dir.SPath("players.plh")));
    EloFile ratings(DirEntry(dir.SPath("players.elo")));
    {
        SCOPED_TRACE("a look-up waits until the work is done");
        PlayerBaseCache cache(&tree, &ratings);
        IdleAction release([&held] { held.Release(); });
        PumpWatch watch(held, release);
        EXPECT_TRUE(cache.WaitUntilReady());
        EXPECT_FALSE(watch.End()) << "the wait pumped nothing";
        EXPECT_TRUE(cache.IsReady());
        EXPECT_TRUE(held.WasReleasedInTime());
        EXPECT_EQ(cache.GetCount(), std::int32_t(kPlayers.size()));
        held.Release();
    }
    held.Rearm();
    {
        SCOPED_TRACE("a cancel ends a look-up's wait while the worker runs");
        PlayerBaseCache cache(&tree, &ratings);
        ASSERT_TRUE(held.WaitUntilHeld(cache));
        IdleAction cancel([] { FeedBack::SetCancelFlag(true); });
        PumpWatch watch(held, cancel);
        EXPECT_TRUE(cache.WaitUntilReady());
        EXPECT_FALSE(watch.End()) << "the wait pumped nothing";
        EXPECT_GE(cancel.calls, 3) << "the wait ended before the cancel";
        EXPECT_FALSE(cache.IsReady());
        FeedBack::SetCancelFlag(false);
        held.Release();
    }
    held.Rearm();
    {
        SCOPED_TRACE("a stop waits with pumping");
        PlayerBaseCache cache(&tree, &ratings);
        ASSERT_TRUE(held.WaitUntilHeld(cache));
        IdleAction release([&held] { held.Release(); });
        PumpWatch watch(held, release);
        cache.Stop();
        EXPECT_FALSE(watch.End()) << "the wait pumped nothing";
        EXPECT_TRUE(cache.IsReady());
        EXPECT_TRUE(held.WasReleasedInTime());
    }
}

// Without a feedback manager the waits show nothing and pump nothing: a look-up and a stop wait
// slice after slice until the work is done. The worker, held back, is released from another
// thread only once the waiting thread has blocked five times since it was held: starting the
// releaser may count twice, so at least two slices have ended by then.
TEST_F(PlayerBaseTest, WithoutAFeedbackManagerTheWaitsGoOnUntilTheWorkIsDone) {
    feedback.reset();
    ASSERT_EQ(GetFeedBackManager(), nullptr);
    HeldWorker held;
    log.SetListener(Link(&held, static_cast<Link::Function>(&HeldWorker::OnEntry)));
    PlayerBaseTree tree(DirEntry(dir.SPath("players.plh")));
    EloFile ratings(DirEntry(dir.SPath("players.elo")));
    const pid_t waiter = gettid();
    // A stop ends the walk where the worker was held: the five entries read before it.
    struct Wait {
        const char* name;
        std::function<void(PlayerBaseCache&)> wait;
        std::int32_t entries;
    };
    const Wait waits[] = {
        {"a look-up", [](PlayerBaseCache& cache) { EXPECT_TRUE(cache.WaitUntilReady()); },
         std::int32_t(kPlayers.size())},
        {"a stop", [](PlayerBaseCache& cache) { cache.Stop(); }, 5},
    };
    for (const auto& [name, wait, entries] : waits) {
        SCOPED_TRACE(name);
        held.Rearm();
        PlayerBaseCache cache(&tree, &ratings);
        ASSERT_TRUE(held.WaitUntilHeld(cache));
        const long before = TimesBlocked(waiter);
        ASSERT_GE(before, 0);
        // A wait that ends before the release ends the releaser's wait too.
        std::atomic<bool> returned{false};
        std::thread releaser([&held, &returned, waiter, before] {
            const auto end = std::chrono::steady_clock::now() + HeldWorker::kCeiling;
            while (!returned && TimesBlocked(waiter) < before + 5 &&
                   std::chrono::steady_clock::now() < end)
                std::this_thread::yield();
            held.Release();
        });
        wait(cache);
        const bool readyOnReturn = cache.IsReady();
        returned = true;
        releaser.join();
        EXPECT_TRUE(readyOnReturn);
        EXPECT_TRUE(held.WasReleasedInTime());
        EXPECT_EQ(cache.GetCount(), entries);
    }
}

TEST_F(PlayerBaseTest, TheLastHandleClosesTheEncyclopedia) {
    auto first = std::make_unique<PlayerBaseObject>();
    auto second = std::make_unique<PlayerBaseObject>();
    EXPECT_EQ(PlayerBase::GetReferenceCount(), 2);
    first.reset();
    EXPECT_TRUE(PlayerBase::IsOpen());
    EXPECT_NE(PlayerBase::GetCache(), nullptr);
    second.reset();
    EXPECT_FALSE(PlayerBase::IsOpen());
    EXPECT_EQ(PlayerBase::GetCache(), nullptr);
    EXPECT_EQ(defaultsRestored, 0);

    // Close drops every count: a handle that outlives it changes nothing.
    auto late = std::make_unique<PlayerBaseObject>();
    PlayerBase::Close();
    EXPECT_EQ(PlayerBase::GetReferenceCount(), 0);
    late.reset();
    EXPECT_FALSE(PlayerBase::IsOpen());
}

TEST_F(PlayerBaseTest, AFailedOpenIsNotRetriedUntilAFileIsChosen) {
    settingsPath = DirEntry(dir.SPath("missing.plh"));
    {
        PlayerBaseObject handle;
        EXPECT_FALSE(PlayerBase::IsOpen());
        EXPECT_EQ(defaultsRestored, 1);
    }
    {
        PlayerBaseObject handle;
        EXPECT_EQ(defaultsRestored, 1) << "a failed open is not retried";
    }
    ui.ScriptChoice("");
    EXPECT_FALSE(PlayerBase::ChooseAndOpen(true));
    ui.ScriptChoice(dir.Path("players"));
    EXPECT_TRUE(PlayerBase::ChooseAndOpen(true));
    EXPECT_TRUE(PlayerBase::IsOpen());
    EXPECT_EQ(std::string(settingsPath.GetFull().GetStr()), dir.Path("players.plh"));
    PlayerBase::SwitchTo(DirEntry(dir.SPath("players.plh")), false);
    EXPECT_NE(PlayerBase::GetCache(), nullptr) << "the open encyclopedia of the path stays";
}

TEST(CListDialog, OnlyAnAnsweredRowIsChosen) {
    CListDialog dialog(nullptr, SString("Players"), 16);
    for (const char* row : {"first", "middle", "last"})
        dialog.AddEntry(SString(row));
    EXPECT_FALSE(dialog.DoModal()) << "no answerer";
    EXPECT_EQ(dialog.GetSelection(), -1);
    const struct {
        const char* name;
        int answer;
        int selection;
    } cases[] = {{"cancelled", -1, -1}, {"first", 0, 0}, {"last", 2, 2}, {"past_the_last", 3, -1}};
    for (const auto& c : cases) {
        CListDialog::SetAnswerer(
            [&c](const SString&, const std::vector<SString>&) { return c.answer; });
        EXPECT_EQ(dialog.DoModal(), c.selection >= 0) << c.name;
        EXPECT_EQ(dialog.GetSelection(), c.selection) << c.name;
    }
    CListDialog::SetAnswerer(nullptr);
}

// A tree header of the older form (20 bytes, no magic) or the compact one (28 bytes with the
// magic at 8), of no nodes and no root.
std::vector<std::uint8_t> EmptyTreeHeader(bool compact) {
    std::vector<std::uint8_t> bytes(28, 0);
    const std::uint32_t root = 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i) {
        bytes[4 + std::size_t(i)] = std::uint8_t(root >> (8 * i));
        if (compact)
            bytes[8 + std::size_t(i)] = std::uint8_t(DiskTree::kMagic >> (8 * i));
    }
    return bytes;
}

TEST(PlayerBaseTree, AHeaderIsReadFromItsFullLengthOn) {
    const struct {
        const char* name;
        bool compact;
        std::size_t size;
        bool reads;
    } cases[] = {{"older_cut", false, 19, false},
                 {"older_whole", false, 20, true},
                 {"compact_cut", true, 27, false},
                 {"compact_whole", true, 28, true}};
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> bytes = EmptyTreeHeader(c.compact);
        PlayerTreeLayout layout;
        EXPECT_EQ(layout.Read(bytes.data(), c.size), c.reads) << c.name;
        if (c.reads) {
            EXPECT_EQ(layout.compact, c.compact) << c.name;
            EXPECT_EQ(layout.headerLength, c.compact ? 28 : 20) << c.name;
            EXPECT_EQ(layout.root, -1) << c.name;
        }
    }
}

// Counts a header cannot hold are refused one by one, each at its limit and one inside it.
TEST(PlayerBaseTree, AHeaderWithImpossibleCountsIsRefused) {
    const struct {
        const char* name;
        std::int32_t nodeCount;
        std::int32_t root;
        std::int32_t extra;
        bool reads;
    } cases[] = {{"root_is_the_last_node", 3, 2, 0, true},
                 {"root_past_the_last_node", 3, 3, 0, false},
                 {"no_root", 3, -1, 0, true},
                 {"root_below_none", 3, -2, 0, false},
                 {"no_nodes", 0, -1, 0, true},
                 {"negative_node_count", -1, -1, 0, false},
                 {"extra_to_the_end", 3, 0, 40, true},
                 {"extra_past_the_end", 3, 0, 41, false},
                 {"negative_extra", 3, 0, -1, false}};
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes = EmptyTreeHeader(true);
        bytes.resize(40, 0);
        for (int i = 0; i < 4; ++i) {
            bytes[std::size_t(i)] = std::uint8_t(std::uint32_t(c.nodeCount) >> (8 * i));
            bytes[4 + std::size_t(i)] = std::uint8_t(std::uint32_t(c.root) >> (8 * i));
            bytes[24 + std::size_t(i)] = std::uint8_t(std::uint32_t(c.extra) >> (8 * i));
        }
        PlayerTreeLayout layout;
        EXPECT_EQ(layout.Read(bytes.data(), bytes.size()), c.reads) << c.name;
    }
}

TEST(PlayerBaseTree, An80ByteTreeIsConvertedAndTheOldOneKept) {
    ScratchDir dir;
    WritePlayerTree(dir.Path("old.plh"), kPlayers, PlayerRecord::kOldSize);
    const std::vector<std::uint8_t> original = ReadAll(dir.Path("old.plh"));
    PlayerBaseTree tree(DirEntry(dir.SPath("old.plh")));
    ASSERT_EQ(tree.GetStatus(), 0);
    EXPECT_EQ(ReadAll(dir.Path("old.plo")), original);
    EXPECT_FALSE(fs::exists(dir.Path("$$$$$$$$.plh")));
    const std::vector<std::uint8_t> converted = ReadAll(dir.Path("old.plh"));
    const PlayerTreeLayout& layout = tree.GetLayout();
    EXPECT_EQ(layout.recordLength, 88);
    EXPECT_EQ(converted[12] | (converted[13] << 8), 88);
    EXPECT_EQ(converted.size(), std::size_t(layout.headerLength) +
                                    std::size_t(layout.nodeCount) * layout.NodeLength());
    for (std::int32_t n = 0; n < layout.nodeCount; ++n) {
        PlayerRecord record;
        ASSERT_EQ(tree.ReadRecord(n, record), 0);
        EXPECT_EQ(record.valueK, -1);
        EXPECT_EQ(record.valueL, -1);
        EXPECT_EQ(record.valueG, n) << "values before offset 80 are kept";
    }
    std::vector<std::int32_t> smiths;
    PlayerRecord low, high;
    low.SetNames(SString(""), SString("Smith"));
    high.SetNames(SString("zzz"), SString("Smith"));
    EXPECT_EQ(tree.CountRange(low, high), 4);
    tree.CollectRange(smiths, low, high);
    EXPECT_EQ(smiths.size(), 4u);
}

TEST(PlayerBaseTree, ACompactTreeOfAnotherRecordLengthIsDamaged) {
    ScratchDir dir;
    WritePlayerTree(dir.Path("p.plh"), kPlayers);
    std::vector<std::uint8_t> bytes = ReadAll(dir.Path("p.plh"));
    ASSERT_EQ(bytes[12] | (bytes[13] << 8), PlayerRecord::kSize);
    bytes[12] = PlayerRecord::kSize - 1;
    WriteAll(dir.Path("p.plh"), bytes);
    EXPECT_EQ(PlayerBaseTree(DirEntry(dir.SPath("p.plh"))).GetStatus(), PlayerBaseTree::kDamaged);
}

// A tree of the older form as it lies on disk: a 20-byte header (node count, root, no magic,
// the record length field, free head -1) and nodes of 12 link bytes (left, right, balance as
// 32-bit values) before each 88-byte record. Slot 0 is the root, Karpov its left and Tal its
// right child.
std::vector<std::uint8_t> OlderFormTree(std::uint16_t recordLengthField) {
    const PlayerRow rows[] = {
        {"Smith", "John", 5}, {"Karpov", "Anatoly", 9}, {"Tal", "Mikhail", -1}};
    const std::int32_t links[][2] = {{1, 2}, {-1, -1}, {-1, -1}};
    std::vector<std::uint8_t> bytes(20 + 3 * (12 + PlayerRecord::kSize), 0);
    const auto put32 = [&bytes](std::size_t at, std::int32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + std::size_t(i)] = std::uint8_t(std::uint32_t(value) >> (8 * i));
    };
    put32(0, 3);
    put32(4, 0);
    bytes[12] = std::uint8_t(recordLengthField);
    bytes[13] = std::uint8_t(recordLengthField >> 8);
    put32(16, -1);
    for (std::size_t slot = 0; slot < 3; ++slot) {
        const std::size_t node = 20 + slot * (12 + PlayerRecord::kSize);
        put32(node, links[slot][0]);
        put32(node + 4, links[slot][1]);
        MakePlayer(rows[slot], std::int32_t(slot)).ToBytes(&bytes[node + 12]);
    }
    return bytes;
}

// The older form's record length field is not trusted: whatever it says (other than the 80 of
// a tree to convert), its records are read as 88 bytes.
TEST(PlayerBaseTree, AnOlderFormTreeOpensWhateverItsRecordLengthField) {
    for (const std::uint16_t field : {std::uint16_t(88), std::uint16_t(87), std::uint16_t(0)}) {
        SCOPED_TRACE("record length field " + std::to_string(field));
        ScratchDir dir;
        WriteAll(dir.Path("older.plh"), OlderFormTree(field));
        PlayerBaseTree tree(DirEntry(dir.SPath("older.plh")));
        ASSERT_EQ(tree.GetStatus(), 0);
        const PlayerTreeLayout& layout = tree.GetLayout();
        EXPECT_FALSE(layout.compact);
        EXPECT_EQ(layout.headerLength, 20);
        EXPECT_EQ(layout.linkLength, 12);
        EXPECT_EQ(layout.recordLength, PlayerRecord::kSize);
        const char* const names[] = {"Smith,John", "Karpov,Anatoly", "Tal,Mikhail"};
        for (std::int32_t slot = 0; slot < 3; ++slot) {
            PlayerRecord record;
            ASSERT_EQ(tree.ReadRecord(slot, record), 0);
            EXPECT_EQ(std::string(record.GetLastName().GetStr()) + "," +
                          record.GetFirstName().GetStr(),
                      names[slot]);
            EXPECT_EQ(record.valueG, slot);
        }
        PlayerRecord low, high;
        low.SetNames(SString(""), SString("A"));
        high.SetNames(SString(""), SString("Z"));
        std::vector<std::int32_t> all;
        tree.CollectRange(all, low, high);
        EXPECT_EQ(all, (std::vector<std::int32_t>{1, 0, 2}));
        EXPECT_FALSE(fs::exists(dir.Path("older.plo"))) << "nothing is converted";
    }
}

// The in-memory walk of the whole file meets damaged links as a failure, not a crash or a
// loop, and stops at once when aborted.
TEST(PlayerBaseTree, TheInMemoryWalkRefusesDamagedLinks) {
    ScratchDir dir;
    WritePlayerTree(dir.Path("p.plh"), kPlayers);
    const std::vector<std::uint8_t> good = ReadAll(dir.Path("p.plh"));
    PlayerTreeLayout layout;
    ASSERT_TRUE(layout.Read(good.data(), good.size()));
    layout.recordLength = PlayerRecord::kSize;
    std::atomic<bool> abort{false};
    int visited = 0;
    const auto count = [&](const PlayerRecord&) { ++visited; };
    EXPECT_EQ(PlayerBaseTree::WalkInMemory(good.data(), good.size(), layout, abort, count), 0);
    EXPECT_EQ(visited, std::int32_t(kPlayers.size()));

    const auto rootNode = std::size_t(layout.headerLength) +
                          std::size_t(layout.root) * std::size_t(layout.NodeLength());
    struct Case {
        const char* name;
        std::int32_t left;
        std::size_t cut;
    };
    const Case cases[] = {{"left link to itself", layout.root, 0},
                          {"left link beyond the nodes", layout.nodeCount + 5, 0},
                          {"free-slot mark", -999, 0},
                          {"file cut in the last node", -2, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = good;
        if (c.left != -2)
            for (int i = 0; i < 4; ++i)
                bytes[rootNode + std::size_t(i)] = std::uint8_t(std::uint32_t(c.left) >> (8 * i));
        bytes.resize(bytes.size() - c.cut);
        EXPECT_EQ(PlayerBaseTree::WalkInMemory(bytes.data(), bytes.size(), layout, abort, count),
                  PlayerBaseTree::kDamaged);
    }
    {
        // A right link back to the root goes round for ever; a header claiming a billion nodes
        // must not let the walk go round until that count. The visitor stops a runaway walk.
        SCOPED_TRACE("right link to the root, a billion nodes claimed");
        std::vector<std::uint8_t> bytes = good;
        for (int i = 0; i < 4; ++i)
            bytes[rootNode + 4 + std::size_t(i)] =
                std::uint8_t(std::uint32_t(layout.root) >> (8 * i));
        PlayerTreeLayout claimed = layout;
        claimed.nodeCount = 1'000'000'000;
        std::atomic<bool> runaway{false};
        int visits = 0;
        const auto countUntilRunaway = [&](const PlayerRecord&) {
            if (++visits > 1000)
                runaway = true;
        };
        EXPECT_EQ(PlayerBaseTree::WalkInMemory(bytes.data(), bytes.size(), claimed, runaway,
                                               countUntilRunaway),
                  PlayerBaseTree::kDamaged);
        EXPECT_LE(visits, std::int32_t(kPlayers.size()));
    }
    {
        SCOPED_TRACE("records shorter than a player's, and no nodes with a root");
        PlayerTreeLayout shortRecords = layout;
        shortRecords.recordLength = PlayerRecord::kOldSize;
        PlayerTreeLayout noNodes = layout;
        noNodes.nodeCount = 0;
        noNodes.root = 0;
        for (const PlayerTreeLayout& walked : {shortRecords, noNodes}) {
            visited = 0;
            EXPECT_EQ(PlayerBaseTree::WalkInMemory(good.data(), good.size(), walked, abort, count),
                      0);
            EXPECT_EQ(visited, 0);
        }
    }
    abort = true;
    visited = 0;
    EXPECT_EQ(PlayerBaseTree::WalkInMemory(good.data(), good.size(), layout, abort, count), 2);
    EXPECT_EQ(visited, 0);
}

} // namespace
