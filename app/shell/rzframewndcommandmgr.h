#pragma once
// The application-wide commands that every frame offers (quit, help and about, full screen,
// the shortcut overview, window arrangement and designs, stop, customisation, page and printer
// set-up, options, the web site, the factory reset) and their manager, the base of every frame
// kind's command manager.
#include "app/shell/commandmanager.h"
#include "platform/window/window.h"

#include <cstdint>

class ChessPrintParams;
class PrinterSetupParams;
class TextFileParams;

// Holds one of each application-wide command ("All Windows").
class RZFrameWndCommandMgr : public CommandManager {
public:
    RZFrameWndCommandMgr();
    SString GetName() const override { return SString("All Windows"); }
};

// A command whose constructor only sets its numbers and name.
class AppCommand : public Command {
protected:
    explicit AppCommand(const CommandDeclaration& declaration) : Command(declaration) {}
    AppCommand(const char* commandName, std::uint32_t command, std::int32_t text,
               std::int32_t toolTip, std::int32_t key, bool ellipsis)
        : Command(CommandDeclaration{commandName, command, text, toolTip, key, ellipsis}) {}
    // The base test and no long operation running.
    bool IsEnabledAndIdle() const;
};

class QuitCmd : public AppCommand {
public:
    QuitCmd() : AppCommand("FileQuit", 40001, 1185, 1186, 1, false) {}
    bool Execute() override;
};

class HelpAboutCmd : public AppCommand {
public:
    HelpAboutCmd() : AppCommand("HelpAbout", 57664, 1179, 1180, 2, true) {}
    // The label, a blank and the edition's name with every "&" doubled.
    SString GetLabel() const override;
    bool Execute() override;
};

class ViewFullscreenCmd : public AppCommand {
public:
    ViewFullscreenCmd() : AppCommand("ViewFullscreen", 40004, 1181, 1182, 3, false) {}
    bool IsChecked() const override;
    SString GetLabel() const override;
    bool Execute() override;
};

class ViewShortcutsCmd : public AppCommand {
public:
    ViewShortcutsCmd() : AppCommand("ViewShortcuts", 40277, 1183, 1184, 4, false) {}
    // Fills the message list with the bound frame's enabled shortcuts, aligned, and shows it in
    // the message-list window at the place of the feedback manager's basic list.
    bool Execute() override;
    // The overview's lines of a shortcut list: the key name, two blanks per character it is
    // shorter than the longest, two more, a tab (two for a short line) and the text.
    static std::vector<SString> FormatShortcuts(const ShortcutList& list);
};

// The three ways of tiling the active frame with a partner.
class WindowTop2Cmd : public AppCommand {
public:
    bool IsEnabled() const override;
    bool Execute() override;

protected:
    WindowTop2Cmd(const char* commandName, std::uint32_t command, std::int32_t text,
                  std::int32_t key, int mode)
        : AppCommand(commandName, command, text, text + 1, key, false), mode_(mode) {}

private:
    int mode_;
};
class WindowTop2DiagonalCmd : public WindowTop2Cmd {
public:
    WindowTop2DiagonalCmd() : WindowTop2Cmd("WindowTop2Diagonal", 40168, 1187, 5, 0) {}
};
class WindowTop2HorizontalCmd : public WindowTop2Cmd {
public:
    WindowTop2HorizontalCmd() : WindowTop2Cmd("WindowTop2Horizontal", 40167, 1189, 6, 2) {}
};
class WindowTop2VerticalCmd : public WindowTop2Cmd {
public:
    WindowTop2VerticalCmd() : WindowTop2Cmd("WindowTop2Vertical", 40166, 1191, 7, 1) {}
};

class HelpHelpCmd : public AppCommand {
public:
    HelpHelpCmd() : AppCommand("HelpSystem", 32977, 1195, 1196, 8, true) {}
    bool Execute() override;
};

class ArrangeAllWindowsCmd : public AppCommand {
public:
    ArrangeAllWindowsCmd() : AppCommand("ArrangeAllWindows", 40005, 1193, 1194, 10, false) {}
    bool Execute() override;
};

// The commands that switch the window design.
class DesignCmd : public AppCommand {
public:
    bool IsEnabled() const override { return IsEnabledAndIdle(); }
    bool Execute() override;

protected:
    DesignCmd(const char* commandName, std::uint32_t command, std::int32_t text, std::int32_t key,
              int design)
        : AppCommand(commandName, command, text, text + 1, key, false), design_(design) {}

private:
    int design_;
};
class DesignDefaultCmd : public DesignCmd {
public:
    DesignDefaultCmd() : DesignCmd("DesignDefault", 40006, 1197, 9, 0) {}
};
class DesignMetalCmd : public DesignCmd {
public:
    DesignMetalCmd() : DesignCmd("DesignMetal", 40251, 1199, 11, 4) {}
};
class DesignMarbleCmd : public DesignCmd {
public:
    DesignMarbleCmd() : DesignCmd("DesignMarble", 40009, 1201, 12, 3) {}
};
class DesignElegantCmd : public DesignCmd {
public:
    DesignElegantCmd() : DesignCmd("DesignElegant", 40010, 1205, 13, 1) {}
};
class DesignWoodCmd : public DesignCmd {
public:
    DesignWoodCmd() : DesignCmd("DesignWood", 40008, 1203, 14, 2) {}
};

