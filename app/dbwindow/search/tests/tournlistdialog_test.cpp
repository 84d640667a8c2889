// The tournament list: the line texts (place only when it differs, the date after 40
// characters or directly after a longer text), the title's count, switching tournaments off,
// and deleting from one player's list the tournament a line shows.
#include "app/dbwindow/search/ctournlistdia.h"

#include "app/core/dates/packeddate.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dbservices/elolist.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/toolkit/lists/genericlistwindow.h"
#include "app/toolkit/lists/listrowmap.h"
#include "framework/window/zwinit.h"

#include <string>
#include <vector>

namespace {

using namespace plat;

std::string TournamentDateText(std::uint32_t date) {
    return PackedDate(date).ToText().GetStr();
}

// Tournaments "Cup 2000" to "Cup 2004" at places "Town 2000" ... and one player who played in
// 2001 and 2003.
void FillTournaments(EloList& list) {
    for (std::uint32_t year = 2000; year <= 2004; ++year) {
        auto tournament = std::make_unique<EloTournament>();
        tournament->title = SString(("Cup " + std::to_string(year)).c_str());
        tournament->place = SString(("Town " + std::to_string(year)).c_str());
        tournament->date = year * 512;
        list.AddTournament(std::move(tournament));
    }
    RankingItem& player = list.AddPlayer(std::make_unique<RankingItem>("Player", "Pia", 2300));
    for (std::int32_t t : {1, 3}) {
        TournamentResult result;
        result.games = 9;
        result.ratingSum = 9 * 2400;
        result.score = 9;
        player.results.push_back(EloTournamentItem{t, result});
    }
    list.Recompute(2100);
}

class TournListDialogTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        ZWInit();
    }
    void TearDown() override {
        ZWExit();
        EntryDialogTest::TearDown();
    }
    static std::vector<std::string> Lines(const CTournListDia& dialog) {
        std::vector<std::string> lines;
        for (int i = 0; i < dialog.GetLineCount(); ++i)
            lines.push_back(dialog.GetLine(i).GetStr());
        return lines;
    }
    static void Pump() {
        plat::MSG msg;
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
    }
    static void SelectLine(const CTournListDia& dialog, int line) {
        dialog.GetLineList()->GetRowMap().SetCursorRow(line, false, true);
    }
    static std::string Title(int count) {
        return std::string(GetPlainMessageText(556).GetStr()) + ": " + std::to_string(count) + " " +
               GetPlainMessageText(558).GetStr();
    }

    EloList list;
};

