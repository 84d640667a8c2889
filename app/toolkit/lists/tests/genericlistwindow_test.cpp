// Generic, string and figurine lists: entries owned and drawn per line, thin lines grey,
// the horizontal offset, variation lines that keep their engine line, and the footer.
#include "app/chess/localizednotation.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "app/toolkit/lists/figurinestringlistwindow.h"
#include "app/toolkit/lists/genericlistwindow.h"
#include "app/toolkit/lists/listfooter.h"
#include "app/toolkit/lists/tests/listtesthelpers.h"
#include "framework/window/scrollbar.h"
#include "platform/window/accessibility.h"

namespace {

const Font kListFont(SString("DejaVu Sans"), 13);

// An entry that records where it was drawn and counts the entries deleted.
class RecordingEntry : public ListWindowEntry {
public:
    // The vector is borrowed, not owned: it must exist for as long as the entry may be drawn.
    explicit RecordingEntry(std::vector<Point>* points) : points(points) {}
    ~RecordingEntry() override { ++deleted; }
    void Draw(const Point& point, OutputDevice&) override { points->push_back(point); }
    SString GetText() const override { return SString("recorded"); }
    SString GetSortText() const override { return GetText(); }

    // Counts over the whole test process and is not reset, so a test compares it with a value
    // taken beforehand.
    static inline int deleted = 0;
    std::vector<Point>* points;
};

// A variation line that counts its deletion.
class CountedVarEntry : public VarSLWEntry {
public:
    // The text "1.e4" is what a test reads back to see that this entry has taken its place in the
    // list.
    CountedVarEntry() : VarSLWEntry(SString("1.e4"), 400, ColorBlack) {}
    ~CountedVarEntry() override { ++deleted; }
    static inline int deleted = 0;
};

class GenericListTest : public ListTest {
protected:
    // Builds a shown list whose height fits the given number of rows plus a scroll bar. The size
    // is set twice because the second height is worked out from the list's own line height, which
    // can be asked for only once the list exists.
    template <typename List> std::unique_ptr<List> Make(int rows = 10) {
        auto list = std::make_unique<List>(host.get(), kListFont, true);
        list->SetPosSizePixel(Point(0, 0), Size(300, 300));
        list->SetPosSizePixel(Point(0, 0),
                              Size(300, rows * list->GetLineHeight() + ListWindow::kScrollBarSize));
        list->Show();
        Pump();
        return list;
    }
};

TEST_F(GenericListTest, HoldsAnyNumberOfStringsAndRemovesPastTheEnd) {
    auto list = Make<StringListWindow>();
    for (int i = 0; i < 150; ++i)
        list->AddString(SString("Line ") + SString(i), 400, ColorBlack);
    EXPECT_EQ(list->GetLineCount(), 150);
    EXPECT_EQ(std::string(list->GetString(149).GetStr()), "Line 149");
    // Row 150 is one past the end. It gives an empty text and a null entry rather than an error.
    EXPECT_EQ(std::string(list->GetString(150).GetStr()), "");
    EXPECT_EQ(list->GetEntry(150), nullptr);
    list->RemoveStrings(147, 5);
    EXPECT_EQ(list->GetLineCount(), 147) << "only the three there were";
    list->RemoveStrings(10, 2);
    EXPECT_EQ(std::string(list->GetString(10).GetStr()), "Line 12") << "later lines move up";
    list->RemoveStrings(0, 1);
    EXPECT_EQ(list->GetLineCount(), 144) << "the first line too";
    EXPECT_EQ(std::string(list->GetString(0).GetStr()), "Line 1");
    list->ClearEntries();
    EXPECT_EQ(list->GetLineCount(), 0);
}

TEST_F(GenericListTest, LinesStartTwoPixelsRightOfTheRowLessTheHorizontalOffset) {
    auto list = Make<GenericListWindow>();
    std::vector<Point> points;
    // The list takes over the raw pointer; the last check of this test relies on that.
    list->AddEntry(new RecordingEntry(&points));
    list->UpdateView(1);
    Pump();
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.back(), Point(2, 0));
    // Thumb first, scroll message second: after both, the entry is expected 10 pixels further
    // left, at x = -8.
    list->GetHorizontalBar()->ChangeThumbPos(10);
    list->GetHorizontalBar()->ProcessScroll(plat::WM_HSCROLL, 8, 0);
    Pump();
    EXPECT_EQ(points.back(), Point(2 - 10, 0));
    // Taken just before the list goes, so that entries deleted by other tests do not count.
    const int before = RecordingEntry::deleted;
    list.reset();
    EXPECT_EQ(RecordingEntry::deleted, before + 1) << "the list owns its entries";
}

