// A reorganisation killed (SIGKILL) in a child process before each change of a file while its
// members are replaced: the next open finds the database whole, either as before or as the
// result, never a mix; and the marker that makes this so is finished, undone or ignored as
// what it names allows.
#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/keys/ckoio.h"
#include "app/db/legacy/rzfdatabase.h"
#include "app/db/maintenance/databasereorganizer.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/members/memberreplacement.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kCrashGames = 30;
// More steps than any replacement here takes.
constexpr int kMaxSteps = 200;

int killAtStep = 0;

void KillAtStep(int step) {
    if (step == killAtStep)
        ::raise(SIGKILL);
}

// Runs the work in a child process that the step hook kills before step k; true when the
// child was killed, false when it ran to its end (k lies beyond the last step).
bool RunKilledAt(int k, const std::function<void()>& work) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        killAtStep = k;
        MemberReplacement::SetStepHook(KillAtStep);
        work();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

void CopyFolder(const std::string& from, const std::string& to) {
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

// What a game must be after any crash: its moves and White's name.
std::string NativeImage(RzgDatabase& db, int n) {
    RZGame game;
    if (db.LoadGame(n, &game, 1) != 0)
        return "unreadable";
    const std::vector<std::uint8_t> body = rzgtest::BodyBytes(game);
    return std::string(game.header.whitePlayer.GetName(99).GetStr()) + ":" +
           std::string(body.begin(), body.end());
}

std::vector<std::string> NativeImages(Database* database) {
    std::vector<std::string> images;
    RzgDatabase* db = database ? database->AsRzgDatabase() : nullptr;
    if (db == nullptr)
        return images;
    for (int n = 1; n <= db->GetGameCount(); ++n)
        images.push_back(NativeImage(*db, n));
    return images;
}

std::vector<std::string> SingleFileImages(Database* database) {
    std::vector<std::string> images;
    RzfDatabase* db = database ? database->AsRzfDatabase() : nullptr;
    if (db == nullptr)
        return images;
    for (int n = 1; n <= db->GetGameCount(); ++n) {
        GameHeader header;
        images.push_back(db->LoadHeader(n, &header) == 0 ? header.whitePlayer.GetLastName().GetStr()
                                                         : "unreadable");
    }
    return images;
}

// The game numbers that the key "K" of the opening keys lists.
std::vector<std::int32_t> KeyedGames(const SString& path) {
    FileCko file(path, kKeyKindOpenings);
    std::vector<std::int32_t> games;
    std::int32_t entry = 0;
    KeyRecord root;
    if (file.ReadRecord(0, root, kKeyRecordRoot) != kKeyRecordOk)
        return games;
    KeyRecord list;
    if (file.ReadRecord(root.a, list, kKeyRecordAnyB) != kKeyRecordOk)
        return games;
    entry = list.values[0] & ~kKeyReferenceBit;
    KeyRecord record;
    if (file.ReadRecord(entry, record, kKeyRecordAnyB) != kKeyRecordOk)
        return games;
    for (std::int32_t n = record.a; n != 0; n = record.a) {
        if (file.ReadRecord(n, record, kKeyRecordAnyB) != kKeyRecordOk)
            break;
        for (std::int32_t s = 0; s < record.third && record.values[s] != 0; ++s)
            games.push_back(record.values[s]);
    }
    return games;
}

void AddKey(const SString& path, const std::vector<std::int32_t>& games) {
    FileCko file(path, kKeyKindOpenings);
    std::int32_t n = 0;
    ASSERT_EQ(file.AllocRecord(&n), kKeyRecordOk);
    KeyRecord entry;
    entry.type = kKeyRecordEntry;
    std::snprintf(entry.name, sizeof entry.name, "K");
    ASSERT_EQ(file.WriteRecord(n, entry), kKeyRecordOk);
    ASSERT_EQ(file.AddEntry(0, n | kKeyReferenceBit, CkoIO::AddReference), 0);
    for (const std::int32_t game : games)
        ASSERT_EQ(file.AddEntry(n, game, CkoIO::AddGame), 0);
}

// The order of a reorganisation: every third game goes, the rest in reverse.
std::vector<int> ReversedKeptOrder(int games) {
    std::vector<int> order;
    for (int i = games - 1; i >= 0; --i)
        if (i % 3 != 1)
            order.push_back(i);
    return order;
}

// One format's database, before and after the reorganisation, and how to read it.
struct CrashCase {
    const char* name;
    const char* file;
    void (*make)(const SString& path);
    std::vector<std::string> (*images)(Database* database);
};

void MakeNative(const SString& path) {
    RzgDatabase db(path, true, false);
    for (int i = 0; i < kCrashGames; ++i) {
        RZGame game = rzgtest::MakeGame(unsigned(i), 8 + i % 7, i % 2 == 0);
        ASSERT_EQ(db.AppendGame(&game), 0);
    }
}

void MakeSingleFile(const SString& path) {
    RzfDatabase db(path, true, false);
    for (int i = 0; i < kCrashGames; ++i) {
        RZGame game = rzgtest::MakeGame(unsigned(i), 8 + i % 7, false);
        game.header.whitePlayer = RZPlayer(SString(("P" + std::to_string(i)).c_str()));
        ASSERT_EQ(db.AppendGame(&game), 0);
    }
}

class ReorganizerCrash : public ::testing::TestWithParam<CrashCase> {};

TEST_P(ReorganizerCrash, AKillAtAnyStepLeavesTheOldOrTheNewDatabaseWhole) {
    const CrashCase& format = GetParam();
    ScratchDir dir;
    const std::string pristine = dir.Path("pristine");
    const std::string work = dir.Path("work");
    fs::create_directories(pristine);
    const SString pristinePath((pristine + "/" + format.file).c_str());
    const SString path((work + "/" + format.file).c_str());
    format.make(pristinePath);
    AddKey(pristinePath, {2, 4, 9, 21});
    const std::vector<int> order = ReversedKeptOrder(kCrashGames);

    // The images of the database before and after a whole run.
    CopyFolder(pristine, work);
    Database* database = GetDBManager()->OpenDatabase(path);
    const std::vector<std::string> before = format.images(database);
    GetDBManager()->CloseDatabase(database);
    ASSERT_EQ(before.size(), std::size_t(kCrashGames));
    DatabaseReorganizer whole(path, order.data(), std::uint32_t(order.size()), true, true);
    ASSERT_TRUE(whole.Run());
    database = GetDBManager()->OpenDatabase(path);
    const std::vector<std::string> after = format.images(database);
    GetDBManager()->CloseDatabase(database);
    ASSERT_EQ(after.size(), order.size());
    const std::vector<std::int32_t> keysBefore = {2, 4, 9, 21};
    const std::vector<std::int32_t> keysAfter = KeyedGames(path);
    ASSERT_EQ(keysAfter.size(), 3u); // game 2 (old number) was dropped

    int killed = 0;
    bool seenNew = false;
    for (int k = 1; k <= kMaxSteps; ++k) {
        CopyFolder(pristine, work);
        const bool wasKilled = RunKilledAt(k, [&] {
            DatabaseReorganizer run(path, order.data(), std::uint32_t(order.size()), true, true);
            run.Run();
        });
        database = GetDBManager()->OpenDatabase(path);
        ASSERT_NE(database, nullptr) << "step " << k;
        const std::vector<std::string> images = format.images(database);
        GetDBManager()->CloseDatabase(database);
        const std::vector<std::int32_t> keys = KeyedGames(path);
        EXPECT_TRUE((images == before && keys == keysBefore) ||
                    (images == after && keys == keysAfter))
            << "step " << k << ": " << images.size() << " games";
        EXPECT_FALSE(fs::exists(MemberReplacement::MarkerPath(path).GetStr())) << "step " << k;
        seenNew = seenNew || images == after;
        if (!wasKilled)
            break;
        ++killed;
    }
    // Killed at the marker, at every rename and delete, and after them.
    EXPECT_GT(killed, 8);
    EXPECT_TRUE(seenNew);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ReorganizerCrash,
    ::testing::Values(CrashCase{"Native", "games.rzh", MakeNative, NativeImages},
                      CrashCase{"SingleFile", "games.rzf", MakeSingleFile, SingleFileImages}),
    [](const auto& info) { return std::string(info.param.name); });

// Plain member files "db.m1" to "db.m3" holding "old <i>" and twins holding "new <i>".
class MarkerRecovery : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 1; i <= 3; ++i) {
            const std::string old = "old " + std::to_string(i);
            const std::string fresh = "new member " + std::to_string(i);
            WriteAll(Member(i), std::vector<std::uint8_t>(old.begin(), old.end()));
            WriteAll(Twin(i), std::vector<std::uint8_t>(fresh.begin(), fresh.end()));
        }
    }
    std::string Member(int i) const { return dir.Path("db.m" + std::to_string(i)); }
    std::string Twin(int i) const { return dir.Path("__TMP$DB.x" + std::to_string(i)); }
    SString DatabasePath() const { return dir.SPath("db.rzh"); }
    std::vector<std::pair<SString, SString>> Pairs() const {
        std::vector<std::pair<SString, SString>> pairs;
        for (int i = 1; i <= 3; ++i)
            pairs.emplace_back(SString(Twin(i).c_str()), SString(Member(i).c_str()));
        return pairs;
    }
    // "old" or "new" when every member holds that content, else "mixed".
    std::string Members() const {
        int olds = 0, news = 0;
        for (int i = 1; i <= 3; ++i) {
            const std::vector<std::uint8_t> bytes = ReadAll(Member(i));
            const std::string text(bytes.begin(), bytes.end());
            olds += text == "old " + std::to_string(i);
            news += text == "new member " + std::to_string(i);
        }
        return olds == 3 ? "old" : news == 3 ? "new" : "mixed";
    }
    ScratchDir dir;
};

