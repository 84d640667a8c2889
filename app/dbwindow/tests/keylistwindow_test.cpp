// The key list on a native database whose openings key holds a small tree:
//   root - "B20 - Sicilian" (games 1, 2)
//            - "Najdorf Variation" (games 3, 4) - "English Attack" (game 5)
//            - "Dragon" (game 6)
//        - "C60 - Ruy Lopez" (game 7, and game 999 that the database does not hold)
#include "app/chess/gamecursor.h"
#include "app/chess/openingnametable.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/keys/ckoio.h"
#include "app/db/manager/keyfiles.h"
#include "app/db/search/gamesearchmask.h"
#include "app/db/tests/keyfiletest.h"
#include "app/dbwindow/dblistfuncs.h"
#include "app/dbwindow/gametitlewindow.h"
#include "app/dbwindow/keylistwindow.h"
#include "app/dbwindow/playersearchprompt.h"
#include "app/dbwindow/selectedgamearr.h"
#include "app/dbwindow/tabbeddblistwin.h"
#include "app/dbwindow/tests/dbwindowtesthelpers.h"
#include "app/toolkit/lists/linewindow.h"
#include "app/toolkit/lists/listfooter.h"
#include "platform/system/uiservice.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using keytest::MakeEntry;
constexpr std::int32_t kKeyBit = KeyListWindow::kSubKeyBit;

// List operations that record what they were asked to open.
class KeyOpenRecorder : public DBListFuncs {
public:
    using DBListFuncs::DBListFuncs;
    bool OpenGameWith(int game, int ply) override {
        opened.push_back(game);
        plies.push_back(ply);
        return true;
    }
    bool OpenGameAtMatch(int game, const GameSearchMask&) override {
        opened.push_back(game);
        plies.push_back(-1);
        return true;
    }
    bool LoadSelectedGames(const SelectedGameArr& games) override {
        for (int i = 0; i < games.GetCount(); ++i)
            merged.push_back(*games.At(i));
        return true;
    }
    std::vector<int> opened;
    // The ply each game opened at; -1 at the filter's match.
    std::vector<int> plies;
    std::vector<int> merged;
};

class RecordingKeyList : public KeyListWindow {
public:
    using KeyListWindow::KeyListWindow;
    std::unique_ptr<DBListFuncs> MakeFuncs() override {
        auto funcs = std::make_unique<KeyOpenRecorder>(this);
        recorded = funcs.get();
        return funcs;
    }
    // Counts the row's own Return and opening, so a test sees which path a request took.
    void ActivateLine() override {
        ++activations;
        KeyListWindow::ActivateLine();
    }
    void OpenCurrent() override {
        ++openings;
        KeyListWindow::OpenCurrent();
    }
    KeyOpenRecorder* recorded = nullptr;
    int activations = 0;
    int openings = 0;
};

class KeyListWindowTest : public DBWindowTest {
protected:
    void SetUp() override {
        DBWindowTest::SetUp();
        ASSERT_TRUE(CreateKeyFiles(path, kKeyKindOpenings, 0, kKeyModeNew));
        ASSERT_EQ(database->OpenKey(kKeyKindOpenings, false), 0);
        FileCko* key = database->GetKeyFile(kKeyKindOpenings);
        ASSERT_NE(key, nullptr);
        sicilian = MakeEntry(*key, 0, "B20 - Sicilian");
        najdorf = MakeEntry(*key, sicilian, "Najdorf Variation");
        english = MakeEntry(*key, najdorf, "English Attack");
        dragon = MakeEntry(*key, sicilian, "Dragon");
        ruy = MakeEntry(*key, 0, "C60 - Ruy Lopez");
        for (auto [entry, game] : std::vector<std::pair<int, int>>{{sicilian, 1},
                                                                   {sicilian, 2},
                                                                   {najdorf, 3},
                                                                   {najdorf, 4},
                                                                   {english, 5},
                                                                   {dragon, 6},
                                                                   {ruy, 7},
                                                                   {ruy, 999}})
            ASSERT_EQ(key->AddEntry(entry, game, CkoIO::AddGame), 0);
    }
    std::unique_ptr<RecordingKeyList> MakeList(std::int32_t start = 0, bool tree = false) {
        auto list =
            std::make_unique<RecordingKeyList>(host.get(), database.get(), kKeyKindOpenings, start,
                                               tree, Font(SString("DejaVu Sans"), 12));
        list->CreateFuncs();
        list->SetPosSizePixel(Point(0, 0), Size(880, 400));
        list->Show();
        Pump();
        list->GetBody()->Update();
        return list;
    }
    // Puts the cursor on the line and activates it as Return does.
    static void Activate(KeyListWindow& list, int line) {
        list.SetCursorRow(line - list.GetTopLine());
        list.ActivateLine();
    }

