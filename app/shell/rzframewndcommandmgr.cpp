#include "app/shell/rzframewndcommandmgr.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/messagelist.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/settings/printparams.h"
#include "app/shell/chessapp.h"
#include "app/shell/commands/notbuilt.h"
#include "app/shell/frames/dblistcommands.h"
#include "app/shell/frames/laterframes.h"
#include "app/shell/frameworkdialogs.h"
#include "app/shell/rzapp.h"
#include "app/shell/rzframewinmgr.h"
#include "app/shell/rzframewnd.h"
#include "app/shell/shellversion.h"
#include "framework/window/zwdata.h"

#include <algorithm>
#include <memory>

namespace {

// Catalog texts.
constexpr std::int32_t kSendProgramStatisticsText = 3671;

// Message numbers of the commands' notices and titles.
constexpr std::int32_t kMsgStopping = 39;
constexpr std::int32_t kMsgExitFullScreen = 724;
constexpr std::int32_t kMsgShortcutsTitle = 1659;
constexpr std::int32_t kMsgWebSite = 2043;
constexpr std::int32_t kMsgRestartForStyle = 3462;
// The design kind that turns the visual styles on.
constexpr int kThemeDesignKind = 6;
// Lines of the shortcut overview at most this long get a second tab.
constexpr unsigned kShortLine = 10;

bool OperationRunning() {
    const FeedBackManager* feedback = GetFeedBackManager();
    return feedback && feedback->IsOperationRunning();
}

RZFrameWnd* ActiveFrame() {
    RZFrameWinMgr* manager = GetFrameWinMgr();
    return manager ? manager->GetActiveFrame() : nullptr;
}

bool VisualStylesOn() {
    const ZWData* data = GetPZWData();
    return data && data->HasVisualStyles();
}

} // namespace

RZFrameWndCommandMgr::RZFrameWndCommandMgr() {
    AddCommand(std::make_unique<QuitCmd>());
    AddCommand(std::make_unique<HelpAboutCmd>());
    AddCommand(std::make_unique<ViewFullscreenCmd>());
    AddCommand(std::make_unique<ViewShortcutsCmd>());
    AddCommand(std::make_unique<WindowTop2DiagonalCmd>());
    AddCommand(std::make_unique<WindowTop2HorizontalCmd>());
    AddCommand(std::make_unique<WindowTop2VerticalCmd>());
    AddCommand(std::make_unique<HelpHelpCmd>());
    AddCommand(std::make_unique<DesignDefaultCmd>());
    AddCommand(std::make_unique<DesignElegantCmd>());
    AddCommand(std::make_unique<ArrangeAllWindowsCmd>());
    AddCommand(std::make_unique<DesignMetalCmd>());
    AddCommand(std::make_unique<DesignMarbleCmd>());
    AddCommand(std::make_unique<DesignWoodCmd>());
    AddCommand(std::make_unique<ProcessStopCmd>());
    AddCommand(std::make_unique<CustomizeCmd>());
    AddCommand(std::make_unique<PageSetupCmd>());
    AddCommand(std::make_unique<PrinterSetupCmd>());
    AddCommand(std::make_unique<SetOptionsCmd>());
    AddCommand(std::make_unique<MateSearchCmd>());
    AddCommand(std::make_unique<EngineManagementCmd>());
    AddCommand(std::make_unique<CreateUCIEngineCmd>());
    AddCommand(std::make_unique<GoInternetCmd>());
    AddCommand(std::make_unique<FactorySettingsCmd>());
    AddCommand(std::make_unique<DesignThemeCmd>());
    AddCommand(std::make_unique<DBListOpenDatabaseCmd>());
}

bool AppCommand::IsEnabledAndIdle() const {
    return Command::IsEnabled() && !OperationRunning();
}

bool QuitCmd::Execute() {
    if (RZApp* app = GetRZApp())
        app->CloseMainWindow();
    return true;
}

