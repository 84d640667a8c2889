/*
 * Edits an engine entry held by reference: OnInitDialog fills the list and the hash field, and
 * OnOK writes the chosen engine and hash size back. A line number in the list doubles as an index
 * into the vector of installed engines, so the two must keep the same order while the dialog is
 * open. The colour and parameter buttons work on the entry directly, without waiting for OnOK.
 * UpdateBrush rebuilds the brush from the entry's colour, and WindowProc hands it out when the
 * colour window is painted.
 */
#include "app/gamewindow/analysisdialogs/analenginedialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/colorpicker.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/engines/enginelist.h"
#include "app/panes/enginedialogs/installedenginefolders.h"
#include "app/shell/rzframewinmgr.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/controls/spincontrol.h"
#include "platform/window/gdiobject.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Catalog texts.
constexpr int kEngineEntryMsgCaption = 961;
constexpr int kEngineEntryMsgColour = 599;
constexpr int kEngineEntryMsgParameters = 489;

} // namespace

// Keeps a reference to the entry, so the caller's object must outlive the dialog.
CAnalEngineDialog::CAnalEngineDialog(plat::CWnd* parent, ChessEngine64::EngineSpec& spec)
    : RZDialog(kTemplate, parent), spec_(spec) {}

CAnalEngineDialog::~CAnalEngineDialog() {
    if (brush_)
        plat::DeleteObject(brush_);
}

// The three bytes are red, green and blue in that order; OnColour stores them back the same way.
Color CAnalEngineDialog::ColourOf(const ChessEngine64::EngineSpec& spec) {
    return Color(spec.Color[0], spec.Color[1], spec.Color[2]);
}

plat::BOOL CAnalEngineDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kEngineEntryMsgCaption).GetStr());
    SetDlgItemText(kColourButton, GetUiMessageText(kEngineEntryMsgColour).GetStr());
    SetDlgItemText(kParameters, GetUiMessageText(kEngineEntryMsgParameters).GetStr());
    // A list supplied before the dialog opens is used as it is; only an empty one is filled from
    // the installed engine folders.
    if (installed.empty()) {
        EngineList engines(false, false, InstalledEngineFolders());
        engines.Prune(false);
        for (int i = 0; i < engines.Count(); ++i)
            installed.push_back({engines.GetName(i), engines.GetPath(i), engines.GetIniPath(i)});
    }
    const plat::HWND list = GetDlgItem(kEngineList);
    for (const Installed& entry : installed)
        plat::SendMessage(list, plat::LB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(entry.name.GetStr()));
    // Preselects the engine whose name equals the entry's. With no match no line is selected, and
    // with equal names the last one wins.
    for (std::size_t i = 0; i < installed.size(); ++i)
        if (installed[i].name == spec_.Name)
            plat::SendMessage(list, plat::LB_SETCURSEL, i, 0);
    // Four characters are just enough for the upper limit, 4096.
    plat::SendMessage(GetDlgItem(kHash), plat::EM_LIMITTEXT, 4, 0);
    plat::SendMessage(GetDlgItem(kHashSpin), plat::UDM_SETRANGE32, 1, kMaxHashMB);
    // The entry counts in KB and the field in MB, and the division drops the remainder: 65536 KB
    // shows as 64.
    SetDlgItemText(kHash, std::to_string(spec_.HashKB / 1024).c_str());
    UpdateBrush();
    return 1;
}

// The old brush is deleted before its handle is overwritten, or each colour change would leak one.
// The invalidation makes the colour window repaint, which asks WindowProc for the new brush.
void CAnalEngineDialog::UpdateBrush() {
    if (brush_)
        plat::DeleteObject(brush_);
    brush_ = plat::CreateSolidBrush(
        static_cast<plat::COLORREF>(static_cast<unsigned long>(ColourOf(spec_))));
    plat::InvalidateRect(GetDlgItem(kColourWindow), nullptr, 1);
}

