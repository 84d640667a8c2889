/*
 * Lets the user choose a mate-solving engine, a kind of problem and the last-move setting, and
 * hands the choice back as an engine spec that can be started. RunMateDialog collects the engine
 * folders, runs the dialog modally and copies its results out after OK. Inside the dialog the line
 * number in the list box doubles as the index into the filtered engine list, so the two must keep
 * the same order. Each line also carries a pointer to its running engine, or null, which the
 * parameters button uses and fills in. The last-move setting and the options callback are kept at
 * file level and outlive a single dialog.
 */
#include "app/gamewindow/matedialogs/matedialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/engines/engine.h"
#include "app/engines/enginealiases.h"
#include "app/engines/loadedenginemanager.h"
#include "app/shell/rzframewinmgr.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/listboxcontrol.h"

#include <string>
#include <vector>

namespace {

// Catalog texts.
constexpr int kCancelText = 1;
constexpr int kOkText = 3;
constexpr int kLoadText = 49;
constexpr int kLastMoveText = 462;
constexpr int kMateTypeText = 464;
constexpr int kTitleText = 856;
constexpr int kClassicalText = 857;
constexpr int kHelpmateText = 858;
constexpr int kSelfmateText = 859;
constexpr int kParametersText = 860;
// The list box ends this far (pixels) above the "Mate type" group.
constexpr int kListGap = 7;

// Read when a dialog opens and written on OK, so a cancelled dialog leaves it as it was.
bool mateWithLastMove = false;
// Empty until it is set, so it has to be tested before it is called.
MateEngineOptionsDialog optionsDialog;

// The installed-engine folders of the program's loaded-engine manager.
EngineList::Folders ProgramEngineFolders() {
    // Without a manager the default folders are used, so the dialog can still list engines.
    const LoadedEngineManager* manager = GetLoadedEngineManager();
    const LoadedEngineManager::Folders folders =
        manager ? LoadedEngineManager::Folders{manager->UserEngineFolder(),
                                               manager->CommonEngineFolder(),
                                               manager->ProgramEngineFolder(),
                                               manager->UserUciFolder(),
                                               manager->CommonUciFolder(),
                                               manager->ProgramUciFolder()}
                : LoadedEngineManager::DefaultFolders();
    return EngineList::Folders{folders.userEngine, folders.commonEngine, folders.programEngine,
                               folders.commonUci, folders.userUci};
}

// The loaded engine whose program file is the path, or null.
Engine* LoadedEngineOf(const SString& path) {
    // The engine returned still belongs to the manager; callers must not delete it. Null entries
    // are skipped and the path has to match as a whole.
    const LoadedEngineManager* manager = GetLoadedEngineManager();
    if (!manager)
        return nullptr;
    std::vector<Engine*> loaded;
    manager->CollectEngines(loaded);
    for (Engine* engine : loaded)
        if (engine && engine->path == path)
            return engine;
    return nullptr;
}

// The reported length leaves out the terminating zero that LB_GETTEXT writes, so the buffer is one
// byte longer and is cut back afterwards: an 11-character name is read into 12 bytes.
std::string LineText(plat::HWND list, int line) {
    const auto length = plat::SendMessage(list, plat::LB_GETTEXTLEN, line, 0);
    // A line that does not exist gives LB_ERR, which is negative, and yields an empty string.
    if (length < 0)
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    plat::SendMessage(list, plat::LB_GETTEXT, line, reinterpret_cast<plat::LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

} // namespace

bool GetMateWithLastMove() {
    return mateWithLastMove;
}

void SetMateWithLastMove(bool on) {
    mateWithLastMove = on;
}

void SetMateEngineOptionsDialog(MateEngineOptionsDialog dialog) {
    optionsDialog = std::move(dialog);
}

CMateDialog::CMateDialog(plat::CWnd* parent, const EngineList::Folders& folders)
    : RZChessDialog(kTemplate, parent), engines(false, false, folders) {
    // The filter runs before any line is added to the list box; removing engines later would shift
    // the indexes away from the lines.
    ChessEngine64::KeepKinds(engines, kSolvesClassicalMate | kSolvesHelpmate | kSolvesSelfmate);
}

// The order matters. The classical tick must be set before OnEngineSelected, which may move it,
// and the preferred solver must be selected before that call because it reads the current line.
plat::BOOL CMateDialog::OnInitDialog() {
    RZChessDialog::OnInitDialog();
    SetTexts();
    FitListAboveGroup();
    Check(kClassical, true);
    Check(kLastMove, GetMateWithLastMove());
    FillEngines();
    // All three kinds start disabled. With an empty list OnEngineSelected returns early and they
    // stay that way.
    for (int radio : {kClassical, kSelfmateRadio, kHelpmateRadio})
        plat::EnableWindow(GetDlgItem(radio), 0);
    SelectPreferredSolver();
    // Called directly because LB_SETCURSEL sends no LBN_SELCHANGE to the dialog.
    OnEngineSelected();
    return 1;
}

void CMateDialog::SetTexts() {
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kTitleText).GetStr());
    const std::pair<int, int> texts[] = {
        {kParameters, kParametersText},  {kLoad, kLoadText},
        {kLastMove, kLastMoveText},      {kMateType, kMateTypeText},
        {kClassical, kClassicalText},    {kSelfmateRadio, kSelfmateText},
        {kHelpmateRadio, kHelpmateText}, {plat::IDOK, kOkText},
        {plat::IDCANCEL, kCancelText}};
    for (const auto& [id, text] : texts)
        SetDlgItemText(id, GetUiMessageText(text).GetStr());
    // "Load" is kept for the layout but never offered.
    plat::ShowWindow(GetDlgItem(kLoad), plat::SW_HIDE);
    plat::EnableWindow(GetDlgItem(kLoad), 0);
}

