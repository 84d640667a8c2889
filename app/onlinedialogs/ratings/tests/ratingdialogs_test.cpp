// The rating dialogs as the user meets them: the top lists' padded lines and the query of a
// line's player, the rating chart's switch, the charts by opponent strength, the pages of the
// rating results sheet with their values, and screenshots of each in screenshots/.
#include "app/onlinedialogs/ratings/elobandsdialogs.h"
#include "app/onlinedialogs/ratings/elochartdia.h"
#include "app/onlinedialogs/ratings/playerratingdistribution.h"
#include "app/onlinedialogs/ratings/ratingdialogfont.h"
#include "app/onlinedialogs/ratings/ratingresultssheet.h"

#include "app/core/events/appeventbus.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/onlinedialogs/ratings/toplistdia.h"

#include "app/core/dates/packeddate.h"
#include "app/core/events/appeventbus.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/playeridcache.h"
#include "app/online/models/playeritemlist.h"
#include "app/online/ratings/ratingcategory.h"
#include "app/onlinewin/ratings/elohistogramwin.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "framework/window/zwinit.h"
#include "platform/controls/listboxcontrol.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Shared fixture for the tests of modal dialogs. A test arms `driver` with a script and then calls
// DoModal, which returns only once the dialog has ended; the script receives the dialog's window
// and works on it in between. So Arm has to come before DoModal, and a script has to end its
// dialog.
class RatingDialogTest : public EntryDialogTest {
protected:
    void SetUp() override {
        // The base fixture is set up before ZWInit, and TearDown undoes the two in reverse, so the
        // window framework lives wholly inside the base fixture's lifetime.
        EntryDialogTest::SetUp();
        ZWInit();
    }
    void TearDown() override {
        ZWExit();
        EntryDialogTest::TearDown();
    }
    // Reads the list box by messages, so a test sees the finished lines as the control holds them
    // and not the entries they were made from. An empty list gives an empty vector.
    static std::vector<std::string> ListLines(plat::HWND dialog, int id) {
        const plat::HWND list = plat::GetDlgItem(dialog, id);
        std::vector<std::string> lines;
        const auto count = plat::SendMessage(list, plat::LB_GETCOUNT, 0, 0);
        for (int k = 0; k < count; ++k) {
            // LB_GETTEXT carries no buffer size, so a line has to fit into 255 characters and its
            // terminator.
            char text[256] = {};
            plat::SendMessage(list, plat::LB_GETTEXT, k, reinterpret_cast<plat::LPARAM>(text));
            lines.emplace_back(text);
        }
        return lines;
    }
    static std::string Str(const SString& text) { return text.GetStr(); }
};

NamedValueEntry Named(const char* name, std::int32_t value) {
    NamedValueEntry entry;
    entry.name = SString(name);
    entry.value = value;
    return entry;
}

