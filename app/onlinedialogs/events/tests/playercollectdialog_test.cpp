// The player collection of a hosted event on the screen: a listed name in another case adds
// nothing and sends no notice, removing tells the player he is out, and OK stores the list and
// starts the tournament while a cancelled question changes nothing. The manual pairing of a
// tournament of matches: five slots pair 1-2 and 3-4, an empty slot is stored by its number,
// and the slot menu greys the slots that hold text, spaces too. The teams of a Scheveningen
// tournament: a name beginning an entry of the team adds nothing, and a move from team 2 to
// team 1 tells the player first the out, then the in.
#include "app/core/data/databuffer.h"
#include "app/online/events/hostingassistant.h"
#include "app/online/events/servertournament.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/playeritemlist.h"
#include "app/onlinedialogs/events/manualpairingdialog.h"
#include "app/onlinedialogs/events/playercollectdialog.h"
#include "app/onlinedialogs/events/teamcollectdialog.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/controls/popupmenu.h"
#include "platform/system/messagequeue.h"
#include "platform/window/guiapp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using HostedWindow = HostingAssistant::EventWindow;

constexpr std::int32_t kOwnId = 500;
constexpr std::int32_t kAnnaId = 7002;
constexpr std::int32_t kBorisId = 7003;
constexpr std::int32_t kClaraId = 7004;

// A lobby that records messages instead of sending them. The tests read the recorded list to see
// what a player was told.
class SendingLobby : public LobbyManager {
public:
    using LobbyManager::LobbyManager;
    // Returns 1 for every message. The second argument is dropped; LinesTo and NoticesTo pick out
    // the recipient by the message's own value field.
    int Send(const SocketsMessage& message, std::int32_t) override {
        sent.push_back(message);
        return 1;
    }
    int Count(std::uint16_t type, std::uint16_t subType = 0) const {
        int count = 0;
        for (const auto& message : sent)
            count += message.type == type && message.subType == subType ? 1 : 0;
        return count;
    }
    std::vector<SocketsMessage> sent;
};

// A window of the event that only notes that it was ended.
struct NotedWindow : HostedEventWindow {
    void EndWindow() override { ended = true; }
    void ForgetAssistant() override { forgotten = true; }
    bool ended = false;
    bool forgotten = false;
};

// What the director was asked and which windows opened, with the answers the test gives.
struct DirectorAnswers {
    int chooserShown = 0;
    bool chosenNew = false;
    SString chosenPath;
    int questions = 0;
    bool yes = false;
    bool finishWizard = true;
    std::int32_t wizardKind = KindSwiss;
    bool confirmSettings = true;
    // Kinds of the opened windows in order of opening, so back() is the latest.
    std::vector<HostedWindow> windows;
    // Owns the windows whose raw pointers the assistant receives. The unique_ptr keeps each
    // address stable while the vector grows.
    std::vector<std::unique_ptr<NotedWindow>> opened;
};

// Replaces the dialogs a director would see with lambdas that note the call and answer from the
// struct. They hold it by reference, so a test can change an answer after the assistant exists,
// and the struct must outlive the assistant.
HostingAssistant::Dialogs AnsweringDialogs(DirectorAnswers& answers) {
    HostingAssistant::Dialogs dialogs;
    dialogs.chooseFile = [&answers](bool newTournament, const DirEntry&) {
        ++answers.chooserShown;
        answers.chosenNew = newTournament;
        return answers.chosenPath;
    };
    dialogs.runWizard = [&answers](ServerTournament& tournament) {
        tournament.kind = answers.wizardKind;
        tournament.title = "Spring Open";
        return answers.finishWizard;
    };
    dialogs.runSettings = [&answers](ServerTournament&) { return answers.confirmSettings; };
    dialogs.askYesNo = [&answers](const SString&) {
        ++answers.questions;
        return answers.yes;
    };
    dialogs.openWindow = [&answers](HostingAssistant&, HostedWindow window) {
        answers.windows.push_back(window);
        answers.opened.push_back(std::make_unique<NotedWindow>());
        return answers.opened.back().get();
    };
    return dialogs;
}

