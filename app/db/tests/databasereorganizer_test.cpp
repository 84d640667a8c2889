// Reorganising a native database: kept games in the new order without gaps, recounted and
// compacted libraries, and a database left as it was by a cancel or a failure.
#include "app/db/maintenance/databasereorganizer.h"

#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedback.h"
#include "app/core/feedback/feedbackdevice.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/maintenancedepth.h"
#include "app/core/log/programlog.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/keys/ckoio.h"
#include "app/db/libraries/libmanager.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/members/filerza.h"
#include "app/db/members/filerzg.h"
#include "app/db/members/filerzh.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "app/editor/cbuffer.h"
#include "app/editor/rztextitem.h"
#include "platform/system/filesizelimit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <numeric>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kGames = 240;

// The game stored as item seed + 1: every fourth carries a team, every other comments.
RZGame TestGame(unsigned seed) {
    RZGame game = rzgtest::MakeGame(seed, 12 + int(seed % 17), seed % 2 == 0);
    if (seed % 4 == 1) {
        game.header.whiteTeam = RZTeam(SString(("Team " + std::to_string(seed % 5)).c_str()));
        game.header.blackTeam = RZTeam(SString("Visitors"));
    }
    return game;
}

// What a kept game must still be after the reorganisation.
struct GameImage {
    std::vector<std::uint8_t> body;
    std::string white;
    std::string black;
    std::string tournament;
    std::string whiteTeam;
    std::pair<std::uint32_t, std::uint32_t> material;

    bool operator==(const GameImage&) const = default;
};

GameImage ImageOf(RzgDatabase& db, int n) {
    RZGame game;
    EXPECT_EQ(db.LoadGame(n, &game, 1), 0) << n;
    return {rzgtest::BodyBytes(game),
            game.header.whitePlayer.GetName(99).GetStr(),
            game.header.blackPlayer.GetName(99).GetStr(),
            game.header.tournament.GetDisplayNameWithYear().GetStr(),
            game.header.whiteTeam.GetName().GetStr(),
            game.header.extension.GetMaterial()};
}

std::uint64_t SizeOf(const std::string& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return error ? 0 : size;
}

class Reorganize : public ::testing::Test {
protected:
    void SetUp() override {
        RzgDatabase db(Path(), true, false);
        for (int i = 0; i < kGames; ++i) {
            RZGame game = TestGame(unsigned(i));
            ASSERT_EQ(db.AppendGame(&game), 0);
        }
        for (int i = 0; i < kGames; ++i)
            before.push_back(ImageOf(db, i + 1));
    }

    SString Path() const { return dir.SPath("games.rzh"); }
    std::string Member(const char* extension) const {
        return dir.Path(std::string("games.") + extension);
    }

    // Marks the games whose zero-based number the predicate picks and answers the kept list.
    template <typename Pick> std::vector<int> DeleteWhere(Pick pick) {
        RzgDatabase db(Path(), false, false);
        for (int i = 0; i < kGames; ++i) {
            if (pick(i)) {
                EXPECT_EQ(db.SetDeleted(i + 1, true), 0);
            }
        }
        int* list = nullptr;
        int count = 0;
        EXPECT_EQ(db.RemoveDeleted(&list, &count, nullptr), 0);
        std::vector<int> kept(list, list + count);
        delete[] list;
        return kept;
    }

    bool Run(const std::vector<int>& order, bool compact, bool recount = true) {
        DatabaseReorganizer reorganizer(Path(), order.data(), std::uint32_t(order.size()), compact,
                                        recount);
        return reorganizer.Run();
    }

    // The bytes of the database's main members.
    std::map<std::string, std::vector<std::uint8_t>> MemberBytes() const {
        std::map<std::string, std::vector<std::uint8_t>> bytes;
        for (const char* extension :
             {"rzh", "rzg", "rza", "rzj", "rzp", "rzt", "rzs", "rzc", "rze"})
            bytes[extension] = ReadAll(Member(extension));
        return bytes;
    }

    // Files that only a running reorganisation may leave: temporary twins and backups.
    std::vector<std::string> LeftOvers() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.Path(""))) {
            const std::string name = entry.path().filename().string();
            const std::string extension = entry.path().extension().string();
            if (name.rfind("__TMP$DB", 0) == 0 || extension == ".old" ||
                (extension.size() == 4 && extension[2] == 'x'))
                names.push_back(name);
        }
        return names;
    }

    ScratchDir dir;
    std::vector<GameImage> before;
};

// A reorganiser whose passes get a small memory budget, so that they run in many batches
// and meet records that do not fit into the buffer.
class SmallBudgetReorganizer : public DatabaseReorganizer {
public:
    using DatabaseReorganizer::DatabaseReorganizer;

protected:
    std::uint64_t MemoryBudget() const override { return 6000; }
};

