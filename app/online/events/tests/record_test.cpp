// The tournament record and file: golden files of each kind read and written byte for byte,
// the routed record equal to the file's, the repairs of loading, damaged strings that fail the
// load and keep the previous state, the fallback names of a file that cannot be created, and
// finished games that arrive while a store runs.
#include "app/core/data/rzstream.h"
#include "app/online/events/servertournament.h"
#include "app/online/events/tests/eventtesting.h"
#include "common/testing/testfoldername.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace eventstest;
namespace fs = std::filesystem;

// Gives each test an empty folder of its own under the system's temporary path, removed again
// afterwards. The helpers build paths in it, copy golden files into it and read files back as raw
// bytes.
class TournamentFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's own name keep test processes that run side by side out of
        // each other's files.
        folder = fs::temp_directory_path() / ("ardenix-events-" + std::to_string(::getpid()) + "-" +
                                              ardenix_testing::CurrentTestFolderName());
        // Cleared first as well, since a run that ended before TearDown can leave files under the
        // same name, and copy_file fails when its target exists.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    SString PathOf(const std::string& name) const { return Sstr((folder / name).string()); }
    // The tests work on a copy because they delete the file, save over it or let Load write to it;
    // the golden in the data folder must stay as it is. Returns the path of the copy.
    std::string Copy(const std::string& golden) const {
        const fs::path target = folder / golden;
        fs::copy_file(fs::path(ARDENIX_TEST_DATA) / golden, target);
        return target.string();
    }
    // Binary mode and stream buffer iterators take every byte, white space and line ends included.
    // A file that cannot be opened gives an empty result, so a comparison with expected bytes
    // fails rather than throws.
    static Bytes FileBytes(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // A file is a four-byte count followed by the same bytes Write puts into a routed record, so
    // dropping the count makes the two comparable. The input must hold at least four bytes.
    static Bytes WithoutCount(const Bytes& file) { return Bytes(file.begin() + 4, file.end()); }

    fs::path folder;
};

// The parameter is the golden file's name without its extension; the base fixture supplies the
// folder the copy goes to.
class GoldenTournamentFile : public TournamentFileTest,
                             public ::testing::WithParamInterface<const char*> {};