TEST_F(MarkerRecovery, AKilledReplacementIsFinishedWhenTheNewFilesAreWholeElseUndone) {
    // Per step: once without harm, once with a twin that has not moved yet cut short.
    for (const bool damageTwin : {false, true}) {
        for (int k = 1; k <= kMaxSteps; ++k) {
            SetUp();
            const bool killed =
                RunKilledAt(k, [&] { MemberReplacement(DatabasePath(), Pairs()).Run(); });
            bool damaged = false;
            for (int i = 1; i <= 3 && damageTwin; ++i)
                if (fs::exists(Twin(i)) &&
                    fs::exists(MemberReplacement::MarkerPath(DatabasePath()).GetStr())) {
                    fs::resize_file(Twin(i), 3);
                    damaged = true;
                }
            const MemberReplacement::Recovery recovery = MemberReplacement::Recover(DatabasePath());
            const std::string state = Members();
            EXPECT_NE(state, "mixed") << "step " << k;
            if (damaged) {
                EXPECT_EQ(recovery, MemberReplacement::Recovery::Undone) << "step " << k;
                EXPECT_EQ(state, "old") << "step " << k;
            }
            for (int i = 1; i <= 3; ++i) {
                EXPECT_FALSE(fs::exists(Member(i) + ".old")) << "step " << k;
                if (state == "new") {
                    EXPECT_FALSE(fs::exists(Twin(i))) << "step " << k;
                }
            }
            EXPECT_FALSE(fs::exists(MemberReplacement::MarkerPath(DatabasePath()).GetStr()));
            if (!killed)
                break;
        }
    }
}