// A plain text naming the tournament in its header and linking to it from its format part.
RZTextItem TournamentText(const RZTournament& tournament, std::int32_t link) {
    RZTextItem text;
    text.SetTitle(SString("Report"), 0);
    text.SetText(SString("Round report"), 0);
    text.header.tournament = tournament;
    // Format version 310 with one item: a tournament link (type 4) to the library item.
    CBuffer format(32);
    format.WriteWord(310);
    format.WriteWord(1);
    format.WriteWord(0);
    format.WriteWord(4);
    format.WriteLong(0);
    format.WriteWord(4);
    format.WriteLong(link);
    text.SetFormat(format.ToString(), 0);
    return text;
}

// The tournament link of a text's format part.
std::int32_t LinkOf(const RZTextItem& text) {
    CBuffer reader(text.GetFormat(0));
    reader.SetPosition(6 + 2 + 4 + 2);
    return reader.ReadLong();
}

// A new key entry below the parent, listed in the parent's list.
std::int32_t NewKey(CkoIO& file, std::int32_t parent, const char* name,
                    const std::vector<std::int32_t>& games) {
    std::int32_t n = 0;
    EXPECT_EQ(file.AllocRecord(&n), kKeyRecordOk);
    KeyRecord entry;
    entry.type = kKeyRecordEntry;
    entry.b = parent;
    std::snprintf(entry.name, sizeof entry.name, "%s", name);
    EXPECT_EQ(file.WriteRecord(n, entry), kKeyRecordOk);
    EXPECT_EQ(file.AddEntry(parent, n | kKeyReferenceBit, CkoIO::AddReference), 0);
    for (const std::int32_t game : games)
        EXPECT_EQ(file.AddEntry(n, game, CkoIO::AddGame), 0);
    return n;
}

// The values of an entry's lists up to the first 0.
std::vector<std::int32_t> ListValues(CkoIO& file, std::int32_t entry) {
    std::vector<std::int32_t> values;
    KeyRecord record;
    if (file.ReadRecord(entry, record, kKeyRecordAnyB) != kKeyRecordOk)
        return values;
    for (std::int32_t n = record.a; n != 0; n = record.a) {
        if (file.ReadRecord(n, record, kKeyRecordAnyB) != kKeyRecordOk)
            break;
        for (std::int32_t s = 0; s < record.third; ++s) {
            if (record.values[s] == 0)
                return values;
            values.push_back(record.values[s]);
        }
    }
    return values;
}

// A fresh database holding the listed games, for the sizes a gapless database has.
void MakeFreshDatabase(const SString& path, const std::vector<int>& order) {
    RzgDatabase fresh(path, true, false);
    for (const int old : order) {
        RZGame game = TestGame(unsigned(old));
        ASSERT_EQ(fresh.AppendGame(&game), 0);
    }
}

TEST_F(Reorganize, KeepsExactlyTheKeptGamesInOrderWithoutGaps) {
    const std::vector<int> kept = DeleteWhere([](int i) { return i % 3 == 1 || i % 7 == 0; });
    ASSERT_TRUE(Run(kept, true));

    RzgDatabase db(Path(), false, false);
    ASSERT_EQ(db.GetGameCount(), int(kept.size()));
    for (std::size_t k = 0; k < kept.size(); ++k)
        EXPECT_EQ(ImageOf(db, int(k) + 1), before[std::size_t(kept[k])]) << k;

    // A fresh database of the same games has no gaps; its annotation file may end with the
    // unused prolog of its last game without annotations.
    MakeFreshDatabase(dir.SPath("fresh.rzh"), kept);
    for (const char* extension : {"rzh", "rzg", "rzj"})
        EXPECT_EQ(SizeOf(Member(extension)), SizeOf(dir.Path(std::string("fresh.") + extension)))
            << extension;
    RzgDatabase fresh(dir.SPath("fresh.rzh"), false, false);
    EXPECT_EQ(std::int64_t(SizeOf(Member("rza"))), fresh.annotationFile->GetEndOfData());
    EXPECT_EQ(db.annotationFile->GetEndOfData(), fresh.annotationFile->GetEndOfData());
    EXPECT_EQ(db.gameFile->GetEndOfData(), fresh.gameFile->GetEndOfData());
    EXPECT_TRUE(LeftOvers().empty());
    // The search booster and its index are built again.
    EXPECT_TRUE(fs::exists(Member("rzb")));
    EXPECT_TRUE(fs::exists(Member("rzgi")));
}