void CMateDialog::FitListAboveGroup() {
    const plat::HWND list = GetDlgItem(kEngines);
    plat::RECT listRect{};
    plat::RECT groupRect{};
    plat::GetWindowRect(list, &listRect);
    plat::GetWindowRect(GetDlgItem(kMateType), &groupRect);
    // Window rectangles are in screen coordinates, while a child window is positioned in its
    // parent's client coordinates.
    plat::POINT topLeft{listRect.left, listRect.top};
    plat::ScreenToClient(m_hWnd, &topLeft);
    // Both tops are screen values, so their difference holds wherever the dialog stands: a list at
    // 100 and a group at 300 give 300 - 7 - 100 = 193. A result of zero or less leaves the list at
    // its template size.
    const int height = groupRect.top - kListGap - listRect.top;
    if (height > 0)
        plat::SetWindowPos(list, nullptr, topLeft.x, topLeft.y, listRect.right - listRect.left,
                           height, plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
}

void CMateDialog::FillEngines() {
    const plat::HWND list = GetDlgItem(kEngines);
    int selected = -1;
    for (int index = 0; index < engines.Count(); ++index) {
        const auto line = static_cast<int>(
            plat::SendMessage(list, plat::LB_ADDSTRING, 0,
                              reinterpret_cast<plat::LPARAM>(engines.GetName(index).GetStr())));
        Engine* loaded = LoadedEngineOf(engines.GetPath(index));
        // Null marks an engine that is not running; OnParameters starts it when it is needed.
        plat::SendMessage(list, plat::LB_SETITEMDATA, line, reinterpret_cast<plat::LPARAM>(loaded));
        if (loaded && selected < 0)
            selected = line;
    }
    if (selected < 0 && engines.Count() > 0)
        selected = 0;
    if (selected >= 0)
        plat::SendMessage(list, plat::LB_SETCURSEL, selected, 0);
}

// The first line whose text begins with the plug-in's display name; nothing changes when
// there is none.
void CMateDialog::SelectPreferredSolver() {
    const plat::HWND list = GetDlgItem(kEngines);
    const std::string prefix = kPreferredSolver;
    const auto count = static_cast<int>(plat::SendMessage(list, plat::LB_GETCOUNT, 0, 0));
    // The search is tied to position 0 and respects case: "Solvane 2.1 x64" would match, "My
    // Solvane 2.1" would not.
    for (int line = 0; line < count; ++line)
        if (LineText(list, line).rfind(prefix, 0) == 0) {
            plat::SendMessage(list, plat::LB_SETCURSEL, line, 0);
            return;
        }
}

void CMateDialog::OnEngineSelected() {
    const int line = SelectedLine();
    if (line < 0)
        return;
    const std::uint32_t capabilities = ChessEngine64::GetCapabilities(engines, line);
    struct Rule {
        std::uint32_t bit;
        int radio;
        int next;
    };
    // The rules run once, in this order, and a moved tick is tested again by the rule after it.
    // With classical ticked and an engine that solves selfmates alone, the first rule moves the
    // tick to helpmate and the second moves it on to selfmate, where it stays.
    const Rule rules[] = {{kSolvesClassicalMate, kClassical, kHelpmateRadio},
                          {kSolvesHelpmate, kHelpmateRadio, kSelfmateRadio},
                          {kSolvesSelfmate, kSelfmateRadio, kClassical}};
    for (const Rule& rule : rules) {
        const bool solves = (capabilities & rule.bit) != 0;
        plat::EnableWindow(GetDlgItem(rule.radio), solves ? 1 : 0);
        if (!solves && Checked(rule.radio)) {
            // BM_SETCHECK does not clear the other radio buttons of a group, so the old tick has
            // to be removed by hand.
            Check(rule.radio, false);
            Check(rule.next, true);
        }
    }
}

void CMateDialog::OnParameters() {
    const int line = SelectedLine();
    // The flag turns away a second click that arrives while an engine is starting or its options
    // are open.
    if (inParameters || line < 0)
        return;
    inParameters = true;
    const plat::HWND list = GetDlgItem(kEngines);
    auto* engine =
        reinterpret_cast<Engine*>(plat::SendMessage(list, plat::LB_GETITEMDATA, line, 0));
    if (!engine) {
        std::int32_t status = 0;
        const int index = SpecOfEntry(line)->StartEngine(status);
        const LoadedEngineManager* manager = GetLoadedEngineManager();
        engine = index >= 0 && manager ? manager->GetEngine(index) : nullptr;
        // The pointer is kept with the line, so the next click reuses the running engine. After a
        // failed start it is null again and the next click makes a new attempt.
        plat::SendMessage(list, plat::LB_SETITEMDATA, line, reinterpret_cast<plat::LPARAM>(engine));
    }
    if (engine && optionsDialog && optionsDialog(*engine)) {
        // This spec takes the engine's present hash size, whereas SpecOfEntry passes 0.
        engineSpec = std::make_unique<ChessEngine64::EngineSpec>(
            engine->path, engine->iniPath, static_cast<std::uint32_t>(engine->hashKB));
        // Ties the spec to its line, so that OnOK can tell whether it still fits the selection.
        specLine = line;
    }
    inParameters = false;
}

plat::BOOL CMateDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandId(wParam) == kParameters && CommandCode(wParam) == plat::BN_CLICKED) {
        OnParameters();
        return 1;
    }
    if (CommandId(wParam) == kEngines && CommandCode(wParam) == plat::LBN_SELCHANGE) {
        OnEngineSelected();
        return 1;
    }
    return RZChessDialog::OnCommand(wParam, lParam);
}