TEST_F(GenericListTest, ChangesOffThePagePaintNothingAndAddingWaitsForARefresh) {
    auto list = Make<StringListWindow>(5);
    std::vector<Point> points;
    list->AddEntry(new RecordingEntry(&points));
    for (int i = 1; i < 20; ++i)
        list->AddString(SString("Line ") + SString(i), 400, ColorBlack);
    Pump();
    EXPECT_TRUE(points.empty()) << "not shown before the caller refreshes";
    list->SetString(15, SString("changed"), 700, ColorRed);
    EXPECT_EQ(std::string(list->GetString(15).GetStr()), "changed");
    list->SetEntryStyle(16, 300, ColorBlue);
    auto* entry = dynamic_cast<StringLWEntry*>(list->GetEntry(16));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetWeight(), 300);
    list->SetEntryStyle(0, 300, ColorBlue); // not a string entry: skipped
    list->UpdateView(1);
    Pump();
    EXPECT_EQ(points.size(), 1u) << "shown once refreshed";
    EXPECT_TRUE(ShowsFreshPaint(*list));
}

TEST_F(GenericListTest, AChangedLineOnThePageIsPaintedAtOnce) {
    auto list = Make<StringListWindow>(5);
    for (int i = 0; i < 5; ++i)
        list->AddString(SString("Line ") + SString(i), 400, ColorBlack);
    list->UpdateView(1);
    Pump();
    ASSERT_TRUE(ShowsFreshPaint(*list));
    // No UpdateView and no Pump follow, so the new text has to be on the screen by the time
    // SetString returns. A longer text in another weight and colour makes a stale line stand out.
    list->SetString(2, SString("a much longer line"), 700, ColorRed);
    EXPECT_TRUE(ShowsFreshPaint(*list));
}

// One case: the weight and colour number given to an entry, and the colour it should be drawn in.
// The number is a plain integer so that a case can also hold one that names no colour.
struct WeightCase {
    int weight;
    std::int32_t colorName;
    ColorName drawn;
};

class StringEntryColorTest : public ::testing::TestWithParam<WeightCase> {};

TEST_P(StringEntryColorTest, ThinLinesAreGrey) {
    const StringLWEntry entry(SString("Nf3"), static_cast<std::int16_t>(GetParam().weight),
                              GetParam().colorName);
    EXPECT_EQ(entry.GetDrawColor(), Color(GetParam().drawn));
}

// The cases sit on the edges: 300 is the last grey weight and 301 the first to keep its colour.
// ColorScrollBar + 1 is the first number past the named colours and falls back to black, as does
// 99.
INSTANTIATE_TEST_SUITE_P(Weights, StringEntryColorTest,
                         ::testing::Values(WeightCase{300, ColorRed, ColorGray},
                                           WeightCase{100, ColorBlue, ColorGray},
                                           WeightCase{301, ColorRed, ColorRed},
                                           WeightCase{700, ColorDarkBlue, ColorDarkBlue},
                                           WeightCase{400, 99, ColorBlack},
                                           WeightCase{400, ColorScrollBar + 1, ColorBlack}),
                         [](const auto& info) {
                             // Weight alone would not do for a name, since 400 occurs twice and
                             // GoogleTest wants unique names. The colour number tells them apart,
                             // as in Weight400Colour99.
                             return "Weight" + std::to_string(info.param.weight) + "Colour" +
                                    std::to_string(info.param.colorName);
                         });