// Runs each golden both ways: file to tournament to file, then record to a second tournament to
// record. Equal bytes at both ends show that reading dropped or changed nothing that writing puts
// out.
TEST_P(GoldenTournamentFile, LoadsAndSavesByteForByteAndTheRoutedRecordIsTheSame) {
    const std::string path = Copy(std::string(GetParam()) + ".online-tourn");
    const Bytes golden = FileBytes(path);
    {
        ServerTournament event(SString(""), nullptr);
        event.SetFilePath(Sstr(path));
        ASSERT_TRUE(event.Load());
        // Without the removal, a Save that wrote nothing would leave the copy in place and the
        // byte comparison below would still pass.
        fs::remove(path);
        EXPECT_EQ(Text(event.Save()), path);
        EXPECT_EQ(FileBytes(path), golden);
        DataBuffer routed;
        event.Write(routed);
        EXPECT_EQ(BytesOf(routed), WithoutCount(golden));
        // The record read from a routed message gives the same state.
        DataBuffer received = BufferOf(WithoutCount(golden));
        ServerTournament copy(SString(""), nullptr);
        ASSERT_TRUE(copy.ReadRecord(received));
        DataBuffer again;
        copy.Write(again);
        EXPECT_EQ(BytesOf(again), WithoutCount(golden));
        event.SetFilePath(SString());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, GoldenTournamentFile,
                         ::testing::Values("swiss-started", "knockout-match",
                                           "roundrobin-teamlist"),
                         [](const auto& info) {
                             // Test names in GoogleTest may not hold a hyphen, so "swiss-started"
                             // becomes "swissstarted".
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

TEST_F(TournamentFileTest, StartedSwissKeepsEveryPairingByteAndTheRound) {
    ServerTournament event(SString(""), nullptr);
    event.SetFilePath(Sstr(Copy("swiss-started.online-tourn")));
    ASSERT_TRUE(event.Load());
    EXPECT_EQ(event.kind, KindSwiss);
    EXPECT_EQ(event.currentRound, 1);
    EXPECT_EQ(event.roundCount, 3);
    EXPECT_EQ(Text(event.title), "Spring Swiss");
    EXPECT_EQ(event.GetPlayers().GetRank(0).extra, 0x40);
    // Rounds and pairings count from 0: this is the second pairing of the first round, where
    // position 3 with white loses to position 1 by forfeit.
    const TournamentPairing& forfeit = *event.GetPairing(0, 1);
    EXPECT_EQ(forfeit.white, 3);
    EXPECT_EQ(forfeit.black, 1);
    EXPECT_EQ(forfeit.result, kBlackWon);
    EXPECT_EQ(forfeit.started, 1);
    EXPECT_EQ(forfeit.forfeit, 1);
    EXPECT_EQ(event.GetRound(0)->started, 1);
    // A bye is stored as ByeIndex in the place of a player. Round 2 lies after the current round
    // 1, so pairings of a round still to come are kept too.
    EXPECT_EQ(event.GetPairing(2, 0)->white, ByeIndex);
    event.SetFilePath(SString());
}

// Eight players give rounds of four, two and one pairings. The record still states three rounds
// but ends after the second, and loading must bring the round count and the current round down to
// what is really there.
TEST_F(TournamentFileTest, KnockoutMissingItsThirdRoundLoadsTwo) {
    ServerTournament event(SString("td"), nullptr);
    event.kind = KindKnockout;
    event.firstRoundGames = event.laterRoundGames = 1;
    AddNumberedPlayers(event, 8);
    ASSERT_TRUE(event.Start());
    for (int r = 0; r < 2; ++r) {
        SetRoundResults(event, r, kWhiteWon);
        event.NextRound();
    }
    ASSERT_EQ(event.roundCount, 3);
    DataBuffer record;
    event.Write(record);
    DataBuffer third;
    // Rounds stand at the end of the record in order, so the third round written alone has the
    // length of the record's tail. Cutting that many bytes ends the record exactly at a round's
    // boundary, not inside a pairing.
    event.GetRound(2)->Write(third);
    Bytes bytes = BytesOf(record);
    bytes.resize(bytes.size() - static_cast<std::size_t>(third.GetDataLength()));
    DataBuffer cut = BufferOf(bytes);
    ServerTournament loaded(SString("td"), nullptr);
    ASSERT_TRUE(loaded.ReadRecord(cut));
    EXPECT_EQ(loaded.roundCount, 2);
    // With two rounds left, the highest index is 1, and that round holds the two pairings of the
    // semi-finals.
    EXPECT_EQ(loaded.currentRound, 1);
    EXPECT_EQ(loaded.GetPairingCount(1), 2);
}

TEST_F(TournamentFileTest, EmptyRoundRobinRoundIsRepairedAndWrittenBack) {
    const SString path = PathOf("club.online-tourn");
    {
        ServerTournament event(SString("td"), nullptr);
        event.kind = KindRoundRobin;
        AddNumberedPlayers(event, 4);
        ASSERT_TRUE(event.Start());
        // Emptied after Start, so the file holds a round in the middle without pairings while the
        // rounds around it are whole.
        event.GetRound(1)->pairings.clear();
        event.SetFilePath(path);
        event.Save();
        event.SetFilePath(SString());
    }
    // Taken before Load, because Load itself writes the repaired tournament to the same path; the
    // test never calls Save on the loaded one. The size comparison below relies on this order.
    const Bytes damaged = FileBytes(Text(path));
    ServerTournament loaded(SString("td"), nullptr);
    loaded.SetFilePath(path);
    ASSERT_TRUE(loaded.Load());
    TournamentRound expected;
    // The pairings of a round robin follow from the round's index and the player count alone, so a
    // lost round can be rebuilt: round 1 of four players has two pairings.
    expected.FillRoundRobin(1, 4);
    EXPECT_EQ(loaded.GetPairingCount(1), 2);
    EXPECT_EQ(loaded.GetPairing(1, 0)->white, expected.pairings[0].white);
    EXPECT_GT(FileBytes(Text(path)).size(), damaged.size());
    loaded.SetFilePath(SString());
}

TEST_F(TournamentFileTest, LoadingRepairsRoundsAndSeconds) {
    struct Case {
        std::int32_t kind;
        std::int32_t storedRounds;
        std::int32_t seconds;
        std::int32_t loadedRounds;
        std::int32_t loadedSeconds;
    };
    // Matches always load as one round, so 3 becomes 1, while a Swiss keeps its 2. Seconds are
    // held to 10 through 99: 5 is raised to 10, 150 is lowered to 99, and the limits 10 and 99
    // stay.
    for (const Case& c : {Case{KindMatches, 3, 5, 1, 10}, Case{KindSwiss, 2, 150, 2, 99},
                          Case{KindSwiss, 2, 10, 2, 10}, Case{KindSwiss, 2, 99, 2, 99}}) {
        ServerTournament event(SString("td"), nullptr);
        event.kind = c.kind;
        event.roundCount = c.storedRounds;
        AddNumberedPlayers(event, 4);
        ASSERT_TRUE(event.Start());
        // Set again after Start, so the record holds the case's count whatever Start made of it.
        event.roundCount = c.storedRounds;
        event.secondsBeforeNextGame = c.seconds;
        // Both values lie below their lowest of 1, and both must load as 1 in every case.
        event.minutesPerTimeCut = 0;
        event.drawsPerTimeCut = -3;
        DataBuffer record;
        event.Write(record);
        record.Rewind();
        ServerTournament loaded(SString("td"), nullptr);
        ASSERT_TRUE(loaded.ReadRecord(record));
        EXPECT_EQ(loaded.roundCount, c.loadedRounds) << c.kind << " " << c.storedRounds;
        EXPECT_EQ(loaded.secondsBeforeNextGame, c.loadedSeconds) << c.seconds;
        EXPECT_EQ(loaded.minutesPerTimeCut, 1);
        EXPECT_EQ(loaded.drawsPerTimeCut, 1);
    }
}

// Every text field of the record, damaged in turn (a negative length, one past its maximum):
// the load fails and the tournament keeps what it held.
TEST_F(TournamentFileTest, ARefusedStringFailsTheLoadAndKeepsThePreviousState) {
    const Bytes golden = WithoutCount(ReadData("roundrobin-teamlist.online-tourn"));
    struct Field {
        const char* text;
        std::int32_t maximum;
    };
    // Each text is paired with the longest length its field accepts, so maximum + 1 is the
    // smallest length to be refused: 51 for "anna", 513 for "Club Round Robin".
    const Field fields[] = {{"anna", 50},           {"club", 100},
                            {"Lions", 100},         {"Club Round Robin", 512},
                            {"All play all", 1024}, {"Anna", 50}};
    // One tournament takes all the damaged records in turn. Its bytes are compared after each, so
    // anything a failed read leaves behind shows at once.
    ServerTournament event(SString("td"), nullptr);
    event.title = SString("Before");
    AddNumberedPlayers(event, 2);
    DataBuffer before;
    event.Write(before);
    for (const Field& field : fields) {
        const std::string text = field.text;
        const std::string lengthAndText = std::string("\0\0\0\0", 4) + text;
        // The same letters may also stand inside a longer string, so a match counts when the
        // length before it fits: "Lions" must follow 05 00 in the low two of its four length
        // bytes. The distance from the start is tested first, to keep the look back within the
        // record.
        auto at =
            std::search(golden.begin(), golden.end(), text.begin(), text.end(),
                        [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); });
        // The first occurrence preceded by its own length.
        while (at != golden.end() &&
               !(at - golden.begin() >= 4 && *(at - 4) == text.size() && *(at - 3) == 0)) {
            // Starts one byte further on; from the same place it would find the same match for
            // ever.
            at = std::search(
                at + 1, golden.end(), text.begin(), text.end(),
                [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); });
        }
        ASSERT_NE(at, golden.end()) << text;
        // The offset of the length's lowest byte, four bytes before the text.
        const auto offset = static_cast<std::size_t>(at - golden.begin()) - 4;
        for (const std::int32_t length : {-1, field.maximum + 1}) {
            Bytes damaged = golden;
            // Overwrites the length alone, lowest byte first: 1025 is stored as 01 04 00 00 and -1
            // as four bytes FF. The text and everything after it stay as they were.
            for (int b = 0; b < 4; ++b)
                damaged[offset + static_cast<std::size_t>(b)] =
                    static_cast<std::uint8_t>(static_cast<std::uint32_t>(length) >> (8 * b));
            DataBuffer buffer = BufferOf(damaged);
            EXPECT_FALSE(event.ReadRecord(buffer)) << text << " " << length;
            DataBuffer after;
            event.Write(after);
            EXPECT_EQ(BytesOf(after), BytesOf(before)) << text << " " << length;
        }
    }
}

TEST_F(TournamentFileTest, APlayerCountBeyondSixteenBitPositionsFailsTheLoad) {
    ServerTournament event(SString("td"), nullptr);
    // The low sixteen bits of this count are 3, so a check made after cutting it to sixteen bits
    // would let it pass.
    event.playerCount = 0x70000003;
    DataBuffer record;
    event.Write(record);
    record.Rewind();
    ServerTournament loaded(SString("td"), nullptr);
    EXPECT_FALSE(loaded.ReadRecord(record));
}

TEST_F(TournamentFileTest, AnUncreatableFileGoesToTheFirstFreeNumberedName) {
    // A folder of that name makes creating the file fail, and the number goes in front of the
    // extension.
    fs::create_directories(folder / "spring.online-tourn"); // a folder where the file should be
    ServerTournament event(SString("td"), nullptr);
    AddNumberedPlayers(event, 2);
    event.SetFilePath(PathOf("spring.online-tourn"));
    EXPECT_EQ(Text(event.Save()), (folder / "spring (1).online-tourn").string());
    EXPECT_TRUE(fs::is_regular_file(folder / "spring (1).online-tourn"));
    event.SetFilePath(SString());
}

TEST_F(TournamentFileTest, AFailedSaveTellsTheDirectorOnce) {
    // A plain file stands where the path needs a folder, so no numbered name beside the first can
    // be created either and Save returns an empty path. The second failure is not reported again.
    std::ofstream(folder / "plain").put('x');
    ServerTournament event(SString("td"), nullptr);
    int told = 0;
    event.SetFailureHandler([&told](const SString&) { ++told; });
    event.SetFilePath(PathOf("plain/spring.online-tourn"));
    EXPECT_EQ(Text(event.Save()), "");
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Text(event.Save()), "");
    EXPECT_EQ(told, 1);
    // A missing or damaged file does not load and leaves the state.
    event.SetFilePath(PathOf("missing.online-tourn"));
    event.title = SString("Kept");
    EXPECT_FALSE(event.Load());
    // The leading count is far larger than the two bytes after it, so the record ends too early.
    // The temporary stream closes at the end of the statement, before Load opens the file.
    std::ofstream(folder / "short.online-tourn", std::ios::binary).write("\0\0\0\x40xx", 6);
    event.SetFilePath(PathOf("short.online-tourn"));
    EXPECT_FALSE(event.Load());
    EXPECT_EQ(Text(event.title), "Kept");
    event.SetFilePath(SString());
}

