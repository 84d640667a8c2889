// The members' list dialogs: the member list's titles by mode with the titled ranks' summary,
// its rows with names that arrive later (screenshots/online_member_list.png), its framed list
// whose column layout the settings keep and whose ground is lighter than the design's
// texture, the lobby's
// handling of member lists (the names it lacks asked for, an empty list only told); the
// geographic list's lines and query (screenshots/online_geo_members.png); the record against
// an opponent per category (screenshots/online_opponent_record.png).
#include "app/core/data/databuffer.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/dialogs/dialogtexture.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/cues/geoitem.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/playerdialogs.h"
#include "app/online/lobby/quarnlobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/playeridcache.h"
#include "app/online/ratings/ratingdata.h"
#include "app/online/userlistsrecord.h"
#include "app/onlinedialogs/members/channelmembersdia.h"
#include "app/onlinedialogs/members/geoitemdia.h"
#include "app/onlinedialogs/members/memberdialogs.h"
#include "app/onlinedialogs/members/opponentrecorddia.h"
#include "app/settings/rzconfig.h"
#include "framework/window/rzlistctrl.h"
#include "framework/window/windowframe.h"
#include "framework/window/zwinit.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/listboxcontrol.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace memberdialogstest {

// A lobby manager that records instead of acting: outgoing messages and requested game sessions
// land in two vectors, so a test can check what the dialogs asked for without a connection.
class RecordingManager : public QuarnLobbyManager {
public:
    using QuarnLobbyManager::QuarnLobbyManager;
    // The message is stored as a copy, so a test can still look at it after the caller's own
    // message is gone. The second argument plays no part, and the result is 0 whatever was sent.
    int Send(const SocketsMessage& message, std::int32_t) override {
        sent.push_back(message);
        return 0;
    }
    void OpenWatchSession(std::int32_t sessionId) override { watched.push_back(sessionId); }
    // Grows with each Send during a test. A test with several steps either clears it between them
    // or expects the running total.
    std::vector<SocketsMessage> sent;
    std::vector<std::int32_t> watched;
};

// One row for MemberList. The words pack two values: in rankWord the low 16 bits are the rank's
// code and the high bits its extra part, so 3 | (1 << 16) reads back as code 3, extra 1. A session
// of 0 means the member is in no game.
struct Member {
    std::int32_t id;
    std::int32_t session;
    std::int32_t rankWord;
};

// Builds the record as three parallel lists: entry k of listA, listB and listC belongs to the same
// member, so the three appends must stay together in one pass. The creator's name travels in
// listText and is empty unless given.
UserListsRecord MemberList(const std::vector<Member>& members, const char* creator = "") {
    UserListsRecord list;
    for (const Member& member : members) {
        list.listA.Append(member.id);
        list.listB.Append(member.session);
        list.listC.Append(member.rankWord);
    }
    list.listText = creator;
    return list;
}

// Reads one line of a list box in the dialog. LB_GETTEXT gets no buffer size, so the 256 bytes are
// the limit for the lines these tests may put in a list.
std::string ListLine(plat::HWND dialog, int id, int line) {
    const plat::HWND list = plat::GetDlgItem(dialog, id);
    std::string text(256, '\0');
    const auto length = plat::SendMessage(list, plat::LB_GETTEXT, static_cast<plat::WPARAM>(line),
                                          reinterpret_cast<plat::LPARAM>(text.data()));
    // LB_ERR is negative, so a line that does not exist comes back as an empty string instead of a
    // huge size after the cast.
    text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return text;
}

int LineCount(plat::HWND dialog, int id) {
    return static_cast<int>(
        plat::SendMessage(plat::GetDlgItem(dialog, id), plat::LB_GETCOUNT, 0, 0));
}

