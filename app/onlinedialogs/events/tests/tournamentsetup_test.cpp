// The server tournament's set-up sheet on the screen: the fields each kind opens, the third
// match rule moving to the second, the two games per match following each other, what the
// settings page stores for Swiss and knock-out, the default title, the wizard's pages in turn
// with the time page seeing the kind just stored; the pages are photographed, and the file
// choosers' extension rules.
#include "app/core/events/appeventbus.h"
#include "app/core/events/inquirylist.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/online/events/hostingassistant.h"
#include "app/online/events/servertournament.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/onlinedialogs/events/hostingdialogs.h"
#include "app/onlinedialogs/events/tournamentfilechoosers.h"
#include "app/onlinedialogs/events/tournamentsetuprules.h"
#include "app/onlinedialogs/events/tournamentsetupsheet.h"
#include "common/testing/pumpmessages.h"
#include "framework/window/zwinit.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/dialogs/filedialog.h"
#include "platform/dialogs/propertysheet.h"
#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using Settings = CServerTournamentSettingsPPage;
using Time = CServerTournamentTimePPage;
using Title = CServerTournamentTitlePPage;

std::string Str(const SString& text) {
    return std::string(text.GetStr(), text.Len());
}

// The visible page of the sheet that holds the control; null when none does.
plat::HWND VisiblePageWith(plat::HWND sheet, int id) {
    // Only direct children are tried, and the visibility test keeps a page that is not showing
    // from being returned. After each Next the tests therefore have to look the page up again
    // rather than keep the old handle.
    for (plat::HWND child = plat::GetWindow(sheet, plat::GW_CHILD); child;
         child = plat::GetWindow(child, plat::GW_HWNDNEXT))
        if (plat::IsWindowVisible(child) && plat::GetDlgItem(child, id))
            return child;
    return nullptr;
}

bool Enabled(plat::HWND page, int id) {
    return plat::IsWindowEnabled(plat::GetDlgItem(page, id)) != 0;
}

// Replaces a field's text as typing does: the page hears the change.
void TypeInto(plat::HWND page, int id, const char* text) {
    // SendMessage returns only after the field has handled the text, so whatever the page does in
    // answer is done by then. The test of the linked games fields relies on this when it reads the
    // other field straight afterwards.
    plat::SendMessage(plat::GetDlgItem(page, id), plat::WM_SETTEXT, 0,
                      reinterpret_cast<plat::LPARAM>(text));
}

// Runs what is posted, such as the wizard buttons a page asks for.
void PumpPosted() {
    // The loop ends when the queue is empty and does not wait for new messages. Tests call it
    // before a screenshot, so that the picture shows the state after the posted work.
    plat::MSG msg;
    while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
        plat::DispatchMessage(&msg);
}

// Picks a kind as the user does: the selection changes and the page hears it.
void ChooseKind(plat::HWND page, int kind) {
    // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE that a user's pick would cause
    // is sent by hand: control id in the low word, notification code in the high word, the combo's
    // handle as the other parameter. The kind is used directly as the row, so the rows must stand
    // in the order of the Kind constants.
    const plat::HWND combo = plat::GetDlgItem(page, Settings::kKind);
    plat::SendMessage(combo, plat::CB_SETCURSEL, static_cast<plat::WPARAM>(kind), 0);
    plat::SendMessage(page, plat::WM_COMMAND,
                      static_cast<plat::WPARAM>(Settings::kKind | (plat::CBN_SELCHANGE << 16)),
                      reinterpret_cast<plat::LPARAM>(combo));
}

class TournamentSetupSheet : public EntryDialogTest {
protected:
    // The base fixture is set up first and torn down last, so ZWInit and ZWExit both run while it
    // is in place.
    void SetUp() override {
        EntryDialogTest::SetUp();
        ZWInit();
    }
    void TearDown() override {
        ZWExit();
        EntryDialogTest::TearDown();
    }
};

