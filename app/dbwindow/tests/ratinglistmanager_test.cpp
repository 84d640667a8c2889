// The program's rating list manager: the list file chosen with its extension, a list opened
// or refused with the reason, the list dialog that saves unsaved changes on OK, and the
// ratings it answers only for players whose rating is established.
#include "app/dbwindow/ratinglistmanager.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/db/tests/testfiles.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "framework/window/zwinit.h"
#include "platform/dialogs/filedialog.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class RatingListManagerTest : public EntryDialogTest {
protected:
    // The Elo list dialog's line list is a window of the framework.
    void SetUp() override {
        EntryDialogTest::SetUp();
        ZWInit();
        previous = plat::SetUiService(&ui);
    }
    void TearDown() override {
        plat::SetUiService(previous);
        ZWExit();
        EntryDialogTest::TearDown();
    }
    static void Pump() {
        plat::MSG msg;
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
    }
    // A list of one tournament and three players: Anna established at 2300, Ben provisional
    // at 2200 (one result, no start games), Zero established without a rating.
    static void Fill(EloList& list) {
        auto tournament = std::make_unique<EloTournament>();
        tournament->title = SString("Open");
        tournament->date = 2000u * 512u;
        list.AddTournament(std::move(tournament));
        list.AddPlayer(std::make_unique<RankingItem>("Smith", "Anna", 2300)).startGames = 8;
        RankingItem& ben = list.AddPlayer(std::make_unique<RankingItem>("Jones", "Ben", 2200));
        TournamentResult result;
        result.games = 5;
        result.ratingSum = 5 * 2250;
        result.score = 5;
        ben.results.push_back(EloTournamentItem{0, result});
        list.AddPlayer(std::make_unique<RankingItem>("Zero", "", 0)).startGames = 5;
    }
    // A list file of the sample at the path.
    static void WriteList(const std::string& path) {
        EloList list;
        Fill(list);
        const std::vector<std::uint8_t> image = list.Write();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()),
                   static_cast<std::streamsize>(image.size()));
    }
    static std::string Typed(plat::HWND dialog) {
        return plat::GetWindowText(plat::GetDlgItem(dialog, plat::IDC_FILE_NAME));
    }

    ScratchDir scratch;
    plat::RecordingUiService ui;
    plat::UiService* previous = nullptr;
};

// The file dialog starts on the path's name; OK gives the typed name with the extension
// "elo", Cancel keeps the path; to save and to open alike.
TEST_F(RatingListManagerTest, TheListFileIsChosenWithTheEloExtension) {
    EloRatingListManager manager;
    for (const bool save : {false, true}) {
        SString path("lists/Club.elo");
        std::string started;
        driver.Arm([&](plat::HWND dialog) {
            started = Typed(dialog);
            ModalDialogDriver::Click(dialog, plat::IDCANCEL);
        });
        EXPECT_FALSE(EloList::ChooseFile(nullptr, path, save)) << save;
        EXPECT_EQ(started, "Club.elo") << save;
        EXPECT_STREQ(path.GetStr(), "lists/Club.elo") << save;
        driver.Arm([&](plat::HWND dialog) {
            plat::SetWindowText(plat::GetDlgItem(dialog, plat::IDC_FILE_NAME),
                                scratch.Path("Mine"));
            ModalDialogDriver::Click(dialog, plat::IDOK);
        });
        EXPECT_TRUE(EloList::ChooseFile(nullptr, path, save)) << save;
        EXPECT_EQ(std::string(path.GetStr()), scratch.Path("Mine.elo")) << save;
    }
}

// Opening starts at the settings' list without a list of its own, else at the list's file; a
// list file is opened, a damaged one refused with the reason and the file's name, a
// cancelled choice opens nothing.
TEST_F(RatingListManagerTest, AListIsOpenedOrRefusedWithTheReason) {
    // The refusal is told through the feedback manager.
    FeedBackManager feedback;
    EloRatingListManager manager;
    std::string started;
    driver.Arm([&](plat::HWND dialog) {
        started = Typed(dialog);
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(manager.OpenList());
    EXPECT_EQ(started, "Default.elo");
    EXPECT_FALSE(manager.IsLoaded());

    const std::string club = scratch.Path("Club.elo");
    WriteList(club);
    driver.Arm([&](plat::HWND dialog) {
        plat::SetWindowText(plat::GetDlgItem(dialog, plat::IDC_FILE_NAME), club);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    EXPECT_TRUE(manager.OpenList());
    EXPECT_TRUE(manager.IsLoaded());
    EXPECT_TRUE(ui.boxes.empty());

    const std::string damaged = scratch.Path("Damaged.elo");
    std::ofstream(damaged) << "no list";
    driver.Arm([&](plat::HWND dialog) {
        started = Typed(dialog);
        plat::SetWindowText(plat::GetDlgItem(dialog, plat::IDC_FILE_NAME), damaged);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    EXPECT_FALSE(manager.OpenList());
    EXPECT_EQ(started, "Club.elo");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, std::string(GetPlainMessageText(1754).GetStr()) + " " + damaged);
}

// On OK a list with unsaved changes is written to its file and a saved one is not written
// again; Cancel writes nothing; without players the dialog does not open.
TEST_F(RatingListManagerTest, TheDialogSavesUnsavedChangesOnOk) {
    const struct {
        const char* name;
        bool saved;
        int button;
        bool written;
    } kCases[] = {{"UnsavedOk", false, plat::IDOK, true},
                  {"SavedOk", true, plat::IDOK, false},
                  {"UnsavedCancel", false, plat::IDCANCEL, false}};
    for (const auto& c : kCases) {
        EloRatingListManager manager;
        EloList& list = manager.GetList();
        const std::string file = scratch.Path(std::string(c.name) + ".elo");
        WriteList(file);
        SString path(file.c_str());
        ASSERT_TRUE(list.Open(nullptr, path, false)) << c.name;
        std::filesystem::remove(file);
        list.SetSaved(c.saved);
        driver.Arm([&](plat::HWND dialog) { ModalDialogDriver::Click(dialog, c.button); });
        manager.ShowDialog(nullptr);
        EXPECT_EQ(driver.Pending(), 0u) << c.name;
        EXPECT_EQ(std::filesystem::exists(file), c.written) << c.name;
    }
    EloRatingListManager empty;
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); });
    empty.ShowDialog(nullptr);
    Pump();
    EXPECT_EQ(driver.Pending(), 1u) << "a dialog opened without players";
}

// A rating is found only for a listed player whose rating is established and above 0; the
// others answer found false, with their rating or 0.
TEST_F(RatingListManagerTest, ARatingIsFoundOnlyWhenEstablished) {
    EloRatingListManager manager;
    Fill(manager.GetList());
    const struct {
        const char* last;
        const char* first;
        std::uint16_t rating;
        bool found;
    } kPlayers[] = {{"Smith", "Anna", 2300, true},
                    {"Jones", "Ben", 2200, false},
                    {"Zero", "", 0, false},
                    {"Nobody", "Known", 0, false}};
    for (const auto& p : kPlayers) {
        bool found = !p.found;
        EXPECT_EQ(manager.FindRating(SString(p.last), SString(p.first), found), p.rating) << p.last;
        EXPECT_EQ(found, p.found) << p.last;
    }
}

} // namespace