// The end of a rewrite tells the open windows the new order: the old zero-based numbers of the
// kept games in their new order as the payload, their count as the value. A rewrite that
// failed leaves the numbers as they were and carries no table.
TEST_F(Reorganize, TheEndEventCarriesTheNewOrder) {
    struct Recorder : AppEventBusDevice {
        void OnAppEvent(AppEvent& event) override {
            if (event.kind != DatabaseChangeGuard::kChangeEnds)
                return;
            ++ends;
            const auto* table = static_cast<const std::int32_t*>(event.payload);
            table ? carried.assign(table, table + event.value) : carried.clear();
            value = event.value;
        }
        int ends = 0;
        std::int32_t value = -1;
        std::vector<std::int32_t> carried;
    };
    AppEventBus bus;
    Recorder recorder;
    std::vector<int> reversed;
    for (int i = kGames - 1; i >= 0; i -= 2)
        reversed.push_back(i);
    ASSERT_TRUE(Run(reversed, false));
    EXPECT_EQ(recorder.ends, 1);
    EXPECT_EQ(recorder.value, std::int32_t(reversed.size()));
    EXPECT_EQ(recorder.carried, std::vector<std::int32_t>(reversed.begin(), reversed.end()));

    const std::vector<int> twice{0, 0};
    EXPECT_FALSE(Run(twice, false)) << "a game named twice";
    EXPECT_EQ(recorder.ends, 2);
    EXPECT_TRUE(recorder.carried.empty());
}

// Installs a program log that keeps the text of every entry.
class ReorganizerLogCapture : public LinkHdl {
public:
    ReorganizerLogCapture() {
        log.SetListener(Link(this, static_cast<Link::Function>(&ReorganizerLogCapture::OnEntry)));
        ProgramLog::SetGlobal(&log);
    }
    ~ReorganizerLogCapture() { ProgramLog::SetGlobal(nullptr); }
    long OnEntry(void* entry) {
        texts.push_back(static_cast<LogEntry*>(entry)->text.GetStr());
        return 0;
    }
    ProgramLog log;
    std::vector<std::string> texts;
};

TEST_F(Reorganize, UnreadableGameRecordsAreKeptEmptyAndReported) {
    // Old games 3 and 8 point beyond the stored game data.
    {
        RzgDatabase db(Path(), false, false);
        for (const int n : {3, 8}) {
            GameHeader header;
            ASSERT_EQ(db.ReadHeaderRecord(n, &header), 0);
            header.SetGamePosition(0x7FFFFF00u, 0);
            ASSERT_EQ(db.headerFile->WriteRecord(std::uint32_t(n), header), 0);
        }
    }
    // The reversed order gives old game k the new number kGames - k + 1.
    std::vector<int> order(kGames);
    std::iota(order.rbegin(), order.rend(), 0);
    ReorganizerLogCapture capture;
    DatabaseReorganizer reorganizer(Path(), order.data(), std::uint32_t(order.size()), false,
                                    false);
    ASSERT_TRUE(reorganizer.Run());
    EXPECT_EQ(reorganizer.GetUnreadableGames(),
              (std::vector<std::int32_t>{kGames - 8 + 1, kGames - 3 + 1}));
    const std::string expected = "2 unreadable game records were left out in " +
                                 std::string(Path().GetStr()) + ", games: 233 238";
    EXPECT_NE(std::find(capture.texts.begin(), capture.texts.end(), expected), capture.texts.end());

    RzgDatabase db(Path(), false, false);
    ASSERT_EQ(db.GetGameCount(), kGames);
    for (int k = 1; k <= kGames; ++k) {
        GameHeader header;
        ASSERT_EQ(db.ReadHeaderRecord(kGames - k + 1, &header), 0);
        if (k == 3 || k == 8)
            EXPECT_EQ(header.GetGamePosition(), 0) << k;
        else
            EXPECT_EQ(ImageOf(db, kGames - k + 1), before[std::size_t(k - 1)]) << k;
    }
}

TEST_F(Reorganize, ASmallBudgetCopiesTheSameInManyBatches) {
    // Three long games at the end do not fit into one buffer together, so some of them are
    // copied one by one.
    {
        RzgDatabase db(Path(), false, false);
        for (unsigned seed = 0; seed < 3; ++seed) {
            RZGame game = rzgtest::MakeGame(9000 + seed, 1000, true);
            ASSERT_EQ(db.AppendGame(&game), 0);
            before.push_back(ImageOf(db, db.GetGameCount()));
        }
    }
    std::vector<int> kept = DeleteWhere([](int i) { return i % 4 == 3; });
    {
        SmallBudgetReorganizer reorganizer(Path(), kept.data(), std::uint32_t(kept.size()), false,
                                           true);
        ASSERT_TRUE(reorganizer.Run());
    }
    RzgDatabase db(Path(), false, false);
    ASSERT_EQ(db.GetGameCount(), int(kept.size()));
    for (std::size_t k = 0; k < kept.size(); ++k)
        EXPECT_EQ(ImageOf(db, int(k) + 1), before[std::size_t(kept[k])]) << k;
}