TEST_F(TournamentSetupSheet, RoundRobinOpensOnlyRatedAndDoubleRound) {
    ServerTournament event(SString("Anna"), nullptr);
    // The kind is set before the sheet opens, so this checks the state the page gives its fields
    // on loading, not its answer to a change of kind.
    event.kind = KindRoundRobin;
    driver.Arm([&](plat::HWND sheet) {
        const plat::HWND page = VisiblePageWith(sheet, Settings::kKind);
        ASSERT_NE(page, nullptr);
        for (const int id : {Settings::kRounds, Settings::kFirstGames, Settings::kLaterGames,
                             Settings::kBoards, Settings::kMatchSeries, Settings::kTeam,
                             Settings::kRules[0], Settings::kRules[1], Settings::kRules[2]})
            EXPECT_FALSE(Enabled(page, id)) << id;
        EXPECT_TRUE(Enabled(page, Settings::kRated));
        EXPECT_TRUE(Enabled(page, Settings::kDoubleRound));
        ModalDialogDriver::Click(sheet, plat::IDCANCEL);
    });
    // This runs the settings page by itself, closed with OK or Cancel; RunTournamentSetupSheet is
    // the wizard with Next and Finish. Cancel makes the call return false.
    EXPECT_FALSE(RunTournamentSettingsSheet(&event));
}

TEST_F(TournamentSetupSheet, LeavingMatchesWithTheThirdRuleTakesTheSecond) {
    ServerTournament event(SString("Anna"), nullptr);
    event.kind = KindMatches;
    // MatchExactGames is the third rule, kRules[2], which is open for matches but closed for a
    // knock-out. The event has to start with it so that the change of kind below leaves a rule
    // that is no longer allowed.
    event.matchRule = MatchExactGames;
    driver.Arm([&](plat::HWND sheet) {
        const plat::HWND page = VisiblePageWith(sheet, Settings::kKind);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(Checked(page, Settings::kRules[2]));
        EXPECT_TRUE(Enabled(page, Settings::kRules[2]));
        // The page must move the check as well as close the button: kRules[2] loses it, kRules[1]
        // gets it, and OK then stores MatchWithDecider. Closing the button alone would leave a
        // rule checked that the new kind does not offer.
        ChooseKind(page, KindKnockout);
        EXPECT_FALSE(Checked(page, Settings::kRules[2]));
        EXPECT_TRUE(Checked(page, Settings::kRules[1]));
        EXPECT_FALSE(Enabled(page, Settings::kRules[2]));
        EXPECT_TRUE(Enabled(page, Settings::kLaterGames));
        ModalDialogDriver::Click(sheet, plat::IDOK);
    });
    EXPECT_TRUE(RunTournamentSettingsSheet(&event));
    EXPECT_EQ(event.kind, KindKnockout);
    EXPECT_EQ(event.matchRule, MatchWithDecider);
}

TEST_F(TournamentSetupSheet, FirstAndLaterRoundGamesFollowEachOther) {
    ServerTournament event(SString("Anna"), nullptr);
    event.kind = KindKnockout;
    // The two numbers differ on purpose: the 3 read back below shows that loading alone does not
    // make the fields equal. Only an edit does, in either direction: 5 typed in the first turns 2
    // and 3 into 5 and 5, then 2 typed in the later one gives 2 and 2.
    event.firstRoundGames = 2;
    event.laterRoundGames = 3;
    driver.Arm([&](plat::HWND sheet) {
        const plat::HWND page = VisiblePageWith(sheet, Settings::kKind);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Text(page, Settings::kLaterGames), "3");
        TypeInto(page, Settings::kFirstGames, "5");
        EXPECT_EQ(Text(page, Settings::kLaterGames), "5");
        TypeInto(page, Settings::kLaterGames, "2");
        EXPECT_EQ(Text(page, Settings::kFirstGames), "2");
        ModalDialogDriver::Click(sheet, plat::IDOK);
    });
    EXPECT_TRUE(RunTournamentSettingsSheet(&event));
    EXPECT_EQ(event.firstRoundGames, 2);
    EXPECT_EQ(event.laterRoundGames, 2);
}