TEST_F(TournListDialogTest, TheWholeListSwitchedOffAndDeleted) {
    FillTournaments(list);
    CTournListDia dialog(nullptr, list, -1);
    driver.Arm([&](HWND window) {
        ASSERT_EQ(Lines(dialog).size(), 5u);
        EXPECT_EQ(plat::GetWindowText(window), Title(5));
        Pump();
        Screenshot(window, "tournament-list-dialog");
        // Switched off, the tournament no longer counts; switched on again it does.
        SelectLine(dialog, 2);
        ModalDialogDriver::Click(window, CTournListDia::kOnOff);
        EXPECT_FALSE(list.GetTournament(2).counted);
        ModalDialogDriver::Click(window, CTournListDia::kOnOff);
        EXPECT_TRUE(list.GetTournament(2).counted);
        SelectLine(dialog, 0);
        ModalDialogDriver::Click(window, CTournListDia::kDelete);
        EXPECT_EQ(plat::GetWindowText(window), Title(4));
        EXPECT_EQ(Lines(dialog)[0].rfind("1.Cup 2001, Town 2001", 0), 0u) << Lines(dialog)[0];
        ModalDialogDriver::Click(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(list.GetTournamentCount(), 4);
}

// Without a selection the cursor's line is the one acted on, the first line too, and the one
// after it is left as it was.
TEST_F(TournListDialogTest, WithoutASelectionTheCursorsLineIsSwitchedOff) {
    FillTournaments(list);
    CTournListDia dialog(nullptr, list, -1);
    driver.Arm([&](HWND window) {
        dialog.GetLineList()->GetRowMap().SetCursorRow(0, false, false);
        ASSERT_TRUE(dialog.GetLineList()->GetRowMap().GetSelection().empty());
        ModalDialogDriver::Click(window, CTournListDia::kOnOff);
        EXPECT_FALSE(list.GetTournament(0).counted);
        EXPECT_TRUE(list.GetTournament(1).counted);
        ModalDialogDriver::Click(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

// A player index at the player count lists nothing, and a player's results that name no
// tournament (before the first, at the count) are left out while the first and last are shown.
TEST_F(TournListDialogTest, OnlyTournamentsOfAListedPlayerInTheListAreShown) {
    FillTournaments(list);
    for (std::int32_t t : {-1, 0, 4, 5})
        list.GetPlayer(0).results.push_back(EloTournamentItem{t, TournamentResult{}});
    for (const std::int32_t player : {0, 1}) {
        CTournListDia dialog(nullptr, list, player);
        std::vector<std::string> lines;
        driver.Arm([&](HWND window) {
            lines = Lines(dialog);
            ModalDialogDriver::Click(window, IDCANCEL);
        });
        dialog.DoModal();
        if (player == 1) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[2].rfind("3.Cup 2000", 0), 0u) << lines[2];
        EXPECT_EQ(lines[3].rfind("4.Cup 2004", 0), 0u) << lines[3];
    }
}

// The list's caller learns whether it was closed with OK.
TEST_F(TournListDialogTest, TheListAnswersTrueOnOkAndFalseOnCancel) {
    FillTournaments(list);
    for (const int button : {IDOK, IDCANCEL}) {
        driver.Arm([button](HWND window) { ModalDialogDriver::Click(window, button); });
        EXPECT_EQ(RunTournamentList(nullptr, list, -1), button == IDOK) << button;
    }
}

TEST_F(TournListDialogTest, AFilteredTournamentListDeletesTheRowsTournament) {
    FillTournaments(list);
    CTournListDia dialog(nullptr, list, 0);
    driver.Arm([&](HWND window) {
        std::vector<std::string> lines = Lines(dialog);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].rfind("1.Cup 2001", 0), 0u);
        EXPECT_EQ(lines[1].rfind("2.Cup 2003", 0), 0u);
        // The second row shows tournament 3, not tournament 1 of the whole list.
        SelectLine(dialog, 1);
        ModalDialogDriver::Click(window, CTournListDia::kDelete);
        lines = Lines(dialog);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("1.Cup 2001", 0), 0u);
        EXPECT_EQ(plat::GetWindowText(window), Title(1));
        ModalDialogDriver::Click(window, IDOK);
    });
    dialog.DoModal();
    ASSERT_EQ(list.GetTournamentCount(), 4);
    for (std::int32_t i = 0; i < list.GetTournamentCount(); ++i)
        EXPECT_NE(std::string(list.GetTournament(i).title.GetStr()), "Cup 2003");
    EXPECT_EQ(list.GetPlayer(0).results.size(), 1u);
}

TEST_F(TournListDialogTest, AnEmptyListCountsNone) {
    CTournListDia dialog(nullptr, list, -1);
    driver.Arm([&](HWND window) {
        EXPECT_EQ(dialog.GetLineCount(), 0);
        EXPECT_EQ(plat::GetWindowText(window), Title(0));
        // Nothing selected: the buttons do nothing.
        ModalDialogDriver::Click(window, CTournListDia::kDelete);
        ModalDialogDriver::Click(window, CTournListDia::kOnOff);
        ModalDialogDriver::Click(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

struct TournLineCase {
    const char* name;
    const char* title;
    const char* place;
    int padding; // blanks between the text and the date
};

class TournListLine : public testing::TestWithParam<TournLineCase> {};

TEST_P(TournListLine, PadsToTheDateColumn) {
    EloTournament tournament;
    tournament.title = GetParam().title;
    tournament.place = GetParam().place;
    tournament.date = 2005 * 512;
    std::string text = "7." + std::string(GetParam().title);
    if (std::string(GetParam().place) != GetParam().title)
        text += std::string(", ") + GetParam().place;
    text += std::string(static_cast<std::size_t>(GetParam().padding), ' ') +
            TournamentDateText(2005 * 512);
    EXPECT_EQ(CTournListDia::FormatLine(7, tournament).GetStr(), text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TournListLine,
    testing::Values(TournLineCase{"PlaceDiffers", "Open", "Bern", 28},
                    TournLineCase{"PlaceEqualsTheNameShownOnce", "Bern", "Bern", 34},
                    TournLineCase{"LongNameFollowedDirectlyByTheDate",
                                  "International Championship of Switzerland", "Bern", 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
