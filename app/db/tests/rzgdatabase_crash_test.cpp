// A child process works on a native database and dies part way: killed (SIGKILL) at a seeded
// random moment, or stopped short by a file-size limit at every byte count the operations reach.
// Reopened, the database must show every operation the child reported as done, the one in flight
// either done or not, and nothing else changed in what the items read.
//
// The kill rounds per case are few by default; ARDENIX_CRASH_ROUNDS sets another count. The
// file-size sweep works on a small database by default; ARDENIX_SWEEP_GAMES and
// ARDENIX_SWEEP_OPERATIONS make it larger (the `crash-long` ctest label runs both larger).
#include "app/db/database/rzgdatabase.h"

#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "app/editor/rztextitem.h"
#include "platform/system/filesizelimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using rzgtest::BodyBytes;
using rzgtest::MakeGame;

// A named namespace: the test programs compile in batches that share file-local names.
namespace crashtest {

constexpr int kBaseGames = 24;
constexpr int kOperations = 10;
// Answers the child sends after each operation.
constexpr char kDone = 'S';
constexpr char kFailed = 'F';
// The child runs without a file-size limit.
constexpr std::uint64_t kNoLimit = UINT64_MAX;

// The count the environment variable names, or the default.
int CountFromEnvironment(const char* name, int byDefault) {
    const char* text = std::getenv(name);
    const int count = text ? std::atoi(text) : 0;
    return count > 0 ? count : byDefault;
}

int Rounds(int byDefault) {
    return CountFromEnvironment("ARDENIX_CRASH_ROUNDS", byDefault);
}

// What one item reads after reopening.
struct ItemView {
    int kind = 0;
    bool deleted = false;
    int status = 0; // the load's answer
    std::string white;
    std::string black;
    std::string event;
    std::string text;
    std::vector<std::uint8_t> body;