TEST_F(TournamentSetupSheet, SwissStoresItsRoundsAndKnockoutLeavesThem) {
    for (const int kind : {KindSwiss, KindKnockout}) {
        ServerTournament event(SString("Anna"), nullptr);
        event.kind = kind;
        // 7 is neither the 11 typed below nor the 9 of a new tournament, so a knock-out that still
        // has 7 afterwards was left alone and not overwritten with a typed or default number.
        event.roundCount = 7;
        driver.Arm([&](plat::HWND sheet) {
            const plat::HWND page = VisiblePageWith(sheet, Settings::kKind);
            ASSERT_NE(page, nullptr);
            Type(page, Settings::kRounds, "11");
            Type(page, Settings::kBoards, "6"); // not a team event: 4 are stored
            ModalDialogDriver::Click(sheet, plat::IDOK);
        });
        EXPECT_TRUE(RunTournamentSettingsSheet(&event));
        EXPECT_EQ(event.roundCount, kind == KindSwiss ? 11 : 7) << kind;
        EXPECT_EQ(event.boardsPerMatch, 4);
    }
}

// The wizard of a new Swiss tournament for Anna, page by page, photographed; Next stores the
// settings at once, so the time page opens its match fields for the kind just chosen.
TEST_F(TournamentSetupSheet, TheWizardWalksItsThreePagesForSwissAndForATeamEvent) {
    // The lambda takes teamEvent and shot by reference. That holds because the sheet is run and
    // closed within the same pass of the loop, while both still exist.
    for (const bool teamEvent : {false, true}) {
        const std::string shot = teamEvent ? "tournament-setup-team-" : "tournament-setup-swiss-";
        ServerTournament event(SString("Anna"), nullptr);
        driver.Arm([&](plat::HWND sheet) {
            plat::HWND page = VisiblePageWith(sheet, Settings::kKind);
            ASSERT_NE(page, nullptr);
            // A new tournament starts as Swiss with 9 rounds. Neither is entered in this test, so
            // the 9 expected after Finish comes from the default in both passes.
            EXPECT_EQ(plat::SendMessage(plat::GetDlgItem(page, Settings::kKind), plat::CB_GETCURSEL,
                                        0, 0),
                      KindSwiss);
            EXPECT_EQ(Text(page, Settings::kRounds), "9");
            if (teamEvent) {
                // The order follows what each step opens: the team check is available only for the
                // outside program's kind, and the boards field is expected to be open once the
                // team check is set. In the other pass the boards stay untouched and 4 are stored.
                ChooseKind(page, KindOutside);
                ClickCheck(page, Settings::kTeam);
                Type(page, Settings::kBoards, "6");
                EXPECT_TRUE(Enabled(page, Settings::kBoards));
            }
            PumpPosted();
            Screenshot(sheet, shot + "settings");
            ModalDialogDriver::Click(sheet, plat::ID_WIZNEXT);
            page = VisiblePageWith(sheet, Time::kMinutes);
            ASSERT_NE(page, nullptr);
            EXPECT_FALSE(Enabled(page, Time::kSeconds)); // not a match kind
            Type(page, Time::kMinutes, "15");
            Type(page, Time::kIncrement, "10");
            PumpPosted();
            Screenshot(sheet, shot + "time");
            ModalDialogDriver::Click(sheet, plat::ID_WIZNEXT);
            page = VisiblePageWith(sheet, Title::kTitle);
            ASSERT_NE(page, nullptr);
            // The default title names the kind, so the literal fits the Swiss pass only.
            if (!teamEvent)
                EXPECT_EQ(Text(page, Title::kTitle), "Anna's Swiss");
            Type(page, Title::kInvitation, "Nine rounds in spring.");
            PumpPosted();
            EXPECT_TRUE(plat::IsWindowVisible(plat::GetDlgItem(sheet, plat::ID_WIZFINISH)));
            Screenshot(sheet, shot + "title");
            ModalDialogDriver::Click(sheet, plat::ID_WIZFINISH);
        });
        EXPECT_TRUE(RunTournamentSetupSheet(&event));
        EXPECT_EQ(event.kind, teamEvent ? KindOutside : KindSwiss);
        EXPECT_EQ(event.roundCount, 9);
        EXPECT_EQ(event.boardsPerMatch, teamEvent ? 6 : 4);
        EXPECT_EQ(event.teams, teamEvent ? 1 : 0);
        EXPECT_EQ(event.clock.minutes, 15);
        EXPECT_EQ(event.clock.incrementSeconds, 10);
        EXPECT_EQ(Str(event.invitation), "Nine rounds in spring.");
    }
}

