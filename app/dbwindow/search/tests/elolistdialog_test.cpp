// The Elo list dialog: who is listed by the year and provisional rules, rank numbers that stay
// consecutive, long names that push the columns instead of being cut, and the career and
// delete commands reaching the player a line shows while players above it are hidden.
#include "app/dbwindow/search/celolistdia.h"

#include "app/chess/rzplayer.h"
#include "app/dbservices/elolistmodel.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/toolkit/lists/genericlistwindow.h"
#include "app/toolkit/lists/listrowmap.h"
#include "framework/window/zwinit.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace plat;

const std::string kLongName = "Hohenzollern-Sigmaringen-Wittelsbach-Habsburger";

// Twelve tournaments, 2000 to 2011, and four players in this order: one last active in 2001,
// a provisional newcomer, an active player and an active player with a long name.
void FillList(EloList& list) {
    for (std::uint32_t year = 2000; year <= 2011; ++year) {
        auto tournament = std::make_unique<EloTournament>();
        tournament->title = SString(("Open " + std::to_string(year)).c_str());
        tournament->date = year * 512;
        list.AddTournament(std::move(tournament));
    }
    const auto add = [&](const char* last, const char* first, std::int32_t startGames,
                         std::vector<std::int32_t> tournaments) {
        RankingItem& player = list.AddPlayer(std::make_unique<RankingItem>(last, first, 2300));
        player.startGames = startGames;
        for (std::int32_t t : tournaments) {
            TournamentResult result;
            result.games = 9;
            result.ratingSum = 9 * 2400;
            result.score = 9;
            player.results.push_back(EloTournamentItem{t, result});
        }
    };
    add("Old", "Otto", 10, {0, 1});
    add("Newbie", "Nora", 0, {11});
    add("Active", "Anna", 10, {10, 11});
    add(kLongName.c_str(), "Maximilian", 10, {9, 11});
    list.Recompute(2100);
}

class EloListDialogTest : public EntryDialogTest {
protected:
    // The framework draws the line list.
    void SetUp() override {
        EntryDialogTest::SetUp();
        ZWInit();
    }
    void TearDown() override {
        CEloListDia::SetTournamentListRunner(nullptr);
        ZWExit();
        EntryDialogTest::TearDown();
    }
    // The dialog's lines, as the user reads them.
    static std::vector<std::string> Lines(const CEloListDia& dialog) {
        std::vector<std::string> lines;
        for (int i = 0; i < dialog.GetLineCount(); ++i)
            lines.push_back(dialog.GetLine(i).GetStr());
        return lines;
    }
    // Lets the line list lay itself out and paint.
    static void Pump() {
        plat::MSG msg;
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
    }
    // Selects a line of the list as a click would.
    static void SelectLine(const CEloListDia& dialog, int line) {
        dialog.GetLineList()->GetRowMap().SetCursorRow(line, false, true);
    }
    // Career opens no tournament list: each player it would show is noted in careers.
    void NoteCareers() {
        CEloListDia::SetTournamentListRunner([this](HWND, EloListModel&, std::int32_t player) {
            careers.push_back(player);
            return false;
        });
    }
    std::vector<std::int32_t> careers;

    EloList list;
};

TEST_F(EloListDialogTest, TheYearAndProvisionalRulesDecideWhoIsListed) {
    FillList(list);
    EloListModel model(list);
    CEloListDia dialog(nullptr, model);
    driver.Arm([&](HWND window) {
        EXPECT_EQ(Text(window, CEloListDia::kYear), "2012");
        // Twelve tournaments: the newcomer is provisional and the 2001 player inactive.
        std::vector<std::string> lines = Lines(dialog);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].rfind("1.Active,Anna ", 0), 0u) << lines[0];
        EXPECT_EQ(lines[1].rfind("2." + kLongName + ",Maximilian", 0), 0u) << "never cut";
        EXPECT_EQ(dialog.GetPlayerOfLine(0), 2);
        EXPECT_NE(plat::GetWindowText(window).find(" 2"), std::string::npos);
        Pump();
        Screenshot(window, "elo-list-dialog");

        ClickCheck(window, CEloListDia::kShowAll);
        lines = Lines(dialog);
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0].rfind("1.Old,Otto ", 0), 0u);
        EXPECT_NE(lines[1].find("(?)"), std::string::npos) << "the newcomer is marked";
        EXPECT_NE(lines[0].find("  2000-2001"), std::string::npos);
        Pump();
        Screenshot(window, "elo-list-dialog-all");

        // The year limit on at 2005: the 2001 player was active within five years of it.
        ClickCheck(window, CEloListDia::kShowAll);
        Type(window, CEloListDia::kYear, "2005");
        ClickCheck(window, CEloListDia::kYearLimit);
        lines = Lines(dialog);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0].rfind("1.Old,Otto ", 0), 0u);
        EXPECT_EQ(lines[2].rfind("3.", 0), 0u) << "the numbers stay consecutive";
        // Off again, the limit is the latest year.
        ClickCheck(window, CEloListDia::kYearLimit);
        EXPECT_EQ(Lines(dialog).size(), 2u);
        ModalDialogDriver::Click(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(EloListDialogTest, FewerThanTenTournamentsListEveryone) {
    FillList(list);
    list.RemoveTournaments({0, 1, 2});
    EloListModel model(list);
    CEloListDia dialog(nullptr, model);
    driver.Arm([&](HWND window) {
        // Old Otto lost his results with the tournaments: nine are left, so all are listed.
        EXPECT_EQ(Lines(dialog).size(), 4u);
        ModalDialogDriver::Click(window, IDOK);
    });
    dialog.DoModal();
}

// A provisional player shown by "show all" is marked only when the list holds more than ten
// tournaments: not with ten, but with eleven.
TEST_F(EloListDialogTest, ProvisionalPlayersAreMarkedAboveTenTournaments) {
    for (const std::int32_t tournaments : {10, 11}) {
        EloList cut;
        FillList(cut);
        cut.RemoveTournaments(tournaments == 10 ? std::vector<std::int32_t>{0, 1}
                                                : std::vector<std::int32_t>{0});
        ASSERT_EQ(cut.GetTournamentCount(), tournaments);
        EloListModel model(cut);
        CEloListDia dialog(nullptr, model);
        driver.Arm([&](HWND window) {
            ClickCheck(window, CEloListDia::kShowAll);
            const std::vector<std::string> lines = Lines(dialog);
            const auto newbie = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
                return l.find("Newbie") != std::string::npos;
            });
            ASSERT_NE(newbie, lines.end()) << tournaments;
            EXPECT_EQ(newbie->find("(?)") != std::string::npos, tournaments == 11) << *newbie;
            ModalDialogDriver::Click(window, IDOK);
        });
        dialog.DoModal();
    }
}