    std::int32_t sicilian = 0, najdorf = 0, english = 0, dragon = 0, ruy = 0;
};

// The root lists its keys without ".."; every other key starts with ".." at row 0, then its
// sub-keys, then its games; activating ".." goes back up with the cursor on the key left.
TEST_F(KeyListWindowTest, UpRowOnlyBelowTheRootAndGoingUpFindsTheKeyLeft) {
    auto list = MakeList();
    EXPECT_EQ(list->GetCurrentKey(), 0);
    EXPECT_EQ(list->GetEntries(), (std::vector<std::int32_t>{sicilian | kKeyBit, ruy | kKeyBit}));
    EXPECT_FALSE(list->CanGoUp());
    EXPECT_FALSE(list->GoUpOneLevel());
    EXPECT_FALSE(list->HasGames());

    Activate(*list, 0);
    EXPECT_EQ(list->GetCurrentKey(), sicilian);
    EXPECT_EQ(list->GetEntries(),
              (std::vector<std::int32_t>{0, najdorf | kKeyBit, dragon | kKeyBit, 1, 2}));
    EXPECT_TRUE(list->HasGames());
    EXPECT_TRUE(list->CanGoUp());
    EXPECT_EQ(list->FirstGame(), 1);
    EXPECT_EQ(list->NextGame(1, 2), 1) << "wraps past the end, skipping sub-keys and ..";
    EXPECT_EQ(list->NextGame(-1, 1), 2);
    EXPECT_EQ(list->LineOfGame(2), 4);
    EXPECT_EQ(list->GameAtLine(3), 0);

    Activate(*list, 2);
    EXPECT_EQ(list->GetCurrentKey(), dragon);
    Activate(*list, 0);
    EXPECT_EQ(list->GetCurrentKey(), sicilian);
    EXPECT_EQ(list->GetCursorLine(), 2) << "the cursor stands on the key just left";
    SaveScreenshot(*list, "dbwindow-keylist.png");
}

// Classifying again is offered for exactly one selected row, the key under the cursor: with
// two rows selected it is neither offered nor done.
TEST_F(KeyListWindowTest, OnlyOneSelectedKeyIsClassifiedAgain) {
    auto list = MakeList();
    list->SetCursorRow(0);
    ASSERT_EQ(list->GetSelectionCount(), 1);
    EXPECT_TRUE(list->CanClassifyCurrentKey());
    EXPECT_TRUE(list->ClassifyCurrentKey());
    list->SetCursorRow(0);
    list->GetRowMap().SelectRange(0, 1);
    ASSERT_EQ(list->GetSelectionCount(), 2);
    EXPECT_FALSE(list->CanClassifyCurrentKey());
    EXPECT_FALSE(list->ClassifyCurrentKey());
}

// A sub-key's row starts with a bullet, a black disc under a grey one a pixel up and left; a
// game's row and the ".." row, which shows only its two dots, have none.
TEST_F(KeyListWindowTest, SubKeyRowsStartWithABullet) {
    auto list = MakeList();
    Activate(*list, 0);
    ASSERT_EQ(list->GetEntries(),
              (std::vector<std::int32_t>{0, najdorf | kKeyBit, dragon | kKeyBit, 1, 2}));
    // The cursor stands on the last game, away from the rows read.
    list->SetCursorRow(4);
    list->Invalidate();
    list->GetBody()->Update();
    const int h = list->GetLineHeight();
    const int d = std::max(h / 3, 3);
    const plat::HDC dc = plat::GetDC(list->GetBody()->GetHWND());
    // The black and the grey pixels where the bullet of the row belongs.
    const auto bullet = [&](int row) {
        const int top = row * h + (h - d) / 2;
        std::pair<int, int> found{0, 0};
        for (int y = top - 1; y < top + d; ++y)
            for (int x = 2 * d - 1; x < 3 * d; ++x) {
                const plat::COLORREF pixel = plat::GetPixel(dc, x, y);
                found.first += pixel == 0x000000 ? 1 : 0;
                found.second += pixel == 0x808080 ? 1 : 0;
            }
        return found;
    };
    EXPECT_EQ(bullet(1), std::make_pair(14, 13));
    EXPECT_EQ(bullet(2), std::make_pair(14, 13));
    EXPECT_EQ(bullet(3), std::make_pair(0, 0));
    EXPECT_EQ(bullet(0).second, 0) << "the \"..\" row";
    // The ".." row shows its two dots at the names column, narrower than a line is high.
    const int names = list->GetTitleRow()->GetColumnX(GameTitleWindow::kNames);
    const plat::COLORREF paper =
        plat::GetPixel(dc, list->GetBody()->GetOutputSizePixel().Width() - 2, 1);
    int left = -1;
    int right = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < list->GetBody()->GetOutputSizePixel().Width(); ++x)
            if (plat::GetPixel(dc, x, y) != paper) {
                left = left < 0 ? x : std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_GE(left, names);
    EXPECT_LT(right, names + h);
    plat::ReleaseDC(list->GetBody()->GetHWND(), dc);
}