TEST_F(TournamentSetupSheet, TheTimePageSeesTheMatchKindStoredByNext) {
    ServerTournament event(SString("Anna"), nullptr);
    driver.Arm([&](plat::HWND sheet) {
        plat::HWND page = VisiblePageWith(sheet, Settings::kKind);
        ASSERT_NE(page, nullptr);
        // The event starts as Swiss, for which the seconds field is closed, as the wizard test
        // shows. Finding it open on the next page therefore means that the page read the knock-out
        // stored by Next.
        ChooseKind(page, KindKnockout);
        ClickCheck(page, Settings::kRules[1]);
        ModalDialogDriver::Click(sheet, plat::ID_WIZNEXT);
        page = VisiblePageWith(sheet, Time::kMinutes);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(Enabled(page, Time::kSeconds));
        EXPECT_TRUE(Enabled(page, Time::kDecider));
        // The time cut depends on the rule as well as on the kind: with kRules[1] checked the
        // decider is open and the time cut is not.
        EXPECT_FALSE(Enabled(page, Time::kTimeCut)); // rule 1
        ModalDialogDriver::Click(sheet, plat::IDCANCEL);
    });
    // A false result does not mean the event is unchanged. A caller that needs the old settings
    // after a cancel has to keep its own copy, because Next has already written to the event.
    EXPECT_FALSE(RunTournamentSetupSheet(&event));
    // Cancelling after a page was left keeps what that page stored.
    EXPECT_EQ(event.kind, KindKnockout);
}

TEST_F(TournamentSetupSheet, AnEmptyTitleShowsTheOrganisersKind) {
    ServerTournament event(SString("Anna"), nullptr);
    // The kind's name is taken from the message texts instead of being written out here, so the
    // test checks how the title is put together and not the wording. A title that is already set,
    // as below, comes back without the organiser's name.
    EXPECT_EQ(Str(tournamentsetup::LoadTitle(event)), "Anna's " + Str(GetPlainMessageText(2314)));
    event.title = SString("Spring");
    EXPECT_EQ(Str(tournamentsetup::LoadTitle(event)), "Spring");
}

// The rounds field opens for a Swiss tournament and an outside program's, for no other kind;
// the team check for the outside program's only.
TEST(TournamentSetupRules, TheRoundsOpenForSwissAndTheOutsideProgramOnly) {
    for (const std::int32_t kind :
         {KindRoundRobin, KindKnockout, KindSwiss, KindScheveningen, KindMatches, KindOutside}) {
        // Apart from the kind the values keep their defaults, so any difference between the passes
        // comes from the kind alone.
        tournamentsetup::SettingsValues values;
        values.kind = kind;
        const tournamentsetup::SettingsEnabling open = tournamentsetup::UpdateSettings(values);
        EXPECT_EQ(open.rounds, kind == KindSwiss || kind == KindOutside) << kind;
        EXPECT_EQ(open.team, kind == KindOutside) << kind;
    }
}

// A stored tournament loads as it was stored: its double round, its time cut, and later-round
// games that were never set following the first round's.
TEST(TournamentSetupRules, AStoredTournamentLoadsAsStored) {
    for (const bool set : {false, true}) {
        ServerTournament event(SString("Anna"), nullptr);
        event.kind = KindMatches;
        event.doubleRound = set ? 1 : 0;
        event.timeCut = set ? 1 : 0;
        event.firstRoundGames = 4;
        // 0 stands for never set. It loads as the first round's number, so 4 and 0 are shown as 4
        // and 4, while the flags, stored as 0 or 1, come back as false or true.
        event.laterRoundGames = 0;
        const tournamentsetup::SettingsValues values = tournamentsetup::LoadSettings(event);
        EXPECT_EQ(values.doubleRound, set);
        EXPECT_EQ(values.firstGames, 4);
        EXPECT_EQ(values.laterGames, 4) << "later games never set";
        EXPECT_EQ(tournamentsetup::LoadTime(event).timeCut, set);
    }
}

