/*
 * Takes the listed games through the cheating analyzer one at a time: load into the kernel's game,
 * analyse, report both players, append to the target database. RunCheatingAnalysisBatch sees to
 * the engine and supplies iterator, summary and log, RunCheatingAnalysis holds the loop, and
 * AnalyseGameForCheating handles one game. The games share the kernel's single game object, so a
 * load replaces the game before it and the append has to come before the next load. The opening
 * book stays with the settings' engine for the length of the loop.
 */
#include "app/analysis/cheating/cheatinganalysisbatch.h"

#include "app/analysis/cheating/cheatinganalysissettings.h"
#include "app/analysis/cheating/cheatinganalyzer.h"
#include "app/analysis/cheating/cheatingplayersummary.h"
#include "app/books/bookfilelist.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/database.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/engines/bookmanager.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/openingsbook.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"

#include <utility>

namespace {

constexpr const char* kTitle = "Cheating Analysis";
// Database::LoadGame's mode of a whole game.
constexpr int kLoadWholeGame = 1;

// The function-local static is built on first use, so a bar can be installed during static
// initialisation too.
CheatingMessageBar& InstalledMessageBar() {
    static CheatingMessageBar bar;
    return bar;
}

// The kernel's book handed to the settings' engine while the batch runs; the engine lets it go
// afterwards and the book closes with its last user.
class RunBook {
public:
    // SetBook comes before ReleaseBook: the reference from OpenBook is given up once the engine
    // has the book, while releasing first could close a book that has no other user. An empty path
    // or a failed open leaves the settings as they were.
    RunBook(CheatingAnalysisSettings& settings, const GameDocument::MiniGameKernel& kernel)
        : settings(settings) {
        ChessEngine64::BookManager* manager = ChessEngine64::GetBookManager();
        const SString path = GetCheatingBookPath(kernel);
        ChessEngine64::OpeningsBook* book =
            manager != nullptr && path.Len() > 0 ? manager->OpenBook(path) : nullptr;
        if (book == nullptr)
            return;
        settings.SetBook(book);
        manager->ReleaseBook(book);
    }
    // Runs however the loop ends, and clears the settings' book also when the constructor opened
    // none.
    ~RunBook() { settings.SetBook(nullptr); }
    RunBook(const RunBook&) = delete;
    RunBook& operator=(const RunBook&) = delete;

private:
    CheatingAnalysisSettings& settings;
};

} // namespace

void SetCheatingMessageBar(CheatingMessageBar bar) {
    InstalledMessageBar() = std::move(bar);
}

SString GetCheatingBookPath(const GameDocument::MiniGameKernel& kernel) {
    if (const BookFileList* books = GetBookFileList()) {
        const SString path = books->FindBookFile(kernel.GetVariant());
        if (path.Len() > 0)
            return path;
    }
    const ChessParams* chess = GetChessSettings();
    return chess != nullptr ? chess->GetReadyCurrBook().GetFull() : SString();
}

bool AnalyseGameForCheating(CheatingAnalysisSettings& analyser, CheatingGameResult& result,
                            GameDocument::MiniGameKernel& kernel) {
    bool cancelled = false;
    {
        // The inner block ends the analyzer, together with its cursor on the game, before the
        // kernel refreshes its views.
        CheatingAnalyzer analyzer(kernel);
        analyzer.Analyse(analyser, result, cancelled);
    }
    kernel.Refresh(true, true);
    return !cancelled;
}

bool RunCheatingAnalysis(Database& source, RZFileDatabase* target, CheatingGameIterator& games,
                         GameDocument::MiniGameKernel* kernel, CheatingAnalysisSettings& analyser,
                         CheatingPlayerSummary& report, const CheatingOutput& output) {
    if (kernel == nullptr || target == nullptr)
        return false;
    FeedBackManager* feedback = GetFeedBackManager();
    if (const CheatingMessageBar& bar = InstalledMessageBar())
        bar(SString(kTitle));
    RunBook book(analyser, *kernel);
    output(SString(kTitle) + ": " + analyser.GetDescription());
    output(SString(" "));
    bool completed = true;
    while (!games.AtEnd()) {
        // An abort request between two games ends the loop with completed still true; false is
        // kept for an analysis that was cancelled midway.
        if (feedback != nullptr && feedback->IsAbortRequested())
            break;
        RZGame& game = kernel->GetGame();
        // Zero means loaded. A game that fails to load is passed over without an output line, and
        // the loop steps on.
        if (source.LoadGame(games.NextGameNumber(), &game, kLoadWholeGame) == 0) {
            kernel->GetCursor().GotoStart();
            kernel->GotoStart();
            kernel->Refresh(true, true);
            output(SString("Analysing Game #") + SString(games.CurrentIndex()) + " of about " +
                   SString(games.ApproximateCount()) + ", " + game.header.GetShortTitle());
            CheatingGameResult result;
            // A cancelled game is still reported and appended; the loop ends further down, after
            // the step.
            completed = AnalyseGameForCheating(analyser, result, *kernel);
            report.Add(result);
            output(report.FormatPlayer(result.sides[0].player));
            output(report.FormatPlayer(result.sides[1].player));
            output(SString(" "));
            target->AppendGame(&game);
            target->CloseFiles();
        }
        if (feedback != nullptr)
            while (feedback->HasPendingMessage())
                feedback->PumpMessage();
        games.Step();
        if (!completed)
            break;
    }
    return completed;
}

bool RunCheatingAnalysisBatch(Database& source, const std::vector<int>& gameNumbers,
                              RZFileDatabase& target, GameDocument::MiniGameKernel& kernel,
                              CheatingAnalysisSettings& settings, std::vector<SString>& log) {
    // An engine already in the handle is kept, so several batches on the same settings load it
    // once.
    if (settings.GetEngine().GetEngine() == nullptr)
        settings.LoadEngine();
    GameNumberListIterator games(gameNumbers);
    CheatingPlayerSummary report;
    const bool completed =
        RunCheatingAnalysis(source, &target, games, &kernel, settings, report,
                            [&log](const SString& line) { log.push_back(line); });
    // Written after a cancelled run too, with the games added up to then.
    report.WriteSorted(log);
    return completed;
}