// Common ground of the tests below: a test bed with the event bus, the lobby's replaceable dialog
// hooks and a recording manager. The usual pattern is to arm the driver with a lambda, then call
// DoModal, which runs the checks while the dialog is open.
class MemberDialogsTest : public EntryDialogTest {
protected:
    // The base fixture is set up before ZWInit, and TearDown goes the other way round: ZWExit
    // first, the base last.
    void SetUp() override {
        EntryDialogTest::SetUp();
        ZWInit();
    }
    void TearDown() override {
        ZWExit();
        // The runner is static, so one set during a test would otherwise still be there for the
        // next.
        OpponentInfoDia::SetRunner(nullptr);
        EntryDialogTest::TearDown();
    }
    // Puts a name into the manager's id cache. Before a dialog is built this makes the name known
    // from the start; with a dialog already open, the test also broadcasts kNamesKnown.
    void Know(std::int32_t id, const char* name) {
        manager.GetPlayerIdCache().AddPlaces({DatabaseIdItem{id, SString(name), GeoPosition()}});
    }

    // Members are built in the order of declaration and destroyed in reverse, so the bed exists
    // before the manager and outlives it.
    LobbyTestBed bed;
    LobbyDialogsScope dialogsScope;
    RecordingManager manager{LogonIdentity("Tester"), nullptr};
};

// One row of the title table: the mode, the list's content and the exact title expected. Mode 0
// gives the plain title, 1 the channel's and 2 the search for titled players.
struct TitleCase {
    const char* name;
    std::int32_t mode;
    std::vector<Member> members;
    const char* creator;
    std::string title;
};

// MakeTitle is checked without opening a dialog. Codes 8, 8 and 6 must give "2 Vip + 1 King", the
// higher code first. In the row with 11 and 7 | (3 << 16), the 11 adds nothing, while the second
// counts as one Top because its extra part is ignored.
TEST_F(MemberDialogsTest, TitlesByModeAndTheTitledRanksSummary) {
    const std::vector<TitleCase> cases = {
        {"one member", 0, {{5, 0, 3}}, "", "Member"},
        {"two members", 0, {{5, 0, 3}, {6, 0, 3}}, "", "Members"},
        {"channel without creator", 1, {{5, 0, 3}}, "", "Channel members"},
        {"channel with creator", 1, {{5, 0, 3}}, "fenna", "Channel members, creator=fenna"},
        {"two vips and a king",
         2,
         {{5, 0, 8}, {6, 0, 8}, {7, 0, 6}},
         "",
         "Search Titled Players: 2 Vip + 1 King"},
        {"codes above 10 uncounted",
         2,
         {{5, 0, 11}, {6, 0, 7 | (3 << 16)}},
         "",
         "Search Titled Players: 1 Top"},
        {"no titled ranks", 2, {{5, 0, 3}}, "", "Search Titled Players"},
    };
    // The name of the row is printed with a failure, since all rows share this one expectation.
    for (const TitleCase& c : cases)
        EXPECT_EQ(CChannelMembersDia::MakeTitle(c.mode, MemberList(c.members, c.creator)).GetStr(),
                  c.title)
            << c.name;
}

// Covers the rows behind the list: names from the cache, the split of the rank word, both ends of
// the row range, and a name that becomes known while the dialog is open.
TEST_F(MemberDialogsTest, TheListShowsNamesRanksAndNamesThatArriveLater) {
    Know(11, "Fenna");
    Know(12, "joe");
    const UserListsRecord list =
        MemberList({{11, 0, 7}, {12, 0, 3 | (1 << 16)}, {13, 0, 9}}, "fenna");
    CChannelMembersDia dialog(nullptr, list, manager, 1);
    // The lambda has to be armed before DoModal, which returns only when the dialog has ended. A
    // failed ASSERT in it leaves the lambda alone, not the whole test.
    driver.Arm([&](plat::HWND window) {
        EXPECT_EQ(plat::GetWindowText(window), "Channel members, creator=fenna");
        ChannelMemberRows& rows = dialog.GetRows();
        ASSERT_EQ(rows.GetItemCount(), 3);
        EXPECT_EQ(rows.GetMember(0)->name, SString("Fenna"));
        EXPECT_EQ(rows.GetMember(1)->rank.code, 3);
        EXPECT_EQ(rows.GetMember(1)->rank.extra, 1);
        EXPECT_EQ(rows.GetMember(2)->name.Len(), 0) << "not known yet";
        EXPECT_NE(rows.GetItem(0), nullptr);
        EXPECT_NE(rows.GetItem(2), nullptr) << "the last row";
        EXPECT_EQ(rows.GetItem(3), nullptr) << "past the last row";
        EXPECT_EQ(rows.GetItem(-1), nullptr);
        EXPECT_FALSE(rows.Sort(-1, false)) << "no such column";
        // The name arrives: the lobby's event fills the empty cell.
        Know(13, "Mira");
        LobbyEvent names(LobbyEvent::kNamesKnown, 0);
        bed.bus.Broadcast(names, nullptr);
        EXPECT_EQ(rows.GetMember(2)->name, SString("Mira"));
        // A double click on a member in no game changes nothing.
        rows.OnDoubleClick(0);
        EXPECT_TRUE(plat::IsWindowVisible(window));
        // The double click must not leave a selection behind either.
        EXPECT_EQ(dialog.GetListControl()->CountSelected(), 0);
        Screenshot(window, "online_member_list");
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), plat::IDOK);
}