TEST(TournamentFileChoosers, NamesGetTheDefaultExtensionUnlessTheirFilterOffersIt) {
    struct Case {
        int chooser;
        const char* typed;
        const char* expected;
    };
    // A name without an extension gets the chooser's own: spring becomes spring.online-tourn and
    // round5 becomes round5.txt. field.lst already ends in the extension its filter offers and
    // stays as typed, without a second one.
    for (const Case& c :
         {Case{0, "/t/spring", "/t/spring.online-tourn"}, Case{1, "/t/field.lst", "/t/field.lst"},
          Case{2, "/t/round5", "/t/round5.txt"}}) {
        // A chooser to save makes its missing folder: one of the test's own, gone at its end.
        const ScratchFolder scratch("ardenix-choosers-");
        const DirEntry start(SString((scratch.path / "start").c_str()));
        // Declared after scratch, so the dialog is destroyed before its folder is removed. The
        // base pointer lets the three choosers share the checks below.
        std::unique_ptr<FileDialog> dialog;
        if (c.chooser == 0)
            dialog = std::make_unique<SelectTournamentDialog>(nullptr, kChooseToSave, start);
        else if (c.chooser == 1)
            dialog = std::make_unique<SelectPairingPlayersDialog>(nullptr, kChooseToOpen, start);
        else
            dialog = std::make_unique<SelectPairingsFileDialog>(nullptr, kChooseToSave, start);
        // The dialog is never shown: setting and reading the name is enough to apply the extension
        // rule. The typed names carry their own folder, so the start folder does not appear in the
        // expected results.
        dialog->SetFileName(SString(c.typed));
        EXPECT_EQ(Str(dialog->GetFileName()), c.expected);
        ASSERT_EQ(dialog->GetFilters().size(), 1u);
    }
}

// The choosers on the screen: saving "spring" in the tournament chooser and "round5" in the
// pairings chooser gives their extensions; each is photographed.
TEST_F(TournamentSetupSheet, TheChoosersSaveUnderTheirExtensions) {
    // The process id keeps runs at the same time out of each other's folder. The remove_all below
    // clears what an earlier run with the same id may have left, and does nothing when the folder
    // is missing.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ardenix-choosers-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    // Arms the driver, then runs the dialog, as DoModal does not return until the armed lambda has
    // clicked OK. The name is read after that, so it is the accepted one with its folder and
    // extension.
    const auto run = [&](FileDialog& dialog, const std::string& typed, const std::string& shot) {
        driver.Arm([&](plat::HWND window) {
            plat::SetWindowText(plat::GetDlgItem(window, plat::IDC_FILE_NAME), typed);
            Screenshot(window, shot);
            ModalDialogDriver::Click(window, plat::IDOK);
        });
        EXPECT_TRUE(dialog.DoModal());
        return Str(dialog.GetFileName());
    };
    const DirEntry start(SString((folder / "Server.online-tourn").string().c_str()));
    SelectTournamentDialog tournament(nullptr, kChooseToSave, start);
    // Only a bare name is typed; the folder comes from the start entry. Server.online-tourn in
    // that folder thus leads to spring.online-tourn beside it.
    EXPECT_EQ(run(tournament, "spring", "tournament-file-chooser"),
              (folder / "spring.online-tourn").string());
    const DirEntry pairings(SString((folder / "Pairings.txt").string().c_str()));
    SelectPairingsFileDialog round(nullptr, kChooseToSave, pairings);
    EXPECT_EQ(run(round, "round5", "pairings-file-chooser"), (folder / "round5.txt").string());
    const DirEntry players(SString((folder / "Players.lst").string().c_str()));
    SelectPairingPlayersDialog field(nullptr, kChooseToSave, players);
    EXPECT_EQ(run(field, "spring.lst", "players-file-chooser"), (folder / "spring.lst").string());
    std::filesystem::remove_all(folder);
}

} // namespace