// A reorganiser that writes the new game file from 4.5 GiB on, so that every new game offset
// needs more than 32 bits; the file is sparse, so nothing of that size is written.
class FarTargetReorganizer : public DatabaseReorganizer {
public:
    using DatabaseReorganizer::DatabaseReorganizer;

protected:
    std::int64_t FirstGameOffset() const override { return kFarOffset; }

public:
    static constexpr std::int64_t kFarOffset = 0x120000000LL;
};

TEST_F(Reorganize, GamesAndAnnotationsBeyondFourGigabytesKeepTheirPlaces) {
    // The last games of the source lie beyond 5 GiB in sparse game and annotation files.
    constexpr std::int64_t kSourceOffset = 0x140000000LL;
    {
        RzgDatabase db(Path(), false, false);
        ASSERT_EQ(db.gameFile->SetEndOfData(kSourceOffset), 0);
        ASSERT_EQ(db.annotationFile->SetEndOfData(kSourceOffset), 0);
        for (int i = kGames; i < kGames + 4; ++i) {
            RZGame game = TestGame(unsigned(i));
            ASSERT_EQ(db.AppendGame(&game), 0);
            before.push_back(ImageOf(db, i + 1));
            GameHeader header;
            ASSERT_EQ(db.ReadHeader(i + 1, &header), 0);
            EXPECT_GE(header.GetGamePosition(), kSourceOffset);
        }
    }
    std::vector<int> order;
    for (int i = kGames + 3; i >= 0; i -= 2)
        order.push_back(i);
    FarTargetReorganizer reorganizer(Path(), order.data(), std::uint32_t(order.size()), false,
                                     false);
    ASSERT_TRUE(reorganizer.Run());

    RzgDatabase db(Path(), false, false);
    ASSERT_EQ(db.GetGameCount(), int(order.size()));
    for (std::size_t k = 0; k < order.size(); ++k) {
        EXPECT_EQ(ImageOf(db, int(k) + 1), before[std::size_t(order[k])]) << k;
        GameHeader header;
        ASSERT_EQ(db.ReadHeader(int(k) + 1, &header), 0);
        EXPECT_GE(header.GetGamePosition(), FarTargetReorganizer::kFarOffset) << k;
    }
    EXPECT_TRUE(reorganizer.GetUnreadableGames().empty());
}

TEST_F(Reorganize, TextLinksFollowTheirTournamentsNewNumber) {
    GameHeader kept;
    {
        RzgDatabase db(Path(), false, false);
        ASSERT_EQ(db.LoadHeader(kGames, &kept), 0);
        RZTextItem text = TournamentText(kept.tournament, kept.GetTournamentIndex());
        ASSERT_EQ(db.AppendTextItem(&text), 0);
    }
    // Only the last game and the text stay: every other tournament goes.
    const std::vector<int> order = DeleteWhere([](int i) { return i < kGames - 1; });
    ASSERT_EQ(order, (std::vector<int>{kGames - 1, kGames}));
    ASSERT_TRUE(Run(order, true));

    RzgDatabase db(Path(), false, false);
    ASSERT_EQ(db.GetGameCount(), 2);
    GameHeader game;
    ASSERT_EQ(db.LoadHeader(1, &game), 0);
    EXPECT_EQ(game.tournament.GetDisplayNameWithYear(), kept.tournament.GetDisplayNameWithYear());
    EXPECT_EQ(db.libraries->GetItemCount(2), 1);
    std::unique_ptr<RZBaseTextItem> item(db.LoadTextItem(2));
    auto* text = dynamic_cast<RZTextItem*>(item.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(0), SString("Round report"));
    EXPECT_EQ(text->header.GetTournamentIndex(), game.GetTournamentIndex());
    EXPECT_EQ(LinkOf(*text), game.GetTournamentIndex());
}

TEST_F(Reorganize, KeyFilesListTheGamesUnderTheirNewNumbers) {
    std::int32_t a = 0, a1 = 0, b = 0;
    {
        FileCko file(Path(), kKeyKindOpenings);
        a = NewKey(file, 0, "A", {2, 5, 9});
        a1 = NewKey(file, a, "A1", {3, 4});
        b = NewKey(file, 0, "B", {7});
        ASSERT_EQ(file.SetClassifiedCount(kGames), 0);
    }
    // Old games 2, 1, 5, 3, 4 become 1 to 5; every other game goes.
    ASSERT_TRUE(Run({1, 0, 4, 2, 3}, false, false));
    FileCko file(Path(), kKeyKindOpenings);
    EXPECT_EQ(ListValues(file, a), (std::vector<std::int32_t>{a1 | kKeyReferenceBit, 1, 3}));
    EXPECT_EQ(ListValues(file, a1), (std::vector<std::int32_t>{4, 5}));
    EXPECT_TRUE(ListValues(file, b).empty());
    std::int32_t classified = 0;
    ASSERT_EQ(file.GetClassifiedCount(&classified), 0);
    EXPECT_EQ(classified, 5);
}