// A store whose append takes the next finished game in the middle, as a game that arrives
// from the server during a store does.
class ReentrantStore : public TournamentGameStore {
public:
    bool Open(const SString&) override { return open = true; }
    bool IsOpen() const override { return open; }
    // Notes the game first, then hands the waiting titles to the tournament from inside its own
    // store call. The titles are moved out beforehand, so the appends that follow find none and do
    // not send them again.
    bool Append(const FinishedTournamentGame& game) override {
        stored.push_back(Text(game.title));
        if (event && !arrivals.empty()) {
            const std::vector<std::string> now = std::move(arrivals);
            arrivals.clear();
            for (const std::string& title : now)
                event->StoreGame(FinishedTournamentGame{Sstr(title), SString("games"), {}});
        }
        return true;
    }
    void CloseFiles() override { ++closes; }
    void Release() override { open = false; }
    SString GetMainFileName() const override { return SString("games"); }

    // Not owned; the test sets it before the first game is stored.
    ServerTournament* event = nullptr;
    bool open = false;
    std::vector<std::string> arrivals;
    std::vector<std::string> stored;
    int closes = 0;
};

TEST_F(TournamentFileTest, TwoGamesArrivingDuringAStoreAreBothStoredTheLaterFirst) {
    ServerTournament event(SString("td"), nullptr);
    ReentrantStore store;
    store.event = &event;
    store.arrivals = {"second", "third"};
    event.SetGameStore(&store);
    event.StoreGame(FinishedTournamentGame{SString("first"), SString("games"), {}});
    // Plain nested calls would give first, second, third. The expected order shows that games
    // arriving during a store wait until the running append is done and are then taken latest
    // first, with the files closed once for all three.
    EXPECT_EQ(store.stored, (std::vector<std::string>{"first", "third", "second"}));
    EXPECT_EQ(store.closes, 1);
    // The store is declared after the tournament and so is destroyed before it; detaching it
    // leaves no pointer to a dead store.
    event.SetGameStore(nullptr);
}