// Sets up a director's lobby with recorded messages and scripted dialogs. The helpers read back
// what was sent to a given user, as chat lines or as entry notices.
class CollectingDirector : public ::testing::Test {
protected:
    CollectingDirector() {
        // Installed before the lobby is built, so the lobby gets its assistant from here. The cast
        // in Assistant() relies on that.
        TournamentAssistant::SetMaker([this](LobbyManager& lobby) {
            return std::make_unique<HostingAssistant>(lobby, AnsweringDialogs(answers));
        });
        manager = std::make_unique<SendingLobby>(LogonIdentity("Director"), nullptr);
        bed.output.Hear(*manager);
        manager->GetLocalPlayer()->userId = kOwnId;
        // Rank 5 is below system operator, so the invitation limit applies unless a test raises
        // the rank.
        manager->GetLocalPlayer()->SetMemberRank(5);
        answers.chosenPath = (bed.folder / "spring.online-tourn").string().c_str();
    }
    // The maker is static and holds this fixture's address, so it must be taken out before the
    // fixture goes.
    ~CollectingDirector() override { TournamentAssistant::SetMaker(nullptr); }

    HostingAssistant& Assistant() {
        // The static_cast holds because the maker installed in the constructor makes nothing but
        // HostingAssistant objects.
        return *static_cast<HostingAssistant*>(manager->GetTournamentAssistant());
    }
    void AddPlayer(std::int32_t id, const char* name, std::uint32_t state = 2) {
        auto player = std::make_unique<PlayerItem>(id, SString(name));
        player->state = state;
        manager->GetPlayerList()->Append(std::move(player));
    }
    // The texts of the chat lines sent to the user.
    std::vector<std::string> LinesTo(std::int32_t userId) const {
        std::vector<std::string> texts;
        for (const auto& message : manager->sent)
            if (message.type == RZChatStreamData::kMessageType && message.value == userId) {
                // Reading is done on a copy, so the recorded message stays as it was sent and the
                // helper can be called again in the same test.
                SocketsMessage copy;
                copy.CopyFrom(message);
                RZChatStreamData line(copy.GetReadStream(), copy.userId, copy.value);
                texts.push_back(line.text.GetStr());
            }
        return texts;
    }
    // The one-byte entry notices (routed sub-type 30) sent to the user.
    std::vector<int> NoticesTo(std::int32_t userId) const {
        std::vector<int> codes;
        for (const auto& message : manager->sent)
            if (message.type == 1000 && message.subType == 30 && message.value == userId) {
                SocketsMessage copy;
                copy.CopyFrom(message);
                // The byte is 1 when the player was taken in and 0 when he was put out.
                codes.push_back(copy.GetReadStream().ReadByte());
            }
        return codes;
    }

    LobbyTestBed bed;
    // Declared before manager and so destroyed after it: the assistant's lambdas and window
    // pointers refer to this struct.
    DirectorAnswers answers;
    std::unique_ptr<SendingLobby> manager;
};

// Adds the two lobby players and a created tournament to the director's fixture, so that a test
// can open a collection dialog at once.
class PlayerCollectDialog : public CollectingDirector {
protected:
    PlayerCollectDialog() {
        plat::EnsureGuiApplication();
        // The dialogs are built from resource templates, so the folder has to be named before the
        // first one is created.
        setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
        AddPlayer(kAnnaId, "Anna");
        AddPlayer(kBorisId, "Boris");
        Assistant().LastTournamentFile() = DirEntry(answers.chosenPath);
        Assistant().CreateTournament();
        // The scripted wizard answers with a Swiss, so the kind is set here afterwards. Tests for
        // other kinds set it again before creating their dialog.
        Assistant().GetTournament()->kind = KindRoundRobin;
    }
    ~PlayerCollectDialog() override { unsetenv("ARDENIX_RESOURCES"); }
    void Select(CPlayerCollectDia& dialog, int row) {
        // Selecting by message raises no LBN_SELCHANGE, so the remove button does not follow by
        // itself.
        plat::SendMessage(dialog.GetDlgItem(CPlayerCollectDia::kList), plat::LB_SETCURSEL,
                          static_cast<plat::WPARAM>(row), 0);
    }
};

// Converts to std::string, which gtest can print when a comparison fails; the list order is kept.
std::vector<std::string> Names(const CPlayerCollectDia& dialog) {
    std::vector<std::string> names;
    for (const SString& name : dialog.GetNames())
        names.push_back(name.GetStr());
    return names;
}