TEST_F(Reorganize, RecountsAndDropsUnusedLibraryItems) {
    const std::vector<int> kept = DeleteWhere([](int i) { return i % 2 == 1; });
    ASSERT_TRUE(Run(kept, true));

    RzgDatabase db(Path(), false, false);
    // Expected first use and count of every player and tournament, by name.
    std::map<std::string, std::pair<std::uint32_t, std::uint32_t>> players, tournaments;
    const auto count = [](auto& table, const std::string& name, std::uint32_t n) {
        auto [it, added] = table.emplace(name, std::make_pair(n, 0u));
        it->second.second += 1;
    };
    for (int n = 1; n <= db.GetGameCount(); ++n) {
        const GameImage& image = before[std::size_t(kept[std::size_t(n - 1)])];
        count(players, image.white, std::uint32_t(n));
        count(players, image.black, std::uint32_t(n));
        count(tournaments, image.tournament, std::uint32_t(n));
    }
    EXPECT_EQ(db.libraries->GetLiveItemCount(1), std::int32_t(players.size()));
    EXPECT_EQ(db.libraries->GetItemCount(1), std::int32_t(players.size()));
    EXPECT_EQ(db.libraries->GetLiveItemCount(2), std::int32_t(tournaments.size()));
    for (int n = 1; n <= db.GetGameCount(); ++n) {
        GameHeader header;
        ASSERT_EQ(db.LoadHeader(n, &header), 0);
        std::uint32_t first = 0, uses = 0;
        ASSERT_EQ(db.libraries->GetRefs(1, header.GetWhitePlayerIndex(), first, uses), 0);
        EXPECT_EQ(std::make_pair(first, uses), players[header.whitePlayer.GetName(99).GetStr()]);
        ASSERT_EQ(db.libraries->GetRefs(2, header.GetTournamentIndex(), first, uses), 0);
        EXPECT_EQ(std::make_pair(first, uses),
                  tournaments[header.tournament.GetDisplayNameWithYear().GetStr()]);
    }
}

TEST_F(Reorganize, ARecountWithoutCompactionKeepsUnusedItemsWithoutGames) {
    std::int32_t players = 0;
    {
        RzgDatabase db(Path(), false, false);
        players = db.libraries->GetItemCount(1);
    }
    // Only the first game stays.
    ASSERT_TRUE(Run(DeleteWhere([](int i) { return i > 0; }), false, true));
    RzgDatabase db(Path(), false, false);
    ASSERT_EQ(db.libraries->GetItemCount(1), players);
    GameHeader header;
    ASSERT_EQ(db.ReadHeader(1, &header), 0);
    for (std::int32_t item = 0; item < players; ++item) {
        std::uint32_t first = 0, uses = 0;
        ASSERT_EQ(db.libraries->GetRefs(1, item, first, uses), 0);
        const bool used =
            item == header.GetWhitePlayerIndex() || item == header.GetBlackPlayerIndex();
        EXPECT_EQ(first, used ? 1u : 0xFFFFFFFFu) << item;
        EXPECT_EQ(uses, used ? 1u : 0u) << item;
    }
}

TEST_F(Reorganize, ALibraryTreeIsRebuiltBalancedInSortOrder) {
    // Games 0 to 2 name three different tournaments; only they are kept.
    const std::vector<int> kept = DeleteWhere([](int i) { return i > 2; });
    ASSERT_TRUE(Run(kept, true));
    RzgDatabase db(Path(), false, false);
    HeaderLib* tournaments = db.libraries->GetLibrary(LibManager::KindToIndex(2));
    ASSERT_NE(tournaments, nullptr);
    DiskTree* tree = tournaments->GetTree();
    ASSERT_EQ(tree->GetSlotCount(), 3);
    EXPECT_EQ(tree->GetRoot(), 1);
    TreeNode root;
    ASSERT_EQ(tree->ReadNode(root, 1), 0);
    EXPECT_EQ(root.left, 0);
    EXPECT_EQ(root.right, 2);
    EXPECT_EQ(root.balance, 0);
    ASSERT_EQ(tree->BuildRanks(false), 0);
    for (std::int32_t slot = 0; slot < 3; ++slot)
        EXPECT_EQ(tree->GetRank(slot), slot);
    tree->ReleaseRanks();
}