// Checks the format of a line, that no line is dropped after the thousandth, and that the query
// button needs a selected line and leaves the dialog open.
TEST_F(RatingDialogTest, TopListLinesArePaddedAndALineQueriesItsPlayer) {
    std::vector<NamedValueEntry> entries = {Named("Abcdefghijklmnopqrstuvwxyz1234", 250),
                                            Named("Grimb", 180)};
    // k runs from 2 to 999 and gives 998 fillers; with the two entries before them and "Last"
    // after them the list has 1001 lines, enough to reach a place of four digits.
    for (int k = 2; k < 1000; ++k)
        entries.push_back(Named("Filler", k));
    entries.push_back(Named("Last", 1));
    std::vector<std::string> queried;
    TopListDia dialog(
        nullptr, [&](const SString& name) { queried.push_back(name.GetStr()); }, SString("Thalers"),
        entries);
    driver.Arm([&](plat::HWND window) {
        const auto lines = ListLines(window, TopLinesDia::kList);
        ASSERT_EQ(lines.size(), 1001u);
        // The name of 30 characters is cut to its first 24, so the value keeps its own column.
        EXPECT_EQ(lines[0], "   1: Abcdefghijklmnopqrstuvwx  250");
        EXPECT_EQ(lines[1], "   2: Grimb                    180");
        // Index 999 is place 1000. The text before the name takes six characters at place 1 ("
        // 1: ") but seven here, so a place of four digits widens the line instead of losing a
        // digit.
        EXPECT_EQ(lines[999].substr(0, 7), " 1000: ");
        ModalDialogDriver::Click(window, TopLinesDia::kQuery);
        EXPECT_TRUE(queried.empty()) << "no line selected";
        // List indexes count from 0, so 1 selects the second line, Grimb.
        plat::SendMessage(plat::GetDlgItem(window, TopLinesDia::kList), plat::LB_SETCURSEL, 1, 0);
        ModalDialogDriver::Click(window, TopLinesDia::kQuery);
        ASSERT_EQ(queried.size(), 1u);
        EXPECT_EQ(queried[0], "Grimb");
        EXPECT_TRUE(plat::IsWindow(window)) << "the dialog stays open";
        Screenshot(window, "top_list");
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    dialog.DoModal();
}

TEST_F(RatingDialogTest, ADoubleClickQueriesTheFirstLinesPlayerAndASelectionAloneNobody) {
    const std::vector<NamedValueEntry> entries = {Named("Fenna", 250), Named("Grimb", 180)};
    std::vector<std::string> queried;
    TopListDia dialog(
        nullptr, [&](const SString& name) { queried.push_back(name.GetStr()); }, SString("Thalers"),
        entries);
    driver.Arm([&](plat::HWND window) {
        const plat::HWND list = plat::GetDlgItem(window, TopLinesDia::kList);
        // Sends the dialog the message a list box sends its parent: the control id in the low
        // word, the notification code in the high word and the list's handle as lParam.
        const auto notify = [&](int code) {
            plat::SendMessage(window, plat::WM_COMMAND, plat::MAKEWPARAM(TopLinesDia::kList, code),
                              reinterpret_cast<plat::LPARAM>(list));
        };
        plat::SendMessage(list, plat::LB_SETCURSEL, 0, 0);
        // LB_SETCURSEL sends no notification of its own, so the change of selection is reported by
        // hand before the double-click.
        notify(plat::LBN_SELCHANGE);
        EXPECT_TRUE(queried.empty()) << "a selection alone";
        notify(plat::LBN_DBLCLK);
        EXPECT_EQ(queried, std::vector<std::string>{"Fenna"});
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    dialog.DoModal();

    // The query callback may be null. Even with a line selected, the button then asks nobody and
    // the dialog goes on running until OK.
    TopListDia unlinked(nullptr, nullptr, SString("Thalers"), entries);
    driver.Arm([&](plat::HWND window) {
        plat::SendMessage(plat::GetDlgItem(window, TopLinesDia::kList), plat::LB_SETCURSEL, 1, 0);
        ModalDialogDriver::Click(window, TopLinesDia::kQuery);
        EXPECT_TRUE(plat::IsWindow(window)) << "no query link, nothing asked";
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    unlinked.DoModal();
}

// Without entries there is no line to select, so the query button must not reach the callback,
// here or at an index outside the list.
TEST_F(RatingDialogTest, AnEmptyTopRatingListShowsAnEmptyBox) {
    int queries = 0;
    TopRatingDia dialog(nullptr, [&](const SString&) { ++queries; }, SString("Blitz"), {});
    driver.Arm([&](plat::HWND window) {
        EXPECT_TRUE(ListLines(window, TopLinesDia::kList).empty());
        ModalDialogDriver::Click(window, TopLinesDia::kQuery);
        EXPECT_EQ(queries, 0);
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    dialog.DoModal();
}

// `games` category results against rising opponents, dated `date` (0: none).
RatingHistory Results(std::uint32_t flags, int games, std::uint32_t date = 0) {
    RatingHistory history(500);
    // The values follow from k, so the counts can be foretold: (k * 5) % 3 runs 0, 2, 1 and splits
    // a multiple of three games evenly over the three outcomes, the opponent ids cycle through 100
    // to 108, and the last value climbs by 61 from 1400 to 2254 at k = 14 and wraps to 1415 at k =
    // 15.
    for (int k = 0; k < games; ++k)
        history.AddResult(
            GameResultItem(flags, (k * 5) % 3, k % 2 == 0, 100 + k % 9, 1400 + (k * 61) % 900));
    history.SetLastDate(flags, date);
    return history;
}

// Clicks the switch twice, so that both the way to all games and the way back are checked; the dot
// width has to change together with the games window each time.
TEST_F(RatingDialogTest, TheChartSwitchShowsAllGamesAndBack) {
    const RatingHistory history = Results(2, 300);
    CEloChartDia dialog(nullptr, SString("Orlanda"), history, 2);
    driver.Arm([&](plat::HWND window) {
        ASSERT_NE(dialog.GetChart(), nullptr);
        EXPECT_EQ(dialog.GetChart()->GetGamesWindow(), EloHistogramWin::kLastGames);
        Screenshot(window, "rating_chart_dialog_last_games");
        ModalDialogDriver::Click(window, CEloChartDia::kSwitch);
        EXPECT_TRUE(dialog.ShowsAllGames());
        // With all games shown the window is as wide as the history, 300 games, and the axis ends
        // ten further, at 310.
        EXPECT_EQ(dialog.GetChart()->GetGamesWindow(), 300);
        EXPECT_EQ(dialog.GetChart()->GetDotWidth(), EloHistogramWin::kAllGamesDot);
        EXPECT_EQ(dialog.GetChart()->ComputeLayout().xMax, 310);
        Screenshot(window, "rating_chart_dialog_all_games");
        ModalDialogDriver::Click(window, CEloChartDia::kSwitch);
        EXPECT_EQ(dialog.GetChart()->GetGamesWindow(), EloHistogramWin::kLastGames);
        EXPECT_EQ(dialog.GetChart()->GetDotWidth(), EloHistogramWin::kLastGamesDot);
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    dialog.DoModal();
}

// Runs the two dialogs by opponent strength one after the other on the same history; each DoModal
// uses up the script armed just before it.
TEST_F(RatingDialogTest, ThePerformanceCaptionCountsTheResults) {
    const RatingHistory history = Results(2, 90);
    CEloPerformanceDialog performance(nullptr, SString("Orlanda"), history, 2);
    driver.Arm([&](plat::HWND window) {
        const std::string caption = Text(window, CEloBandsDialog::kCaption);
        // 90 games spread evenly over three outcomes make 30 of each, so the caption has to hold a
        // count of 30.
        EXPECT_NE(caption.find(": 30, "), std::string::npos) << caption;
        // \xD8 is the average sign Ø as a single byte of the Western code page; the colon after it
        // ends the hex escape.
        EXPECT_NE(caption.find("Opp Elo-\xD8: "), std::string::npos) << caption;
        Screenshot(window, "elo_performance_dialog");
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    performance.DoModal();
    CEloDistributionDialog distribution(nullptr, SString("Orlanda"), history, 2);
    driver.Arm([&](plat::HWND window) {
        EXPECT_NE(distribution.GetChart(), nullptr);
        Screenshot(window, "elo_distribution_dialog");
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    distribution.DoModal();
}

// The page takes the category's flags whole: 4098 comes back as 4098. The blitz page, flags 2, is
// not added when another category has results.
TEST_F(RatingDialogTest, ResultsOnlyInOneCategoryGiveOneActivePage) {
    const RatingHistory history = Results(4098, 5, 1036000);
    const RatingSheetPlan plan = PlanRatingResultsSheet(history, SpecialRatingList());
    ASSERT_EQ(plan.pages.size(), 1u);
    EXPECT_EQ(plan.pages[0], 4098u);
    EXPECT_EQ(plan.activePage, 0);
}

// The plan falls back to flags 2 when neither a category nor tactics has anything to show, so the
// sheet still gets a page.
TEST_F(RatingDialogTest, NoResultsStillGiveTheBlitzPage) {
    const RatingSheetPlan plan = PlanRatingResultsSheet(RatingHistory(50), SpecialRatingList());
    ASSERT_EQ(plan.pages.size(), 1u);
    EXPECT_EQ(plan.pages[0], 2u);
}

TEST_F(RatingDialogTest, TheTacticsPageNeedsASession) {
    RatingHistory history = Results(1, 4, 1036000);
    SpecialRatingList specials;
    specials.AddTacticsResult(TacticsSessionResult{});
    // The rating object exists now but counts no session. The plan has to go by the count and not
    // by the object's existence, so only the rated category gets a page.
    specials.GetTacticsRating()->sampleCount = 0;
    EXPECT_EQ(PlanRatingResultsSheet(history, specials).pages.size(), 1u);
    specials.AddTacticsResult(TacticsSessionResult{5, 2, 1500});
    const RatingSheetPlan plan = PlanRatingResultsSheet(history, specials);
    ASSERT_EQ(plan.pages.size(), 2u);
    // The tactics page comes after the category pages and is marked by kTacticsCategory instead of
    // a category's flags.
    EXPECT_EQ(plan.pages[1], kTacticsCategory);
}

std::string ValueOf(const std::vector<std::pair<int, SString>>& values, int control) {
    for (const auto& [id, text] : values)
        if (id == control)
            return text.GetStr();
    return "<none>";
}

// Control 2110 has three cases: results without a date give message 50776, results with a date
// give that date in the locale's form, and a category without results gives an empty text.
TEST_F(RatingDialogTest, ACounterWithoutADateIsOutdated) {
    RatingHistory history = Results(2, 4);
    RankingList ranks;
    EXPECT_EQ(ValueOf(CategoryValueTexts(history, ranks, 2), 2110), Str(GetMessageText(50776)));
    history.SetLastDate(2, 1036000);
    EXPECT_EQ(ValueOf(CategoryValueTexts(history, ranks, 2), 2110),
              Str(PackedDate(1036000).ToLocaleText()));
    EXPECT_EQ(ValueOf(CategoryValueTexts(RatingHistory(10), ranks, 2), 2110), "");
    // The rank text joins the last two fields of the entry whose flags match the page's: {2, 17,
    // 2250} gives "17/2250" for flags 2, and flags 4 find no entry and stay empty.
    ranks.entries.push_back(RankEntry{2, 17, 2250});
    EXPECT_EQ(ValueOf(CategoryValueTexts(history, ranks, 2), 2111), "17/2250");
    EXPECT_EQ(ValueOf(CategoryValueTexts(history, ranks, 4), 2111), "");
}

// Of the 25 games the first 20 are against the one opponent 4711, 17 of them with outcome 2 and
// three with outcome 0; the last five have outcome 1 against ids 1020 to 1024. For this mix
// control 2109 shows message 50777 in place of a number.
TEST_F(RatingDialogTest, ASuspiciousHistoryShowsSuspiciousInsteadOfTheOpponents) {
    RatingHistory history(100);
    for (int k = 0; k < 25; ++k)
        history.AddResult(
            GameResultItem(2, k < 17 ? 2 : (k < 20 ? 0 : 1), true, k < 20 ? 4711 : 1000 + k, 1600));
    RankingList ranks;
    EXPECT_EQ(ValueOf(CategoryValueTexts(history, ranks, 2), 2109), Str(GetMessageText(50777)));
    // An ordinary history shows the number of different opponents: four games against ids 100 to
    // 103 give "4".
    EXPECT_EQ(ValueOf(CategoryValueTexts(Results(2, 4), ranks, 2), 2109), "4");
}

// Runs a sheet of three pages built by hand in the plan's order and ends it by a double-click on a
// row, so the result can be checked from the row to the sheet.
TEST_F(RatingDialogTest, TheSheetShowsTwoCategoriesAndTactics) {
    RatingHistory history = Results(2, 40, 1036000);
    // The first game added is the one against user id 0; the other eleven are against 4711. The
    // list shows the newest game first, so this one ends up in the last row, 11.
    for (int k = 0; k < 12; ++k)
        history.AddResult(GameResultItem(1, k % 3, true, k == 0 ? 0 : 4711, 1500 + k * 20));
    // 1036100 is later than blitz's 1036000, which makes bullet the page to open on although blitz
    // has more games.
    history.SetLastDate(1, 1036100);
    RankingList ranks;
    ranks.entries.push_back(RankEntry{1, 3, 120});
    SpecialRatingList specials;
    specials.AddTacticsResult(TacticsSessionResult{8, 2, 1650});
    const RatingSheetPlan plan = PlanRatingResultsSheet(history, specials);
    ASSERT_EQ(plan.pages.size(), 3u);
    EXPECT_EQ(plan.activePage, 0) << "bullet has the latest date";

    // The sheet is given pointers to the pages, and the category pages keep references to history
    // and ranks, so all of these have to live until DoModal has returned.
    RatingResultsSheet sheet(nullptr, plan.activePage);
    CEloResultExtendedPPage bullet(SString("Orlanda"), history, ranks, 1, nullptr);
    CEloResultExtendedPPage blitz(SString("Orlanda"), history, ranks, 2, nullptr);
    CTacticsResultPPage tactics(SString("Orlanda"), *specials.GetTacticsRating(), ranks,
                                kTacticsCategory);
    sheet.AddPage(&bullet);
    sheet.AddPage(&blitz);
    sheet.AddPage(&tactics);
    driver.Arm([&](plat::HWND window) {
        ASSERT_EQ(bullet.GetList().GetItemCount(), 12);
        const EloResultListItem* newest = bullet.GetList().GetRow(0);
        ASSERT_NE(newest, nullptr);
        // Numbers count from the oldest game while rows run from the newest: row 0 of the twelve
        // is number 12 and row 11 is number 1.
        EXPECT_EQ(newest->number, 12);
        EXPECT_EQ(bullet.GetList().GetRow(11)->number, 1);
        EXPECT_EQ(Text(bullet.m_hWnd, 2111), "3/120");
        Screenshot(window, "rating_results_bullet");
        const int oldest = 11; // against user id 0
        ASSERT_EQ(bullet.GetList().GetRow(oldest)->result.opponentId, 0);
        bullet.OnRowDoubleClick(oldest);
        EXPECT_TRUE(plat::IsWindow(window)) << "a row of user id 0 does nothing";
        sheet.SetActivePage(1);
        Screenshot(window, "rating_results_blitz");
        sheet.SetActivePage(2);
        EXPECT_EQ(Text(tactics.m_hWnd, 5439), "1");
        // The session's first two values added up, 8 + 2; control 5439 above shows the one
        // session.
        EXPECT_EQ(Text(tactics.m_hWnd, 5444), "10");
        EXPECT_EQ(Text(tactics.m_hWnd, 5442), "1650");
        Screenshot(window, "rating_results_tactics");
        sheet.SetActivePage(0);
        // Row 0 is a game against 4711, so the double-click itself ends the sheet with -4711 and
        // the script needs no click on OK.
        bullet.OnRowDoubleClick(0);
    });
    sheet.DoModal();
    EXPECT_EQ(sheet.GetResult(), -4711);
}

// The visible page of the sheet that holds the control; null when none does.
plat::HWND PageWith(plat::HWND sheet, int id) {
    // Visibility has to be tested as well as the control: the category page and the tactics page
    // use the same id, 2185, for their query button, so the id alone could find the button of a
    // hidden page.
    for (plat::HWND child = plat::GetWindow(sheet, plat::GW_CHILD); child;
         child = plat::GetWindow(child, plat::GW_HWNDNEXT))
        if (plat::IsWindowVisible(child) && plat::GetDlgItem(child, id))
            return child;
    return nullptr;
}

// The first part checks the button on both kinds of page, hidden for an empty name and shown for a
// given one. The second part checks through ShowRatingResultsSheet what the button and OK answer
// to the caller.
TEST_F(RatingDialogTest, OnlyANamedMembersPagesOfferTheQueryAndItEndsTheSheetWithIt) {
    const RatingHistory history = Results(2, 4, 1036000);
    const RankingList ranks;
    SpecialRatingList specials;
    specials.AddTacticsResult(TacticsSessionResult{8, 2, 1650});
    for (const char* name : {"", "Orlanda"}) {
        RatingResultsSheet sheet(nullptr, 0);
        CEloResultExtendedPPage blitz(SString(name), history, ranks, 2, nullptr);
        CTacticsResultPPage tactics(SString(name), *specials.GetTacticsRating(), ranks,
                                    kTacticsCategory);
        sheet.AddPage(&blitz);
        sheet.AddPage(&tactics);
        const bool offered = name[0] != 0;
        driver.Arm([&](plat::HWND window) {
            EXPECT_EQ(plat::IsWindowVisible(blitz.GetDlgItem(CEloResultExtendedPPage::kQuery)) != 0,
                      offered)
                << name;
            sheet.SetActivePage(1);
            EXPECT_EQ(plat::IsWindowVisible(tactics.GetDlgItem(CTacticsResultPPage::kQuery)) != 0,
                      offered)
                << name;
            ModalDialogDriver::Click(window, plat::IDOK);
        });
        sheet.DoModal();
    }
    struct Ending {
        const char* name;
        bool query;
        int result;
    };
    // The query button answers 99 and OK answers IDOK.
    for (const Ending& ending : {Ending{"query", true, kQueryShownMember},
                                 Ending{"OK", false, static_cast<int>(plat::IDOK)}}) {
        driver.Arm([&](plat::HWND window) {
            // The query button belongs to the page, so its click goes to the page's window, while
            // OK is a button of the sheet itself.
            if (ending.query)
                ModalDialogDriver::Click(PageWith(window, CEloResultExtendedPPage::kQuery),
                                         CEloResultExtendedPPage::kQuery);
            else
                ModalDialogDriver::Click(window, plat::IDOK);
        });
        EXPECT_EQ(ShowRatingResultsSheet(SString("Orlanda"), history, ranks, specials, nullptr),
                  ending.result)
            << ending.name;
    }
}

TEST_F(RatingDialogTest, TheTacticsPageShowsTheLastDateOnlyWhenThereIsOne) {
    const RankingList ranks;
    SpecialRatingList specials;
    specials.AddTacticsResult(TacticsSessionResult{8, 2, 1650});
    for (const std::int32_t date : {0, 1036000}) {
        // The page keeps its own copy of the rating, so the date has to be set before the page is
        // built; that is also why each date gets a new sheet and page.
        specials.GetTacticsRating()->lastDate = date;
        RatingResultsSheet sheet(nullptr, 0);
        CTacticsResultPPage tactics(SString("Orlanda"), *specials.GetTacticsRating(), ranks,
                                    kTacticsCategory);
        sheet.AddPage(&tactics);
        driver.Arm([&](plat::HWND window) {
            EXPECT_EQ(Text(tactics.m_hWnd, 5440),
                      date == 0 ? std::string() : Str(PackedDate(1036000).ToLocaleText()))
                << date;
            ModalDialogDriver::Click(window, plat::IDOK);
        });
        sheet.DoModal();
    }
}

// Checks two things on one running sheet: double-clicks that must not end it, and names that reach
// the rows only with the lobby's event.
TEST_F(RatingDialogTest, ARowWithoutAnOpponentKeepsTheSheetOpenAndArrivingNamesFillTheRows) {
    RatingHistory history(50);
    history.AddResult(GameResultItem(2, 1, true, 4711, 1500));
    history.AddResult(GameResultItem(2, 0, false, 0, 1500));
    const RankingList ranks;
    // The process id in the folder's name keeps test runs at the same time out of each other's
    // cache.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("ardenix-ratingnames-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    auto names = std::make_unique<PlayerIdCache>(folder);
    // The page is not handed the bus, yet has to receive its broadcasts, so the bus is created
    // first; as an earlier local it is also destroyed after the page.
    AppEventBus bus;
    RatingResultsSheet sheet(nullptr, 0);
    CEloResultExtendedPPage blitz(SString("Orlanda"), history, ranks, 2, names.get());
    sheet.AddPage(&blitz);
    driver.Arm([&](plat::HWND window) {
        ASSERT_EQ(blitz.GetList().GetItemCount(), 2);
        ASSERT_EQ(blitz.GetList().GetRow(0)->result.opponentId, 0);
        blitz.OnRowDoubleClick(0);
        // There are two rows, 0 and 1, so row 2 lies just past the end and has to be ignored like
        // the row of user id 0.
        blitz.OnRowDoubleClick(2);
        EXPECT_EQ(blitz.GetList().GetRow(1)->GetName().Len(), 0);
        names->AddPlaces({DatabaseIdItem{4711, SString("Fenna"), GeoPosition()}});
        // Filling the cache does not change the rows by itself, and neither does a lobby event
        // with another code; the name must still be empty after this broadcast.
        LobbyEvent other(LobbyEvent::kNamesKnown + 1, 0);
        bus.Broadcast(other, nullptr);
        EXPECT_EQ(blitz.GetList().GetRow(1)->GetName().Len(), 0) << "another lobby event";
        // The lobby tells that the names arrived: the rows take them.
        LobbyEvent known(LobbyEvent::kNamesKnown, 0);
        bus.Broadcast(known, nullptr);
        EXPECT_EQ(blitz.GetList().GetRow(1)->GetName(), SString("Fenna"));
        // A sheet still running takes one more script from its loop.
        driver.Arm([](plat::HWND again) { ModalDialogDriver::Click(again, plat::IDOK); });
    });
    EXPECT_EQ(sheet.DoModal(), plat::IDOK);
    // The second script is armed from within the first and runs only if the sheet is still open.
    // None left over means that it ran and that its click on OK ended the sheet.
    EXPECT_EQ(driver.Pending(), 0u) << "neither row ended the sheet";
    // OK leaves the sheet's own result at 0; only DoModal's return value tells of it.
    EXPECT_EQ(sheet.GetResult(), 0);
    // The cache is destroyed before its folder is removed. The page still holds the plain pointer
    // to it, so its rows must not be renamed from here on.
    names.reset();
    std::filesystem::remove_all(folder);
}

TEST_F(RatingDialogTest, TheFontsTakeTheFramesFacesOrTheirDefaults) {
    const struct {
        RatingFontFace face;
        const char* fallback;
    } faces[] = {{RatingFontFace::SansSerif, "Arial"},
                 {RatingFontFace::Serif, "Times New Roman"},
                 {RatingFontFace::Fixed, "Courier New"}};
    // This pass has to come before BindFrameSettings, as it covers the case with no settings
    // bound.
    for (const auto& f : faces)
        EXPECT_EQ(Str(RatingFontFaceName(f.face)), f.fallback) << "no frame settings";
    FrameParams frame;
    frame.sansSerifFace = "";
    frame.timesFace = "";
    frame.Courier = "";
    // The settings are bound by pointer and read at each call: the faces assigned further down
    // take effect without binding again.
    BindFrameSettings(&frame);
    for (const auto& f : faces)
        EXPECT_EQ(Str(RatingFontFaceName(f.face)), f.fallback) << "empty faces in the settings";
    frame.sansSerifFace = "DejaVu Sans";
    frame.timesFace = "DejaVu Serif";
    frame.Courier = "DejaVu Sans Mono";
    EXPECT_EQ(Str(RatingFontFaceName(RatingFontFace::SansSerif)), "DejaVu Sans");
    EXPECT_EQ(Str(RatingFontFaceName(RatingFontFace::Serif)), "DejaVu Serif");
    EXPECT_EQ(Str(RatingFontFaceName(RatingFontFace::Fixed)), "DejaVu Sans Mono");

    // 14 points at 96 pixels to the inch; a long face name is cut to the field's 31 characters.
    const std::string longFace(40, 'F');
    frame.sansSerifFace = longFace.c_str();
    plat::CFont font;
    MakeRatingDialogFont(font, RatingFontFace::SansSerif, 14, plat::FW_BOLD);
    plat::LOGFONT made;
    ASSERT_TRUE(plat::GetObject(font.GetSafeHandle(), &made));
    // 14 * 96 / 72 is 18.67, cut to 18 and not rounded up to 19. The minus sign asks for the
    // height of the characters instead of the height of the cell.
    EXPECT_EQ(made.lfHeight, -18);
    EXPECT_EQ(made.lfWeight, plat::FW_BOLD);
    // The face field is an array of fixed size, so strnlen bounds the read by it; 31 of the 40
    // letters remain beside the terminator.
    EXPECT_EQ(std::string(made.lfFaceName, strnlen(made.lfFaceName, plat::LF_FACESIZE)),
              longFace.substr(0, plat::LF_FACESIZE - 1));
    // frame is a local of this test; without unbinding it, later tests would read settings through
    // a dangling pointer.
    BindFrameSettings(nullptr);
}

} // namespace

namespace {

// A player of the room with ratings of bullet and blitz (0: none).
std::unique_ptr<PlayerItem> Rated(std::int32_t id, std::int32_t bullet, std::int32_t blitz) {
    auto player = std::make_unique<PlayerItem>(id, SString(("P" + std::to_string(id)).c_str()));
    // The rating comes first and the category's flags second, 1 for bullet and 2 for blitz; both
    // are plain numbers, so swapped arguments would still compile.
    player->data.ratings.SetForGameFlags(bullet, 1);
    player->data.ratings.SetForGameFlags(blitz, 2);
    return player;
}

// Both players have both ratings, which makes two against two. A later category has to have more
// ratings, not just as many, to take the opening page, and an empty room stays on page 0 too.
TEST_F(RatingDialogTest, ATieOpensTheDistributionOnTheFirstOfTheTiedCategories) {
    PlayerItemList players;
    players.Append(Rated(1, 1500, 1700));
    players.Append(Rated(2, 1620, 1650));
    EXPECT_EQ(PlanPlayerRatingDistribution(players).activePage, 0) << "bullet before blitz";
    EXPECT_EQ(PlanPlayerRatingDistribution(PlayerItemList()).activePage, 0) << "no ratings at all";
}

TEST_F(RatingDialogTest, TheRoomsDistributionOpensOnTheCategoryWithTheMostRatings) {
    PlayerItemList players;
    players.Append(Rated(1, 1500, 0));
    players.Append(Rated(2, 0, 1700));
    players.Append(Rated(3, 0, 1810));
    players.Append(Rated(4, 1620, 1650));
    // Round trips of 60, 0, 90 and 30 ms: an average of 45.
    const std::uint16_t connections[] = {0x0200, 0x0000, 0x0300, 0x0100};
    // Gives row k the k-th connection, so the array needs as many values as there are players. The
    // high byte counts steps of 30 ms: 0x0300 is 3 * 30 = 90. The player with 0 ms counts in the
    // average, (60 + 0 + 90 + 30) / 4 = 45; without him it would be 60.
    for (std::int32_t row = 0; row < players.GetCount(); ++row)
        players.GetItem(row)->connection = connections[row];
    const PlayerDistributionPlan plan = PlanPlayerRatingDistribution(players);
    // Each of the five categories has its list even when nobody is rated in it, so the index of a
    // page is the index of its list.
    ASSERT_EQ(plan.ratings.size(), 5u);
    // Ratings of 0 are left out and the others keep the order of the players: two for bullet and
    // three for blitz, so the sheet opens on page 1.
    EXPECT_EQ(plan.ratings[0], (std::vector<std::int32_t>{1500, 1620}));
    EXPECT_EQ(plan.ratings[1], (std::vector<std::int32_t>{1700, 1810, 1650}));
    EXPECT_TRUE(plan.ratings[2].empty());
    EXPECT_EQ(plan.activePage, 1);

    // Set by the script, so the test also fails if the function answers true without having opened
    // a sheet.
    bool shown = false;
    driver.Arm([&](plat::HWND sheet) {
        shown = true;
        const std::string title = plat::GetWindowText(sheet);
        // The title counts the players, 4, and not the ratings, of which there are 2 + 3 = 5.
        EXPECT_NE(title.find(",  4 "), std::string::npos) << title;
        EXPECT_NE(title.find(", avPing = 45ms"), std::string::npos) << title;
        Screenshot(sheet, "room_rating_distribution");
        ModalDialogDriver::Click(sheet, plat::IDCANCEL);
    });
    // Still true although the script leaves by Cancel: the answer tells that the sheet was shown,
    // not how it was closed.
    EXPECT_TRUE(ShowPlayerRatingDistribution(nullptr, players));
    EXPECT_TRUE(shown);
}

} // namespace
