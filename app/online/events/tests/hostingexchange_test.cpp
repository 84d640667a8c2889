// The director's exchange with an outside pairing program: only a tournament paired outside
// exchanges files; each of the four choosers starts in the folder last used for its file and
// direction and keeps the chosen one, a cancelled choice keeps the folder; the players file goes
// out byte for byte, a round's pairings come back into the current round, and a file that cannot
// be written is reported.
#include "app/online/events/hostingassistant.h"
#include "app/online/events/servertournament.h"
#include "app/online/events/tests/eventtesting.h"
#include "app/online/events/tournamentround.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/localplayeritem.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace eventstest;
using Exchange = HostingAssistant::ExchangeFile;

// Binary mode keeps line endings as they are on disk, which the byte-for-byte comparisons rely on.
// A file that cannot be opened reads as an empty string, so a missing export shows up as a text
// mismatch.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One question of the exchange file chooser: which file, to save or to open, and where it began.
struct Asked {
    Exchange file;
    bool save;
    // Copied as text when the question is asked, so a later change to the settings does not alter
    // what was recorded.
    std::string start;
};

// Runs the assistant with scripted dialogs instead of windows: a test puts the path to choose in
// answer, calls an exchange method, then reads the questions from asked and the reported failures
// from errors.
class HostingExchange : public ::testing::Test {
protected:
    HostingExchange() {
        BindChessSettings(&settings);
        // The maker has to be set before the LobbyManager is built, because the cast below counts
        // on the manager's assistant being the HostingAssistant made here.
        TournamentAssistant::SetMaker([this](LobbyManager& lobby) {
            HostingAssistant::Dialogs dialogs;
            dialogs.chooseExchangeFile = [this](Exchange file, bool save, const DirEntry& start) {
                asked.push_back({file, save, start.GetFull().GetStr()});
                // Read at the moment of the call, so a test can change answer between two
                // exchanges. An empty answer stands for a cancelled choice.
                return SString(answer.c_str());
            };
            dialogs.showError = [this](const SString& text) { errors.push_back(text.GetStr()); };
            return std::make_unique<HostingAssistant>(lobby, dialogs);
        });
        manager = std::make_unique<LobbyManager>(LogonIdentity("Director"), nullptr);
        // A borrowed pointer: the maker handed the object over in a unique_ptr, so the fixture
        // must not delete it or use it once manager is gone.
        assistant = static_cast<HostingAssistant*>(manager->GetTournamentAssistant());
    }
    // Both bindings outlive a single test, and they refer to this fixture, through the captured
    // this and the address of settings. They are reset here so that the next test does not reach a
    // destroyed object.
    ~HostingExchange() override {
        TournamentAssistant::SetMaker(nullptr);
        BindChessSettings(nullptr);
    }
    // A started tournament of the kind with anna (2300) and bert; round 1 pairs them.
    ServerTournament& Start(std::int32_t kind) {
        assistant->CreateTournament();
        ServerTournament& tournament = *assistant->GetTournament();
        tournament.kind = kind;
        tournament.roundCount = 1;
        tournament.GetPlayers().FindOrAdd(SString("anna"), 2300, 0);
        tournament.GetPlayers().FindOrAdd(SString("bert"), 0, 0);
        tournament.Start();
        // The round is looked up only after Start, through the currentRound that the started
        // tournament holds.
        TournamentRound* round = tournament.GetRound(tournament.currentRound);
        round->FillEmpty(1, 1);
        // White is 1 and black 0, so an import that swapped the colours would fail the checks on
        // this pairing.
        round->pairings[0].white = 1;
        round->pairings[0].black = 0;
        return tournament;
    }
    std::string Path(const char* name) const { return (bed.folder / name).string(); }

    // Members are destroyed in reverse order, so manager goes first, while the strings and vectors
    // its dialogs write to, the settings and the folder still exist.
    LobbyTestBed bed;
    ChessParams settings;
    std::string answer;
    std::vector<Asked> asked;
    std::vector<std::string> errors;
    std::unique_ptr<LobbyManager> manager;
    HostingAssistant* assistant = nullptr;
};