// Only Fenna has a name and a game. Her session word is 5 | (1 << 16), and the manager must be
// asked to watch session 5, so only the low part is used.
TEST_F(MemberDialogsTest, ADoubleClickWatchesTheMembersGameAndTheMenuAsksOnlyForANamedMember) {
    Know(11, "Fenna");
    const UserListsRecord list = MemberList({{11, 5 | (1 << 16), 3}, {12, 0, 3}});
    CChannelMembersDia dialog(nullptr, list, manager, 0);
    driver.Arm([&](plat::HWND window) {
        ChannelMemberListControl& control = *dialog.GetListControl();
        // Row 1 has no name and row 2 does not exist. Both are tried before row 0, so that the
        // single message counted afterwards can only come from Fenna's row.
        control.queryLink(1);
        control.queryLink(2);
        EXPECT_TRUE(manager.sent.empty()) << "a member without a name, a row past the last";
        control.queryLink(0);
        EXPECT_EQ(manager.sent.size(), 1u) << "Fenna's profile asked for";
        dialog.GetRows().OnDoubleClick(1);
        EXPECT_TRUE(plat::IsWindowVisible(window)) << "a member in no game";
        // No button is clicked here: the double click on a member in a game must close the dialog
        // itself with IDOK, which is what lets DoModal return.
        dialog.GetRows().OnDoubleClick(0);
    });
    EXPECT_EQ(dialog.DoModal(), plat::IDOK);
    EXPECT_EQ(manager.watched, std::vector<std::int32_t>{5});
}

// Sorts rows that belong to no dialog or list control. The second argument of Sort asks to turn
// the order on the same column; the test compares the orders with each other and does not fix
// which of the two comes first.
TEST_F(MemberDialogsTest, TheRowsSortByEachColumnAndAClickOnTheSameColumnTurnsTheOrder) {
    ChannelMemberRows rows;
    EXPECT_FALSE(rows.Sort(0, false)) << "nothing to sort";
    for (const char* name : {"joe", "Mira", "Fenna"}) {
        auto member = std::make_unique<ChannelMemberListItem>();
        member->name = SString(name);
        rows.Append(std::move(member));
    }
    // Returns a fresh copy of the shown names, so the result kept in first is untouched by later
    // sorts.
    const auto names = [&rows] {
        std::vector<std::string> shown;
        for (int row = 0; row < rows.GetItemCount(); ++row)
            shown.push_back(rows.GetCellText(row, 0).GetStr());
        return shown;
    };
    // Valid columns run from 0 to kColumns - 1; a column on either side is refused with false,
    // even with rows present.
    EXPECT_FALSE(rows.Sort(-1, false));
    EXPECT_FALSE(rows.Sort(ChannelMemberItemList::kColumns, false)) << "past the last column";
    EXPECT_TRUE(rows.Sort(ChannelMemberItemList::kColumns - 1, false)) << "the last column";
    ASSERT_TRUE(rows.Sort(0, false)) << "the first column";
    const std::vector<std::string> first = names();
    // The first turn must give the exact mirror of the previous order, the second must bring it
    // back. The three names differ, so there are no ties to blur the comparison.
    ASSERT_TRUE(rows.Sort(0, true));
    EXPECT_EQ(names(), std::vector<std::string>(first.rbegin(), first.rend()));
    ASSERT_TRUE(rows.Sort(0, true));
    EXPECT_EQ(names(), first);
}