TEST_F(Reorganize, AReorderedListReordersTheGames) {
    std::vector<int> order;
    for (int i = kGames - 1; i >= 0; --i)
        order.push_back(i);
    ASSERT_TRUE(Run(order, false));
    RzgDatabase db(Path(), false, false);
    ASSERT_EQ(db.GetGameCount(), kGames);
    for (int n = 1; n <= kGames; ++n)
        EXPECT_EQ(ImageOf(db, n), before[std::size_t(kGames - n)]) << n;
}

TEST_F(Reorganize, AnEmptyListLeavesOnlyTheFileHeaders) {
    const std::vector<int> kept = DeleteWhere([](int) { return true; });
    ASSERT_TRUE(kept.empty());
    ASSERT_TRUE(Run(kept, true));
    RzgDatabase db(Path(), false, false);
    EXPECT_EQ(db.GetGameCount(), 0);
    EXPECT_EQ(SizeOf(Member("rzg")), 26u);
    EXPECT_EQ(SizeOf(Member("rza")), 26u);
    EXPECT_EQ(db.libraries->GetItemCount(1), 0);
    EXPECT_EQ(db.libraries->GetItemCount(2), 0);
}

TEST_F(Reorganize, ACancelLeavesTheDatabaseAsItWas) {
    const std::vector<int> kept = DeleteWhere([](int i) { return i % 5 == 0; });
    const auto bytes = MemberBytes();
    FeedBackManager manager;
    // With recounting the cancel meets the library scan, without it the game pass.
    for (const bool recount : {true, false}) {
        ASSERT_TRUE(manager.BeginOperation(SString("test")));
        manager.RequestAbort();
        EXPECT_FALSE(Run(kept, false, recount)) << recount;
        manager.EndOperation();
        EXPECT_EQ(MemberBytes(), bytes) << recount;
        EXPECT_TRUE(LeftOvers().empty()) << recount;
    }
    EXPECT_TRUE(Run(kept, true)); // without the cancel the same run goes through
}

// A progress display that records the texts it shows and presses End, as the user does, as soon
// as it shows the chosen one (counted from 0). A bare step number ("1a. ") is a step's own bar
// opening, which tells nothing new.
class EndingDisplay : public FeedBackDevice {
public:
    explicit EndingDisplay(std::size_t endAt) : endAt_(endAt) {}
    void Start(std::int64_t, std::int64_t) override {}
    void SetPosition(std::int64_t) override {}
    void Step(std::int64_t, std::int32_t) override {}
    void Refresh() override {}
    void SetText(const SString& text) override { Show(text); }
    void SetSecondText(const SString& text) override { Show(text); }

    std::vector<std::string> texts;
    bool ended = false;

private:
    void Show(const SString& text) {
        const std::string shown = text.GetStr();
        if (shown.empty() || std::regex_match(shown, std::regex("[0-9]+[a-zA-Z]?\\. ")))
            return;
        texts.push_back(shown);
        if (!ended && texts.size() == endAt_ + 1) {
            ended = true;
            FeedBack::SetCancelFlag(true);
        }
    }
    std::size_t endAt_;
};

// Physical deletions (compacting and recounting) with End pressed at each of its steps in turn:
// nothing after that step is shown, so no later step starts; before the members are replaced
// the database stays as it was, after it the database is whole in its new form. A run with End
// pressed after its last step goes through.
TEST_F(Reorganize, AnEndAtAnyStepStopsTheRunThere) {
    const std::vector<int> kept = DeleteWhere([](int i) { return i % 5 == 0; });
    const auto bytes = MemberBytes();
    std::size_t replacedAt = 0;
    for (std::size_t step = 0;; ++step) {
        SCOPED_TRACE(step);
        FeedBackManager manager;
        ASSERT_TRUE(manager.BeginOperation(SString("test")));
        EndingDisplay display(step);
        const std::int32_t id = manager.NewFeedbackId();
        manager.OpenLevelWithDisplay(1, &display, false, id);
        manager.SetNesting(true, id);
        const bool replaced = Run(kept, true);
        manager.CloseLevel(id);
        manager.EndOperation();
        if (!display.ended) {
            EXPECT_TRUE(replaced) << "without End the run goes through";
            EXPECT_GT(step, 6u) << "a whole run shows its steps";
            EXPECT_GT(replacedAt, 0u) << "an End after the replacement leaves the new database";
            break;
        }
        std::string later;
        for (std::size_t i = step + 1; i < display.texts.size(); ++i)
            later += " \"" + display.texts[i] + "\"";
        ASSERT_EQ(display.texts.size(), step + 1)
            << "End at \"" << display.texts[step] << "\" went on to" << later;
        if (!replaced) {
            EXPECT_EQ(MemberBytes(), bytes) << display.texts[step];
            EXPECT_TRUE(LeftOvers().empty()) << display.texts[step];
            continue;
        }
        // Replaced: the database holds the kept games; it is put back for the next step.
        RzgDatabase db(Path(), false, false);
        EXPECT_EQ(db.GetGameCount(), int(kept.size())) << display.texts[step];
        for (std::size_t i = 0; i < kept.size(); i += 17)
            EXPECT_EQ(ImageOf(db, int(i + 1)), before[std::size_t(kept[i])]) << i;
        replacedAt = replacedAt == 0 ? step : replacedAt;
        for (const auto& [extension, content] : bytes)
            WriteAll(Member(extension.c_str()), content);
    }
}