// The brush returned here stays owned by the dialog; the system does not delete it, so the
// destructor must.
plat::LRESULT CAnalEngineDialog::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                            plat::LPARAM lParam) {
    // The colour window shows the colour of the engine's lines.
    if (message == plat::WM_CTLCOLORSTATIC && brush_ &&
        reinterpret_cast<plat::HWND>(lParam) == GetDlgItem(kColourWindow))
        return reinterpret_cast<plat::LRESULT>(brush_);
    return RZDialog::WindowProc(message, wParam, lParam);
}

// Gives -1 for no selection or a line beyond the vector, so callers need only test the sign before
// indexing: with three engines 0 to 2 pass.
int CAnalEngineDialog::SelectedEntry() const {
    const auto line = plat::SendMessage(GetDlgItem(kEngineList), plat::LB_GETCURSEL, 0, 0);
    return line == plat::LB_ERR || line < 0 || line >= static_cast<long>(installed.size())
               ? -1
               : static_cast<int>(line);
}

void CAnalEngineDialog::OnColour() {
    Color colour = ColourOf(spec_);
    // The colour goes in as the present choice and comes back changed; a cancelled chooser leaves
    // entry and brush alone.
    const bool chosen = pickColour ? pickColour(colour) : ShowColorDialog(m_hWnd, colour);
    if (!chosen)
        return;
    spec_.Color = {colour.GetRed(), colour.GetGreen(), colour.GetBlue()};
    UpdateBrush();
}

void CAnalEngineDialog::OnParameters() {
    const int entry = SelectedEntry();
    if (entry < 0 || !editParameters)
        return;
    const Installed& chosen = installed[static_cast<std::size_t>(entry)];
    // A temporary entry describes the engine selected in the list, which may differ from the one
    // in spec_ until OK. It lives only for this call, so the callback must not keep a reference to
    // it.
    ChessEngine64::EngineSpec selected(chosen.path, chosen.ini, spec_.HashKB);
    selected.Name = selected.Title = chosen.name;
    plat::EnableWindow(GetDlgItem(kHash), 0);
    // The dialog is disabled while the parameters are edited, so it can't be closed or changed
    // underneath the callback; it is enabled again before it is brought to the front.
    plat::EnableWindow(m_hWnd, 0);
    editParameters(selected, spec_);
    plat::EnableWindow(m_hWnd, 1);
    plat::EnableWindow(GetDlgItem(kHash), 1);
    plat::BringWindowToTop(m_hWnd);
}

plat::BOOL CAnalEngineDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) == plat::BN_CLICKED) {
        if (CommandId(wParam) == kColourButton) {
            OnColour();
            return 1;
        }
        if (CommandId(wParam) == kParameters) {
            OnParameters();
            return 1;
        }
    }
    return RZDialog::OnCommand(wParam, lParam);
}

void CAnalEngineDialog::OnOK() {
    // With no engine selected the dialog still closes with OK, but name, paths and hash size keep
    // their values.
    const int entry = SelectedEntry();
    if (entry >= 0) {
        const Installed& chosen = installed[static_cast<std::size_t>(entry)];
        spec_.Name = spec_.Title = chosen.name;
        spec_.Path = chosen.path;
        spec_.Ini = chosen.ini;
        const std::string text = plat::GetWindowText(GetDlgItem(kHash));
        // Empty or non-numeric text reads as 0 and is raised to 1 MB, while 9999 is cut to 4096.
        // The largest result, 4096 * 1024 = 4194304 KB, fits the 32-bit field.
        const long megabytes =
            std::clamp<long>(std::strtol(text.c_str(), nullptr, 10), 1, kMaxHashMB);
        spec_.HashKB = static_cast<std::uint32_t>(megabytes) * 1024u;
    }
    RZDialog::OnOK();
}

bool RunAnalEngineDialog(ChessEngine64::EngineSpec& spec) {
    plat::CWnd parent;
    // Without a frame manager or an active frame the handle stays null and the dialog opens
    // without a parent.
    if (const RZFrameWinMgr* frames = GetFrameWinMgr())
        parent.m_hWnd = frames->GetActiveFrameHandle();
    CAnalEngineDialog dialog(parent.m_hWnd ? &parent : nullptr, spec);
    return dialog.DoModal() == plat::IDOK;
}
