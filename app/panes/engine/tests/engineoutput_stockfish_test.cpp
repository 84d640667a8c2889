// The engine-output pane on stockfish through a real engine wrapper: the lines, scores and
// depth of a three-line analysis in the engine's order, one line, four and back, and stopping;
// a screenshot of the pane.
#include "app/panes/engine/engineoutputwindow.h"

#include "app/boards/replay/replayboardwin.h"
#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/evaluatedvariationvector.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/searchsettings.h"
#include "app/engines/tests/scratchengines.h"
#include "app/engines/tests/searchtesthelpers.h"
#include "app/looks/enginelogos/namelogopainter.h"
#include "app/panes/engine/enginepaneset.h"
#include "app/panes/engine/evaluationsignal.h"
#include "app/panes/engine/tests/enginepanetesthelpers.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/shellversion.h"
#include "common/testing/generouswait.h"
#include "platform/window/imagecodec.h"
#include "platform/window/window.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using ChessEngine64::EngineWrapper;

namespace {

constexpr const char* kStockfish = "/usr/games/stockfish";
constexpr int kSearchWaitMs = ardenix_testing::kGenerousWaitMs;

class EngineOutputStockfish : public EnginePaneTest {
protected:
    void SetUp() override {
        EnginePaneTest::SetUp();
        ASSERT_TRUE(fs::exists(kStockfish)) << "install the package stockfish";
        setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
        messages = std::make_unique<ProgramMessageManager>(0);
        SetProgramMessageManager(messages.get());
        // The program's painter of name logos, for engines without a logo file.
        SetEngineLogoPainter(&logoPainter);
        root = folder / "engines";
        loaded = enginetest::ScratchEngineManager(root.string(), 60000);
        std::int32_t status = -1;
        const int index = enginetest::LoadUciDescriptor(*loaded, root.string(), "Stockfish",
                                                        EngineFile(), "Threads=1\n", status);
        ASSERT_GE(index, 0) << status;
        set = std::make_unique<EnginePaneSet>(link.get());
        set->GetEngineManager().pause = [](std::uint32_t) {};
        pane = set->CreateNextPane();
        wrapper = pane->GetEngine();
        ASSERT_NE(wrapper, nullptr);
        wrapper->SetEngine(loaded->GetEngine(index));
        wrapper->SetSearchSettings(&settings);
        wrapper->SetGameContext(&finished);
        set->GetEngineManager().SetMainEngine(wrapper);
        pane->SetEngineName(wrapper->GetDisplayName());
        pane->SetPosSizePixel(Point(0, 0), Size(520, 300));
        pane->Show();
    }
    void TearDown() override {
        if (wrapper) {
            wrapper->Stop();
            searchtest::PumpUntil([this] { return !wrapper->IsSearching(); }, kSearchWaitMs);
        }
        set.reset();
        loaded.reset();
        SetEngineLogoPainter(nullptr);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
        EnginePaneTest::TearDown();
    }
    // The program the engine's description names.
    virtual std::string EngineFile() { return kStockfish; }
    // Analyses the position to the depth with the pane's line count; waits for the end.
    bool Analyse(const char* fen, int depth) {
        const searchtest::FenPosition position(fen);
        const int before = finished.count;
        if (!wrapper->AnalysePosition(position.Get(), pane->GetLineCount(), depth))
            return false;
        return searchtest::PumpUntil([&] { return finished.count > before; }, kSearchWaitMs);
    }

    struct Finished : public ChessEngine64::EngineSearchListener {
        void SearchFinished(ChessEngine64::EngineWrapper&) override { ++count; }
        int count = 0;
    };