TEST_F(TournamentFileTest, TheNumberedNameKeepsAFolderWithADotAndAFileWithoutExtension) {
    fs::create_directories(folder / "club.games" / "spring"); // a folder where the file should be
    ServerTournament event(SString("td"), nullptr);
    AddNumberedPlayers(event, 2);
    // The only dot is in the folder's name. Taking the last dot of the whole path for the
    // extension would give "club (1).games/spring" instead of a number after the file's name.
    event.SetFilePath(Sstr((folder / "club.games" / "spring").string()));
    EXPECT_EQ(Text(event.Save()), (folder / "club.games" / "spring (1)").string());
    EXPECT_TRUE(fs::is_regular_file(folder / "club.games" / "spring (1)"));
    event.SetFilePath(SString());
}

// The player count fits 16-bit positions up to the bye's, the round count the rounds of the
// largest double round robin: the counts at the limits read, one beyond them fails the read.
TEST_F(TournamentFileTest, TheCountsAtTheirLimitsReadAndOneBeyondFails) {
    struct Case {
        const char* name;
        std::int32_t players;
        std::int32_t rounds;
        bool reads;
    };
    // Each limit is tested on both sides: ByeIndex players read and ByeIndex + 1 fail, and
    // likewise for kMaxRoundCount. No players at all is a valid record.
    for (const Case& c : {Case{"no players", 0, 3, true}, Case{"players below zero", -1, 3, false},
                          Case{"the bye's position", ByeIndex, 3, true},
                          Case{"beyond the bye", ByeIndex + 1, 3, false},
                          Case{"most rounds", 4, ServerTournament::kMaxRoundCount, true},
                          Case{"one round more", 4, ServerTournament::kMaxRoundCount + 1, false}}) {
        SCOPED_TRACE(c.name);
        ServerTournament event(SString("td"), nullptr);
        // The counts are set directly, without adding players or starting, so the numbers alone
        // decide whether the record reads.
        event.playerCount = c.players;
        event.roundCount = c.rounds;
        DataBuffer record;
        event.Write(record);
        record.Rewind();
        ServerTournament loaded(SString("td"), nullptr);
        EXPECT_EQ(loaded.ReadRecord(record), c.reads);
        if (c.reads) {
            EXPECT_EQ(loaded.playerCount, c.players);
            EXPECT_EQ(loaded.roundCount, c.rounds);
        }
    }
}