TEST_F(PlayerCollectDialog, AListedNameInAnotherCaseAddsNothingAndSendsNoNotice) {
    CPlayerCollectDia* dialog = CreatePlayerCollectDialog(Assistant(), nullptr);
    ASSERT_NE(dialog, nullptr);
    dialog->AddName("Anna");
    dialog->AddName("ANNA");
    dialog->AddName("Boris");
    EXPECT_EQ(Names(*dialog), (std::vector<std::string>{"Anna", "Boris"}));
    // One notice for two attempts: the second name differs from the listed one in case alone and
    // is not announced.
    EXPECT_EQ(NoticesTo(kAnnaId), std::vector<int>{1});

    // Called by hand with nothing selected, which must leave the button disabled.
    dialog->UpdateRemoveButton();
    EXPECT_FALSE(plat::IsWindowEnabled(dialog->GetDlgItem(CPlayerCollectDia::kRemove)));
    Select(*dialog, 0);
    dialog->RemoveSelected();
    EXPECT_EQ(Names(*dialog), std::vector<std::string>{"Boris"});
    // The notices pile up over the test: 1 from the adding, then 0 from the removal.
    EXPECT_EQ(NoticesTo(kAnnaId), (std::vector<int>{1, 0}));
    EXPECT_EQ(LinesTo(kAnnaId).back(), "You are out, Anna");
    dialog->EndWindow();
}

// The button that adds a player by name reads the catalog's word without its colon and shows
// in a round robin only.
TEST_F(PlayerCollectDialog, TheNameButtonReadsPlayerAndShowsInARoundRobinOnly) {
    for (const std::int32_t kind : {KindRoundRobin, KindSwiss}) {
        // Set before the dialog is created, since the button's visibility is checked right after
        // creation.
        Assistant().GetTournament()->kind = kind;
        CPlayerCollectDia* dialog = CreatePlayerCollectDialog(Assistant(), nullptr);
        ASSERT_NE(dialog, nullptr);
        const plat::HWND button = dialog->GetDlgItem(CPlayerCollectDia::kName);
        const std::string text = plat::GetWindowText(button);
        // Without this check a text shorter than three characters would make size() - 3 wrap
        // around and substr throw.
        ASSERT_GT(text.size(), 3u) << "the word before the dots";
        EXPECT_EQ(text.substr(text.size() - 3), "...") << text;
        EXPECT_EQ(text.find(':'), std::string::npos) << text;
        // IsWindowVisible returns an integer, so it is turned into a bool before being compared
        // with one.
        EXPECT_EQ(plat::IsWindowVisible(button) != 0, kind == KindRoundRobin) << kind;
        dialog->EndWindow();
    }
}

// Removing by name takes a listed name only: an unlisted or empty name leaves the list.
TEST_F(PlayerCollectDialog, RemovingByNameTakesAListedNameOnly) {
    CPlayerCollectDia* dialog = CreatePlayerCollectDialog(Assistant(), nullptr);
    ASSERT_NE(dialog, nullptr);
    dialog->AddName("Anna");
    dialog->AddName("Boris");
    // Clara is not on the list and the empty name matches nothing, so both calls must leave the
    // two entries in place.
    dialog->RemoveName(SString("Clara"));
    dialog->RemoveName(SString(""));
    EXPECT_EQ(Names(*dialog), (std::vector<std::string>{"Anna", "Boris"}));
    dialog->RemoveName(SString("Boris"));
    EXPECT_EQ(Names(*dialog), std::vector<std::string>{"Anna"});
    dialog->EndWindow();
}

TEST_F(PlayerCollectDialog, OkStoresTheListAndStartsTheTournamentCancelledItChangesNothing) {
    CPlayerCollectDia* dialog = CreatePlayerCollectDialog(Assistant(), nullptr);
    ASSERT_NE(dialog, nullptr);
    // The handle is kept separately because after the accepted OK the test must not reach through
    // the dialog pointer any more.
    const plat::HWND window = dialog->m_hWnd;
    // Clara is not among the lobby's players; a name alone is enough to be listed and stored.
    for (const char* name : {"Anna", "Boris", "Clara"})
        dialog->AddName(name);

    // The answer is scripted before OnOK, which asks its question and waits for the reply inside
    // the call.
    bed.ui.ScriptAnswers({plat::IDCANCEL});
    dialog->OnOK();
    ASSERT_TRUE(plat::IsWindow(window));
    ServerTournament* tournament = manager->GetCurrentTournament();
    // The list reaches the event only after the question is accepted, so the event still has no
    // players here.
    EXPECT_EQ(tournament->GetPlayers().GetCount(), 0);

    bed.ui.ScriptAnswers({plat::IDOK});
    dialog->OnOK();
    EXPECT_FALSE(plat::IsWindow(window));
    // The pointer taken before the second OK is used below, so the test first makes sure that the
    // lobby still holds the same tournament.
    ASSERT_EQ(manager->GetCurrentTournament(), tournament);
    EXPECT_EQ(tournament->GetPlayers().GetCount(), 3);
    EXPECT_EQ(tournament->started, 1);
    EXPECT_GE(tournament->GetPlayers().Find("Clara"), 0);
    // back() on an empty vector is undefined, so the test stops here when no window was opened.
    ASSERT_FALSE(answers.windows.empty());
    EXPECT_EQ(answers.windows.back(), HostedWindow::Manager);
}