// The keys' game counts show from the start while fewer than 5000 games are classified.
TEST_F(KeyListWindowTest, CountsShowWhileFewerThanFiveThousandGamesAreClassified) {
    FileCko* key = database->GetKeyFile(kKeyKindOpenings);
    ASSERT_NE(key, nullptr);
    for (const auto& [classified, shown] :
         std::vector<std::pair<int, bool>>{{4999, true}, {5000, false}, {5001, false}}) {
        ASSERT_EQ(key->SetClassifiedCount(classified), 0);
        EXPECT_EQ(MakeList()->ShowsCounts(), shown) << classified;
    }
}

// Alt+N switches the keys' game counts on and off and is used up by the list, so that it opens
// no menu of the frame.
TEST_F(KeyListWindowTest, AltNTogglesTheCountsAndIsUsedUp) {
    auto list = MakeList();
    const auto altN = [&] {
        plat::SetKeyDown(0x12, true);
        const bool handled = plat::SendMessage(list->GetHWND(), plat::WM_SYSKEYDOWN, 'N',
                                               plat::LPARAM{1} << 29) != 0;
        plat::SendMessage(list->GetHWND(), plat::WM_SYSKEYUP, 'N', plat::LPARAM{3} << 30);
        plat::SetKeyDown(0x12, false);
        return handled;
    };
    const bool shown = list->ShowsCounts();
    EXPECT_TRUE(altN());
    EXPECT_EQ(list->ShowsCounts(), !shown);
    EXPECT_TRUE(altN());
    EXPECT_EQ(list->ShowsCounts(), shown);
}

// Opening the selection (Return in the database window) on one row walks the key list as the
// row's own Return does; several rows open their games merged at once, without the row's own
// Return.
TEST_F(KeyListWindowTest, LoadSelectedOnOneRowWalksTheKeys) {
    auto list = MakeList();
    list->SetCursorRow(0);
    ASSERT_TRUE(list->GetFuncs()->LoadSelected());
    EXPECT_EQ(list->GetCurrentKey(), sicilian);
    EXPECT_EQ(list->activations, 1) << "one row takes the row's own Return";
    list->SetCursorRow(0);
    ASSERT_TRUE(list->GetFuncs()->LoadSelected());
    EXPECT_EQ(list->GetCurrentKey(), 0) << "the \"..\" row goes up";
    EXPECT_TRUE(list->recorded->merged.empty());

    Activate(*list, 0);
    list->SetCursorRow(3);
    list->GetRowMap().SelectRange(3, 4);
    list->activations = list->openings = 0;
    ASSERT_TRUE(list->GetFuncs()->LoadSelected());
    EXPECT_EQ(list->recorded->merged, (std::vector<int>{1, 2}));
    EXPECT_EQ(list->activations + list->openings, 0) << "several rows merge straight away";
}

// The list's own opening of several selected rows (a double click among them) merges their
// games too, without the list operations' selection path.
TEST_F(KeyListWindowTest, OpeningSeveralSelectedRowsMergesTheirGames) {
    auto list = MakeList();
    Activate(*list, 0);
    list->SetCursorRow(3);
    list->GetRowMap().SelectRange(3, 4);
    list->OpenCurrent();
    EXPECT_EQ(list->recorded->merged, (std::vector<int>{1, 2}));
    EXPECT_TRUE(list->recorded->opened.empty());
}

// A root of exactly one key opens that key on the first listing, but the root shows itself
// when the user goes back up to it.
TEST_F(KeyListWindowTest, RootOfOneKeyOpensItOnTheFirstListingOnly) {
    // A fresh key file with one top key.
    ASSERT_EQ(database->CloseKey(kKeyKindOpenings, false), 0);
    ASSERT_TRUE(CreateKeyFiles(path, kKeyKindOpenings, 0, kKeyModeNew));
    ASSERT_EQ(database->OpenKey(kKeyKindOpenings, false), 0);
    FileCko* key = database->GetKeyFile(kKeyKindOpenings);
    const std::int32_t only = MakeEntry(*key, 0, "A00 - Irregular");
    ASSERT_EQ(key->AddEntry(only, 4, CkoIO::AddGame), 0);

    auto list = MakeList();
    EXPECT_EQ(list->GetCurrentKey(), only);
    EXPECT_EQ(list->GetEntries(), (std::vector<std::int32_t>{0, 4}));
    ASSERT_TRUE(list->GoUpOneLevel());
    EXPECT_EQ(list->GetCurrentKey(), 0);
    EXPECT_EQ(list->GetEntries(), (std::vector<std::int32_t>{only | kKeyBit}));
}