SString HelpAboutCmd::GetLabel() const {
    SString edition;
    if (const ShellVersion* version = GetShellVersion())
        edition = version->GetName();
    edition.ReplaceAllPhrases(SString("&"), SString("&&"));
    return Command::GetLabel() + SString(" ") + edition;
}

bool HelpAboutCmd::Execute() {
    RZApp* app = GetRZApp();
    if (FrameWorkDialogs* dialogs = app ? app->GetDialogFactory() : nullptr)
        dialogs->ShowCredits(nullptr);
    else
        FrameWorkDialogs().ShowCredits(nullptr);
    return true;
}

bool ViewFullscreenCmd::IsChecked() const {
    const RZFrameWnd* frame = ActiveFrame();
    return frame && frame->IsFullScreen();
}

SString ViewFullscreenCmd::GetLabel() const {
    return IsChecked() ? GetMessageText(kMsgExitFullScreen) : Command::GetLabel();
}

bool ViewFullscreenCmd::Execute() {
    if (RZFrameWnd* frame = ActiveFrame())
        frame->ToggleFullScreen();
    return true;
}

std::vector<SString> ViewShortcutsCmd::FormatShortcuts(const ShortcutList& list) {
    unsigned width = 0;
    for (const Shortcut& line : list)
        if (!line.key.IsEmpty())
            width = std::max(width, GetShortcutKeyName(line.key).Len());
    std::vector<SString> lines;
    for (const Shortcut& line : list) {
        if (line.key.IsEmpty())
            continue;
        const SString key = GetShortcutKeyName(line.key);
        SString text = key;
        for (unsigned i = 0; i < 2 * (width - key.Len()) + 2; ++i)
            text += ' ';
        text += '\t';
        if (text.Len() <= kShortLine)
            text += '\t';
        text += line.text;
        lines.push_back(text);
    }
    return lines;
}

bool ViewShortcutsCmd::Execute() {
    FeedBackManager* feedback = GetFeedBackManager();
    CommandManager* commands = frame ? frame->GetCommandManager() : nullptr;
    if (!feedback || !commands)
        return false;
    MessageList& messages = feedback->GetMessageList();
    messages.Clear();
    messages.SetTitle(GetPlainMessageText(kMsgShortcutsTitle));
    ShortcutList list;
    list.reserve(16);
    commands->ListEnabledShortcuts(list, true);
    for (const SString& line : FormatShortcuts(list))
        messages.Add(line);
    return true;
}

bool WindowTop2Cmd::IsEnabled() const {
    const RZFrameWinMgr* manager = GetFrameWinMgr();
    return manager && manager->CanTileTwo(mode_);
}

bool WindowTop2Cmd::Execute() {
    if (RZFrameWinMgr* manager = GetFrameWinMgr())
        manager->TileWithPartner(manager->GetActiveFrame(), mode_);
    return true;
}

bool HelpHelpCmd::Execute() {
    if (RZApp* app = GetRZApp())
        app->ShowHelp(1);
    return true;
}

bool ArrangeAllWindowsCmd::Execute() {
    if (RZFrameWinMgr* manager = GetFrameWinMgr())
        manager->MaximizeAllFrames();
    return true;
}

bool DesignCmd::Execute() {
    if (RZFrameWinMgr* manager = GetFrameWinMgr())
        manager->SetDesign(design_);
    return true;
}

bool ProcessStopCmd::IsEnabled() const {
    return enabled && OperationRunning();
}

bool ProcessStopCmd::Execute() {
    SetActiveFrameInfoText(GetMessageText(kMsgStopping));
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->RequestAbort();
    return true;
}

bool CustomizeCmd::Execute() {
    CommandManager* commands = frame ? frame->GetCommandManager() : nullptr;
    if (runner_ == nullptr || commands == nullptr) {
        ReportNotBuilt(GetText());
        return false;
    }
    return runner_(frame->GetHwnd(), *commands);
}