TEST_F(GenericListTest, StringListScreenshot) {
    auto list = Make<StringListWindow>(6);
    list->AddString(SString("Engine: Stockfish 16"), 700, ColorBlack);
    // Red, but weight 300 makes it grey in the picture, while the line of weight 301 below keeps
    // its green.
    list->AddString(SString("depth 24, 3.2 Mn/s"), 300, ColorRed);
    list->AddString(SString("+0.31 1.e4 e5 2.Nf3"), 400, ColorDarkBlue);
    list->AddString(SString("+0.25 1.d4 d5"), 400, ColorRed);
    list->AddString(SString("best move found"), 301, ColorDarkGreen);
    list->UpdateView(1);
    // The cursor's row is drawn inverted; row 1 is checked as well to show that the inversion
    // stays on row 2.
    list->SetCursorRow(2);
    EXPECT_TRUE(ShowsFreshPaint(*list));
    EXPECT_TRUE(RowLooksInverted(*list, 2));
    EXPECT_FALSE(RowLooksInverted(*list, 1));
    SaveScreenshot(*list, "stringlistwindow.png");
}

// Lends its own FrameParams to the program as the frame settings for the length of a test. The
// binding is removed in TearDown, before the member is destroyed, so that no pointer to it is left
// behind.
class FigurineListTest : public GenericListTest {
protected:
    void SetUp() override {
        GenericListTest::SetUp();
        BindFrameSettings(&frame);
    }
    void TearDown() override {
        BindFrameSettings(nullptr);
        GenericListTest::TearDown();
    }
    // Tests change this before they create a list, as the language test does.
    FrameParams frame;
};

TEST_F(FigurineListTest, BoldLinesUseTheBoldStyle) {
    auto list = Make<FigurineStringListWindow>();
    FigurineFonts& fonts = list->GetFigurineFonts();
    std::array<Font, FigurineFonts::SlotCount> slots;
    // Each slot gets its own height, 12 plus its number, so the height of the text font reveals
    // which slot an entry chose.
    for (int slot = 0; slot < FigurineFonts::SlotCount; ++slot)
        slots[slot] = Font(SString("DejaVu Sans"), 12 + slot);
    fonts.SetFonts(slots);
    FigurineSLWEntry bold(SString("1.e4"), 700, ColorBlack);
    // Weight 700 is above 550 and picks slot 1, hence height 13. DrawFigurine does not put the
    // fonts back, which is why the choice can still be read afterwards.
    bold.DrawFigurine(Point(0, 0), fonts);
    Font text = fonts.GetTextFont();
    EXPECT_EQ(text.GetHeight(), 13) << "slot 1";
    EXPECT_EQ(text.GetWeight(), 700);
    // Weight 300 picks slot 0 and turns the red line grey.
    FigurineSLWEntry thin(SString("1.e4"), 300, ColorRed);
    thin.DrawFigurine(Point(0, 0), fonts);
    text = fonts.GetTextFont();
    EXPECT_EQ(text.GetHeight(), 12) << "slot 0";
    EXPECT_EQ(text.GetColor(), Color(ColorGray));
}

// The parameter pairs a language number with the figurine mode expected for it.
class FigurineLanguageTest : public FigurineListTest,
                             public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(FigurineLanguageTest, LetterLanguagesDrawMovesWithTheTextFont) {
    // Set before the list is made, because the mode is read right after creation with nothing in
    // between to refresh it.
    frame.language = GetParam().first;
    auto list = Make<FigurineStringListWindow>();
    EXPECT_EQ(list->GetFigurineFonts().GetFigurineMode(), GetParam().second);
}

// Numbers 12 and 13 are neighbours with opposite results, so a simple limit on the number would
// not pass.
INSTANTIATE_TEST_SUITE_P(Languages, FigurineLanguageTest,
                         ::testing::Values(std::pair{0, true}, std::pair{12, false},
                                           std::pair{17, false}, std::pair{13, true}),
                         [](const auto& info) {
                             return "Language" + std::to_string(info.param.first);
                         });