// Going up in the remembered tree mode from a normal listing shows the grandparent's tree, or
// the parent's when the parent lies directly under the root.
TEST_F(KeyListWindowTest, GoingUpInRememberedTreeModeShowsTheGrandparentsTree) {
    auto list = MakeList(0, true);
    EXPECT_TRUE(list->IsTreeMode());
    EXPECT_EQ(list->GetEntries(),
              (std::vector<std::int32_t>{sicilian | kKeyBit, najdorf | kKeyBit, english | kKeyBit,
                                         dragon | kKeyBit, ruy | kKeyBit}));
    EXPECT_EQ(list->GetDepths(), (std::vector<int>{0, 1, 2, 1, 0}));
    SaveScreenshot(*list, "dbwindow-keylist-tree.png");

    // Return on a sub-key lists it normally; the remembered tree mode stays.
    Activate(*list, 2);
    EXPECT_FALSE(list->IsTreeMode());
    EXPECT_TRUE(list->GetRememberedTreeMode());
    EXPECT_EQ(list->GetCurrentKey(), english);
    ASSERT_TRUE(list->GoUpOneLevel());
    EXPECT_TRUE(list->IsTreeMode());
    EXPECT_EQ(list->GetCurrentKey(), sicilian) << "the grandparent's tree";
    EXPECT_EQ(list->GetEntries(), (std::vector<std::int32_t>{0, najdorf | kKeyBit,
                                                             english | kKeyBit, dragon | kKeyBit}));

    Activate(*list, 3);
    ASSERT_EQ(list->GetCurrentKey(), dragon);
    ASSERT_TRUE(list->GoUpOneLevel());
    EXPECT_EQ(list->GetCurrentKey(), sicilian) << "the parent lies under the root";
}

// The row action: on a sub-key it shows that key as a tree, on ".." it goes up in tree mode.
TEST_F(KeyListWindowTest, RowActionShowsSubKeysAsTrees) {
    auto list = MakeList(sicilian);
    list->CycleRowMode(1);
    EXPECT_TRUE(list->IsTreeMode());
    EXPECT_EQ(list->GetCurrentKey(), najdorf);
    EXPECT_EQ(list->GetEntries(), (std::vector<std::int32_t>{0, english | kKeyBit}));
    list->ClearTreeMode();
    EXPECT_EQ(list->GetEntries(), (std::vector<std::int32_t>{0, english | kKeyBit, 3, 4}));
    list->CycleRowMode(0);
    EXPECT_EQ(list->GetCurrentKey(), sicilian) << "the row action on .. goes up";
    EXPECT_TRUE(list->IsTreeMode());
}

