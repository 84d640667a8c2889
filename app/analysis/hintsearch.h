#pragma once
// The hint search of a play kernel: a short search with the kernel's main engine that borrows
// the engine handle, runs with its own level, returns one or more lines and gives the handle
// back exactly as it found it (option switches, line settings, level and links). Its main form
// is the threat search: the side to move passes and the engine searches what the opponent
// threatens. Start does not wait; Search waits, pumping messages through the host.
#include "app/engines/enginesearchlistener.h"
#include "app/engines/enginetextlistener.h"
#include "app/engines/searchsettings.h"
#include "app/tactics/evaluatedvariation.h"
#include "framework/base/link.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ChessPosition;

namespace ChessEngine64 {
class EngineProgressListener;
class EngineWrapper;
} // namespace ChessEngine64

// What the owning play kernel offers the hint search.
class HintSearchHost {
public:
    virtual ~HintSearchHost() = default;
    // The position shown (the kernel cursor's); null when there is none.
    virtual const ChessPosition* GetPosition() const = 0;
    // The kernel's main engine handle; null when there is none.
    virtual ChessEngine64::EngineWrapper* GetMainEngine() = 0;
    // The kernel's level, copied into the search's own; null keeps the defaults.
    virtual const ChessEngine64::SearchSettings* GetLevel() const = 0;
    // Pauses or resumes the kernel's clock.
    virtual void SetClockPaused(bool paused) = 0;
    // Pauses or resumes the kernel's evaluation feed.
    virtual void SetFeedPaused(bool paused) = 0;
    // The kernel's engine link, set aside while the search runs.
    virtual Link& GetEngineLink() = 0;
    // Waits for a message and pumps all waiting ones; false when the program is closing.
    virtual bool PumpMessages() = 0;
};

class HintSearch : public LinkHdl, public ChessEngine64::EngineSearchListener {
public:
    // Search modes: a fixed time in seconds, or a fixed depth in plies.
    static constexpr int kFixedTime = 0;
    static constexpr int kFixedDepth = 1;
    // The handle's switches while searching, and the ones a new search starts from.
    using OptionBytes = std::array<bool, 8>;
    static constexpr OptionBytes kSearchOptions{false, false, true,  true,
                                                true,  false, false, false};
    // The handle's line settings: line count, line window, window switch, second setting.
    using SearchWords = std::array<std::int32_t, 4>;

    // The host is borrowed and must outlive the search.
    explicit HintSearch(HintSearchHost& host);
    ~HintSearch();
    HintSearch(const HintSearch&) = delete;
    HintSearch& operator=(const HintSearch&) = delete;

    // Cancelled or finished.
    bool IsStopped() const { return cancelled_ || finished_; }
    // Pauses the clock when asked and notes the handle's switches, line settings and level.
    bool SaveOptions(bool pauseClock);
    // Puts them back and resumes the clock; nothing when none were noted.
    void RestoreOptions();
    // Sets the kernel's engine link and the handle's notification links aside and installs
    // the search's finish handler.
    void InstallLinks();
    // Puts the noted links back.
    void RestoreLinks();
    // The threat search without waiting: in check, or for an unchanged position and request,
    // the completion is called at once; otherwise the side to move passes and the engine
    // (the main one when null) searches, when it has an engine loaded.
    void Start(int lines, int value, int mode, ChessEngine64::EngineWrapper* engine,
               bool pauseClock);
    // A direct search of the position on the main engine without waiting, always new.
    void StartOnMainEngine(int lines, int value, int mode);
    // The threat search, waiting until it ends, is cancelled or the program closes.
    void Search(int lines, int value, int mode, ChessEngine64::EngineWrapper* engine,
                bool pauseClock);
    // Stops a running search: the handle is restored and the completion still called.
    void Cancel();
    // Ends a wait.
    void MarkFinished() { finished_ = true; }
    // Called when a search has results (not owned by the search).
    void SetCompletion(std::function<void()> completion) { completion_ = std::move(completion); }
    // The lines of the last search.
    const std::vector<EvaluatedVariation>& GetLines() const { return lines_; }
    // Whether a search runs.
    bool IsRunning() const { return running_; }

    bool busy = false; // set by the play window while its hint search runs

private:
    void SearchFinished(ChessEngine64::EngineWrapper& finished) override;
    // Gives the handle the search's level, switches and line count and starts the engine.
    void Launch(int lines, int value, int mode, bool pauseClock);
    void Complete();

    HintSearchHost& host_;
    std::vector<EvaluatedVariation> lines_;
    std::unique_ptr<ChessPosition> storedPosition_;
    ChessEngine64::EngineWrapper* engine_ = nullptr;
    std::function<void()> completion_;
    Link savedKernelLink_;
    ChessEngine64::EngineTextListener* savedTextLink_ = nullptr;
    ChessEngine64::EngineProgressListener* savedLinesLink_ = nullptr;
    ChessEngine64::EngineSearchListener* savedFinishedLink_ = nullptr;
    int linesWanted_ = -1;
    int value_ = -1;
    int mode_ = 0;
    bool done_ = false;
    bool cancelled_ = false;
    bool running_ = false;
    bool finished_ = false;
    bool linksInstalled_ = false;
    bool optionsSaved_ = false;
    bool clockPaused_ = false;
    OptionBytes savedOptions_{true, false, true, true, true, false, false, false};
    SearchWords savedWords_{1, 0, 0, 0};
    ChessEngine64::SearchSettings level_;
    ChessEngine64::SearchSettings* savedLevel_ = nullptr;
};
