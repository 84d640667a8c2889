#pragma once
// The game commands that show and hide panes of the game window, act on the notation pane, and
// choose, load and save layouts.
#include "app/gamewindow/commands/gamecommand.h"
#include "app/shell/frames/mediapanecommands.h"
#include "app/shell/frames/notacommands.h"

class GameCommandTarget;

namespace GameDocument {

class WindowNotationCmd : public GameCommandWithFlags<0x80> {
public:
    WindowNotationCmd() : GameCommandWithFlags("WindowNotation", 32888, 1211, 1212, 27, false) {}
    // Whether the notation tab pane is shown.
    bool IsChecked() const override;
    bool Execute() override;
};

class ToggleBookPaneCmd : public GameCommandWithFlags<0x40> {
public:
    ToggleBookPaneCmd() : GameCommandWithFlags("ToggleBookPane", 40068, 1289, 1290, 70, false) {}
    bool IsEnabled() const override;
    // Whether the book pane stands in its own slot.
    bool IsChecked() const override;
    bool Execute() override;
};

class ToggleEncoderCmd : public GameCommandWithFlags<0x41898> {
public:
    ToggleEncoderCmd() : GameCommandWithFlags(MediaPaneCommands::kEncoder) {}
    bool IsEnabled() const override;
    bool IsChecked() const override;
    bool Execute() override;
};

class ToggleStreamingCmd : public GameCommandWithFlags<0x41898> {
public:
    ToggleStreamingCmd() : GameCommandWithFlags(MediaPaneCommands::kStreaming) {}
    // Only in a window that can show a media player.
    bool IsEnabled() const override;
    bool IsChecked() const override;
    bool Execute() override;
};

// Runs from its key: the next notation tab, after the last the first.
class NextNotaTabCmd : public GameCommandWithFlags<0x90> {
public:
    NextNotaTabCmd() : GameCommandWithFlags("NextNotaTab", 0, 1301, 1302, 75, false) {}
    bool Execute() override;
};

class PrevNotaTabCmd : public GameCommandWithFlags<0x90> {
public:
    PrevNotaTabCmd() : GameCommandWithFlags("PrevNotaTab", 0, 1301, 1302, 76, false) {}
    bool Execute() override;
};

// Hands its own number to the window of the selected notation tab as a menu command.
class NotationTabCommand : public GameCommand {
public:
    bool Execute() override;

protected:
    using GameCommand::GameCommand;
};

class NotaShowMaterialCmd : public NotationTabCommand {
public:
    NotaShowMaterialCmd() : NotationTabCommand(NotaCommands::kNotaShowMaterial) {}
};

class NotaShowPosTutorCmd : public NotationTabCommand {
public:
    NotaShowPosTutorCmd() : NotationTabCommand(NotaCommands::kNotaShowPosTutor) {}
    // Only while the kernel shows a notation.
    bool IsEnabled() const override;
};

class NotaShowToolTipsCmd : public NotationTabCommand {
public:
    NotaShowToolTipsCmd() : NotationTabCommand("NotaShowToolTips", 630, 2889, 2890, 129, false) {}
};

class NotaChooseFontCmd : public NotationTabCommand {
public:
    NotaChooseFontCmd() : NotationTabCommand(NotaCommands::kNotaChooseFont) {}
};

class NotaCloseWindowCmd : public NotationTabCommand {
public:
    NotaCloseWindowCmd() : NotationTabCommand(NotaCommands::kNotaCloseWindow) {}
};

class LoadLayoutCmd : public GameCommandWithFlags<0x41898> {
public:
    LoadLayoutCmd() : GameCommandWithFlags("LoadLayout", 32995, 1263, 1264, 57, true) {}
    bool Execute() override;
};

class SaveLayoutCmd : public GameCommandWithFlags<0x41898> {
public:
    SaveLayoutCmd() : GameCommandWithFlags("SaveLayout", 32996, 1265, 1266, 58, true) {}
    bool Execute() override;
};

// Arranges the window's panes by one of its preset layouts.
class LayoutCommand : public GameCommand {
public:
    using Preset = void (GameCommandTarget::*)();

    std::uint32_t RequiredDisplayFlags() const override { return flags_; }
    bool Execute() override;

protected:
    LayoutCommand(const char* commandName, std::uint32_t command, std::int32_t text,
                  std::int32_t key, std::uint32_t flags, Preset preset)
        : GameCommand(commandName, command, text, text + 1, key, false), flags_(flags),
          preset_(preset) {}

private:
    std::uint32_t flags_;
    Preset preset_;
};

class LayoutStandardCmd : public LayoutCommand {
public:
    LayoutStandardCmd();
};

class LayoutBigNotationCmd : public LayoutCommand {
public:
    LayoutBigNotationCmd();
};

class LayoutBigBoardCmd : public LayoutCommand {
public:
    LayoutBigBoardCmd();
};

class LayoutBoardOnlyCmd : public LayoutCommand {
public:
    LayoutBoardOnlyCmd();
};

class LayoutBigEngineCmd : public LayoutCommand {
public:
    LayoutBigEngineCmd();
};

class LayoutBigAnalysisCmd : public LayoutCommand {
public:
    LayoutBigAnalysisCmd();
};

class LayoutTreeBrowseCmd : public LayoutCommand {
public:
    LayoutTreeBrowseCmd();
};

// "All Windows": the board with the chat and the notation.
class LayoutAllWindowsCmd : public LayoutCommand {
public:
    LayoutAllWindowsCmd();
};

class LayoutBoardAndClockCmd : public LayoutCommand {
public:
    LayoutBoardAndClockCmd();
};

// "Small Window": the layout of a narrow window.
class LayoutMiniQuarnCmd : public LayoutCommand {
public:
    LayoutMiniQuarnCmd();
};

} // namespace GameDocument