// Sub-key names are shortened from their end to fit, never below five characters.
struct FitCase {
    const char* name;
    int width;
    const char* expected;
};
class FitKeyNameTest : public ::testing::TestWithParam<FitCase> {};
TEST_P(FitKeyNameTest, ShortensNotBelowFiveCharacters) {
    // Every character is 10 pixels wide.
    auto measure = [](const SString& text) { return static_cast<int>(text.Len()) * 10; };
    EXPECT_STREQ(
        KeyListWindow::FitKeyName(SString(GetParam().name), GetParam().width, measure).GetStr(),
        GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Names, FitKeyNameTest,
                         ::testing::Values(FitCase{"Najdorf Variation", 1000, "Najdorf Variation"},
                                           FitCase{"Najdorf Variation", 70, "Najdorf"},
                                           FitCase{"Najdorf Variation", 10, "Najdo"},
                                           FitCase{"Dragon", 0, "Drago"}, FitCase{"Ruy", 0, "Ruy"},
                                           FitCase{"Slav", 20, "Slav"}),
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                             std::string name = std::string(info.param.name) + "_" +
                                                std::to_string(info.param.width);
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// A game the database does not hold opens "Please reclassify this key" and nothing else; a
// game opens through the list operations.
TEST_F(KeyListWindowTest, BrokenEntryAsksForReclassification) {
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    auto list = MakeList(ruy);
    ASSERT_EQ(list->GetEntries(), (std::vector<std::int32_t>{0, 7, 999}));
    Activate(*list, 1);
    EXPECT_EQ(list->recorded->opened, std::vector<int>{7});
    EXPECT_TRUE(ui.boxes.empty());
    Activate(*list, 2);
    EXPECT_EQ(list->recorded->opened, std::vector<int>{7});
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes.back().text, KeyListWindow::kReclassify);
    plat::SetUiService(previous);
}

// Selected sub-keys expand into every game below them; two selected rows open as a merge.
TEST_F(KeyListWindowTest, SelectedSubKeysExpandToTheirGames) {
    auto list = MakeList(sicilian);
    list->SetCursorRow(1);
    list->GetRowMap().SetCursorRow(4, true, true);
    std::unique_ptr<SelectedGameArr> games = list->GetSelectedGames();
    ASSERT_NE(games, nullptr);
    std::vector<int> numbers;
    for (int i = 0; i < games->GetCount(); ++i)
        numbers.push_back(*games->At(i));
    EXPECT_EQ(numbers, (std::vector<int>{2, 3, 4, 5}));
    list->OpenCurrent();
    EXPECT_EQ(list->recorded->merged, (std::vector<int>{2, 3, 4, 5}));
}

// The footer shows the cursor game's moves; on a sub-key it is empty.
TEST_F(KeyListWindowTest, FooterShowsTheCursorGamesMoves) {
    auto list = MakeList(sicilian);
    ASSERT_NE(list->GetFooter(), nullptr);
    list->GoToLine(3, 0);
    Pump();
    ASSERT_EQ(list->CurrentGame(), 1);
    EXPECT_EQ(list->GetFooter()->GetFooterText().GetStr()[0], '1');
    SaveScreenshot(*list, "dbwindow-keylist-footer.png");
    list->GoToLine(1, 0);
    Pump();
    EXPECT_EQ(list->GetFooter()->GetFooterText(), SString(""));
    // Without a cursor there is no cursor game.
    list->ClearSelection();
    EXPECT_EQ(list->CurrentGame(), -1);
}

// A list without a database or a key file lists nothing and paints nothing.
// A kind the database has no key file for lists nothing: Return opens nothing and a search
// finds nothing.
TEST_F(KeyListWindowTest, AKindWithoutItsKeyFileListsNothing) {
    auto list = std::make_unique<RecordingKeyList>(host.get(), database.get(), 0x200000, 0, false,
                                                   Font(SString("DejaVu Sans"), 12));
    list->CreateFuncs();
    EXPECT_TRUE(list->GetEntries().empty());
    EXPECT_EQ(list->CurrentGame(), -1);
    list->ActivateLine();
    EXPECT_TRUE(list->recorded->opened.empty());
    GameSearchMask mask;
    mask.gameDataOn = true;
    EXPECT_EQ(list->RunSearch(mask), 0);
    // Its page stays blank: not even the text of an empty key shows.
    list->SetPosSizePixel(Point(0, 0), Size(880, 400));
    list->Show();
    Pump();
    list->GetBody()->Invalidate();
    list->GetBody()->Update();
    const Size size = list->GetBody()->GetOutputSizePixel();
    const plat::HDC dc = plat::GetDC(list->GetBody()->GetHWND());
    const plat::COLORREF paper = plat::GetPixel(dc, size.Width() - 2, size.Height() - 2);
    int ink = 0;
    for (int y = 0; y < 2 * list->GetLineHeight(); ++y)
        for (int x = 0; x < size.Width(); ++x)
            ink += plat::GetPixel(dc, x, y) != paper ? 1 : 0;
    plat::ReleaseDC(list->GetBody()->GetHWND(), dc);
    EXPECT_EQ(ink, 0);
}

TEST_F(KeyListWindowTest, NoDatabaseListsNothing) {
    auto list = std::make_unique<KeyListWindow>(host.get(), nullptr, kKeyKindOpenings, 0, false,
                                                Font(SString("DejaVu Sans"), 12));
    EXPECT_TRUE(list->GetEntries().empty());
    EXPECT_EQ(list->GetLineCount(), 1);
    EXPECT_EQ(list->PaintLine(0, Point(0, 0), 0), 1);
    EXPECT_FALSE(list->GoUpOneLevel());
}

} // namespace