// The picture follows from the rank word. A plain code is its own index, so 7 shows picture 7; the
// helper bit replaces the code's picture with kHelperPicture; an extra part of 1 on kServerStaff
// moves the index on by kExtraPictures.
TEST_F(MemberDialogsTest, EachMemberShowsHisRankIconAndTheListWaitsWhileAnOperationRuns) {
    FeedBackManager ownFeedback; // the program's manager, unless the bed made one already
    FeedBackManager& feedback = *GetFeedBackManager();
    // kHelperBit is a bit of the extra part, hence the shift by 16. The code 3 below it must not
    // decide the picture.
    const std::int32_t helper = 3 | (MemberRank::kHelperBit << 16);
    const std::int32_t staffPlus = MemberRank::kServerStaff | (1 << 16);
    const UserListsRecord list = MemberList({{11, 5, 7}, {12, 0, helper}, {13, 0, staffPlus}});
    CChannelMembersDia dialog(nullptr, list, manager, 0);
    driver.Arm([&](plat::HWND) {
        ChannelMemberListControl& control = *dialog.GetListControl();
        ASSERT_NE(control.GetSmallImages(), nullptr);
        EXPECT_EQ(control.GetSmallImages()->GetImageCount(), 23);
        EXPECT_EQ(control.GetItemImage(0), 7);
        EXPECT_EQ(control.GetItemImage(1), ChannelMemberListItem::kHelperPicture);
        EXPECT_EQ(control.GetItemImage(2),
                  MemberRank::kServerStaff + ChannelMemberListItem::kExtraPictures);
        EXPECT_EQ(control.GetItemImage(3), 0) << "past the last row";

        EXPECT_TRUE(control.ProcessMenuCommand(ChannelMemberListControl::kQueryMember));
        EXPECT_EQ(ChannelMemberListControl::GetCommandTrace()[0], "ChannelMember_1000");

        // The operation has to start, or the next expectation would prove nothing. While it runs
        // the list ignores double clicks, and the dialog stays open.
        ASSERT_TRUE(feedback.BeginOperation(SString("Loading")));
        control.OnItemDoubleClick(0, 0, false);
        EXPECT_TRUE(manager.watched.empty()) << "no double click while the operation runs";
        feedback.EndOperation();
        // The same double click as before, now with the operation ended: it goes through, asks for
        // session 5 and closes the dialog. One entry in watched therefore shows that the first
        // click was dropped, not postponed.
        control.OnItemDoubleClick(0, 0, false);
    });
    EXPECT_EQ(dialog.DoModal(), plat::IDOK);
    EXPECT_EQ(manager.watched, std::vector<std::int32_t>{5});
}