TEST_F(TournamentFileTest, TheTenthNumberedNameIsTheLastTried) {
    fs::create_directories(folder / "spring.online-tourn");
    // Folders block the plain name and the numbers 1 to 9, which leaves (10) as the first name
    // that can be created.
    for (int i = 1; i < ServerTournament::kFallbackNames; ++i)
        fs::create_directories(folder / ("spring (" + std::to_string(i) + ").online-tourn"));
    ServerTournament event(SString("td"), nullptr);
    int told = 0;
    event.SetFailureHandler([&told](const SString&) { ++told; });
    AddNumberedPlayers(event, 2);
    event.SetFilePath(PathOf("spring.online-tourn"));
    EXPECT_EQ(Text(event.Save()), (folder / "spring (10).online-tourn").string());
    // A save under a numbered name is a success, so the director hears nothing until the tenth
    // name is blocked as well.
    EXPECT_EQ(told, 0);
    fs::remove(folder / "spring (10).online-tourn");
    fs::create_directories(folder / "spring (10).online-tourn");
    EXPECT_EQ(Text(event.Save()), "");
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(fs::exists(folder / "spring (11).online-tourn"));
    event.SetFilePath(SString());
}

// A store that takes every game, or none.
class AnsweringStore : public TournamentGameStore {
public:
    explicit AnsweringStore(bool takes) : takes(takes) {}
    bool Open(const SString&) override { return open = true; }
    bool IsOpen() const override { return open; }
    bool Append(const FinishedTournamentGame&) override { return takes; }
    void CloseFiles() override {}
    // Leaves open set, so the test can still see after StoreGame that the store was opened.
    void Release() override {}
    // Differs from the game's own file name "games", so the expected lobby line shows which of the
    // two names is said.
    SString GetMainFileName() const override { return SString("spring games"); }
    bool takes;
    bool open = false;
};

TEST_F(TournamentFileTest, AGameTheStoreRefusesIsSaidInTheLobbyAndAStoredOneIsNot) {
    for (const bool takes : {true, false}) {
        SCOPED_TRACE(takes ? "taken" : "refused");
        // Declared before the tournament, which holds a pointer to it, so that it is destroyed
        // after it.
        RecordingLobby lobby;
        ServerTournament event(SString("td"), &lobby);
        AnsweringStore store(takes);
        event.SetGameStore(&store);
        event.StoreGame(FinishedTournamentGame{SString("Spring Open"), SString("games"), {}});
        EXPECT_TRUE(store.open);
        EXPECT_EQ(lobby.output, takes ? std::vector<std::string>{}
                                      : std::vector<std::string>{"spring games Save Error: "});
        event.SetGameStore(nullptr);
    }
}

} // namespace