namespace {

// A search filters the key's games and keeps ".." and the sub-keys; a found game opens at the
// search's match, a game of the unfiltered key at the ply the key gives (1 without a mask).
TEST_F(KeyListWindowTest, SearchFiltersTheKeysGames) {
    auto list = MakeList(sicilian);
    EXPECT_EQ(list->GetKeyPly(2), 1);
    GameSearchMask mask;
    SetPlayerSearch(mask, "White2");
    EXPECT_EQ(list->RunSearch(mask), 1);
    EXPECT_TRUE(list->IsFilterOn());
    EXPECT_EQ(list->GetEntries(),
              (std::vector<std::int32_t>{0, najdorf | kKeyBit, dragon | kKeyBit, 2}));
    Activate(*list, 3);
    EXPECT_EQ(list->recorded->opened, std::vector<int>{2});
    EXPECT_EQ(list->recorded->plies, std::vector<int>{-1});
}

TEST_F(KeyListWindowTest, UnfilteredGameOpensAtTheKeysPly) {
    auto list = MakeList(ruy);
    Activate(*list, 1);
    EXPECT_EQ(list->recorded->opened, std::vector<int>{7});
    EXPECT_EQ(list->recorded->plies, std::vector<int>{1});
}

} // namespace

// A theme key list titles itself with the kind's name at the root and with the listed key's
// name below it, in every listing mode; the openings list keeps its column titles.
TEST_F(KeyListWindowTest, ThemeKeyTitleRowNamesTheKindOrTheListedKey) {
    constexpr std::uint64_t kThemeKind = 0x200000;
    ASSERT_TRUE(CreateKeyFiles(path, kThemeKind, 0, kKeyModeNew));
    ASSERT_EQ(database->OpenKey(kThemeKind, false), 0);
    FileCko* key = database->GetKeyFile(kThemeKind);
    ASSERT_NE(key, nullptr);
    const std::int32_t attack = MakeEntry(*key, 0, "Kingside attack");
    const std::int32_t sacrifice = MakeEntry(*key, attack, "Bishop sacrifice");
    MakeEntry(*key, 0, "Queenside play");
    ASSERT_EQ(key->AddEntry(sacrifice, 3, CkoIO::AddGame), 0);

    KeyListWindow list(host.get(), database.get(), kThemeKind, 0, false,
                       Font(SString("DejaVu Sans"), 12));
    list.CreateFuncs();
    list.SetPosSizePixel(Point(0, 0), Size(600, 200));
    list.Show();
    ASSERT_EQ(list.GetCurrentKey(), 0);
    const SString kindName = TabbedDBListWin::KeyCaption(1);
    ASSERT_GT(kindName.Len(), 0);
    EXPECT_FALSE(list.GetTitleRow()->IsColumnMode());
    EXPECT_STREQ(list.GetTitleRow()->GetTopText().GetStr(), kindName.GetStr());

    list.ShowKey(attack);
    EXPECT_STREQ(list.GetTitleRow()->GetTopText().GetStr(), "Kingside attack");
    Pump();
    list.GetBody()->Update();
    SaveScreenshot(list, "dbwindow-themekey-title.png");
    list.ShowKeyTree(sacrifice);
    EXPECT_STREQ(list.GetTitleRow()->GetTopText().GetStr(), "Bishop sacrifice");
    ASSERT_TRUE(list.GoUpOneLevel());
    EXPECT_STREQ(list.GetTitleRow()->GetTopText().GetStr(), "Kingside attack");
    list.ShowKey(0);
    EXPECT_STREQ(list.GetTitleRow()->GetTopText().GetStr(), kindName.GetStr());

    // The openings list titles its key with the moves to it and the opening's name instead.
    auto openings = MakeList(sicilian);
    EXPECT_FALSE(openings->GetTitleRow()->IsColumnMode());
}