TEST_F(HostingExchange, OnlyATournamentPairedOutsideExchangesFiles) {
    answer = Path("field.lst");
    EXPECT_FALSE(assistant->ExportPlayers()) << "no tournament";
    EXPECT_FALSE(assistant->ImportPairings()) << "no tournament";
    Start(KindSwiss);
    EXPECT_FALSE(assistant->ExportPlayers());
    EXPECT_FALSE(assistant->ImportPlayers());
    EXPECT_FALSE(assistant->ExportPairings());
    EXPECT_FALSE(assistant->ImportPairings());
    // No question was recorded, so the refusals came before the chooser was opened, not from its
    // answer.
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(std::filesystem::exists(Path("field.lst")));
    // Changing the kind of the running tournament is enough to allow the export, so the kind is
    // looked at on each call.
    assistant->GetTournament()->kind = KindOutside;
    EXPECT_TRUE(assistant->ExportPlayers());
    EXPECT_EQ(asked.size(), 1u);
    // Without a chooser the export has to return false instead of calling an empty function.
    assistant->GetDialogs().chooseExchangeFile = nullptr;
    EXPECT_FALSE(assistant->ExportPlayers()) << "no chooser";
}

struct FolderCase {
    const char* name;
    Exchange file;
    bool save;
    // A pointer to member names the setting without needing an object; the test applies it to the
    // fixture's own settings.
    DirEntry ChessParams::*entry;
};

class ExchangeFolders : public HostingExchange, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(ExchangeFolders, EachChooserStartsInItsOwnLastFolderAndKeepsTheChosenOne) {
    const FolderCase& c = GetParam();
    Start(KindOutside);
    // Four different paths, so that a chooser starting from the wrong setting, or overwriting
    // another one, is noticed.
    settings.LastImportPairings = DirEntry(SString("/in/pairings.txt"));
    settings.LastExportPairings = DirEntry(SString("/out/pairings.txt"));
    settings.LastImportPlayers = DirEntry(SString("/in/players.lst"));
    settings.LastExportPlayers = DirEntry(SString("/out/players.lst"));
    // Taken before the exchange, which replaces this entry with the chosen path.
    const std::string before = (settings.*c.entry).GetFull().GetStr();
    answer = Path("exchange.txt");
    // The results are left unchecked: the test creates no exchange.txt for the two imports to
    // read, yet the chosen path must be remembered for them as well.
    if (c.file == Exchange::Players)
        c.save ? assistant->ExportPlayers() : assistant->ImportPlayers();
    else
        c.save ? assistant->ExportPairings() : assistant->ImportPairings();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].file, c.file);
    EXPECT_EQ(asked[0].save, c.save);
    EXPECT_EQ(asked[0].start, before);
    EXPECT_EQ(std::string((settings.*c.entry).GetFull().GetStr()), answer);
    // The other three folders stay.
    int kept = 0;
    // The entry's text is made a std::string so that == compares characters, not addresses.
    for (const auto& [path, entry] : std::vector<std::pair<const char*, DirEntry*>>{
             {"/in/pairings.txt", &settings.LastImportPairings},
             {"/out/pairings.txt", &settings.LastExportPairings},
             {"/in/players.lst", &settings.LastImportPlayers},
             {"/out/players.lst", &settings.LastExportPlayers}})
        kept += std::string(entry->GetFull().GetStr()) == path ? 1 : 0;
    // Only the entry under test has moved to answer, so 4 - 1 = 3 match. Four would mean the
    // choice was not kept, two that a second entry was overwritten.
    EXPECT_EQ(kept, 3);
}

