#pragma once
// The product layer of the application: the edition this program is, its main frame, and the
// settings sets of the chess and product layers with the order in which they are created,
// loaded, saved and deleted.
#include "app/shell/rzapp.h"

#include <memory>

class LoadedEngineManager;
namespace ChessEngine64 {
class BookManager;
}

class Q11App : public RZApp {
public:
    Q11App();
    ~Q11App() override;

    std::unique_ptr<ShellVersion> CreateEditionDescriptor() override;
    std::unique_ptr<RZMainFrameWnd> CreateMainFrame() override;
    void CreateLayoutSettings() override;
    void CreatePrintSettings() override;
    std::unique_ptr<RZFrameWinMgr> CreateFrameWinMgr() override;
    void CreateSettings() override;
    void SaveSettings() override;
    // The engine registry and the book manager, with the engines' message filter.
    void CreateManagers() override;
    void DeleteManagers() override;
    // After the user confirms: every set back to its defaults in the fixed order, the start
    // counter raised once more; nothing is saved until the next shut-down. False when the user
    // declines.
    bool ResetFactorySettings() override;

private:
    std::unique_ptr<BoardParams> board_;
    std::unique_ptr<BoardParams> analyseBoard_;
    std::unique_ptr<BoardParams> serverBoard_;
    std::unique_ptr<ChessParams> chess_;
    std::unique_ptr<TextFileParams> textFile_;
    std::unique_ptr<TreeParams> tree_;
    std::unique_ptr<TableParams> table_;
    std::unique_ptr<D3SettingParams> d3Setting_;
    std::unique_ptr<GameServerParams> gameServer_;
    std::unique_ptr<SavedHTMLParams> savedHtml_;
    std::unique_ptr<ClipboardParams> clipboard_;
    std::unique_ptr<EngineSearchParams> engineSearch_;
    std::unique_ptr<PlayingParams> playing_;
    std::unique_ptr<BookParams> book_;
    std::unique_ptr<AppParams> app_;
    std::unique_ptr<AnalysisParams> analysis_;
    std::unique_ptr<BlunderCheckParams> blunderCheck_;
    std::unique_ptr<CorrAnalParams> corrAnal_;
    std::unique_ptr<TournamentParams> tournament_;
    std::unique_ptr<TrainingParams> training_;
    std::unique_ptr<TacticalTrainingModel> tacticalTraining_;
    std::unique_ptr<LoadedEngineManager> engines_;
    std::unique_ptr<ChessEngine64::BookManager> books_;
};