void CMateDialog::OnOK() {
    // Classical is the fallback when neither of the other two is ticked.
    kind = Checked(kHelpmateRadio)   ? MateProblemSolver::kHelpmate
           : Checked(kSelfmateRadio) ? MateProblemSolver::kSelfmate
                                     : MateProblemSolver::kClassicalMate;
    lastMove = Checked(kLastMove);
    SetMateWithLastMove(lastMove);
    const int line = SelectedLine();
    if (line < 0) {
        engineSpec.reset();
    } else {
        if (specLine != line)
            engineSpec.reset();
        if (!engineSpec)
            engineSpec = SpecOfEntry(line);
    }
    // The base call closes the dialog, so the controls are read before it.
    RZChessDialog::OnOK();
}

int CMateDialog::SelectedLine() const {
    const auto line = plat::SendMessage(GetDlgItem(kEngines), plat::LB_GETCURSEL, 0, 0);
    // A line beyond the engine list counts as no selection, which keeps callers from using it as
    // an index.
    return line == plat::LB_ERR || line >= engines.Count() ? -1 : static_cast<int>(line);
}

// A configured engine of the list entry: its program, its description and the hash the runner
// chooses.
std::unique_ptr<ChessEngine64::EngineSpec> CMateDialog::SpecOfEntry(int line) const {
    return std::make_unique<ChessEngine64::EngineSpec>(engines.GetPath(line),
                                                       engines.GetIniPath(line), 0);
}

bool CMateDialog::Checked(int id) const {
    return plat::SendMessage(GetDlgItem(id), plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED;
}

void CMateDialog::Check(int id, bool on) {
    plat::SendMessage(GetDlgItem(id), plat::BM_SETCHECK,
                      on ? plat::BST_CHECKED : plat::BST_UNCHECKED, 0);
}

bool RunMateDialog(std::unique_ptr<ChessEngine64::EngineSpec>& engineSpec, int& kind,
                   bool& lastMove) {
    plat::CWnd parent;
    if (const RZFrameWinMgr* frames = GetFrameWinMgr())
        parent.m_hWnd = frames->GetActiveFrameHandle();
    CMateDialog dialog(parent.m_hWnd ? &parent : nullptr, ProgramEngineFolders());
    if (dialog.DoModal() != plat::IDOK)
        return false;
    // OK on an empty list still returns true but leaves the caller's values untouched, so a caller
    // has to test the spec as well as the result.
    if (dialog.engineSpec) {
        kind = dialog.kind;
        lastMove = dialog.lastMove;
        engineSpec = std::make_unique<ChessEngine64::EngineSpec>(*dialog.engineSpec);
    }
    return true;
}