    fs::path root;
    std::unique_ptr<ProgramMessageManager> messages;
    NameLogoPainter logoPainter;
    std::unique_ptr<LoadedEngineManager> loaded;
    std::unique_ptr<EnginePaneSet> set;
    EngineOutputWindow* pane = nullptr;
    EngineWrapper* wrapper = nullptr;
    ChessEngine64::SearchSettings settings;
    Finished finished;
};

constexpr const char* kItalian =
    "r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3";

TEST_F(EngineOutputStockfish, AThreeLinePaneShowsTheLinesInTheEnginesOrder) {
    pane->SetPosSizePixel(Point(0, 0), Size(640, 330));
    pane->GetSearchInfo().varBoard = true;
    pane->SetLogoShown(true);
    ASSERT_NE(pane->GetBoard(), nullptr);
    pane->SetMultiLine(true);
    pane->ChangeLineCount(+1);
    ASSERT_EQ(pane->GetLineCount(), 3);
    ASSERT_TRUE(Analyse(kItalian, 12));
    ChessEngine64::EvaluatedVariationVector lines;
    ASSERT_TRUE(wrapper->GetLines(lines));
    ASSERT_EQ(lines.GetCount(), 3);
    const auto& rows = pane->GetMultiRows();
    ASSERT_EQ(rows.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const std::string row = rows[static_cast<std::size_t>(i)].text.GetStr();
        EXPECT_EQ(row.rfind(std::to_string(i + 1) + ".", 0), 0u) << row;
        EXPECT_NE(row.find(EngineOutputTexts::LineText(lines.At(i).moves).GetStr()),
                  std::string::npos)
            << row;
        EXPECT_NE(row.find(lines.At(i).score.ToText().GetStr()), std::string::npos) << row;
    }
    EXPECT_GT(pane->GetDepthText().Len(), 0u);
    EXPECT_GT(pane->GetNodeText().Len(), 0u);
    EXPECT_NE(pane->GetLogo(), nullptr);
    // The small board follows the main line.
    ASSERT_NE(pane->GetBoard()->GetCursor(), nullptr);
    EXPECT_EQ(static_cast<std::size_t>(pane->GetBoard()->GetCursor()->GetLineLength()),
              lines.At(0).moves.size());

    std::filesystem::create_directories(ARDENIX_SCREENSHOTS);
    const std::string path = std::string(ARDENIX_SCREENSHOTS) + "/engineoutput.png";
    pane->Invalidate();
    searchtest::PumpUntil([] { return false; }, 100);
    ASSERT_TRUE(plat::SaveWindowImage(pane->GetHWND(), path));
}

TEST_F(EngineOutputStockfish, OneLineThenFourThenBack) {
    pane->SetMultiLine(true);
    pane->ChangeLineCount(-1);
    ASSERT_EQ(pane->GetLineCount(), 1);
    // One line comes as the main line: the pane shows its history rows.
    ASSERT_TRUE(Analyse(kItalian, 8));
    EXPECT_TRUE(pane->GetMultiRows().empty());
    EXPECT_FALSE(pane->GetSingleRows().empty());
    pane->ChangeLineCount(+3);
    ASSERT_TRUE(Analyse(kItalian, 8));
    EXPECT_EQ(pane->GetMultiRows().size(), 4u);
    pane->ChangeLineCount(-3);
    ASSERT_TRUE(Analyse(kItalian, 8));
    EXPECT_TRUE(pane->GetMultiRows().empty()) << "back to one line: the main line's rows";
}

// After "next best" the line found before stands above the engine's new line, in the
// refutation colour, with an empty row between them.
TEST_F(EngineOutputStockfish, TheNextBestRowsStandAboveTheNewLine) {
    pane->SetMultiLine(true);
    pane->ChangeLineCount(-1);
    pane->GetSearchInfo().showNextBest = true;
    const searchtest::FenPosition position(kItalian);
    ASSERT_TRUE(wrapper->AnalysePosition(position.Get(), 1, 0));
    ASSERT_TRUE(searchtest::PumpUntil(
        [&] { return wrapper->HasBestMove() && wrapper->CanSearchNextBest(); }, kSearchWaitMs));
    EvaluatedVariation first;
    ASSERT_TRUE(wrapper->GetMainLine(first));
    ASSERT_FALSE(first.moves.empty());
    pane->RequestNextBest();
    const auto& rows = pane->GetSingleRows();
    // With the parameters in rows of their own the line's figures follow it in a second row.
    const std::size_t gap = pane->GetSearchInfo().paramDisplay ? 2 : 1;
    ASSERT_TRUE(searchtest::PumpUntil(
        [&] { return pane->GetNextBestRowCount() == 2 && rows.size() > gap + 1; }, kSearchWaitMs));
    EXPECT_EQ(rows[0].colour, EngineOutputWindow::kRefutationColour);
    EXPECT_NE(
        std::string(rows[0].text.GetStr()).find(EngineOutputTexts::LineText(first.moves).GetStr()),
        std::string::npos)
        << rows[0].text.GetStr();
    EXPECT_EQ(rows[gap].text.Len(), 0u);
    EXPECT_NE(rows[gap + 1].colour, EngineOutputWindow::kRefutationColour);
}

TEST_F(EngineOutputStockfish, StoppingEndsTheSearch) {
    pane->SetMultiLine(true);
    const searchtest::FenPosition position(kItalian);
    ASSERT_TRUE(wrapper->AnalysePosition(position.Get(), 1, 0));
    ASSERT_TRUE(
        searchtest::PumpUntil([&] { return !pane->GetSingleRows().empty(); }, kSearchWaitMs));
    wrapper->Stop();
    EXPECT_TRUE(searchtest::PumpUntil([&] { return !wrapper->IsSearching(); }, kSearchWaitMs));
}

// Stockfish behind a filter that declares the current-line option and repeats each main line
// as the line being searched, as engines that report their current line do.
class EngineOutputCurrentLine : public EngineOutputStockfish {
protected:
    std::string EngineFile() override {
        const fs::path script = root / "currline.sh";
        std::ofstream(script)
            << "#!/bin/sh\n"
            << kStockfish << " | awk -W interactive '"
            << "/^uciok/ { print \"option name UCI_ShowCurrLine type check default false\" } "
            << "{ print; fflush() } "
            << "/ pv / { s = $0; sub(/.* pv /, \"\", s); print \"info currline 1 \" s; fflush() "
               "}'\n";
        fs::permissions(script, fs::perms::owner_all);
        return script.string();
    }
};

TEST_F(EngineOutputCurrentLine, TheCurrentLinePlaceShowsTheLineBeingSearched) {
    pane->SetPosSizePixel(Point(0, 0), Size(520, 300));
    pane->DoArrange();
    ASSERT_TRUE(pane->GetArrangement().currentLine.shown);
    ASSERT_TRUE(Analyse(kItalian, 8));
    EvaluatedVariation main;
    ASSERT_TRUE(wrapper->GetMainLine(main));
    ASSERT_GT(pane->GetCurrentLineText().Len(), 0u);
    // The last line searched is the engine's last main line.
    EXPECT_EQ(std::string(pane->GetCurrentLineText().GetStr()),
              std::string(EngineOutputTexts::LineText(main.moves).GetStr()));
    // A hidden pane takes no line: its text stays as the new search cleared it.
    pane->Hide();
    ASSERT_TRUE(Analyse("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", 6));
    EXPECT_EQ(pane->GetCurrentLineText(), SString(" "));
}

// In the special edition with "RecordEvals" on, each main line the single-line display shows
// goes to the open evaluation record with its time, the engine's name and score; nothing is
// written with the setting off.
TEST_F(EngineOutputStockfish, TheSingleLineDisplayWritesTheEvaluationRecord) {
    QuarnLayoutParams design;
    LayoutParams* previousDesign = GetLayoutSettings();
    BindLayoutSettings(&design);
    ShellVersion* previousEdition = GetShellVersion();
    ShellVersion edition;
    ShellVersion::SetGlobal(&edition);
    edition.SetSpecialEdition(true);
    const fs::path record = folder / "evals.txt";
    ASSERT_TRUE(design.OpenEvaluationRecord(SString(record.c_str())));
    pane->SetMultiLine(false);
    ASSERT_TRUE(Analyse(kItalian, 5));
    EXPECT_EQ(fs::file_size(record), 0u) << "RecordEvals is off";
    design.recordEvals = true;
    ASSERT_TRUE(Analyse(kItalian, 5));
    EvaluatedVariation main;
    ASSERT_TRUE(wrapper->GetMainLine(main));
    design.CloseEvaluationRecord();
    std::ifstream in(record);
    std::string line, last;
    int count = 0;
    while (std::getline(in, line)) {
        ++count;
        last = line;
        EXPECT_EQ(line.size() > 11 ? line.substr(8, 3) : line, " - ") << line;
        EXPECT_EQ(line.find(std::string(" - ") + pane->GetEngineName().GetStr() + ": "), 8u)
            << line;
    }
    EXPECT_GE(count, 1);
    EXPECT_NE(last.find(EngineOutputTexts::LineText(main.moves).GetStr()), std::string::npos)
        << last;
    ShellVersion::SetGlobal(previousEdition);
    BindLayoutSettings(previousDesign);
}

} // namespace