    bool operator==(const ItemView&) const = default;
    friend void PrintTo(const ItemView& item, std::ostream* out) {
        *out << "{kind " << item.kind << (item.deleted ? " deleted" : "") << ", status "
             << item.status << ", " << item.white << " - " << item.black << ", " << item.event
             << ", text " << item.text.size() << " bytes, body " << item.body.size() << " bytes}";
    }
};

using DatabaseView = std::vector<ItemView>;

ItemView ViewOfGame(const RZGame& game) {
    ItemView view;
    view.kind = HeaderRecord::KindGame;
    view.white = game.header.whitePlayer.GetLastName().GetStr();
    view.black = game.header.blackPlayer.GetLastName().GetStr();
    view.event = game.header.tournament.GetTitle().GetStr();
    view.body = BodyBytes(game);
    return view;
}

RZTextItem MakeText(unsigned seed) {
    RZTextItem text;
    text.SetTitle(SString(("Report " + std::to_string(seed)).c_str()), 0);
    text.SetText(SString(std::string(200 + seed % 700, char('a' + seed % 26)).c_str()), 0);
    text.header.tournament = RZTournament(SString(("Round " + std::to_string(seed)).c_str()), 2001);
    return text;
}

ItemView ViewOfText(const RZTextItem& text) {
    ItemView view;
    view.kind = HeaderRecord::KindText;
    view.event = text.header.tournament.GetTitle().GetStr();
    view.text = std::string(text.GetTitle(0).GetStr()) + "|" + text.GetText(0).GetStr();
    return view;
}

// Every item of the database at the path, as a fresh open reads it.
DatabaseView ReadView(const SString& path) {
    RzgDatabase db(path, false, false);
    DatabaseView items;
    for (int n = 1; n <= db.GetGameCount(); ++n) {
        ItemView view;
        GameHeader header;
        view.status = db.LoadHeader(n, &header);
        view.deleted = (header.record.kindWord & 0x80) != 0;
        if (db.GetItemKind(n) == HeaderRecord::KindText) {
            std::unique_ptr<RZBaseTextItem> item(db.LoadTextItem(n));
            view.kind = HeaderRecord::KindText;
            view.event = header.tournament.GetTitle().GetStr();
            if (item)
                view.text =
                    std::string(item->GetTitle(0).GetStr()) + "|" + item->GetText(0).GetStr();
        } else {
            RZGame game;
            const int loaded = db.LoadGame(n, &game, 0);
            const bool deleted = view.deleted;
            const int status = view.status != 0 ? view.status : loaded;
            view = ViewOfGame(game);
            view.deleted = deleted;
            view.status = status;
        }
        items.push_back(view);
    }
    return items;
}

// One operation of the child and what it does to the items.
struct Operation {
    std::function<int(RzgDatabase&)> run;
    std::function<void(DatabaseView&)> apply;
};

// A seeded list of count operations of one kind on a database of baseGames games.
using Script = std::vector<Operation> (*)(std::mt19937& random, int baseGames, int count);

std::vector<Operation> Appends(std::mt19937& random, int, int count) {
    std::vector<Operation> operations;
    for (int i = 0; i < count; ++i) {
        // New player and tournament names in every game: each append adds library entries.
        RZGame game = MakeGame(5000 + random() % 100000, 30 + int(random() % 60), true);
        const std::string tag = std::to_string(random());
        game.header.whitePlayer = RZPlayer(SString(("New" + tag + ", Ada").c_str()));
        game.header.tournament = RZTournament(SString(("Cup " + tag).c_str()), 2020);
        operations.push_back(
            {[game](RzgDatabase& db) {
                 RZGame copy = game;
                 return db.AppendGame(&copy);
             },
             [view = ViewOfGame(game)](DatabaseView& items) { items.push_back(view); }});
    }
    return operations;
}

std::vector<Operation> Replacements(std::mt19937& random, int baseGames, int count) {
    std::vector<Operation> operations;
    for (int i = 0; i < count; ++i) {
        const int n = 1 + int(random() % baseGames);
        // Longer and shorter games alike, some with new players.
        RZGame game =
            MakeGame(9000 + random() % 100000, 10 + int(random() % 150), random() % 2 == 0);
        if (random() % 2 == 0)
            game.header.blackPlayer =
                RZPlayer(SString(("Other" + std::to_string(random()) + ", Bo").c_str()));
        operations.push_back({[game, n](RzgDatabase& db) {
                                  RZGame copy = game;
                                  return db.ReplaceGame(n, &copy);
                              },
                              [view = ViewOfGame(game), n](DatabaseView& items) {
                                  items[std::size_t(n - 1)] = view;
                              }});
    }
    return operations;
}

std::vector<Operation> Texts(std::mt19937& random, int baseGames, int count) {
    std::vector<Operation> operations;
    int items = baseGames;
    std::vector<int> texts;
    for (int i = 0; i < count; ++i) {
        const RZTextItem text = MakeText(unsigned(random() % 100000));
        // Every other operation replaces a text: the sweep's two operations append and replace.
        if (texts.empty() || (i % 2 == 0 && random() % 2 == 0)) {
            const int n = ++items;
            texts.push_back(n);
            operations.push_back(
                {[text](RzgDatabase& db) {
                     RZTextItem copy = text;
                     return db.AppendPlainText(&copy);
                 },
                 [view = ViewOfText(text)](DatabaseView& items) { items.push_back(view); }});
        } else {
            const int n = texts[random() % texts.size()];
            operations.push_back({[text, n](RzgDatabase& db) {
                                      RZTextItem copy = text;
                                      return db.ReplaceTextItem(n, &copy, false);
                                  },
                                  [view = ViewOfText(text), n](DatabaseView& items) {
                                      items[std::size_t(n - 1)] = view;
                                  }});
        }
    }
    return operations;
}

std::vector<Operation> Deletions(std::mt19937& random, int baseGames, int count) {
    std::vector<Operation> operations;
    int n = 1;
    for (int i = 0; i < count; ++i) {
        // Marks go on, and every third operation takes the last one off again.
        const bool on = i % 3 != 1;
        if (on)
            n = 1 + int(random() % baseGames);
        operations.push_back(
            {[n, on](RzgDatabase& db) { return db.SetDeleted(n, on); },
             [n, on](DatabaseView& items) { items[std::size_t(n - 1)].deleted = on; }});
    }
    return operations;
}

struct CrashCase {
    const char* name;
    Script script;
};

void PrintTo(const CrashCase& c, std::ostream* out) {
    *out << c.name;
}

// Runs the operations in a child process on the database; the child answers kDone or
// kFailed per operation through a pipe, then waits to be killed. With a limit, the child's
// files cannot grow past it and it closes the database and ends. Answers the child's pid and
// the pipe's reading end.
pid_t StartChild(const SString& path, const std::vector<Operation>& operations, std::uint64_t limit,
                 int& answers) {
    int ends[2];
    if (::pipe(ends) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid != 0) {
        ::close(ends[1]);
        answers = ends[0];
        return pid;
    }
    ::close(ends[0]);
    std::unique_ptr<plat::FileSizeLimit> cap;
    if (limit != kNoLimit) {
        cap = std::make_unique<plat::FileSizeLimit>(limit);
        if (!cap->IsActive())
            ::_exit(4);
    }
    {
        RzgDatabase db(path, false, false);
        for (const Operation& operation : operations) {
            const char answer = operation.run(db) == 0 ? kDone : kFailed;
            if (::write(ends[1], &answer, 1) != 1)
                ::_exit(3);
        }
        if (limit != kNoLimit) {
            db.CloseFiles();
            ::_exit(0);
        }
        // Idle with everything answered: the kill may come now, before any close.
        ::pause();
    }
    ::_exit(0);
}

// Runs the operations on the database with files capped at limit bytes, in this process (a
// child's copy-on-write faults would cost more than the operations), and closes it. Answers
// kDone or kFailed per operation.
std::string RunUnderLimit(const SString& path, const std::vector<Operation>& operations,
                          std::uint64_t limit) {
    std::string answers;
    plat::FileSizeLimit cap(limit);
    if (!cap.IsActive())
        return answers;
    RzgDatabase db(path, false, false);
    for (const Operation& operation : operations)
        answers += operation.run(db) == 0 ? kDone : kFailed;
    db.CloseFiles();
    return answers;
}

// The answers the child gave before it ended.
std::string CollectAnswers(int answers) {
    std::string text;
    char c = 0;
    while (::read(answers, &c, 1) == 1)
        text += c;
    ::close(answers);
    return text;
}

// A database of generated games in a scratch folder, which can be put back as it was made.
class DatabaseInScratch : public ::testing::TestWithParam<CrashCase> {
protected:
    void MakeBase(int games) {
        RzgDatabase db(Path(), true, false);
        for (int n = 1; n <= games; ++n) {
            RZGame game = MakeGame(300 + unsigned(n), 20 + n * 3, n % 3 != 0);
            ASSERT_EQ(db.AppendGame(&game), 0);
        }
        db.CloseFiles();
        pristine = Files();
        base = ReadView(Path());
        ASSERT_EQ(int(base.size()), games);
    }