namespace {

// The lobby's New Tournament then Open Tournament through the director's assistant with the
// program's dialogs: "spring" becomes spring.online-tourn, the wizard takes Swiss with 9 rounds
// and finishing stores it; opening the file loads them again.
TEST_F(TournamentSetupSheet, NewTournamentStoresTheSheetAndOpenTournamentLoadsIt) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ardenix-newtourn-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The working folder belongs to the whole process, so it is remembered here and put back at
    // the end, before the test's folder is deleted. Later tests would otherwise start in a folder
    // that no longer exists.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder); // the lobby keeps its files in the working folder
    {
        // These three are declared before the manager and so outlive it. The enclosing block ends
        // all of them before the working folder is changed back and removed.
        AppEventBus bus;
        InquiryList inquiries;
        FeedBackManager feedback;
        // The maker is set before the manager is created, and the cast to HostingAssistant below
        // is valid only because this maker returns that type. It is shared static state, so it is
        // reset to nullptr at the end of the block.
        TournamentAssistant::SetMaker([](LobbyManager& lobby) {
            return std::make_unique<HostingAssistant>(lobby, HostingDialogs());
        });
        LobbyManager manager(LogonIdentity("Anna"), nullptr);
        auto& assistant = static_cast<HostingAssistant&>(*manager.GetTournamentAssistant());
        assistant.LastTournamentFile() =
            DirEntry(SString((folder / "Server.online-tourn").string().c_str()));
        // Two dialogs are armed for the one OpenTournament(true) call, in the order in which they
        // appear: first the file chooser, then the wizard. Swapping them would send the wizard's
        // clicks to the chooser.
        driver.Arm([&](plat::HWND chooser) {
            plat::SetWindowText(plat::GetDlgItem(chooser, plat::IDC_FILE_NAME), "spring");
            ModalDialogDriver::Click(chooser, plat::IDOK);
        });
        driver.Arm([&](plat::HWND sheet) {
            const plat::HWND page = VisiblePageWith(sheet, Settings::kKind);
            ASSERT_NE(page, nullptr);
            ChooseKind(page, KindSwiss);
            TypeInto(page, Settings::kRounds, "9");
            // The time and title pages are passed without an entry, so their defaults are stored.
            // That is where the title Anna's Swiss, checked after loading, comes from.
            ModalDialogDriver::Click(sheet, plat::ID_WIZNEXT);
            ModalDialogDriver::Click(sheet, plat::ID_WIZNEXT);
            ModalDialogDriver::Click(sheet, plat::ID_WIZFINISH);
        });
        ASSERT_TRUE(manager.OpenTournament(true));
        const std::string stored = (folder / "spring.online-tourn").string();
        EXPECT_EQ(Str(assistant.LastTournamentFile().GetFull()), stored);
        EXPECT_TRUE(std::filesystem::is_regular_file(stored));
        // Ends the current tournament but leaves its file, which the next open reads. Without this
        // step the checks below could be met by the tournament still in memory.
        assistant.DeleteTournament();

        // Opening arms the chooser only: the settings come from the file, so no wizard follows.
        driver.Arm([&](plat::HWND chooser) {
            plat::SetWindowText(plat::GetDlgItem(chooser, plat::IDC_FILE_NAME),
                                "spring.online-tourn");
            ModalDialogDriver::Click(chooser, plat::IDOK);
        });
        ASSERT_TRUE(manager.OpenTournament(false));
        const ServerTournament* opened = manager.GetCurrentTournament();
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->kind, KindSwiss);
        EXPECT_EQ(opened->roundCount, 9);
        EXPECT_EQ(Str(opened->title), "Anna's Swiss");
        assistant.DeleteTournament();
        TournamentAssistant::SetMaker(nullptr);
    }
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}

} // namespace

namespace {

// The automatic save: a change starts the save timer, which writes the file once its three
// seconds pass without another change.
TEST_F(TournamentSetupSheet, AChangeIsSavedWhenTheSaveTimerFires) {
    // The name holds the process id, and any leftover file is removed first. Both matter because
    // the test takes the file's appearance as the sign that the save has happened.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("ardenix-savetimer-" + std::to_string(::getpid()) + ".online-tourn");
    std::filesystem::remove(file);
    ServerTournament event(SString("Anna"), nullptr);
    event.SetFilePath(SString(file.string().c_str()));
    for (const char* name : {"anna", "bert"})
        event.GetPlayers().FindOrAdd(SString(name), 0, 0);
    event.kind = KindRoundRobin;
    ASSERT_TRUE(event.Start());
    // Start does not write the file itself, it only leads to the delayed save. This check has to
    // come before any messages are pumped, as the timer could otherwise have fired already.
    EXPECT_FALSE(std::filesystem::exists(file));
    // The timer needs a running message loop to be delivered, so the test pumps until the file
    // exists; a plain sleep would not let it fire.
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return std::filesystem::exists(file); }));
    // The event lives until the end of the test, so its path is taken away before the file is
    // removed; a later save could otherwise write the file again.
    event.SetFilePath(SString());
    std::filesystem::remove(file);
}

} // namespace