// Hides a column in one dialog and expects a second one to come up with it hidden. The settings
// path holds for the whole process, so the test points it to a folder of its own, with the process
// id in the name to keep parallel runs apart.
TEST_F(MemberDialogsTest, TheFramedListKeepsItsColumnLayoutInTheSettings) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ardenix-members-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const DirEntry previous = GetMainSettingsPath();
    SetMainSettingsPath(DirEntry(SString((folder / "Ardenix.ini").string().c_str())));
    Know(11, "Fenna");
    const UserListsRecord list = MemberList({{11, 0, 7}, {12, 0, 3}});
    {
        // The dialog lives in a block of its own because the layout is written when it is
        // destroyed; the settings can be examined only after that.
        CChannelMembersDia dialog(nullptr, list, manager, 0);
        driver.Arm([&](plat::HWND window) {
            // The list lies inside its one-pixel sunken frame on the placeholder's place.
            ASSERT_NE(dialog.GetFrame(), nullptr);
            ASSERT_NE(dialog.GetWrap(), nullptr);
            const WindowFrame3D& frame = *dialog.GetFrame();
            EXPECT_EQ(dialog.GetListControl()->GetPosPixel(), frame.GetWindowPosPixel());
            // One pixel of border on each side: the inner area starts one pixel further right and
            // is two narrower, so a frame 200 pixels wide leaves 198 for the list.
            EXPECT_EQ(frame.GetWindowPosPixel().X(), frame.GetPosPixel().X() + 1);
            EXPECT_EQ(frame.GetWindowSizePixel().Width(), frame.GetSizePixel().Width() - 2);
            EXPECT_FALSE(
                plat::IsWindowVisible(plat::GetDlgItem(window, CChannelMembersDia::kListPlace)));
            dialog.GetListControl()->HideColumn(2);
            ModalDialogDriver::Click(window, plat::IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), plat::IDOK);
    }
    {
        RZConfig written;
        // Opening the group succeeds only if the layout was stored under this name, so this
        // catches a missing write separately from a failed read below.
        EXPECT_TRUE(written.OpenGroup(SString(ChannelMemberRows::kSettingsName)))
            << "the layout is written when the dialog goes";
    }
    // Opened again, the list comes with the column hidden.
    CChannelMembersDia again(nullptr, list, manager, 0);
    driver.Arm([&](plat::HWND window) {
        ColumnStateList& states = again.GetListControl()->GetColumnStates();
        EXPECT_FALSE(states.IsVisible(2));
        // Column 1 was never hidden. Checking it as well shows that the layout was restored column
        // by column and not hidden as a whole.
        EXPECT_TRUE(states.IsVisible(1));
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    EXPECT_EQ(again.DoModal(), plat::IDOK);
    SetMainSettingsPath(previous);
    std::filesystem::remove_all(folder);
}

// After an upgrade only the older text settings file may hold the column layout: its section is
// read; with neither file, or a text file without the section, every column shows.
TEST_F(MemberDialogsTest, TheColumnLayoutComesFromTheOlderTextFileWhileTheBinaryFileHasNone) {
    // The first two rows hold the same three keys and differ only in the section's name. Under the
    // list's own section they hide column 2, under another they have no effect. secondShown is the
    // expected visibility of the column with index 2.
    const struct {
        const char* name;
        const char* text; // the older text file, or null for none
        bool secondShown;
    } cases[] = {
        {"Section",
         "[ChannelMemberList]\nChannelMemberListVersion=1\nChannelMemberList_LCCols=3\n"
         "ChannelMemberList_LCVisi2=1\n",
         false},
        {"OtherSection",
         "[Other]\nChannelMemberListVersion=1\nChannelMemberList_LCCols=3\n"
         "ChannelMemberList_LCVisi2=1\n",
         true},
        {"NoFile", nullptr, true},
    };
    const DirEntry previous = GetMainSettingsPath();
    const UserListsRecord list = MemberList({{11, 0, 7}, {12, 0, 3}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                             ("ardenix-members-text-" + std::to_string(getpid()));
        // All cases share one folder name, so it is emptied first: a text file left in it would
        // give the "NoFile" case a layout to read.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the dialog looks for it. Without a text the path set below names a file that does
        // not exist.
        if (c.text)
            std::ofstream(folder / "Ardenix.ini") << c.text;
        SetMainSettingsPath(DirEntry(SString((folder / "Ardenix.ini").string().c_str())));
        // Starts as the opposite of the expected value, so the case fails if the lambda never
        // runs.
        bool shown = !c.secondShown;
        {
            // The block ends the dialog while the settings path still points to the test's folder,
            // because the dialog writes its layout as it goes.
            CChannelMembersDia dialog(nullptr, list, manager, 0);
            driver.Arm([&](plat::HWND window) {
                shown = dialog.GetListControl()->GetColumnStates().IsVisible(2);
                ModalDialogDriver::Click(window, plat::IDCANCEL);
            });
            dialog.DoModal();
        }
        EXPECT_EQ(shown, c.secondShown);
        SetMainSettingsPath(previous);
        std::filesystem::remove_all(folder);
    }
}

// The design's colour is split by channel: 0x30 (48) red, 0x48 (72) green and 0x60 (96) blue. With
// the tolerance of 5, the ground must lie within 73 to 83 red, 97 to 107 green and 111 to 121
// blue.
TEST_F(MemberDialogsTest, OnTheDesignsTextureTheListsGroundIsALighterShadeOfIt) {
    constexpr unsigned long kDesign = 0x604830;
    // The texture is shared by all dialogs and has to be in place before this one opens; it is
    // freed at the end so that later tests start without it.
    SetDialogTexture(Texture(Color(kDesign)));
    const UserListsRecord list = MemberList({{11, 0, 7}});
    CChannelMembersDia dialog(nullptr, list, manager, 0);
    driver.Arm([&](plat::HWND window) {
        // Every channel of the ground is lighter than the design's, red and green by about 30,
        // blue by about 20.
        const unsigned long ground = static_cast<unsigned long>(
            dialog.GetListControl()->GetPCListCtrl()->GetBackgroundColor());
        for (const auto& [shift, raised] : {std::pair{0, 30}, {8, 30}, {16, 20}}) {
            const int design = static_cast<int>((kDesign >> shift) & 0xFF);
            const int shown = static_cast<int>((ground >> shift) & 0xFF);
            EXPECT_GE(shown - design, raised - 5) << "channel at bit " << shift;
            EXPECT_LE(shown - design, raised + 5) << "channel at bit " << shift;
        }
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), plat::IDOK);
    FreeDialogTexture();
}

// The hook for the member list is replaced by one that only notes the mode, so no dialog opens. Id
// 11 is known and 14 comes twice, which must still lead to a single request.
TEST_F(MemberDialogsTest, TheLobbyAsksForUnknownNamesAndAnEmptyListOpensNoDialog) {
    Know(11, "Fenna");
    std::vector<std::int32_t> modes;
    LobbyDialogs::Get().memberList = [&](LobbyManager&, const UserListsRecord&, std::int32_t mode) {
        modes.push_back(mode);
    };
    manager.ShowMemberList(MemberList({{11, 0, 3}, {14, 0, 3}, {14, 0, 3}}), 1);
    ASSERT_EQ(modes, std::vector<std::int32_t>{1});
    ASSERT_EQ(manager.sent.size(), 1u) << "one request for the unknown id";

    // Cleared so that the last check speaks only of the empty list, which must ask for no names.
    manager.sent.clear();
    manager.ShowMemberList(MemberList({}), 0);
    EXPECT_EQ(modes.size(), 1u) << "no dialog for an empty list";
    EXPECT_TRUE(bed.BoxSays("was not found"));
    EXPECT_TRUE(manager.sent.empty());
}

// Opponent 7 is in the cache and 9 is not, though it has two games: one message goes out. The
// vector is not cleared, so a count still at 1 after the second call means that call sent nothing.
TEST_F(MemberDialogsTest, OnlyOpponentsWithoutANameAreAskedFor) {
    Know(7, "Fenna");
    RatingHistory history(20);
    for (const std::int32_t opponent : {7, 9, 9})
        history.AddResult(GameResultItem(2, 1, true, opponent, 1500));
    manager.RequestOpponentNames(history);
    ASSERT_EQ(manager.sent.size(), 1u);
    Know(9, "joe");
    manager.RequestOpponentNames(history);
    EXPECT_EQ(manager.sent.size(), 1u) << "every opponent is known now";
}

// A line begins with the name in a field of 24 characters and then ": ". The first name has 30
// characters and loses its last 6; "joe" is padded with 21 spaces. The first 26 characters are
// compared, leaving out the position that follows.
TEST_F(MemberDialogsTest, TheGeographicListCutsNamesAndQueriesTheSelectedMember) {
    std::vector<GeoItem> items(2);
    items[0].name = "Abcdefghijklmnopqrstuvwxyz1234";
    items[0].position = GeoPosition{52.37, 4.9, 103};
    items[1].name = "joe";
    items[1].position = GeoPosition{-33.9, 18.4, 130};
    std::vector<SString> queried;
    GeoItemDia dialog(
        nullptr, [&](const SString& name) { queried.push_back(name); }, SString("Geo"), items);
    driver.Arm([&](plat::HWND window) {
        EXPECT_EQ(plat::GetWindowText(window), "Geo");
        ASSERT_EQ(LineCount(window, GeoItemDia::kList), 2);
        EXPECT_EQ(ListLine(window, GeoItemDia::kList, 0).substr(0, 26),
                  "Abcdefghijklmnopqrstuvwx: ");
        EXPECT_EQ(ListLine(window, GeoItemDia::kList, 1).substr(0, 26),
                  "joe                     : ");
        // Nothing selected: the button asks for nobody.
        ModalDialogDriver::Click(window, GeoItemDia::kQuery);
        EXPECT_TRUE(queried.empty());
        // LB_SETCURSEL sends the dialog no selection notice, so the query has to find the selected
        // line by itself when the button is clicked.
        plat::SendMessage(plat::GetDlgItem(window, GeoItemDia::kList), plat::LB_SETCURSEL, 1, 0);
        ModalDialogDriver::Click(window, GeoItemDia::kQuery);
        Screenshot(window, "online_geo_members");
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(queried, std::vector<SString>{SString("joe")});
}

// A list that is damaged anywhere must show nothing at all, not the items that could still be
// read.
TEST_F(MemberDialogsTest, TheLobbyReadsTheGeographicListOrRefusesItWhole) {
    std::vector<SString> shown;
    LobbyDialogs::Get().geoList = [&](LobbyManager&, const std::vector<GeoItem>& items) {
        for (const GeoItem& item : items)
            shown.push_back(item.name);
    };
    // Builds the message in the order the lobby reads it: two corner positions, the mark, the
    // count, then one block for each item. The count is separate from the number of blocks really
    // written, so a message can promise more than it holds.
    const auto message = [](std::int32_t mark, std::int32_t count, int written) {
        SocketsMessage geo(1000, 1, 1);
        geo.subType = 602;
        DataBuffer& out = geo.GetStream();
        for (int corner = 0; corner < 2; ++corner)
            GeoPosition{1.0, 2.0, 0}.Write(out);
        out.WriteInt(mark);
        out.WriteInt(count);
        for (int k = 0; k < written; ++k) {
            out.BeginBlock();
            GeoPosition{50.0, 8.0, 53}.Write(out);
            out.WriteString(SString(k == 0 ? "Fenna" : "joe"));
            out.WriteInt(k);
            out.EndBlock();
        }
        return geo;
    };
    SocketsMessage whole = message(1, 2, 2);
    manager.GetMediaHandler().ShowGeoList(whole);
    EXPECT_EQ(shown, (std::vector<SString>{SString("Fenna"), SString("joe")}));
    // Three kinds of damage: a mark of 0, a count of 5 with only two blocks, and a negative count.
    // In the second, two items are readable and must still not be shown.
    for (SocketsMessage damaged : {message(0, 2, 2), message(1, 5, 2), message(1, -1, 0)}) {
        shown.clear();
        manager.GetMediaHandler().ShowGeoList(damaged);
        EXPECT_TRUE(shown.empty());
    }
}

// A history of blitz (2) and long (16) games; the third long game is against the opponent.
SocketsMessage OwnRatings() {
    RatingData data;
    data.history = RatingHistory(100);
    // k % 3 runs through 0, 1 and 2 with the user as White: a loss, a draw and a win against
    // opponent 77.
    for (int k = 0; k < 3; ++k)
        data.history.AddResult(GameResultItem(2, k % 3, true, 77, 1500));
    // Only k = 2 is against 77, rated 1602, with the user as Black. The result is counted from
    // White's side, so the same 2 that is a win in the blitz games is a loss here.
    for (int k = 0; k < 5; ++k)
        data.history.AddResult(GameResultItem(16, 2, k != 2, k == 2 ? 77 : 90 + k, 1600 + k));
    // 45 games in total with 5 kept means 40 older ones without a line of their own. The third
    // kept game is therefore number 40 + 3 = 43.
    data.history.SetTotalGames(16, 45);
    // Comes after the results and the total are in place, so that the ratings are worked out over
    // the finished history.
    data.history.RecomputeAll();
    SocketsMessage message(1000, 1, 1);
    message.subType = 501;
    data.Write(message.GetStream());
    return message;
}

TEST_F(MemberDialogsTest, TheOpponentRecordListsTheGamesPerCategory) {
    SocketsMessage ratings = OwnRatings();
    // The source lambda captures this pointer by reference. The dialog thus starts with no data,
    // and a later assignment changes what it gets on its next read.
    const SocketsMessage* current = nullptr;
    OpponentRecordDia dialog(nullptr, SString("Fenna"), 77, [&] { return current; });
    // Rating data before the dialog is open are not taken.
    LobbyEvent early(OpponentRecordDia::kRatingDataEvent, 0);
    bed.bus.Broadcast(early, nullptr);
    driver.Arm([&](plat::HWND window) {
        const plat::HWND combo = plat::GetDlgItem(window, OpponentRecordDia::kCategories);
        // Without data the category box is empty, but the counters show 0 instead of staying
        // blank.
        EXPECT_EQ(plat::SendMessage(combo, plat::CB_GETCOUNT, 0, 0), 0);
        EXPECT_EQ(Text(window, OpponentRecordDia::kWins), "0");
        // The lobby's own rating data arrive.
        current = &ratings;
        LobbyEvent arrived(OpponentRecordDia::kRatingDataEvent, 0);
        bed.bus.Broadcast(arrived, nullptr);
        ASSERT_EQ(plat::SendMessage(combo, plat::CB_GETCOUNT, 0, 0), 2);
        // Blitz first: three games against him, a loss, a draw and a win.
        EXPECT_EQ(LineCount(window, OpponentRecordDia::kGames), 3);
        EXPECT_EQ(Text(window, OpponentRecordDia::kWins), "1");
        EXPECT_EQ(Text(window, OpponentRecordDia::kLosses), "1");
        EXPECT_EQ(Text(window, OpponentRecordDia::kDraws), "1");
        // 0xBD is the one-half sign of Latin-1, the mark for a draw. The 12 characters compared
        // end before the user's rating after the game.
        EXPECT_EQ(ListLine(window, OpponentRecordDia::kGames, 1).substr(0, 12),
                  std::string("2) 1500 W \xBD "));
        // The dialog was given "Fenna" and shows the name in lower case.
        EXPECT_EQ(Text(window, OpponentRecordDia::kName), "fenna");
        // Long: one game, the 40 earlier ones counted before it.
        plat::SendMessage(combo, plat::CB_SETCURSEL, 1, 0);
        // CB_SETCURSEL raises no CBN_SELCHANGE, so the test sends the command a user's choice
        // would cause; without it the list would keep the blitz games.
        plat::SendMessage(window, plat::WM_COMMAND,
                          plat::MAKEWPARAM(OpponentRecordDia::kCategories, plat::CBN_SELCHANGE),
                          reinterpret_cast<plat::LPARAM>(combo));
        ASSERT_EQ(LineCount(window, OpponentRecordDia::kGames), 1);
        // He had White and won: a loss of the user's.
        EXPECT_EQ(ListLine(window, OpponentRecordDia::kGames, 0), "43) 1602 B 0  (=2367)")
            << "the user's rating after that game";
        EXPECT_EQ(Text(window, OpponentRecordDia::kWins), "0");
        EXPECT_EQ(Text(window, OpponentRecordDia::kLosses), "1");
        // Other events leave the chosen category.
        AppEvent other(1);
        bed.bus.Broadcast(other, nullptr);
        LobbyEvent names(LobbyEvent::kNamesKnown, 0);
        bed.bus.Broadcast(names, nullptr);
        // A refill would go back to the first category with its three games. One line here and
        // index 1 below show that neither event caused one.
        EXPECT_EQ(LineCount(window, OpponentRecordDia::kGames), 1);
        EXPECT_EQ(plat::SendMessage(combo, plat::CB_GETCURSEL, 0, 0), 1);
        Screenshot(window, "online_opponent_record");
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    dialog.DoModal();
}

} // namespace memberdialogstest