    SString Path() const { return dir.SPath("db.rzh"); }

    using FileBytes = std::map<std::string, std::vector<std::uint8_t>>;

    // Puts the database back as SetUp left it, given the files it holds now (as Files reads
    // them): only what differs is removed or written again.
    void Restore(const FileBytes& now) {
        for (const auto& [name, bytes] : now)
            if (!pristine.contains(name))
                std::filesystem::remove_all(dir.Path(name));
        for (const auto& [name, bytes] : pristine)
            if (const auto found = now.find(name); found == now.end() || found->second != bytes)
                WriteAll(dir.Path(name), bytes);
    }

    // The name and bytes of every file of the database, in name order.
    FileBytes Files() const {
        FileBytes files;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path(".")))
            files[entry.path().filename().string()] = ReadAll(entry.path().string());
        return files;
    }

    // The size of the largest file of the database.
    std::uint64_t LargestFile() const {
        std::uint64_t largest = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path(".")))
            if (entry.is_regular_file())
                largest = std::max<std::uint64_t>(largest, entry.file_size());
        return largest;
    }

    // The view after the operations answered as done.
    DatabaseView Expected(const std::vector<Operation>& operations, const std::string& answers,
                          std::size_t count) const {
        DatabaseView view = base;
        for (std::size_t i = 0; i < count && i < operations.size(); ++i)
            if (i >= answers.size() || answers[i] == kDone)
                operations[i].apply(view);
        return view;
    }

    ScratchDir dir;
    FileBytes pristine;
    DatabaseView base;
};

class CrashTest : public DatabaseInScratch {
protected:
    void SetUp() override { MakeBase(kBaseGames); }
};