TEST_F(Reorganize, AFullDiskLeavesTheDatabaseAsItWas) {
    const std::vector<int> kept = DeleteWhere([](int i) { return i % 5 == 0; });
    const auto bytes = MemberBytes();
    {
        plat::FileSizeLimit limit(SizeOf(Member("rzg")) / 3);
        ASSERT_TRUE(limit.IsActive());
        EXPECT_FALSE(Run(kept, true));
    }
    EXPECT_EQ(MemberBytes(), bytes);
    EXPECT_TRUE(LeftOvers().empty());
    EXPECT_TRUE(Run(kept, true));
}

TEST_F(Reorganize, AFailedReplacementPutsEveryMemberBack) {
    const std::vector<int> kept = DeleteWhere([](int i) { return i % 5 == 0; });
    const auto bytes = MemberBytes();
    // The extension file is the last member to move aside; a folder in the way stops it.
    fs::create_directories(Member("rzj") + ".old/blocker");
    EXPECT_FALSE(Run(kept, true));
    fs::remove_all(Member("rzj") + ".old");
    EXPECT_EQ(MemberBytes(), bytes);
    EXPECT_TRUE(LeftOvers().empty());
    EXPECT_TRUE(Run(kept, true));
    RzgDatabase db(Path(), false, false);
    EXPECT_EQ(db.GetGameCount(), int(kept.size()));
}

TEST_F(Reorganize, RefusesAnOpenDatabaseAndABadList) {
    const auto bytes = MemberBytes();
    Database* open = GetDBManager()->OpenDatabase(Path());
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(Run({0, 1}, true));
    GetDBManager()->CloseDatabase(open);
    EXPECT_FALSE(GetDBManager()->IsOpen(Path()));
    EXPECT_FALSE(Run({0, 0}, true));
    EXPECT_FALSE(Run({kGames}, true));
    EXPECT_EQ(MemberBytes(), bytes);
}

TEST_F(Reorganize, RefusesADatabaseOfAnotherFormat) {
    WriteAll(dir.Path("games.pgn"), {'1', '.', 'e', '4'});
    const std::vector<int> order{0};
    DatabaseReorganizer reorganizer(dir.SPath("games.pgn"), order.data(), 1, true, true);
    EXPECT_FALSE(reorganizer.Run());
}

TEST(ReorganizerEvents, NestedChangesSendOnePairOfEvents) {
    struct Recorder : AppEventBusDevice {
        void OnAppEvent(AppEvent& event) override { kinds.push_back(event.kind); }
        std::vector<std::int32_t> kinds;
    };
    AppEventBus bus;
    Recorder recorder;
    const std::int32_t depth = MaintenanceDepth();
    {
        const std::vector<int> order{0, 1};
        DatabaseReorganizer outer(SString("/tmp/a.rzh"), order.data(), 2, true, true);
        EXPECT_EQ(MaintenanceDepth(), depth + 1);
        {
            DatabaseReorganizer inner(SString("/tmp/b.rzh"), order.data(), 2, false, false);
            EXPECT_EQ(MaintenanceDepth(), depth + 2);
        }
        EXPECT_EQ(recorder.kinds, (std::vector<std::int32_t>{74}));
    }
    EXPECT_EQ(recorder.kinds, (std::vector<std::int32_t>{74, 75}));
    EXPECT_EQ(MaintenanceDepth(), depth);
}

TEST(ReorganizerEvents, NotificationsAreOffUntilTheOutermostReorganizerEnds) {
    FeedBackManager manager;
    const std::vector<int> order{0};
    {
        DatabaseReorganizer outer(SString("/tmp/a.rzh"), order.data(), 1, false, false);
        EXPECT_FALSE(manager.GetNotificationFlag());
        { DatabaseReorganizer inner(SString("/tmp/b.rzh"), order.data(), 1, false, false); }
        EXPECT_FALSE(manager.GetNotificationFlag());
    }
    EXPECT_TRUE(manager.GetNotificationFlag());
}