// The cursor alone on the first line, with nothing selected, chooses the list's first player.
TEST_F(EloListDialogTest, TheCursorOnTheFirstLineChoosesTheFirstPlayer) {
    FillList(list);
    EloListModel model(list);
    NoteCareers();
    CEloListDia dialog(nullptr, model);
    driver.Arm([&](HWND window) {
        ClickCheck(window, CEloListDia::kShowAll);
        ASSERT_EQ(dialog.GetPlayerOfLine(0), 0);
        dialog.GetLineList()->GetRowMap().SetCursorRow(0, false, false);
        ModalDialogDriver::Click(window, CEloListDia::kCareer);
        ModalDialogDriver::Click(window, IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(careers, std::vector<std::int32_t>{0});
}

// The dialog's run answers whether it ended with OK, which the caller saves the list on.
TEST_F(EloListDialogTest, TheRunAnswersWhetherItEndedWithOk) {
    FillList(list);
    EloListModel model(list);
    for (const int button : {IDOK, IDCANCEL}) {
        driver.Arm([button](HWND window) { ModalDialogDriver::Click(window, button); });
        EXPECT_EQ(RunEloListDialog(model), button == IDOK) << button;
    }
}

TEST_F(EloListDialogTest, CareerAndDeleteReachThePlayerOfTheLine) {
    FillList(list);
    EloListModel model(list);
    NoteCareers();
    CEloListDia dialog(nullptr, model);
    driver.Arm([&](HWND window) {
        // Two hidden players stand above the first line.
        SelectLine(dialog, 0);
        ModalDialogDriver::Click(window, CEloListDia::kCareer);
        ModalDialogDriver::Click(window, CEloListDia::kTournaments);
        SelectLine(dialog, 1);
        ModalDialogDriver::Click(window, CEloListDia::kDelete);
        ModalDialogDriver::Click(window, IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(careers, (std::vector<std::int32_t>{2, -1}));
    ASSERT_EQ(list.GetPlayerCount(), 3);
    for (std::int32_t i = 0; i < list.GetPlayerCount(); ++i)
        EXPECT_NE(list.GetPlayer(i).lastName.GetStr(), kLongName) << "the line's player went";
    EXPECT_NE(list.FindPlayer(RZPlayer("Newbie", "Nora")), nullptr) << "not the second player";
    EXPECT_FALSE(list.IsSaved());
}

struct LineCase {
    const char* name;
    CEloListDia::LineInput input;
    const char* text;
};

class EloListLine : public testing::TestWithParam<LineCase> {};

TEST_P(EloListLine, PadsWithoutCutting) {
    EXPECT_STREQ(CEloListDia::FormatLine(GetParam().input).GetStr(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EloListLine,
    testing::Values(
        LineCase{"Grandmaster",
                 {1, "Short", "Sam", 2, 2612, 27, false, 1999, 2008},
                 "1.Short,Sam (g)                               2612 - 27         1999-2008"},
        LineCase{"ProvisionalWithoutYears",
                 {12, "Newbie", "", 0, 2210, 4, true, 0, 0},
                 "12.Newbie                                     2210 - 4(?)     "},
        LineCase{"LongNamePushesTheColumns",
                 {3, "Abcdefghijklmnopqrstuvwxyzabcdefghijklmnopq", "Zed", 1, 2400, 9, false, 2001,
                  2001},
                 "3.Abcdefghijklmnopqrstuvwxyzabcdefghijklmnopq,Zed (i)2400 - 9   2001-2001"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