TEST_P(CrashTest, KilledAtARandomMomentKeepsEveryAnsweredOperation) {
    const std::uint32_t seed = 20261214;
    std::mt19937 random(seed);
    const std::vector<Operation> operations = GetParam().script(random, kBaseGames, kOperations);
    // One undisturbed run measures how long the operations take.
    int answers = -1;
    auto start = std::chrono::steady_clock::now();
    pid_t pid = StartChild(Path(), operations, kNoLimit, answers);
    ASSERT_GT(pid, 0);
    std::string told;
    char c = 0;
    while (told.size() < operations.size() && ::read(answers, &c, 1) == 1)
        told += c;
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now() - start)
                          .count();
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(answers);
    ASSERT_EQ(told, std::string(operations.size(), kDone));
    EXPECT_EQ(ReadView(Path()), Expected(operations, told, operations.size()));

    const int rounds = Rounds(6);
    for (int round = 0; round < rounds; ++round) {
        Restore(Files());
        // Some kills come after the last answer, while the child sits idle.
        const auto delay = std::chrono::microseconds(random() % std::uint64_t(span * 5 / 4 + 1));
        pid = StartChild(Path(), operations, kNoLimit, answers);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(delay);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        const std::string done = CollectAnswers(answers);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " +
                     std::to_string(done.size()) + " answers");
        ASSERT_EQ(done.find(kFailed), std::string::npos);
        const DatabaseView after = ReadView(Path());
        const DatabaseView without = Expected(operations, done, done.size());
        const DatabaseView with = Expected(operations, done, done.size() + 1);
        if (after != with) {
            EXPECT_EQ(after, without);
        }
    }
}

// The file-size sweep: a small database by default, so that every limit fits in a quick run.
class FileSizeSweep : public DatabaseInScratch {
protected:
    void SetUp() override { MakeBase(CountFromEnvironment("ARDENIX_SWEEP_GAMES", 3)); }
};

// Every limit from 0 bytes to the largest member after the operations: each write of each
// operation is cut at each of its bytes once (a write past the limit fails, one across it is
// cut short). The operations that answered success must be whole; the others changed nothing.
TEST_P(FileSizeSweep, EveryByteLimitKeepsAnsweredOperationsAndNothingElse) {
    std::mt19937 random(7 + std::hash<std::string>()(GetParam().name) % 1000);
    const std::vector<Operation> operations = GetParam().script(
        random, int(base.size()), CountFromEnvironment("ARDENIX_SWEEP_OPERATIONS", 2));
    int answers = -1;
    pid_t pid = StartChild(Path(), operations, kNoLimit, answers);
    ASSERT_GT(pid, 0);
    std::string told;
    char c = 0;
    while (told.size() < operations.size() && ::read(answers, &c, 1) == 1)
        told += c;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(answers);
    ASSERT_EQ(told, std::string(operations.size(), kDone));
    const std::uint64_t largest = LargestFile();
    // Many limits leave the same bytes behind; those are read once.
    std::map<FileBytes, DatabaseView> views;
    int failures = 0;
    FileBytes files = Files();
    for (std::uint64_t limit = 0; limit <= largest; ++limit) {
        Restore(files);
        const std::string done = RunUnderLimit(Path(), operations, limit);
        SCOPED_TRACE("limit " + std::to_string(limit) + ", answers " + done);
        ASSERT_EQ(done.size(), operations.size());
        files = Files();
        auto known = views.find(files);
        if (known == views.end())
            known = views.emplace(files, ReadView(Path())).first;
        ASSERT_EQ(known->second, Expected(operations, done, done.size()));
        failures += int(std::count(done.begin(), done.end(), kFailed));
    }
    // The limits below the largest member must have stopped some operations.
    EXPECT_GT(failures, 0);
}

// The files as they are on disk right after an append answered, the database still open:
// what a process killed at that moment leaves. The new names must be there.
TEST(AppendLeftOpen, NewLibraryEntriesAreOnDiskWhenTheAppendAnswers) {
    ScratchDir dir;
    ScratchDir copy;
    RzgDatabase db(dir.SPath("db.rzh"), true, false);
    std::vector<RZGame> games;
    for (int n = 1; n <= 3; ++n) {
        games.push_back(MakeGame(60 + unsigned(n), 25));
        RZGame game = games.back();
        ASSERT_EQ(db.AppendGame(&game), 0);
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path(".")))
            std::filesystem::copy_file(entry.path(), copy.Path(entry.path().filename().string()),
                                       std::filesystem::copy_options::overwrite_existing);
        const DatabaseView view = ReadView(copy.SPath("db.rzh"));
        ASSERT_EQ(int(view.size()), n);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(view[std::size_t(i)], ViewOfGame(games[std::size_t(i)])) << n << " " << i;
    }
}

const auto kCrashCases =
    ::testing::Values(CrashCase{"Appends", Appends}, CrashCase{"Replacements", Replacements},
                      CrashCase{"Texts", Texts}, CrashCase{"Deletions", Deletions});

std::string CrashCaseName(const ::testing::TestParamInfo<CrashCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Operations, CrashTest, kCrashCases, CrashCaseName);
INSTANTIATE_TEST_SUITE_P(Operations, FileSizeSweep, kCrashCases, CrashCaseName);

} // namespace crashtest
