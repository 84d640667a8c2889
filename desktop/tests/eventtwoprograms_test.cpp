// Server events between two real programs, each with a home of its own, against the loopback
// server's rooms and tournament games. A server tournament: the first program's user directs it
// (File › New › Tournament, the wizard, the player collection with the second program's member
// and a visitor of the room, selected in the room's list), starts round 1, and the server opens
// the member's game; the member plays it on his board to its result (the shortest mate against
// the visitor, whom the server plays), the director's pane takes the result from the server, and
// the next round publishes the standings, which the director and the member both read in their
// chats; the tournament's end sends the member and the director free again, and the member's
// list shows the director no longer in a tournament. In an event room the director's player
// menu takes the member into his event and out again, and the member joins it himself by typing
// "join" in the room's chat; each time the member reads in his chat what became of him. A simul:
// only the side to move's clock runs.
#include "desktop/tests/lobbysession.h"
#include "desktop/tests/playwindowtest.h"
#include "desktop/tests/screentext.h"

#include "app/settings/rzconfig.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

namespace desktoptest {
namespace eventtwoprograms {
namespace {

using namespace lobbysession;

constexpr const char* kMember = "member";
constexpr const char* kVisitor = "Vesna";
// New Tournament is the fourth item of File › New, which opens with its first item marked.
constexpr int kDownsToTournament = 3;
// The player collection's description: its size and its Add and OK buttons' middles.
constexpr int kCollectWidth = 230;
constexpr int kCollectHeight = 190;
constexpr std::pair<int, int> kAddButton{189, 14};
constexpr std::pair<int, int> kOkButton{130, 176};
// The room list's part at the window's left edge that holds the rank icons, and how much
// colour (the largest channel less the smallest) an icon's pixel has.
constexpr int kRankIconColumn = 24;
constexpr int kIconColour = 60;
// The room's rows: the director's, the visitor's (who entered first), the member's.
constexpr std::size_t kRoomRows = 3;
// The wizard's pages (settings, time, title).
constexpr int kWizardPages = 3;
// The settings page's kind chooser, from the sheet's lower left corner; the tournament of
// matches paired by hand lies two kinds below the Swiss the chooser starts with.
constexpr int kKindFromLeft = 135;
constexpr int kKindFromBottom = 306;
constexpr int kDownsToMatches = 2;
// The Swiss settings' field of the rounds, from the sheet's upper left corner.
constexpr std::pair<int, int> kRoundsField{262, 86};
// Keys down the manager pane's list menu: the round's start, then the next round.
constexpr int kDownsToStart = 1;
constexpr int kDownsToNextRound = 2;
// The chat's input line, this far above the chat pane's bottom edge; the member's lobby is
// brought to the screen's corner when he types.
constexpr int kInputFromBottom = 44;
// The player menu's event commands.
constexpr const char* kAddToEvent = "Add to event";
constexpr const char* kRemoveFromEvent = "Remove from event";
// New Simul is the fifth item of File › New; the simul wizard has two pages.
constexpr int kDownsToSimul = 4;
constexpr int kSimulWizardPages = 2;
// A simul board's clock row: the side to move's digits in yellow, and the row's width.
constexpr Rgb kClockToMove{255, 255, 0};
constexpr int kClockRowWidth = 150;
// The member's game frame takes the screen's right half.
constexpr int kFrameLeft = 800;
constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 960;
// The status the player list shows for the director of a running tournament.
constexpr const char* kTournamentStatus = "Tournament";
// Where the member's portal and lobby are put while the director works: mostly off the screen.
constexpr int kAsideX = 1560;
constexpr int kAsideY = 960;

// The moves of the member, by his colour, against the visitor's losing side (the scene's
// f2-f3, g2-g4 as White; g7-g5, f7-f6 as Black): each the move he makes and the visitor's move
// he waits for before it ("" for none).
struct MemberMove {
    const char* from;
    const char* to;
    const char* waitFrom;
    const char* waitTo;
};
const std::vector<MemberMove> kAsBlack = {{"e7", "e5", "f2", "f3"}, {"d8", "h4", "g2", "g4"}};
const std::vector<MemberMove> kAsWhite = {
    {"e2", "e4", "", ""}, {"d2", "d4", "g7", "g5"}, {"d1", "h5", "f7", "f6"}};

class EventTwoProgramsPath : public LobbySessionTest {
protected:
    EventTwoProgramsPath() : memberProgram(ARDENIX_PROGRAM) {}
    ~EventTwoProgramsPath() override { memberProgram.Stop(); }
    void SetUp() override {
        LobbySessionTest::SetUp();
        started = std::chrono::steady_clock::now();
    }
    void TearDown() override {
        std::cout << "[ figures  ] path took "
                  << std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::steady_clock::now() - started)
                         .count()
                  << " s\n";
        LobbySessionTest::TearDown();
    }