class ProcessStopCmd : public AppCommand {
public:
    ProcessStopCmd() : AppCommand("ProcessStop", 40012, 1207, 1208, 15, false) {}
    // Only while a long operation runs.
    bool IsEnabled() const override;
    bool IsAvailableWhileBusy() const override { return true; }
    bool Execute() override;
};

class CommandManager;
// The keyboard shortcut editor of the frame's commands.
class CustomizeCmd : public AppCommand {
public:
    // Runs the editor over the parent for the command manager; true when confirmed.
    using Runner = bool (*)(plat::HWND parent, CommandManager& commands);
    CustomizeCmd() : AppCommand("Customize", 40292, 1665, 1666, 16, true) {}
    // Runs the bound editor for the frame's commands; without one (or without a frame) says it
    // is not built yet and answers false.
    bool Execute() override;
    // Binds the editor (null unbinds it).
    static void Bind(Runner runner) { runner_ = runner; }

private:
    inline static Runner runner_ = nullptr;
};
// The page set-up: the print setup sheet over the frame on the application's print and
// text-export settings.
class PageSetupCmd : public AppCommand {
public:
    // Runs the sheet over the parent; true when confirmed.
    using Runner = bool (*)(plat::HWND parent, ChessPrintParams& print, TextFileParams& text);
    PageSetupCmd() : AppCommand("PageSetup", 57605, 1251, 1252, 17, true) {}
    bool IsEnabled() const override { return IsEnabledAndIdle(); }
    // Runs the bound sheet; without one (or without the settings) says it is not built yet
    // and answers false.
    bool Execute() override;
    // Binds the sheet (null unbinds it).
    static void Bind(Runner runner) { runner_ = runner; }

private:
    inline static Runner runner_ = nullptr;
};
// The printer set-up: the printer dialog over the frame on the application's printer choice.
class PrinterSetupCmd : public AppCommand {
public:
    // Runs the dialog over the parent; true when a printer was chosen.
    using Runner = bool (*)(plat::HWND parent, PrinterSetupParams& printer);
    PrinterSetupCmd() : AppCommand("PrinterSetup", 57606, 1253, 1254, 18, true) {}
    bool IsEnabled() const override { return IsEnabledAndIdle(); }
    // Runs the bound dialog; without one says it is not built yet and answers false.
    bool Execute() override;
    // Binds the dialog (null unbinds it).
    static void Bind(Runner runner) { runner_ = runner; }

private:
    inline static Runner runner_ = nullptr;
};

class SetOptionsCmd : public AppCommand {
public:
    SetOptionsCmd() : AppCommand("SetOptions", 40011, 2007, 2008, 19, true) {}
    bool IsEnabled() const override { return IsEnabledAndIdle(); }
    bool Execute() override;
};

// The mate search on the game of the active game frame.
class MateSearchCmd : public AppCommand {
public:
    MateSearchCmd() : AppCommand("MateSearch", 40470, 856, 856, 0, true) {}
    // Only in a frame that holds a game, while no long operation runs.
    bool IsEnabled() const override;
    // The mate-search dialog, then the solver on the frame's game (through the dialog
    // factory); false when nothing ran.
    bool Execute() override;
};

// The engine management dialog: which installed engines are offered. Every frame holds it, the
// game frames too, whose Analysis menu shows it beside the game window's engine commands.
class EngineManagementCmd : public AppCommand {
public:
    EngineManagementCmd() : AppCommand("EngineManagement", 40226, 1518, 1519, 83, true) {}
    bool IsEnabled() const override { return IsEnabledAndIdle(); }
    // The dialog through the dialog factory; true when it was closed with OK.
    bool Execute() override;
};

// The UCI engine setup of a new engine: a UCI program becomes an installed engine. Every frame
// holds it, as it does the engine management.
class CreateUCIEngineCmd : public AppCommand {
public:
    CreateUCIEngineCmd() : AppCommand("CreateUCIEngine", 40345, 2193, 2194, 110, true) {}
    bool IsEnabled() const override { return IsEnabledAndIdle(); }
    // The setup through the dialog factory; true when a description was written.
    bool Execute() override;
};

class GoInternetCmd : public AppCommand {
public:
    GoInternetCmd();
    SString GetLabel() const override;
    bool IsEnabled() const override { return true; }
    bool Execute() override;
};

class FactorySettingsCmd : public AppCommand {
public:
    FactorySettingsCmd() : AppCommand("FactorySettings", 32876, 694, 2069, 21, true) {}
    // Only while no long operation runs (the program's ready flag plays no part).
    bool IsEnabled() const override;
    bool Execute() override;
};

class DesignThemeCmd : public AppCommand {
public:
    DesignThemeCmd() : AppCommand("DesignTheme", 40450, 3062, 3063, 0, false) {}
    bool IsChecked() const override;
    // Switches to the visual-style design; asks to restart when the switch flipped.
    bool Execute() override;
};

class SubmitProgramStatsCmd : public AppCommand {
public:
    SubmitProgramStatsCmd() : AppCommand("SubmitProgramStats", 40538, 3671, 3672, 25, false) {}
    SString GetLabel() const override;
    bool IsEnabled() const override;
    bool Execute() override;
};