// The openings key of real games classified through the supplied key's positions: a key's
// title names the moves to its position (with the ECO code the games share) and, on its second
// line, the opening; the rows' moves start at that position.
TEST_F(KeyListWindowTest, OpeningTitleNamesTheMovesToTheKeyAndTheOpening) {
    OpeningNameTable names(0);
    const SString fischer = scratch.SPath("Fischer.rzh");
    const int count = ImportFixture("pgn-extract_test_fischer.pgn", fischer);
    ASSERT_GT(count, 0);
    // The supplied small key, whose position file classifies the games.
    const std::filesystem::path supplied =
        std::filesystem::path(ARDENIX_RESOURCE_FOLDER) / "Default.cko" / "English";
    for (const char* extension : {".cko", ".cpo"})
        std::filesystem::copy_file(supplied / (std::string("Small") + extension),
                                   scratch.Path(std::string("Fischer") + extension));
    RzgDatabase database(fischer, false, false);
    ASSERT_EQ(database.OpenKey(kKeyKindOpenings, false), 0);
    for (int n = 1; n <= count; ++n) {
        RZGame game;
        database.ClassifyGame(&game, n, kKeyKindOpenings, false);
    }
    KeyListWindow list(host.get(), &database, kKeyKindOpenings, 0, false,
                       Font(SString("DejaVu Sans"), 12));
    list.CreateFuncs();
    list.SetPosSizePixel(Point(0, 0), Size(880, 400));
    list.Show();
    // The first key, depth first, that lists games of its own.
    auto holdsGames = [&] {
        for (std::int32_t entry : list.GetEntries())
            if (entry > 0 && (entry & kKeyBit) == 0)
                return true;
        return false;
    };
    std::function<bool(std::int32_t, int)> find = [&](std::int32_t key, int depth) {
        list.ShowKey(key);
        if (holdsGames())
            return true;
        const std::vector<std::int32_t> entries = list.GetEntries();
        for (std::int32_t entry : entries)
            if ((entry & kKeyBit) != 0 && depth < 8 && find(entry & ~kKeyBit, depth + 1))
                return true;
        return false;
    };
    ASSERT_TRUE(find(0, 0)) << "no key holds games";
    ASSERT_TRUE(holdsGames());
    const std::string top = list.GetTitleRow()->GetTopText().GetStr();
    const std::string bottom = list.GetTitleRow()->GetBottomText().GetStr();
    // The Caro-Kann key comes first; its games reach it after 1.e4 c6.
    EXPECT_EQ(top, "1.e4 c6");
    EXPECT_EQ(bottom, "Caro-Kann defence");
    EXPECT_EQ(list.GetFirstPly(), 2);
    EXPECT_FALSE(list.IsFirstPlyOn());
    EXPECT_EQ(list.GetTitleRow()->GetLineCount(), 2);
    // The title row grew to its two lines, and shrinks back to one at the root, which names no
    // opening.
    EXPECT_EQ(list.GetTitleRow()->GetOutputSizePixel().Height(), 2 * list.GetLineHeight() + 1);
    list.ShowKey(0);
    EXPECT_EQ(list.GetTitleRow()->GetBottomText().Len(), 0u);
    EXPECT_EQ(list.GetTitleRow()->GetOutputSizePixel().Height(), list.GetLineHeight() + 1);
    ASSERT_TRUE(find(0, 0));
    Pump();
    list.GetBody()->Update();
    SaveScreenshot(list, "dbwindow-openings-title.png");
}

// A key's game row names White alone when the game has no Black: no dash follows the name. A
// game with both players names them with the dash between.
TEST_F(KeyListWindowTest, AGameRowWithoutBlackNamesWhiteAlone) {
    RZGame lone = rzgtest::MakeGame(41, 12);
    lone.header.blackPlayer = RZPlayer();
    ASSERT_EQ(database->AppendGame(&lone), 0);
    GameHeader header;
    ASSERT_EQ(database->LoadHeader(kGames + 1, &header), 0);
    ASSERT_EQ(header.blackPlayer.GetLastName().Len(), 0u);
    FileCko* key = database->GetKeyFile(kKeyKindOpenings);
    ASSERT_NE(key, nullptr);
    const std::int32_t closed = MakeEntry(*key, 0, "Closed games");
    for (const int game : {kGames + 1, 10})
        ASSERT_EQ(key->AddEntry(closed, game, CkoIO::AddGame), 0);
    auto list = MakeList(closed);
    ASSERT_EQ(list->GetEntries(), (std::vector<std::int32_t>{0, 10, kGames + 1}));
    list->SetCursorRow(0);
    list->Invalidate();
    list->GetBody()->Update();
    LineWindow& body = *list->GetBody();
    const int h = list->GetLineHeight();
    const int names = list->GetTitleRow()->GetColumnX(GameTitleWindow::kNames);
    body.ChangeFont(list->GetBoldFont());
    // Where the row's names end when they read as the text: its last pixel lies within the
    // text's last letter.
    const plat::HDC dc = plat::GetDC(body.GetHWND());
    const int width = body.GetOutputSizePixel().Width();
    const plat::COLORREF paper = plat::GetPixel(dc, width - 2, h + 1);
    const auto rightmostInk = [&](int row) {
        int right = -1;
        for (int y = row * h; y < (row + 1) * h; ++y)
            for (int x = names; x < width; ++x)
                if (plat::GetPixel(dc, x, y) != paper)
                    right = std::max(right, x);
        return right;
    };
    for (const auto& [row, text] :
         std::vector<std::pair<int, const char*>>{{2, "White4,A"}, {1, "White10,A - Black10,B"}}) {
        SCOPED_TRACE(text);
        const SString shown(text);
        const int end = names + body.GetTextSize(shown, 0, shown.Len()).Width();
        const int last = body.GetTextSize(shown.Copy(shown.Len() - 1), 0, 1).Width();
        EXPECT_LT(rightmostInk(row), end);
        EXPECT_GE(rightmostInk(row), end - last);
    }
    plat::ReleaseDC(body.GetHWND(), dc);
    SaveScreenshot(*list, "dbwindow-key-row-without-black.png");
}