TEST_F(PlayerCollectDialog, FiveManualSlotsPairOneTwoAndThreeFourAnEmptySlotByItsNumber) {
    Assistant().GetTournament()->kind = KindMatches;
    auto* dialog = new CManualPairingDia(Assistant(), nullptr, 5);
    ASSERT_TRUE(dialog->Create(CManualPairingDia::kTemplate, nullptr));
    // Slots count from 0, so the gap is slot 3 and Erik sits in slot 4.
    const char* names[] = {"Anna", "Boris", "Clara", "", "Erik"};
    for (int slot = 0; slot < 5; ++slot)
        dialog->SetSlotName(names[slot], slot);
    dialog->SetSlotName("Nobody", 5); // beyond the slots: nothing
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    plat::UpdateWindow(dialog->m_hWnd);
    // UpdateWindow paints one window and not its children, so each child is updated too before the
    // picture is taken.
    for (plat::HWND child = plat::GetWindow(dialog->m_hWnd, plat::GW_CHILD); child;
         child = plat::GetWindow(child, plat::GW_HWNDNEXT))
        plat::UpdateWindow(child);
    EXPECT_TRUE(plat::SaveWindowImage(dialog->m_hWnd, (shots / "manual-pairing.png").string()));
    dialog->StorePairing();
    const PlayerCollector& players = Assistant().GetTournament()->GetPlayers();
    ASSERT_EQ(players.GetCount(), 5);
    // The stored name carries the slot's number counted from 1 in three digits: slot 3 gives 004.
    EXPECT_EQ(players.GetName(3), SString("EMPTY004"));
    EXPECT_EQ(players.GetName(4), SString("Erik"));

    ServerTournament& matches = *Assistant().GetTournament();
    matches.Start();
    // Five slots make the pairs 0-1 and 2-3, while slot 4 has no partner. The check comes before
    // GetPairing is read for both.
    ASSERT_GE(matches.GetPairingCount(0), 2);
    EXPECT_TRUE(matches.GetPairing(0, 0)->SamePlayers(0, 1));
    EXPECT_TRUE(matches.GetPairing(0, 1)->SamePlayers(2, 3));

    dialog->SetSlotName("   ", 3);
    // Command ids run from the given base, so 3000 is slot 0 and 3003 is slot 3. Slot 3 now holds
    // three spaces, which count as text, and slot 0 still holds Anna, so both are greyed.
    const std::unique_ptr<RZPopupMenu> menu = dialog->BuildSlotMenu(3000);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetMenuItemCount(), 5);
    EXPECT_NE(menu->GetMenuState(3003, plat::MF_BYCOMMAND) & plat::MF_GRAYED, 0u);
    EXPECT_NE(menu->GetMenuState(3000, plat::MF_BYCOMMAND) & plat::MF_GRAYED, 0u);
    // Emptying slot 0 must free it, which shows only in a newly built menu.
    dialog->SetSlotName("", 0);
    EXPECT_EQ(dialog->BuildSlotMenu(3000)->GetMenuState(3000, plat::MF_BYCOMMAND) & plat::MF_GRAYED,
              0u);
    dialog->EndWindow();
}