TEST_F(FigurineListTest, VariationLinesKeepTheirEngineLine) {
    auto list = Make<VarAndStringListWindow>(5);
    EvaluatedVariation line;
    line.moves.resize(3);
    list->AddString(SString("depth 12"), 300, ColorBlack);
    list->AddVariation(line, SString("1.e4 e5 2.Nf3"), 400, ColorBlack);
    list->AddString(SString("depth 13"), 300, ColorBlack);
    list->AddVariation(line, SString("1.d4"), 400, ColorBlack);
    EXPECT_EQ(list->GetCellSize(), Size(1, list->GetLineHeight()));
    ASSERT_NE(list->GetVisibleVariation(1), nullptr);
    EXPECT_EQ(list->GetVisibleVariation(1)->moves.size(), 3u);
    // A line without a variation answers null, so callers have to check before they use the
    // result.
    EXPECT_EQ(list->GetVisibleVariation(0), nullptr);
    EXPECT_EQ(list->GetLastVariation(), list->GetVisibleVariation(3));

    // Line 5 of four: refused; SetString deletes the entry it made (the sanitizer build
    // would report a leak).
    auto refused = std::make_unique<CountedVarEntry>();
    // A refused entry stays with the caller, which is why the pointer is only lent here with
    // get(). The accepted call further down uses release(), since the list owns the entry from
    // then on.
    EXPECT_FALSE(list->ReplaceEntry(refused.get(), 5));
    list->SetString(5, SString("refused"), 400, ColorBlack);
    EXPECT_EQ(list->GetLineCount(), 4);
    // Counted from here, as the list now holds the only CountedVarEntry that the next steps can
    // delete.
    const int before = CountedVarEntry::deleted;
    EXPECT_TRUE(list->ReplaceEntry(refused.release(), 2));
    EXPECT_EQ(std::string(list->GetString(2).GetStr()), "1.e4");
    list->SetString(2, SString("depth 14"), 300, ColorBlack);
    EXPECT_EQ(CountedVarEntry::deleted, before + 1) << "the replaced line is deleted";
    list->UpdateView(1);

    // The entries made earlier hold copies, so growing this line does not reach them. Only the
    // entry made by SetVariation gets the five moves.
    line.moves.resize(5);
    list->SetVariation(line, SString("1.c4"), 0, 400, ColorBlack);
    EXPECT_EQ(list->GetVisibleVariation(0)->moves.size(), 5u);
    EXPECT_EQ(std::string(list->GetString(0).GetStr()), "1.c4");
    EXPECT_TRUE(ShowsFreshPaint(*list));
}

// Row 0 is a valid answer for the last variation. A search that stopped at row 1 or took 0 for
// "none" would miss it here.
TEST_F(FigurineListTest, TheLastVariationMayStandOnTheFirstLine) {
    auto list = Make<VarAndStringListWindow>(5);
    EvaluatedVariation line;
    line.moves.resize(2);
    list->AddVariation(line, SString("1.e4 e5"), 400, ColorBlack);
    list->AddString(SString("depth 12"), 300, ColorBlack);
    ASSERT_NE(list->GetVisibleVariation(0), nullptr);
    EXPECT_EQ(list->GetLastVariation(), list->GetVisibleVariation(0));
}

TEST_F(FigurineListTest, APlainFigurineLineCannotBeReplaced) {
    auto list = Make<VarAndStringListWindow>(5);
    // The qualified call goes through the base list's AddString instead of the one
    // VarAndStringListWindow offers, which gives a line that ReplaceEntry refuses. The refused
    // entry is again the test's own to delete.
    list->FigurineStringListWindow::AddString(SString("1.e4"), 400, ColorBlack);
    auto* entry = new CountedVarEntry;
    EXPECT_FALSE(list->ReplaceEntry(entry, 0));
    delete entry;
}