// A key's opening title names the moves of the game that reaches the key soonest among the
// key's first six games: a seventh game that reaches it sooner is not read. The games reach
// the Caro-Kann key of the supplied small key after 1.e4 c6 2.d4, or after 1.Nf3 Nf6 2.Ng1 Ng8
// 3.e4 c6 4.d4; the one direct game is the sixth or the seventh.
struct TitleGamesCase {
    const char* name;
    int roundabout;  // games before the direct one that reach the key in seven plies
    const char* top; // the title's moves, knights in the figurine font
    int ply;
};

class OpeningTitleGamesTest : public KeyListWindowTest,
                              public ::testing::WithParamInterface<TitleGamesCase> {};

TEST_P(OpeningTitleGamesTest, TheTitleReadsTheFirstSixGames) {
    const TitleGamesCase& c = GetParam();
    OpeningNameTable names(0);
    const SString path = scratch.SPath("Transposed.rzh");
    {
        RzgDatabase writer(path, true, false);
        const auto append = [&](const std::vector<const char*>& moves, int n) {
            RZGame game;
            game.header.whitePlayer = RZPlayer(SString(("White" + std::to_string(n)).c_str()));
            game.header.blackPlayer = RZPlayer(SString(("Black" + std::to_string(n)).c_str()));
            GameCursor cursor(&game);
            for (const char* move : moves)
                cursor.AddMove(Move((move[0] - 'a') * 8 + (move[1] - '1'),
                                    (move[2] - 'a') * 8 + (move[3] - '1'), 0),
                               GameCursor::kModeOverwrite);
            ASSERT_EQ(writer.AppendGame(&game), 0);
        };
        for (int n = 1; n <= c.roundabout; ++n)
            append({"g1f3", "g8f6", "f3g1", "f6g8", "e2e4", "c7c6", "d2d4", "d7d5"}, n);
        append({"e2e4", "c7c6", "d2d4", "d7d5"}, c.roundabout + 1);
    }
    const std::filesystem::path supplied =
        std::filesystem::path(ARDENIX_RESOURCE_FOLDER) / "Default.cko" / "English";
    for (const char* extension : {".cko", ".cpo"})
        std::filesystem::copy_file(supplied / (std::string("Small") + extension),
                                   scratch.Path(std::string("Transposed") + extension));
    RzgDatabase transposed(path, false, false);
    ASSERT_EQ(transposed.OpenKey(kKeyKindOpenings, false), 0);
    const int games = c.roundabout + 1;
    for (int n = 1; n <= games; ++n) {
        RZGame game;
        transposed.ClassifyGame(&game, n, kKeyKindOpenings, false);
    }
    KeyListWindow list(host.get(), &transposed, kKeyKindOpenings, 0, false,
                       Font(SString("DejaVu Sans"), 12));
    list.CreateFuncs();
    list.SetPosSizePixel(Point(0, 0), Size(880, 400));
    list.Show();
    // The key that lists every game, depth first.
    std::function<bool(std::int32_t, int)> find = [&](std::int32_t key, int depth) {
        list.ShowKey(key);
        const std::vector<std::int32_t> entries = list.GetEntries();
        const auto isGame = [](std::int32_t entry) { return entry > 0 && (entry & kKeyBit) == 0; };
        if (std::count_if(entries.begin(), entries.end(), isGame) == games)
            return true;
        for (std::int32_t entry : entries)
            if ((entry & kKeyBit) != 0 && depth < 8 && find(entry & ~kKeyBit, depth + 1))
                return true;
        return false;
    };
    ASSERT_TRUE(find(0, 0)) << "no key lists the games";
    EXPECT_STREQ(list.GetTitleRow()->GetTopText().GetStr(), c.top);
    EXPECT_STREQ(list.GetTitleRow()->GetBottomText().GetStr(), "Caro-Kann defence");
    EXPECT_EQ(list.GetFirstPly(), c.ply);
}

INSTANTIATE_TEST_SUITE_P(
    KeyGames, OpeningTitleGamesTest,
    ::testing::Values(TitleGamesCase{"TheDirectGameSixth", 5, "1.e4 c6 2.d4", 3},
                      TitleGamesCase{"TheDirectGameSeventh", 6,
                                     "1.\xA4"
                                     "f3 \xA4"
                                     "f6 2.\xA4"
                                     "g1 \xA4"
                                     "g8 3.e4 c6 4.d4",
                                     7}),
    [](const ::testing::TestParamInfo<TitleGamesCase>& info) { return info.param.name; });