TEST_F(MarkerRecovery, AMarkerNamingFilesElsewhereOrDamagedIsRemovedWithoutEffect) {
    const std::string marker = MemberReplacement::MarkerPath(DatabasePath()).GetStr();
    // A marker cut in the middle; then one whose checksum fits but names "../db.m1".
    const auto killedAt = [&](int k) {
        return RunKilledAt(k, [&] { MemberReplacement(DatabasePath(), Pairs()).Run(); });
    };
    ASSERT_TRUE(killedAt(2)); // after the marker, before the first rename
    std::vector<std::uint8_t> bytes = ReadAll(marker);
    ASSERT_GT(bytes.size(), 20u);
    WriteAll(marker, std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 7));
    EXPECT_EQ(MemberReplacement::Recover(DatabasePath()), MemberReplacement::Recovery::None);
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_EQ(Members(), "old");

    const std::string fake = "../db.m1";
    std::vector<std::uint8_t> hostile = {'R', 'Z', 'X', '1', 0, 1, 0, 0, 0};
    for (const std::string& name : {std::string("__TMP$DB.x1"), fake}) {
        hostile.push_back(std::uint8_t(name.size()));
        hostile.push_back(0);
        hostile.insert(hostile.end(), name.begin(), name.end());
    }
    hostile.push_back(1);
    for (int i = 0; i < 8; ++i)
        hostile.push_back(i == 0 ? 12 : 0);
    std::uint32_t hash = 2166136261u;
    for (const std::uint8_t byte : hostile)
        hash = (hash ^ byte) * 16777619u;
    for (int i = 0; i < 4; ++i)
        hostile.push_back(std::uint8_t(hash >> (8 * i)));
    WriteAll(marker, hostile);
    EXPECT_EQ(MemberReplacement::Recover(DatabasePath()), MemberReplacement::Recovery::None);
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_EQ(Members(), "old");
    EXPECT_TRUE(fs::exists(Twin(1)));
}

} // namespace