bool PageSetupCmd::Execute() {
    const auto* app = dynamic_cast<const ChessApp*>(GetRZApp());
    auto* print = app ? dynamic_cast<ChessPrintParams*>(app->GetPrintParams()) : nullptr;
    TextFileParams* text = app ? app->GetTextFileParams() : nullptr;
    if (runner_ == nullptr || print == nullptr || text == nullptr) {
        ReportNotBuilt(GetText());
        return false;
    }
    return runner_(frame ? frame->GetHwnd() : nullptr, *print, *text);
}

bool PrinterSetupCmd::Execute() {
    const RZApp* app = GetRZApp();
    PrinterSetupParams* printer = app ? app->GetPrinterSetupParams() : nullptr;
    if (runner_ == nullptr || printer == nullptr) {
        ReportNotBuilt(GetText());
        return false;
    }
    return runner_(frame ? frame->GetHwnd() : nullptr, *printer);
}

bool SetOptionsCmd::Execute() {
    return frame && frame->ShowOptions();
}

namespace {

// The game kernel of the frame when it holds a game; null otherwise.
GameDocument::MiniGameKernel* GameKernelOf(RZFrameWnd* frame) {
    const auto* gameFrame = dynamic_cast<const CGameFrameWnd*>(frame);
    return gameFrame ? gameFrame->GetKernel() : nullptr;
}

} // namespace

bool MateSearchCmd::IsEnabled() const {
    return IsEnabledAndIdle() && GameKernelOf(frame) != nullptr;
}

bool MateSearchCmd::Execute() {
    GameDocument::MiniGameKernel* kernel = GameKernelOf(frame);
    RZApp* app = GetRZApp();
    FrameWorkDialogs* dialogs = app ? app->GetDialogFactory() : nullptr;
    return kernel && dialogs && dialogs->RunMateSearch(*kernel);
}

bool EngineManagementCmd::Execute() {
    RZApp* app = GetRZApp();
    FrameWorkDialogs* dialogs = app ? app->GetDialogFactory() : nullptr;
    return dialogs && dialogs->RunEngineManagement();
}

bool CreateUCIEngineCmd::Execute() {
    RZApp* app = GetRZApp();
    FrameWorkDialogs* dialogs = app ? app->GetDialogFactory() : nullptr;
    return dialogs && dialogs->RunUciEngineSetup();
}

GoInternetCmd::GoInternetCmd() : AppCommand("GoInternet", 33001, 2043, 2044, 20, false) {
    const ShellVersion* version = GetShellVersion();
    hasEllipsis = !version || version->GetInternetAddress().Len() == 0;
}

SString GoInternetCmd::GetLabel() const {
    const ShellVersion* version = GetShellVersion();
    const SString address = version ? version->GetInternetAddress() : SString();
    return address.Len() != 0 ? address : GetPlainMessageText(kMsgWebSite);
}

bool GoInternetCmd::Execute() {
    RZApp* app = GetRZApp();
    return app && app->OpenMakerWebPage();
}

bool FactorySettingsCmd::IsEnabled() const {
    return !OperationRunning();
}

bool FactorySettingsCmd::Execute() {
    RZApp* app = GetRZApp();
    return app && app->ResetFactorySettings();
}

bool DesignThemeCmd::IsChecked() const {
    return VisualStylesOn();
}

bool DesignThemeCmd::Execute() {
    const bool before = VisualStylesOn();
    if (RZFrameWinMgr* manager = GetFrameWinMgr())
        manager->SetDesign(kThemeDesignKind);
    if (VisualStylesOn() != before) {
        if (AskYesNo(GetMessageText(kMsgRestartForStyle), 0))
            if (RZApp* app = GetRZApp())
                app->Restart();
    }
    return true;
}

SString SubmitProgramStatsCmd::GetLabel() const {
    return GetPlainMessageText(kSendProgramStatisticsText);
}

bool SubmitProgramStatsCmd::IsEnabled() const {
    RZApp* app = GetRZApp();
    return app && app->SubmitProgramStats() != 0;
}

bool SubmitProgramStatsCmd::Execute() {
    if (RZApp* app = GetRZApp())
        app->SendUsageStatistics();
    return true;
}