TEST_F(PlayerCollectDialog, TeamsTakeNamesByTheirBeginningAndAMoveTellsOutThenIn) {
    Assistant().GetTournament()->kind = KindScheveningen;
    CTeamCollectDia* dialog = CreateTeamCollectDialog(Assistant(), nullptr);
    ASSERT_NE(dialog, nullptr);
    dialog->AddToTeam1("Anna");
    // "Ann" begins the entry "Anna", so it is taken as present: no row and no message are added.
    dialog->AddToTeam1("Ann");
    EXPECT_EQ(dialog->GetNames(1), std::vector<SString>{SString("Anna")});
    EXPECT_EQ(LinesTo(kAnnaId), std::vector<std::string>{"You are in team 1, Anna"});

    dialog->AddToTeam2("Boris");
    // The same call takes Boris out of team 2 and puts him into team 1. Together with the adding
    // before it, that makes three lines and the notices 1, 0, 1.
    dialog->AddToTeam1("Boris");
    EXPECT_TRUE(dialog->GetNames(2).empty());
    EXPECT_EQ(LinesTo(kBorisId),
              (std::vector<std::string>{"You are in team 2, Boris", "You are out team 2, Boris",
                                        "You are in team 1, Boris"}));
    EXPECT_EQ(NoticesTo(kBorisId), (std::vector<int>{1, 0, 1}));

    dialog->AddToTeam2("Clara");
    // Called directly, not through OK, so no question is asked and the tournament is not started.
    dialog->StoreTeams();
    const PlayerCollector& players = Assistant().GetTournament()->GetPlayers();
    ASSERT_EQ(players.GetCount(), 3);
    // Boris must carry the team he moved to, not the one he joined first.
    EXPECT_EQ(players.GetTeam(players.Find("Boris")), 1);
    EXPECT_EQ(players.GetTeam(players.Find("Clara")), 2);
    dialog->EndWindow();
}

// Each team's remove button is usable while a name of its own team is picked, and removes from
// its own team only.
TEST_F(PlayerCollectDialog, EachTeamsRemoveButtonServesItsOwnTeam) {
    Assistant().GetTournament()->kind = KindScheveningen;
    CTeamCollectDia* dialog = CreateTeamCollectDialog(Assistant(), nullptr);
    ASSERT_NE(dialog, nullptr);
    dialog->AddToTeam1("Anna");
    dialog->AddToTeam2("Boris");
    const auto enabled = [dialog](int id) {
        return plat::IsWindowEnabled(dialog->GetDlgItem(id)) != 0;
    };
    // Row 0 of team 2 is Boris. Team 1 has an entry but no selection, so its remove button must
    // stay disabled.
    plat::SendMessage(dialog->GetDlgItem(CTeamCollectDia::kTeamTwoList), plat::LB_SETCURSEL, 0, 0);
    dialog->UpdateRemoveButtons();
    EXPECT_FALSE(enabled(CTeamCollectDia::kRemoveOne));
    EXPECT_TRUE(enabled(CTeamCollectDia::kRemoveTwo));
    // Sends what a click on the button would send, so the path through OnCommand to the right team
    // is tested, not just RemoveSelected.
    plat::SendMessage(
        dialog->m_hWnd, plat::WM_COMMAND,
        plat::MAKEWPARAM(CTeamCollectDia::kRemoveTwo, plat::BN_CLICKED),
        reinterpret_cast<plat::LPARAM>(dialog->GetDlgItem(CTeamCollectDia::kRemoveTwo)));
    EXPECT_EQ(dialog->GetNames(1), std::vector<SString>{SString("Anna")});
    EXPECT_TRUE(dialog->GetNames(2).empty());
    dialog->EndWindow();
}

TEST_F(PlayerCollectDialog, ANonOperatorsThirdInvitationDisablesInvitingAnOperatorsDoesNot) {
    // An invitation goes only to a player in the room, so the third one needs Clara there.
    AddPlayer(kClaraId, "Clara");
    // Rank 5 is limited, rank 12 counts as an operator. Each round opens its own dialog, whose
    // invitation count starts again at 0.
    for (const auto& [rank, enabledAfterThree] : {std::pair{5, false}, std::pair{12, true}}) {
        SCOPED_TRACE(rank);
        manager->GetLocalPlayer()->SetMemberRank(static_cast<std::int16_t>(rank));
        CPlayerCollectDia* dialog = CreatePlayerCollectDialog(Assistant(), nullptr);
        ASSERT_NE(dialog, nullptr);
        const plat::HWND invite = dialog->GetDlgItem(CPlayerCollectDia::kInvite);
        dialog->InviteByName("Anna");
        dialog->InviteByName("Boris");
        // A name that is not in the room gets no invitation and does not count.
        dialog->InviteByName("Nobody");
        // Two invitations have counted and the limit is 2, so the button is still usable; the next
        // one that counts exceeds it.
        EXPECT_TRUE(plat::IsWindowEnabled(invite));
        dialog->InviteByName("Clara");
        EXPECT_EQ(plat::IsWindowEnabled(invite) != 0, enabledAfterThree);
        dialog->EndWindow();
    }
    // The director reads what became of each invitation.
    EXPECT_TRUE(bed.output.Has("Invitation sent to Anna"));
    EXPECT_TRUE(bed.output.Has("Nobody is not in the room: no invitation was sent"));
}

} // namespace