TEST_F(FigurineListTest, FigurineListScreenshot) {
    auto list = Make<FigurineStringListWindow>(5);
    // Chess bytes of the standard table: king, queen, rook, bishop, knight.
    list->AddString(SString("1.e4 e5 2.\xA4"
                            "f3 \xA4"
                            "c6"),
                    700, ColorBlack);
    // The literal is split after the chess byte because a hex escape takes in every hex digit that
    // follows: written together, the b of b5 would become part of the escape.
    list->AddString(SString("3.\xA2"
                            "b5 a6 4.\xA2"
                            "a4"),
                    400, ColorDarkBlue);
    list->AddString(SString("depth 20"), 300, ColorBlack);
    list->UpdateView(1);
    list->SetCursorRow(1);
    EXPECT_TRUE(ShowsFreshPaint(*list));
    EXPECT_TRUE(RowLooksInverted(*list, 1));
    SaveScreenshot(*list, "figurinelistwindow.png");
}

// A screen reader reads the footer as a label of what it shows, its figurines and capture
// sign as letters; an empty footer reads nothing, and every new text is told to the tree.
TEST_F(FigurineListTest, TheFooterReadsAsALabelOfItsTextWithThePiecesAsLetters) {
    ListFooter footer(host.get());
    footer.SetPosSizePixel(Point(0, 0), Size(200, 20));
    footer.Show();
    footer.SetFooterFont(kListFont);
    // The letters of the interface's language, which the program always loads.
    GetInterfaceLetters().SetEnglish();
    // Static, so that the hook's lambda can reach it without a capture. It is cleared next because
    // its contents outlive a single run of the test.
    static std::vector<plat::HWND> named;
    named.clear();
    plat::SetWinEventHook([](plat::DWORD event, plat::HWND hwnd, plat::LONG, plat::LONG) {
        if (event == plat::EVENT_OBJECT_NAMECHANGE)
            named.push_back(hwnd);
    });
    footer.SetFooterText(SString("n=40    1.e4 e5 2.\xA2"
                                 "e2 d5 3.\xA2\x8D"
                                 "d3"));
    // Unhooked before the checks, so the ClearFooterText further down adds nothing to the list,
    // and the one entry comes from SetFooterText.
    plat::SetWinEventHook(nullptr);
    EXPECT_EQ(named, std::vector<plat::HWND>{footer.GetHWND()});
    const plat::AccessibleQuery query = plat::QueryAccessible(footer.GetHWND());
    EXPECT_EQ(query.role, plat::AccessibleRole::StaticText);
    // The byte A2 is read as K and 8D as x, so the last move comes out as Kxd3.
    EXPECT_EQ(query.name, "n=40    1.e4 e5 2.Ke2 d5 3.Kxd3");
    footer.ClearFooterText();
    EXPECT_EQ(plat::QueryAccessible(footer.GetHWND()).name, "");
    // The letters are shared by the whole program, so the figurines are put back for the tests
    // that follow.
    GetInterfaceLetters().SetFigurines();
}

TEST_F(FigurineListTest, AnEmptyFooterShowsOnlyItsBackground) {
    ListFooter footer(host.get());
    footer.SetPosSizePixel(Point(0, 0), Size(200, 20));
    footer.Show();
    footer.SetFooterFont(kListFont);
    footer.SetFooterText(SString("12 games"));
    // Counts the pixels that differ from the top right corner. The corner serves as background
    // because the short text does not reach x = 199 in a footer 200 pixels wide.
    const auto countInk = [&] {
        int ink = 0;
        const plat::HDC dc = plat::GetDC(footer.GetHWND());
        const plat::COLORREF background = plat::GetPixel(dc, 199, 0);
        for (int x = 0; x < 200; ++x)
            for (int y = 0; y < 20; ++y)
                ink += plat::GetPixel(dc, x, y) != background;
        plat::ReleaseDC(footer.GetHWND(), dc);
        return ink;
    };
    // Shows that the count does see text; without it, the zero below could also come from a footer
    // that never painted.
    EXPECT_GT(countInk(), 20);
    footer.ClearFooterText();
    EXPECT_EQ(countInk(), 0);
}

} // namespace