TEST(ReorganizerOffsets, AnOffsetBeyondTheRecordRangeLivesInTheExtension) {
    HeaderRecord record;
    record.InitGame();
    GameHeaderExt extension;
    const struct {
        std::int64_t offset;
        std::int32_t stored;
    } cases[] = {
        {0, 0}, {4096, 4096}, {0x7FFFFFFF, 0x7FFFFFFF}, {0x80000000LL, 0}, {0x123456789LL, 0}};
    for (const auto& c : cases) {
        DatabaseReorganizer::SetAnnotationOffset(c.offset, record, extension);
        EXPECT_EQ(record.GetAnnotationPosition(), c.stored);
        EXPECT_EQ(extension.annotationPosition64, c.offset);
        EXPECT_EQ(DatabaseReorganizer::GetAnnotationOffset(record, extension), c.offset);
    }
}

TEST(ReorganizerTextLinks, TournamentLinksWithoutANewNumberBecomeNoItem) {
    // Version 310, two items: a tournament link to item 5 and a link of another type.
    CBuffer writer(64);
    writer.WriteWord(310);
    writer.WriteWord(2);
    writer.WriteWord(0);
    writer.WriteWord(4);
    writer.WriteLong(77);
    writer.WriteWord(6);
    writer.WriteLong(5);
    writer.WriteWord(0x0909);
    writer.WriteWord(3);
    writer.WriteLong(1);
    writer.WriteWord(4);
    writer.WriteLong(5);
    SString stream = writer.ToString();
    const std::vector<int> order;
    DatabaseReorganizer reorganizer(SString("/tmp/none.rzh"), order.data(), 0, true, true);
    ASSERT_TRUE(reorganizer.RemapTextLinks(stream));
    CBuffer reader(stream);
    reader.SetPosition(6 + 2 + 4 + 2);
    EXPECT_EQ(reader.ReadLong(), -1);
    EXPECT_EQ(reader.ReadWord(), 0x0909);
    reader.SetPosition(reader.GetPosition() + 2 + 4 + 2);
    EXPECT_EQ(reader.ReadLong(), 5);
    EXPECT_EQ(stream.Len(), unsigned(writer.GetPosition()));
    // Out-of-range and dropped items of every row map to no item, never onto item 0.
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(reorganizer.RemapIndex(-1, row), -1) << row;
        EXPECT_EQ(reorganizer.RemapIndex(3, row), -1) << row;
    }
}

// Six kept tournaments: the rebuilt tree's root is the upper middle of the sort order, and
// every node stores its balance (right height minus left height): 0 everywhere but the node
// whose only child is on its left, which stores -1.
TEST_F(Reorganize, ARebuiltLibraryTreeStoresEveryNodesBalance) {
    const std::vector<int> kept = DeleteWhere([](int i) { return i > 5; });
    ASSERT_EQ(kept.size(), 6u);
    ASSERT_TRUE(Run(kept, true));
    RzgDatabase db(Path(), false, false);
    DiskTree* tree = db.libraries->GetLibrary(LibManager::KindToIndex(2))->GetTree();
    ASSERT_EQ(tree->GetSlotCount(), 6);
    EXPECT_EQ(tree->GetRoot(), 3);
    const struct {
        std::int32_t left, right, balance;
    } expected[] = {{-1, -1, 0}, {0, 2, 0}, {-1, -1, 0}, {1, 5, 0}, {-1, -1, 0}, {4, -1, -1}};
    for (std::int32_t slot = 0; slot < 6; ++slot) {
        TreeNode node;
        ASSERT_EQ(tree->ReadNode(node, slot), 0) << slot;
        EXPECT_EQ(node.left, expected[slot].left) << slot;
        EXPECT_EQ(node.right, expected[slot].right) << slot;
        EXPECT_EQ(node.balance, expected[slot].balance) << slot;
    }
}

// The count of classified games loses the dropped games among them; a count from 0x800000 on
// is not a count of games and stays as it is.
TEST_F(Reorganize, TheClassifiedCountLosesTheDroppedGamesBelowItsLimit) {
    const auto classifiedAfter = [this](std::int32_t stored, const std::vector<int>& order) {
        {
            FileCko file(Path(), kKeyKindOpenings);
            EXPECT_EQ(file.SetClassifiedCount(stored), 0);
        }
        EXPECT_TRUE(Run(order, false, false));
        FileCko file(Path(), kKeyKindOpenings);
        std::int32_t classified = 0;
        EXPECT_EQ(file.GetClassifiedCount(&classified), 0);
        return classified;
    };
    EXPECT_EQ(classifiedAfter(0x800000, {4, 3, 2, 1, 0}), 0x800000);
    // Of the five games left, two go.
    EXPECT_EQ(classifiedAfter(0x7FFFFF, {0, 2, 4}), 0x7FFFFF - 2);
}

} // namespace