// The four rows cover both files in both directions. The last argument names each test after its
// row, so the names must stay unique and usable as test names.
INSTANTIATE_TEST_SUITE_P(
    Files, ExchangeFolders,
    ::testing::Values(
        FolderCase{"ImportPairings", Exchange::Pairings, false, &ChessParams::LastImportPairings},
        FolderCase{"ExportPairings", Exchange::Pairings, true, &ChessParams::LastExportPairings},
        FolderCase{"ImportPlayers", Exchange::Players, false, &ChessParams::LastImportPlayers},
        FolderCase{"ExportPlayers", Exchange::Players, true, &ChessParams::LastExportPlayers}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostingExchange, ACancelledChoiceExchangesNothingAndKeepsTheFolder) {
    Start(KindOutside);
    settings.LastExportPlayers = DirEntry(SString("/out/players.lst"));
    answer.clear();
    EXPECT_FALSE(assistant->ExportPlayers());
    EXPECT_FALSE(assistant->ImportPairings());
    // Both calls got as far as the chooser, so it is the empty answer that stopped them.
    // Cancelling is not a failure, hence no error below.
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_STREQ(settings.LastExportPlayers.GetFull().GetStr(), "/out/players.lst");
    EXPECT_TRUE(errors.empty());
}

TEST_F(HostingExchange, WithoutSettingsTheChosenFileIsStillExchanged) {
    // Undoes the constructor's binding, so there is no last folder to start from or to update.
    BindChessSettings(nullptr);
    Start(KindOutside);
    answer = Path("field.lst");
    EXPECT_TRUE(assistant->ExportPlayers());
    EXPECT_EQ(FileText(answer), ReadText("written-players.lst"));
}

TEST_F(HostingExchange, ThePlayersFileGoesOutByteForByte) {
    Start(KindOutside);
    answer = Path("field.lst");
    EXPECT_TRUE(assistant->ExportPlayers());
    // The reference file has to agree with the players Start adds; changing a name or rating there
    // means changing it too.
    EXPECT_EQ(FileText(answer), ReadText("written-players.lst"));
}

TEST_F(HostingExchange, TheRoundsPairingsComeBackIntoTheCurrentRound) {
    ServerTournament& tournament = Start(KindOutside);
    answer = Path("round.txt");
    ASSERT_TRUE(assistant->ExportPairings());
    EXPECT_EQ(FileText(answer), Text(tournament.GetOutsideRoundText(tournament.currentRound)));
    TournamentRound* round = tournament.GetRound(tournament.currentRound);
    // The round is filled anew after the export, so the pairing checked below has to come from the
    // file and not from Start.
    round->FillEmpty(1, 0);
    ASSERT_TRUE(assistant->ImportPairings());
    // Fetched again, so the checks do not depend on the import having kept the same round object.
    round = tournament.GetRound(tournament.currentRound);
    ASSERT_EQ(round->pairings.size(), 1u);
    EXPECT_EQ(round->pairings[0].white, 1);
    EXPECT_EQ(round->pairings[0].black, 0);
    // A file that is gone changes nothing.
    std::filesystem::remove(answer);
    EXPECT_FALSE(assistant->ImportPairings());
    EXPECT_EQ(tournament.GetRound(tournament.currentRound)->pairings.size(), 1u);
}

TEST_F(HostingExchange, TheOutsideProgramsFieldComesInFromItsFile) {
    ServerTournament& tournament = Start(KindOutside);
    answer = Path("field.lst");
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the import opens it.
    std::ofstream(answer, std::ios::binary) << ReadText("players.lst");
    ASSERT_TRUE(assistant->ImportPlayers());
    EXPECT_EQ(tournament.playerCount, tournament.GetPlayers().GetCount());
    // Find gives an index, and a negative one means the name is not in the list.
    EXPECT_GE(tournament.GetPlayers().Find(SString("Adams")), 0);
    EXPECT_EQ(tournament.GetPlayers().GetRating(tournament.GetPlayers().Find(SString("Adams"))),
              2400);
    // A file that is gone changes nothing.
    const std::int32_t count = tournament.GetPlayers().GetCount();
    std::filesystem::remove(answer);
    EXPECT_FALSE(assistant->ImportPlayers());
    EXPECT_EQ(tournament.GetPlayers().GetCount(), count);
}

TEST_F(HostingExchange, AFileThatCannotBeWrittenIsReported) {
    Start(KindOutside);
    // Opening a file for writing does not create its folder, so both exports fail after a valid
    // choice. Each reports once, which gives the same message twice.
    answer = Path("no-such-folder/field.lst");
    EXPECT_FALSE(assistant->ExportPlayers());
    EXPECT_FALSE(assistant->ExportPairings());
    EXPECT_EQ(errors,
              (std::vector<std::string>{"Cannot write " + answer, "Cannot write " + answer}));
}

} // namespace
