/*
 * Lets the user edit a robot's play user, its limit of games and a list of engine names. The
 * dialog's members carry the values in and out: OnInitDialog copies them to the controls, and OnOK
 * writes them back once the input has passed its checks. In between, the list box itself is the
 * working copy of the engines, kept in lower case and in alphabetical order, and ListedEngines
 * reads it back whenever the lines are needed.
 */
#include "app/onlinedialogs/playingmode/advancedrobotplayingmodedia.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/controls/spincontrol.h"

#include <algorithm>

namespace playingmode {

namespace {

constexpr std::int32_t kTitleText = 50262;
constexpr std::int32_t kAddText = 50263;
constexpr std::int32_t kRemoveText = 50264;
constexpr std::int32_t kPlayUserText = 50265;
constexpr std::int32_t kMaxGamesText = 50266;
constexpr std::int32_t kEngineText = 50267;

} // namespace

CAdvancedRobotPlayingModeDia::CAdvancedRobotPlayingModeDia(plat::CWnd* parent)
    : RZChessDialog(kTemplate, parent) {}

plat::BOOL CAdvancedRobotPlayingModeDia::OnInitDialog() {
    // The fields must be filled before the base call, which moves them to the controls through
    // DoDataExchange; set later, they would not appear.
    maxGamesField = maxGames;
    playUserField = playUser.GetStr();
    RZChessDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetUiMessageText(kTitleText, true).GetStr());
    for (const auto& [id, text] :
         {std::pair{kAdd, kAddText}, std::pair{kRemove, kRemoveText},
          std::pair{kPlayUserLabel, kPlayUserText}, std::pair{kMaxGamesLabel, kMaxGamesText},
          std::pair{kEngineLabel, kEngineText}})
        SetDlgItemText(id, GetUiMessageText(text).GetStr());
    plat::SendMessage(GetDlgItem(kMaxGamesSpin), plat::UDM_SETRANGE32, 0, kMostGames);
    const plat::HWND list = GetDlgItem(kEngines);
    // Sorts a lowered copy and leaves engines as it is. Lowering comes first because the
    // comparison goes by bytes, where "Zeus" would stand before "amy".
    std::vector<SString> sorted;
    for (const SString& name : engines)
        sorted.push_back(name.Lower());
    // The same byte order as in OnAdd, which relies on it to find the place for a new line.
    std::sort(sorted.begin(), sorted.end(), [](const SString& a, const SString& b) {
        return std::string(a.GetStr()) < b.GetStr();
    });
    for (const SString& name : sorted)
        plat::SendMessage(list, plat::LB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(name.GetStr()));
    UpdateRemove();
    return 1;
}

void CAdvancedRobotPlayingModeDia::DoDataExchange(plat::CDataExchange* exchange) {
    plat::DDX_Text(exchange, kPlayUser, playUserField);
    plat::DDX_Text(exchange, kMaxGames, maxGamesField);
    // The check follows the transfer of its own field. A number outside 0 to kMostGames makes
    // UpdateData fail, which keeps OnOK from closing the dialog.
    plat::DDV_MinMaxInt(exchange, maxGamesField, 0, kMostGames);
}

plat::BOOL CAdvancedRobotPlayingModeDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    const unsigned code = CommandCode(wParam);
    if (code == plat::BN_CLICKED && id == kAdd) {
        OnAdd();
        return 1;
    }
    if (code == plat::BN_CLICKED && id == kRemove) {
        OnRemove();
        return 1;
    }
    if (code == plat::LBN_SELCHANGE && id == kEngines) {
        UpdateRemove();
        return 1;
    }
    return RZChessDialog::OnCommand(wParam, lParam);
}

// Adds the typed engine or, if it is already listed, just selects its line. With amy and joe
// listed, "Fay" becomes fay at index 1, while "JOE" only selects joe.
void CAdvancedRobotPlayingModeDia::OnAdd() {
    const SString name = SString(GetDlgItemText(kEngine).c_str()).Lower();
    SetDlgItemText(kEngine, "");
    if (name.Len() == 0)
        return;
    const plat::HWND list = GetDlgItem(kEngines);
    std::vector<SString> listed = ListedEngines();
    auto at = std::find(listed.begin(), listed.end(), name);
    if (at == listed.end()) {
        // The lines stay in alphabetical order.
        at = std::find_if(listed.begin(), listed.end(), [&](const SString& line) {
            return std::string(name.GetStr()) < line.GetStr();
        });
        // If no line is greater, at is the end and the index equals the number of lines, which
        // appends. LB_INSERTSTRING does no sorting, so the index alone keeps the order.
        const auto index = static_cast<plat::WPARAM>(at - listed.begin());
        plat::SendMessage(list, plat::LB_INSERTSTRING, index,
                          reinterpret_cast<plat::LPARAM>(name.GetStr()));
        // Read again because the old vector lacks the new line; the position found in it is the
        // one to select.
        listed = ListedEngines();
        at = std::find(listed.begin(), listed.end(), name);
    }
    plat::SendMessage(list, plat::LB_SETCURSEL, static_cast<plat::WPARAM>(at - listed.begin()), 0);
    UpdateRemove();
}

void CAdvancedRobotPlayingModeDia::OnRemove() {
    const plat::HWND list = GetDlgItem(kEngines);
    const auto selected = plat::SendMessage(list, plat::LB_GETCURSEL, 0, 0);
    if (selected != plat::LB_ERR)
        plat::SendMessage(list, plat::LB_DELETESTRING, static_cast<plat::WPARAM>(selected), 0);
    // The deletion takes the selection with it, so the button has to be set again.
    UpdateRemove();
}

void CAdvancedRobotPlayingModeDia::UpdateRemove() {
    const bool selected =
        plat::SendMessage(GetDlgItem(kEngines), plat::LB_GETCURSEL, 0, 0) != plat::LB_ERR;
    plat::EnableWindow(GetDlgItem(kRemove), selected ? 1 : 0);
}

std::vector<SString> CAdvancedRobotPlayingModeDia::ListedEngines() const {
    const plat::HWND list = GetDlgItem(kEngines);
    const auto count = plat::SendMessage(list, plat::LB_GETCOUNT, 0, 0);
    std::vector<SString> names;
    for (plat::LRESULT line = 0; line < count; ++line) {
        const auto length =
            plat::SendMessage(list, plat::LB_GETTEXTLEN, static_cast<plat::WPARAM>(line), 0);
        // One byte more than the length for the terminator LB_GETTEXT writes. An error length of
        // -1 is raised to 0, leaving a buffer of one byte.
        std::string text(static_cast<std::size_t>(std::max<plat::LRESULT>(length, 0)) + 1, '\0');
        plat::SendMessage(list, plat::LB_GETTEXT, static_cast<plat::WPARAM>(line),
                          reinterpret_cast<plat::LPARAM>(text.data()));
        text.resize(std::char_traits<char>::length(text.c_str()));
        names.emplace_back(text.c_str());
    }
    return names;
}

void CAdvancedRobotPlayingModeDia::OnOK() {
    const std::vector<SString> listed = ListedEngines();
    // On invalid input the dialog stays open, and maxGames, playUser and engines keep their old
    // values.
    if (!UpdateData(1))
        return;
    EndDialog(plat::IDOK);
    maxGames = maxGamesField;
    playUser = SString(playUserField.c_str());
    engines.clear();
    for (const SString& line : listed)
        if (line.Len() > 0)
            engines.push_back(line.Lower());
}

} // namespace playingmode