    WindowId WaitForOtherMemberWindow(const std::vector<WindowId>& known) {
        WindowId found = 0;
        desk.WaitForScreen(
            [&](const ScreenImage&) {
                for (const WindowId window : desk.FindWindowsOfProcess(memberProgram.Pid()))
                    if (std::find(known.begin(), known.end(), window) == known.end() &&
                        !desk.WindowTitle(window).empty() && !desk.WindowRect(window).Empty())
                        found = window;
                return found != 0;
            },
            kWait);
        return found;
    }
    void WriteMemberSettings() const {
        const std::filesystem::path settings = memberProgram.MainSettings();
        std::filesystem::create_directories(settings.parent_path());
        RZConfig config(DirEntry(SString(settings.c_str())));
        config.ResetGroup(SString("GameServer"));
        config.WriteInt(SString("ServerCount"), 1);
        config.WriteString(SString("ServerHost1"), SString("localhost"));
        config.WriteInt(SString("ServerPort1"), port);
        config.WriteInt(SString("ServerTimeout1"), 20);
        config.WriteString(SString("ServerTrustFile"), SString(certificate.c_str()));
        config.WriteBool(SString("HTML"), false);
        config.ResetGroup(SString("General"));
        config.WriteCrypted(SString("LoginName"), SString(kMember));
        config.Save();
    }
    // The member's program from its portal through the log-on to its lobby, which is then put
    // aside with the portal.
    void LogOnMember() {
        WriteMemberSettings();
        ASSERT_TRUE(memberProgram.Start());
        bool shown = false;
        desk.WaitForScreen(
            [&](const ScreenImage& image) {
                for (const WindowId window : desk.FindWindowsOfProcess(memberProgram.Pid()))
                    if (desk.WindowTitle(window) == "Ardenix" &&
                        ShowsPortal(image, desk.WindowRect(window)))
                        memberPortal = window;
                return memberPortal != 0;
            },
            kStartWait, &shown);
        ASSERT_TRUE(shown) << desk.Shot("member-no-portal");
        const Rect at = desk.WindowRect(memberPortal);
        desk.Click(at.x + kOnlineItemX, at.y + kOnlineItemY);
        const WindowId logon = WaitForOtherMemberWindow({memberPortal});
        ASSERT_NE(logon, 0u) << desk.Shot("member-no-logon-dialog");
        desk.SettledScreen(kWait, desk.WindowRect(logon));
        desk.Key("Return");
        ASSERT_TRUE(desk.WaitForWindowGone(logon, kWait)) << desk.Shot("member-logon-stays");
        ASSERT_TRUE(ServerSaid(std::string("ACCEPTED ") + kMember))
            << desk.Shot("member-not-accepted");
        desk.WaitForScreen(
            [&](const ScreenImage&) {
                for (const WindowId window : desk.FindWindowsOfProcess(memberProgram.Pid()))
                    if (desk.WindowTitle(window).find("Lobby") != std::string::npos)
                        memberLobby = window;
                return memberLobby != 0;
            },
            kWait);
        ASSERT_NE(memberLobby, 0u) << desk.Shot("member-no-lobby");
        WaitForSettledWindow(memberLobby);
        desk.MoveWindow(memberLobby, kAsideX, kAsideY);
        desk.MoveWindow(memberPortal, kAsideX, kAsideY);
    }
    WindowId NextWindow(const std::vector<WindowId>& known, const std::string& shot) {
        const WindowId window = WaitForOtherWindow(known);
        if (window == 0)
            return 0;
        WaitForSettledWindow(window);
        desk.Shot(shot, desk.SettledScreen(kWait, desk.WindowRect(window)));
        return window;
    }
    // Opens the manager pane's menu at the place and picks the item that many keys down.
    bool RunPaneMenu(int x, int y, int downs) {
        const std::vector<WindowId> before = desk.FindWindowsOfProcess(program.Pid());
        desktop::RunTool(
            {"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "3"});
        const WindowId menu = WaitForOtherWindow(before);
        if (menu == 0)
            return false;
        WaitForSettledWindow(menu);
        for (int i = 0; i < downs; ++i)
            desk.Key("Down");
        desk.Key("Return");
        return desk.WaitForWindowGone(menu, kWait);
    }
    // The middles of the room list's rows, found by their rank icons, top to bottom.
    std::vector<int> RoomRows(const ScreenImage& image) const {
        const Rect window = desk.WindowRect(lobby);
        std::vector<int> rows;
        int first = -1;
        for (int y = window.y; y < window.y + window.height / 2; ++y) {
            bool coloured = false;
            for (int x = window.x; x < window.x + kRankIconColumn && !coloured; ++x) {
                const Rgb pixel = image.At(x, y);
                const int high = std::max({pixel.red, pixel.green, pixel.blue});
                const int low = std::min({pixel.red, pixel.green, pixel.blue});
                coloured = high - low > kIconColour;
            }
            if (coloured && first < 0)
                first = y;
            if (!coloured && first >= 0) {
                rows.push_back((first + y) / 2);
                first = -1;
            }
        }
        return rows;
    }
    // Selects the visitor's and the member's rows of the director's room list.
    void SelectVisitorAndMember() {
        std::vector<int> rows;
        const ScreenImage room = desk.WaitForScreen(
            [&](const ScreenImage& now) {
                rows = RoomRows(now);
                return rows.size() == kRoomRows;
            },
            kWait);
        ASSERT_EQ(rows.size(), kRoomRows) << desk.Shot("event2-room-rows", room);
        const int column = desk.WindowRect(lobby).x + 60;
        desk.Click(column, rows[1]);
        desktop::RunTool({"xdotool", "keydown", "ctrl", "mousemove", std::to_string(column),
                          std::to_string(rows[2]), "click", "1", "keyup", "ctrl"});
        WaitForSettledWindow(lobby);
    }
    // Opens File › New and picks the item that many keys down.
    void ChooseNewItem(int downs) {
        ASSERT_TRUE(desk.ClickMenuPath(lobby, LobbyMenus(), "File", "New", kWait))
            << desk.Shot("event2-no-new-menu");
        WaitForSettledWindow(lobby);
        for (int i = 0; i < downs; ++i)
            desk.Key("Down");
        desk.Key("Return");
    }
    // Walks the set-up wizard's pages with its defaults, the tournament kind that many keys
    // down from the first (Swiss) when asked.
    void FinishWizard(const std::vector<WindowId>& known, int pages, int kindDowns = 0) {
        const WindowId wizard = NextWindow(known, "event2-wizard");
        ASSERT_NE(wizard, 0u) << desk.Shot("event2-no-wizard");
        if (kindDowns > 0) {
            const Rect sheet = desk.WindowRect(wizard);
            desk.Click(sheet.x + kKindFromLeft, sheet.Bottom() - kKindFromBottom);
            WaitForSettledWindow(wizard);
            for (int down = 0; down < kindDowns; ++down)
                desk.Key("Down");
            desk.Key("Return");
            WaitForSettledWindow(wizard);
            desk.Shot("event2-wizard-kind", desk.SettledScreen(kWait, desk.WindowRect(wizard)));
        }
        for (int page = 0; page < pages; ++page) {
            if (NextWizardPage(wizard))
                break;
        }
        ASSERT_TRUE(desk.WaitForWindowGone(wizard, kWait)) << desk.Shot("event2-wizard-stays");
    }
    // The director's tournament from File › New to its player collection, which is put below
    // the room's list; the collection, 0 when a step failed.
    WindowId DirectToCollection() {
        const std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
        ChooseNewItem(kDownsToTournament);
        const WindowId chooser = NextWindow(known, "event2-tournament-file");
        if (chooser == 0)
            return 0;
        desk.Key("Return");
        if (!desk.WaitForWindowGone(chooser, kWait))
            return 0;
        FinishWizard(known, kWizardPages);
        const WindowId collect = NextWindow(known, "event2-player-collection");
        if (collect != 0) {
            const Rect window = desk.WindowRect(lobby);
            desk.MoveWindow(collect, window.x + window.width / 2, window.y + window.height / 2);
            WaitForSettledWindow(collect);
        }
        return collect;
    }
    // Opens the player menu on the row of the director's room list and, when it offers the
    // item of the text, picks it (pick) or closes the menu; whether the item was offered.
    bool RunPlayerMenu(int row, const std::string& text, bool pick, const std::string& shot) {
        const int column = desk.WindowRect(lobby).x + 60;
        desk.Click(column, row);
        WaitForSettledWindow(lobby);
        const std::vector<WindowId> before = desk.FindWindowsOfProcess(program.Pid());
        desktop::RunTool(
            {"xdotool", "mousemove", std::to_string(column), std::to_string(row), "click", "3"});
        const WindowId menu = WaitForOtherWindow(before);
        if (menu == 0)
            return false;
        WaitForSettledWindow(menu);
        desk.Shot(shot, desk.SettledScreen(kWait, desk.WindowRect(menu)));
        const Accessible item = MenuItemNamed(text, desk.WindowRect(menu));
        if (item && pick)
            Tree().Do(item, "press");
        else
            desk.Key("Escape");
        desk.WaitForWindowGone(menu, kWait);
        return static_cast<bool>(item);
    }
    // The item of the name in the director's open menu, whose window lies at the place, as a
    // screen reader reads the menu; empty when the menu holds no such item.
    Accessible MenuItemNamed(const std::string& name, const Rect& shown) {
        const std::vector<Accessible> items = PopupMenuItems(shown);
        EXPECT_FALSE(items.empty()) << "the menu is not in the tree;\n" << Tree().Describe();
        for (const Accessible& item : items)
            if (item.role == "menu item" && item.name == name)
                return item;
        return {};
    }
    // The member's row of the director's room list.
    int MemberRow() {
        std::vector<int> rows;
        desk.WaitForScreen(
            [&](const ScreenImage& now) {
                rows = RoomRows(now);
                return rows.size() == kRoomRows;
            },
            kWait);
        return rows.size() == kRoomRows ? rows[2] : -1;
    }
    // The member's program in front: his lobby at the screen's corner, the director's lobby
    // and its player collection aside; and back.
    void BringMemberForward(WindowId collect) {
        desk.MoveWindow(collect, kAsideX, kAsideY);
        desk.MoveWindow(lobby, kAsideX, kAsideY);
        desk.MoveWindow(memberLobby, 0, 0);
        WaitForSettledWindow(memberLobby);
    }
    void BringDirectorForward(WindowId collect) {
        desk.MoveWindow(memberLobby, kAsideX, kAsideY);
        desk.MoveWindow(lobby, 0, 0);
        WaitForSettledWindow(lobby);
        const Rect window = desk.WindowRect(lobby);
        desk.MoveWindow(collect, window.x + window.width / 2, window.y + window.height / 2);
        WaitForSettledWindow(collect);
    }
    // The entry notice the director's program sends the member (routed sub-type 30).
    std::string EntryNotice() const {
        return "EVENT sub=30 from=" + std::to_string(kOwnSession) +
               " to=" + std::to_string(kOwnSession + 1);
    }
    // The notice of the event's end the director's program sends the member (routed sub-type
    // 35).
    std::string EndNotice() const {
        return "EVENT sub=35 from=" + std::to_string(kOwnSession) +
               " to=" + std::to_string(kOwnSession + 1);
    }
    // The director's tournament from File › New to its started first round, the visitor and
    // the member selected in the room's list and added by the collection's Add.
    void DirectToRoundOne() {
        ASSERT_NO_FATAL_FAILURE(SelectVisitorAndMember());
        const WindowId collect = DirectToCollection();
        ASSERT_NE(collect, 0u) << desk.Shot("event2-no-collection");
        ClickDialogPlace(collect, kAddButton, kCollectWidth, kCollectHeight);
        // The member is told he is in: the entry notice goes to his client.
        EXPECT_TRUE(ServerSaid(EntryNotice())) << desk.Shot("event2-member-not-told");
        WaitForSettledWindow(collect);
        desk.Shot("event2-players", desk.SettledScreen(kWait, desk.WindowRect(collect)));
        ASSERT_NO_FATAL_FAILURE(StartRoundOne(collect));
    }
    // The collection's OK and its question, the Swiss settings, then the pane's start of
    // round 1.
    void StartRoundOne(WindowId collect) {
        // A click into the lobby's list may have put the lobby over the collection.
        desktop::RunTool({"xdotool", "windowactivate", "--sync", std::to_string(collect)});
        WaitForSettledWindow(collect);
        const std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
        ClickDialogPlace(collect, kOkButton, kCollectWidth, kCollectHeight);
        const WindowId question = NextWindow(known, "event2-start-question");
        ASSERT_NE(question, 0u) << desk.Shot("event2-no-question");
        desk.Key("Return");
        ASSERT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("event2-question-stays");
        const WindowId settings = NextWindow(known, "event2-swiss-settings");
        ASSERT_NE(settings, 0u) << desk.Shot("event2-no-settings");
        if (rounds > 0) {
            const Rect sheet = desk.WindowRect(settings);
            desk.Click(sheet.x + kRoundsField.first, sheet.y + kRoundsField.second);
            desk.Key("End");
            for (int i = 0; i < 3; ++i)
                desk.Key("BackSpace");
            desk.Type(std::to_string(rounds));
            WaitForSettledWindow(settings);
            desk.Shot("event2-swiss-rounds", desk.SettledScreen(kWait, desk.WindowRect(settings)));
        }
        desk.Key("Return");
        ASSERT_TRUE(desk.WaitForWindowGone(settings, kWait)) << desk.Shot("event2-settings-stay");
        ASSERT_TRUE(desk.WaitForWindowGone(collect, kWait)) << desk.Shot("event2-collect-stays");
        WaitForSettledWindow(lobby);
        ASSERT_TRUE(RunPaneMenu(PaneX(), BelowRows(), kDownsToStart))
            << desk.Shot("event2-no-pane-menu");
    }
    // From the started round 1: the server opens the member's game, he mates the visitor on
    // his board, the director's next round publishes the standings and both read them.
    void PlayRoundAndReadStandings() {
        ASSERT_TRUE(ServerSaid("TOURNAMENTGAME")) << desk.Shot("event2-no-game");
        memberIsWhite = SaidHolds(std::string("white=") + kMember);
        ASSERT_NO_FATAL_FAILURE(LayOutMemberFrame());
        ASSERT_NO_FATAL_FAILURE(PlayMemberGame());
        // The member mated: the visitor lost.
        EXPECT_TRUE(
            ServerSaid(std::string("TRESULT session=9501 code=") + (memberIsWhite ? "2" : "0")))
            << desk.Shot("event2-no-result");
        // The decided game leaves the member free again (registered, not playing), though his
        // game's window stays open.
        EXPECT_TRUE(ServerSaid("STATUS " + std::to_string(kOwnSession + 1) + " 0x80480"))
            << desk.Shot("event2-member-still-playing");
        desk.Shot("event2-member-mated", desk.SettledScreen(kWait, desk.WindowRect(memberFrame)));

        // The director's next round publishes the standings to the room.
        desk.MoveWindow(memberFrame, kAsideX, kAsideY);
        ASSERT_TRUE(RunPaneMenu(PaneX(), BelowRows(), kDownsToNextRound))
            << desk.Shot("event2-no-next-round");
        EXPECT_TRUE(ServerSaid("ROOMTEXT")) << desk.Shot("event2-no-standings-text");
        EXPECT_TRUE(ChatReads(program, "Standing after 1 rounds:", "event2-director-no-standings"));
        desk.Shot("event2-director-standings", desk.Screen());
        desk.MoveWindow(lobby, kAsideX, kAsideY);
        desk.MoveWindow(memberLobby, 0, 0);
        WaitForSettledWindow(memberLobby);
        EXPECT_TRUE(ChatReads(
            memberProgram, "tester (all): Standing after 1 rounds:", "event2-member-no-standings"));
        desk.Shot("event2-member-standings", desk.Screen());
    }
    // The master's simul from File › New to its frame, the visitor on board 1 (the master
    // White) and the member on board 2 (the master Black); the frame, 0 when a step failed.
    WindowId GiveSimul() {
        std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
        ChooseNewItem(kDownsToSimul);
        FinishWizard(known, kSimulWizardPages);
        const WindowId collect = NextWindow(known, "event2-simul-collection");
        if (collect == 0)
            return 0;
        ClickDialogPlace(collect, kAddButton, kCollectWidth, kCollectHeight);
        if (!ServerSaid("EVENT sub=30") || !ServerSaid("EVENT sub=30"))
            return 0;
        WaitForSettledWindow(collect);
        known = desk.FindWindowsOfProcess(program.Pid());
        ClickDialogPlace(collect, kOkButton, kCollectWidth, kCollectHeight);
        const WindowId question = NextWindow(known, "event2-simul-question");
        if (question == 0)
            return 0;
        known.push_back(question);
        desk.Key("Return");
        if (!desk.WaitForWindowGone(question, kWait))
            return 0;
        return NextWindow(known, "event2-simul-frame");
    }
    int PaneX() const {
        const Rect window = desk.WindowRect(lobby);
        return window.x + window.width / 8;
    }
    int BelowRows() const {
        const Rect window = desk.WindowRect(lobby);
        return window.y + window.height / 3;
    }
    // The member's game frame laid out at the screen's right half with its board found.
    void LayOutMemberFrame() {
        memberFrame = WaitForOtherMemberWindow({memberPortal, memberLobby});
        ASSERT_NE(memberFrame, 0u) << desk.Shot("event2-no-member-frame");
        desk.MoveWindow(memberFrame, kFrameLeft, 0);
        desk.ResizeWindow(memberFrame, kFrameWidth, kFrameHeight);
        bool found = false;
        const ScreenImage image = desk.WaitForScreen(
            [&](const ScreenImage& now) {
                const Rect window = desk.WindowRect(memberFrame);
                const Rect found_board = BoardRect(now, window);
                const bool same = found_board == board && found_board.width > 150 &&
                                  found_board.x >= kFrameLeft &&
                                  found_board.Right() <= window.x + window.width * 3 / 4;
                board = found_board;
                return same;
            },
            kWait, &found);
        ASSERT_TRUE(found) << desk.Shot("event2-no-member-board", image);
    }
    // The square as the member's board shows it (his colour at the bottom).
    std::string Shown(const std::string& square) const {
        if (memberIsWhite)
            return square;
        return {static_cast<char>('a' + 'h' - square[0]), static_cast<char>('1' + '8' - square[1])};
    }
    bool ShowsMoved(const ScreenImage& image, const std::string& from,
                    const std::string& to) const {
        return IsEmptySquare(image, board, Shown(from)) && !IsEmptySquare(image, board, Shown(to));
    }
    void PlayMemberGame() {
        for (const MemberMove& move : memberIsWhite ? kAsWhite : kAsBlack) {
            if (*move.waitFrom) {
                bool arrived = false;
                const ScreenImage there = desk.WaitForScreen(
                    [&](const ScreenImage& now) {
                        return ShowsMoved(now, move.waitFrom, move.waitTo);
                    },
                    kWait, &arrived);
                ASSERT_TRUE(arrived) << move.waitFrom << "-" << move.waitTo << " not shown "
                                     << desk.Shot("event2-visitor-move-missing", there);
            }
            const auto start = SquareCentre(board, Shown(move.from));
            const auto target = SquareCentre(board, Shown(move.to));
            bool moved = false;
            const ScreenImage image = RepeatUntilShown(
                [&] { desk.Drag(start.first, start.second, target.first, target.second); },
                [&](const ScreenImage& now) { return ShowsMoved(now, move.from, move.to); },
                std::chrono::seconds(5), moved);
            ASSERT_TRUE(moved) << move.from << "-" << move.to
                               << desk.Shot("event2-member-move-not-made", image);
        }
    }
    // Whether the chat of the program's lobby comes to show the row, exactly, as a screen
    // reader reads the chat list.
    bool ChatReads(DesktopProgram& of, const std::string& row, const std::string& shot) {
        std::string read;
        const bool shown = WaitForChatRows(Tree(of), {row}, read);
        if (!shown)
            ADD_FAILURE() << "the chat reads: " << read << "; " << desk.Shot(shot);
        return shown;
    }
    // Whether the player's row of the member's player list, as a screen reader reads it, holds
    // the words (holds) or comes to show the player without them (!holds).
    bool MemberListRowReads(const std::string& player, const std::string& words, bool holds,
                            const std::string& shot) {
        std::string row;
        const bool read = WaitUntil([&] {
            for (const std::string& line : RowsOfPage(Tree(memberProgram), "Players"))
                if (line.rfind(player + ",", 0) == 0) {
                    row = line;
                    return (line.find(words) != std::string::npos) == holds;
                }
            return false;
        });
        if (!read)
            ADD_FAILURE() << player << "'s row reads: " << row << "; " << desk.Shot(shot);
        return read;
    }
    // Whether the report lines read so far hold the text.
    bool SaidHolds(const std::string& text) const {
        return std::any_of(said.begin(), said.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    }

    // Whether a report line read so far starts with the text, or one of the server's next ones.
    bool SaidOrSays(const std::string& text) {
        return std::any_of(said.begin(), said.end(),
                           [&](const std::string& line) { return line.rfind(text, 0) == 0; }) ||
               ServerSaid(text);
    }

    DesktopProgram memberProgram;
    WindowId memberPortal = 0;
    WindowId memberLobby = 0;
    WindowId memberFrame = 0;
    Rect board;
    bool memberIsWhite = false;
    // The Swiss's rounds, typed into its settings; 0 keeps the settings' own.
    int rounds = 0;
    std::chrono::steady_clock::time_point started;
};

TEST_F(EventTwoProgramsPath, AMemberOfTheSecondProgramPlaysHisRoundAndBothSeeTheStandings) {
    StartServer({"--rooms", "--user", "tester:", "--user", std::string(kMember) + ":", "--then",
                 std::string("visitor:") + kVisitor});
    WriteOnlineSettings("tester",
                        [](RZConfig& config) { config.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    ASSERT_TRUE(ServerSaid(std::string("VISITOR ") + kVisitor)) << desk.Shot("event2-no-visitor");
    ASSERT_NO_FATAL_FAILURE(LogOnMember());
    rounds = 1;
    ASSERT_NO_FATAL_FAILURE(DirectToRoundOne());
    ASSERT_NO_FATAL_FAILURE(PlayRoundAndReadStandings());
    // The tournament ends with its one round: the director reports its end to
    // the server and closes the event, and the member's program sends him free again (no
    // longer registered), which every list in the room then shows.
    EXPECT_TRUE(SaidOrSays("EVENT sub=29 from=" + std::to_string(kOwnSession)))
        << desk.Shot("event2-no-tournament-end");
    EXPECT_TRUE(SaidOrSays(EndNotice())) << desk.Shot("event2-member-not-released");
    EXPECT_TRUE(SaidOrSays("STATUS " + std::to_string(kOwnSession + 1) + " 0x482"))
        << desk.Shot("event2-member-still-registered");
    // The director's program, too, sends him free with the end of the last round, though he
    // still holds the tournament: the member's list no longer shows him in a tournament.
    EXPECT_TRUE(SaidOrSays("STATUS " + std::to_string(kOwnSession) + " 0x482"))
        << desk.Shot("event2-director-still-marked");
    EXPECT_TRUE(MemberListRowReads("tester", kTournamentStatus, false,
                                   "event2-member-list-director-marked"));
    desk.Shot("event2-member-list-director-free", desk.Screen());
}

TEST_F(EventTwoProgramsPath, InAnEventRoomTheDirectorsPlayerMenuTakesTheMemberInAndOut) {
    StartServer({"--rooms", "--user", "tester:", "--user", std::string(kMember) + ":",
                 "--event-hall", "--then", std::string("visitor:") + kVisitor});
    WriteOnlineSettings("tester",
                        [](RZConfig& config) { config.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    ASSERT_TRUE(ServerSaid(std::string("VISITOR ") + kVisitor)) << desk.Shot("direct-no-visitor");
    ASSERT_NO_FATAL_FAILURE(LogOnMember());
    const int member = MemberRow();
    ASSERT_GT(member, 0) << desk.Shot("direct-no-member-row");
    // Without an event the menu directs nobody.
    EXPECT_FALSE(RunPlayerMenu(member, kAddToEvent, false, "direct-menu-without-event"));

    const WindowId collect = DirectToCollection();
    ASSERT_NE(collect, 0u) << desk.Shot("direct-no-collection");
    ASSERT_TRUE(RunPlayerMenu(member, kAddToEvent, true, "direct-menu-add"))
        << "the menu offers no " << kAddToEvent;
    EXPECT_TRUE(ServerSaid(EntryNotice())) << desk.Shot("direct-member-not-told-in");
    ASSERT_TRUE(RunPlayerMenu(member, kRemoveFromEvent, true, "direct-menu-remove"))
        << "the menu offers no " << kRemoveFromEvent;
    EXPECT_TRUE(ServerSaid(EntryNotice())) << desk.Shot("direct-member-not-told-out");
    desk.Shot("direct-collection", desk.SettledScreen(kWait, desk.WindowRect(collect)));

    // The member read both in his chat.
    BringMemberForward(collect);
    EXPECT_TRUE(
        ChatReads(memberProgram, std::string("tester: You are in, ") + kMember, "direct-not-in"));
    EXPECT_TRUE(
        ChatReads(memberProgram, std::string("tester: You are out, ") + kMember, "direct-not-out"));
    desk.Shot("direct-member-chat", desk.Screen());
}

// A tournament of matches paired by hand: the player menu's submenu of the pairing's slots
// puts the member into the first slot.
TEST_F(EventTwoProgramsPath, TheDirectorsPlayerMenuPutsTheMemberIntoASlotOfTheManualPairing) {
    StartServer({"--rooms", "--user", "tester:", "--user", std::string(kMember) + ":",
                 "--event-hall", "--then", std::string("visitor:") + kVisitor});
    WriteOnlineSettings("tester",
                        [](RZConfig& config) { config.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    ASSERT_TRUE(ServerSaid(std::string("VISITOR ") + kVisitor)) << desk.Shot("slot-no-visitor");
    ASSERT_NO_FATAL_FAILURE(LogOnMember());
    const int member = MemberRow();
    ASSERT_GT(member, 0) << desk.Shot("slot-no-member-row");

    std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_NO_FATAL_FAILURE(ChooseNewItem(kDownsToTournament));
    const WindowId chooser = NextWindow(known, "slot-tournament-file");
    ASSERT_NE(chooser, 0u) << desk.Shot("slot-no-chooser");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("slot-chooser-stays");
    ASSERT_NO_FATAL_FAILURE(FinishWizard(known, kWizardPages, kDownsToMatches));
    // The number of slots, 4 offered; then the pairing dialog.
    const WindowId slots = NextWindow(known, "slot-number");
    ASSERT_NE(slots, 0u) << desk.Shot("slot-no-number");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(slots, kWait)) << desk.Shot("slot-number-stays");
    known.push_back(slots);
    const WindowId pairing = NextWindow(known, "slot-pairing");
    ASSERT_NE(pairing, 0u) << desk.Shot("slot-no-pairing");
    const Rect window = desk.WindowRect(lobby);
    desk.MoveWindow(pairing, window.x + window.width / 2, window.y + window.height / 2);
    WaitForSettledWindow(pairing);

    // The member's menu: its submenu of the slots, whose first item takes him.
    const int column = window.x + 60;
    desk.Click(column, member);
    WaitForSettledWindow(lobby);
    known = desk.FindWindowsOfProcess(program.Pid());
    desktop::RunTool(
        {"xdotool", "mousemove", std::to_string(column), std::to_string(member), "click", "3"});
    const WindowId menu = WaitForOtherWindow(known);
    ASSERT_NE(menu, 0u) << desk.Shot("slot-no-menu");
    WaitForSettledWindow(menu);
    desk.Shot("slot-menu", desk.SettledScreen(kWait, desk.WindowRect(menu)));
    const Accessible entry = MenuItemNamed(kAddToEvent, desk.WindowRect(menu));
    ASSERT_TRUE(entry) << "no submenu of the slots;\n"
                       << Tree().Describe() << desk.Shot("slot-no-entry");
    known.push_back(menu);
    ASSERT_TRUE(Tree().Do(entry, "press"));
    const WindowId submenu = WaitForOtherWindow(known);
    ASSERT_NE(submenu, 0u) << desk.Shot("slot-no-submenu");
    WaitForSettledWindow(submenu);
    desk.Shot("slot-submenu", desk.SettledScreen(kWait, desk.WindowRect(submenu)));
    // The submenu's four slots, as a screen reader reads them: the first takes the member.
    std::vector<Accessible> slotItems;
    WaitUntil([&] {
        slotItems.clear();
        for (const Accessible& popup : Tree().FindAll("popup menu", ".*")) {
            const std::vector<Accessible> items = Tree().Children(popup);
            if (std::none_of(items.begin(), items.end(),
                             [](const Accessible& item) { return item.name == kAddToEvent; }))
                for (const Accessible& item : items)
                    if (item.role == "menu item")
                        slotItems.push_back(item);
        }
        return !slotItems.empty();
    });
    ASSERT_EQ(slotItems.size(), 4u) << Tree().Describe() << desk.Shot("slot-submenu-items");
    ASSERT_TRUE(Tree().Do(slotItems.front(), "press"));
    desk.WaitForWindowGone(submenu, kWait);

    desktop::RunTool({"xdotool", "windowactivate", "--sync", std::to_string(pairing)});
    WaitForSettledWindow(pairing);
    desk.Shot("slot-placed", desk.SettledScreen(kWait, desk.WindowRect(pairing)));
    // The pairing as a screen reader reads it: a slot's field holds the member.
    const Accessible pairingTree = TreeWindow(Tree(), pairing);
    ASSERT_TRUE(pairingTree) << "the pairing is not in the tree;\n" << Tree().Describe();
    EXPECT_TRUE(WaitUntil([&] {
        for (const Accessible& field : Tree().FindAll("text", ".*", true, pairingTree))
            if (Tree().Info(field).text.find(kMember) != std::string::npos)
                return true;
        return false;
    })) << Tree().Describe(pairingTree)
        << desk.Shot("slot-not-placed");
}

TEST_F(EventTwoProgramsPath, AMemberJoinsByTypingJoinPlaysHisRoundAndBothSeeTheStandings) {
    StartServer({"--rooms", "--user", "tester:", "--user", std::string(kMember) + ":",
                 "--event-hall", "--then", std::string("visitor:") + kVisitor});
    WriteOnlineSettings("tester",
                        [](RZConfig& config) { config.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    ASSERT_TRUE(ServerSaid(std::string("VISITOR ") + kVisitor)) << desk.Shot("join-no-visitor");
    ASSERT_NO_FATAL_FAILURE(LogOnMember());
    const WindowId collect = DirectToCollection();
    ASSERT_NE(collect, 0u) << desk.Shot("join-no-collection");
    // The director's state marks him in the room: the member's program finds its director.
    ASSERT_TRUE(ServerSaid("STATUS " + std::to_string(kOwnSession) + " 0x8"))
        << desk.Shot("join-director-unmarked");

    BringMemberForward(collect);
    // The member's list shows the director in his tournament.
    EXPECT_TRUE(MemberListRowReads("tester", kTournamentStatus, true,
                                   "join-member-list-director-unmarked"));
    const ScreenImage before = desk.SettledScreen(kWait, desk.WindowRect(memberLobby));
    const Rect pane = FindChatPane(before, desk.WindowRect(memberLobby));
    ASSERT_FALSE(pane.Empty()) << desk.Shot("join-no-member-chat", before);
    desk.Click(pane.x + pane.width / 2, pane.Bottom() - kInputFromBottom);
    desk.Type("join");
    desk.Key("Return");
    // His request to the director, then the director's program takes him in and tells him.
    EXPECT_TRUE(ServerSaid("CHAT type=900 user=" + std::to_string(kOwnSession + 1) +
                           " value=" + std::to_string(kOwnSession)))
        << desk.Shot("join-no-request");
    EXPECT_TRUE(ServerSaid(EntryNotice())) << desk.Shot("join-not-taken");
    EXPECT_TRUE(
        ChatReads(memberProgram, std::string("tester: You are in, ") + kMember, "join-not-told"));
    desk.Shot("join-member-chat", desk.Screen());

    // The director adds the visitor from the player menu and starts round 1; the member plays.
    BringDirectorForward(collect);
    std::vector<int> rows;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            rows = RoomRows(now);
            return rows.size() == kRoomRows;
        },
        kWait);
    ASSERT_EQ(rows.size(), kRoomRows) << desk.Shot("join-room-rows");
    ASSERT_TRUE(RunPlayerMenu(rows[1], kAddToEvent, true, "join-menu-add-visitor"));
    ASSERT_NO_FATAL_FAILURE(StartRoundOne(collect));
    desk.MoveWindow(memberLobby, kAsideX, kAsideY);
    ASSERT_NO_FATAL_FAILURE(PlayRoundAndReadStandings());
}

TEST_F(EventTwoProgramsPath, OnTheSimulBoardOfTheSecondProgramsGuestOnlyTheGuestsClockRuns) {
    StartServer({"--rooms", "--user", "tester:", "--user", std::string(kMember) + ":", "--then",
                 std::string("visitor:") + kVisitor});
    WriteOnlineSettings("tester",
                        [](RZConfig& config) { config.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    ASSERT_TRUE(ServerSaid(std::string("VISITOR ") + kVisitor)) << desk.Shot("simul2-no-visitor");
    ASSERT_NO_FATAL_FAILURE(LogOnMember());
    ASSERT_NO_FATAL_FAILURE(SelectVisitorAndMember());
    const WindowId frame = GiveSimul();
    ASSERT_NE(frame, 0u) << desk.Shot("simul2-no-frame");
    for (int board = 0; board < 2; ++board)
        ASSERT_TRUE(ServerSaid("SIMULSTART sub=31")) << board << desk.Shot("simul2-start");
    // The member's program opens his game; it is put aside, and his board answers the
    // master's handshake through the server.
    memberFrame = WaitForOtherMemberWindow({memberPortal, memberLobby});
    ASSERT_NE(memberFrame, 0u) << desk.Shot("simul2-no-member-frame");
    desk.MoveWindow(memberFrame, kAsideX, kAsideY);
    ASSERT_TRUE(ServerSaid("SIMULREQUEST code=")) << desk.Shot("simul2-no-handshake");
    // Board 2's clock row, once both sides are ready: the digits of its side to move (the
    // member, White) in yellow.
    const Rect area = desk.WindowRect(frame);
    const Rect secondCell{area.x + area.width / 3, area.y, area.width / 3, area.height / 2};
    Rect digits;
    const ScreenImage started = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            digits = now.FindColour(secondCell, kClockToMove, 40);
            return !digits.Empty();
        },
        kWait);
    desk.Shot("simul2-boards", started);
    ASSERT_FALSE(digits.Empty()) << desk.Shot("simul2-no-clock", started);
    const Rect clockRow{digits.x - 8, digits.y - 4, kClockRowWidth, digits.height + 8};
    std::string times;
    bool running = false;
    const ScreenImage later = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            times = ReadScreenText(now, clockRow);
            return !times.empty() && times != ReadScreenText(started, clockRow);
        },
        kWait, &running);
    desk.Shot("simul2-running", later);
    ASSERT_TRUE(running) << times;
    // The guest's time, the left, runs; the master's stays whole.
    EXPECT_NE(times.rfind(" 0:05:00"), std::string::npos) << times;
    EXPECT_EQ(times.rfind("0:05:00 ", 0), std::string::npos) << times;

    // The frame's close aborts both games; then the lobby closes.
    const std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    WindowId abortQuestion = 0;
    const auto asked = [&] {
        for (const WindowId other : desk.FindWindowsOfProcess(program.Pid()))
            if (std::find(known.begin(), known.end(), other) == known.end() &&
                !desk.WindowRect(other).Empty())
                abortQuestion = other;
        return abortQuestion != 0;
    };
    ASSERT_TRUE(desk.CloseByWindowManager(frame, kWait, asked))
        << desk.Shot("simul2-no-abort-question");
    ASSERT_TRUE(desk.WaitForActive(abortQuestion, kWait)) << desk.Shot("simul2-inactive");
    desk.Key("alt+y");
    EXPECT_TRUE(desk.WaitForWindowGone(frame, kWait)) << desk.Shot("simul2-frame-stays");
    // Both boards' games are aborted through the server.
    for (int board = 0; board < 2; ++board)
        EXPECT_TRUE(ServerSaid("SIMULREQUEST code=3 session=")) << board;
    // The word that a game was aborted comes in a box of its own when an opponent's abort
    // reaches the master, which the server relays as a request to him; it is answered first,
    // so that it cannot take the key meant for the lobby's close question. The scripted
    // visitor never sends one, and the member, whose game the master's abort ends, sends none
    // after it.
    const std::string toMaster = " to=" + std::to_string(kOwnSession);
    const bool opponentAborted =
        std::any_of(said.begin(), said.end(), [&](const std::string& line) {
            return line.starts_with("SIMULREQUEST code=3 ") && line.ends_with(toMaster);
        });
    if (const WindowId notice = opponentAborted ? WaitForOtherTitled(known, "Info") : 0;
        notice != 0) {
        ASSERT_TRUE(desk.WaitForActive(notice, kWait)) << desk.Shot("simul2-notice-inactive");
        desk.Key("Return");
        EXPECT_TRUE(desk.WaitForWindowGone(notice, kWait)) << desk.Shot("simul2-notice-stays");
    }
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("simul2-lobby-stays");
}

} // namespace
} // namespace eventtwoprograms
} // namespace desktoptest
