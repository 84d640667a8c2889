#pragma once
// EngineOutputWindow: the pane of a window that shows one engine's thinking: its name, the
// lines it searches with their scores and depth, and the settings of that display (the number
// of lines, multi-line mode, the lock that keeps it on its position). The pane belongs to the
// window's engine-pane set, which pairs it with an engine through the window's engine manager;
// it reaches its window only through the window's engine link.
#include "app/settings/searchinfoparams.h"
#include "app/toolkit/panes/ingridwindow.h"
#include "framework/base/link.h"

#include <cstdint>

class EngineWinLink;
class LocalEngineManager;
class RZConfig;
namespace ChessEngine64 {
class EngineWrapper;
}

class EngineOutputWindow : public InGridWindow {
public:
    // Fewest and most lines a pane shows.
    static constexpr std::int32_t kMinLines = 1;
    static constexpr std::int32_t kMaxLines = 64;

    // A pane on the link's window for the set's engine manager (neither owned); instance is the
    // pane's number in its set, which names its settings group; the settings are read from the
    // engines file when one is given.
    EngineOutputWindow(EngineWinLink* link, LocalEngineManager* engines, int instance,
                       RZConfig* enginesFile, int style);
    ~EngineOutputWindow() override;

    // The engine paired with the pane in the manager; null when none.
    ChessEngine64::EngineWrapper* GetEngine() const;
    // The pane's number in its set.
    int GetInstance() const { return instance; }

    // The engine's name in the title; an empty name shows the title of an empty pane.
    void SetEngineName(const SString& name);
    const SString& GetEngineName() const { return engineName; }
    // The small board follows the window's board.
    void SetBoardFlipped(bool flipped);
    bool IsBoardFlipped() const { return boardFlipped; }
    // Whether the window allows engines at all (a game in a rated session does not).
    void SetEnginesAllowed(bool allowed);
    bool AreEnginesAllowed() const { return enginesAllowed; }

    // Multi-line mode: the pane shows its line count; in single-line mode one line. Switching
    // keeps the stored count.
    void SetMultiLine(bool on);
    bool IsMultiLine() const { return settings.multiLine; }
    // The lines shown: the stored count in multi-line mode, 1 otherwise.
    std::int32_t GetLineCount() const;
    // Adds delta to the line count within 1 to 64; nothing in single-line mode.
    void ChangeLineCount(std::int32_t delta);
    // The lock keeps the pane on the position it analyses while the game moves on.
    void SetLocked(bool on) { locked = on; }
    bool IsLocked() const { return locked; }

    // The engine takes the pane's line count and evaluation window.
    void ApplySearchSettings();
    // The settings dialog of the pane's display; false when the user cancels.
    bool EditSearchSettings();
    // Copies the pane's analysis to the clipboard; false when it shows no line.
    bool CopyAnalysisToClipboard();
    // The pane's search-information settings into or out of its group of the engines file.
    void SaveSearchInfo(RZConfig& config) const;
    void ReadSearchInfo(RZConfig& config);
    const SearchInfoParams& GetSearchInfo() const { return settings; }

    // Where new engine output goes as an animation for the board (the kernel's callback).
    void SetOutputLink(const Link& link) { outputLink = link; }
    const Link& GetOutputLink() const { return outputLink; }

    void ArrangeClient() override;

private:
    EngineWinLink* link;         // not owned
    LocalEngineManager* engines; // not owned
    int instance;
    SearchInfoParams settings;
    SString engineName;
    bool boardFlipped = false;
    bool enginesAllowed = true;
    bool locked = false;
    Link outputLink;
};
