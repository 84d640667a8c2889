/*
 * Keeps the tournament settings in fields that sit between the controls and the settings object.
 * OnInitDialog loads and shows them, DoDataExchange moves them either way, and Store writes them
 * to the settings and the current edition. A click on a check box refreshes its field at once
 * through UpdateEnabling, but the opponent and the operating time reach theirs through UpdateData,
 * so Apply and StoreOnOk call that before Store.
 */
#include "app/optionssheet/versiondialog.h"

#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/manager/databasefilechoice.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/settings/tournamentparams.h"
#include "app/shell/rzframewinmgr.h"
#include "app/shell/shellversion.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/spincontrol.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Catalog texts.
constexpr std::int32_t kBrowsePgnText = 337;
constexpr std::int32_t kEditionText = 50147;

// Each pair is a control id followed by the catalog text it shows.
constexpr std::array<OptionsPage::Caption, 6> kVersionCaptions = {{
    {1746, 50147},
    {1964, 50101},
    {CVersionDialog::kTournament, 50102},
    {CVersionDialog::kLogFile, 2686},
    {2269, 61},
    {1965, 50103},
}};
// The controls the tournament version enables.
constexpr std::array<int, 5> kTournamentControls = {
    CVersionDialog::kLogFile, CVersionDialog::kPgn, CVersionDialog::kOpponent,
    CVersionDialog::kOperatingTime, CVersionDialog::kOperatingTimeSpin};

// Removes the space character alone; tabs and other white space stay.
SString WithoutBlanks(const SString& text) {
    std::string plain = text.GetStr();
    std::erase(plain, ' ');
    return SString(plain.c_str());
}

} // namespace

CVersionDialog::CVersionDialog(TournamentParams& tournament, Editions editions)
    : OptionsPage(kTemplate), tournament(tournament), editions(std::move(editions)) {
    operatingTime = tournament.operatingTime;
    // IsTournamentEdition reads the member editions, filled by now; the parameter of the same name
    // has been moved from and must not be used in this body.
    tournamentVersion = IsTournamentEdition() ? 1 : 0;
    SetHelpContext(kHelpContext);
    SetTitle(GetUiMessageText(kEditionText, true));
}

bool CVersionDialog::IsTournamentEdition() const {
    // An unset callback, a null edition and an edition of another class all end as a null pointer
    // here, and so as false.
    const auto* edition =
        dynamic_cast<const QuarnShellVersion*>(editions.current ? editions.current() : nullptr);
    return edition && edition->IsTournamentVersion();
}

int CVersionDialog::FindEdition(const std::vector<SString>& names, const SString& current) {
    const SString plain = WithoutBlanks(current);
    int found = 0;
    // The loop runs on after a match, so a later one wins even over an exact one: for the current
    // name "A 1" in the list "A 1", "A1" the answer is 1, not 0.
    for (std::size_t index = 0; index < names.size(); ++index)
        if (names[index] == current || WithoutBlanks(names[index]) == plain)
            found = static_cast<int>(index);
    return found;
}

plat::BOOL CVersionDialog::OnInitDialog() {
    OptionsPage::OnInitDialog();
    SetCaptions(kVersionCaptions);
    SetDlgItemText(kBrowsePgn, (GetMessageText(kBrowsePgnText) + "...").GetStr());
    plat::SendMessage(GetDlgItem(kOperatingTimeSpin), plat::UDM_SETRANGE32, 0, kMaxOperatingTime);
    std::vector<SString> names;
    // List positions must equal edition positions, since FindEdition's index selects the entry and
    // Store passes the selected position straight to editions.replace.
    for (int index = 0; index < editions.count; ++index) {
        names.push_back(editions.name(index));
        plat::SendMessage(GetDlgItem(kEditions), plat::CB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(names.back().GetStr()));
    }
    const ShellVersion* edition = editions.current ? editions.current() : nullptr;
    const int selected = FindEdition(names, edition ? edition->GetName() : SString());
    plat::SendMessage(GetDlgItem(kEditions), plat::CB_SETCURSEL,
                      static_cast<plat::WPARAM>(selected), 0);
    tournamentVersion = IsTournamentEdition() ? 1 : 0;
    operatingTime = tournament.operatingTime;
    logFile = tournament.logFile ? 1 : 0;
    pgn = tournament.pgn ? 1 : 0;
    pgnFile = tournament.pgnFile;
    opponent = tournament.opponent.GetStr();
    ShowPgnPath();
    // The fields must reach the controls before UpdateEnabling, which reads the check boxes back
    // into the fields and would otherwise replace the loaded values with the boxes' initial state.
    UpdateData(0);
    UpdateEnabling();
    return 1;
}

void CVersionDialog::DoDataExchange(plat::CDataExchange* exchange) {
    plat::DDX_Check(exchange, kTournament, tournamentVersion);
    plat::DDX_Check(exchange, kLogFile, logFile);
    plat::DDX_Check(exchange, kPgn, pgn);
    plat::DDX_Text(exchange, kOpponent, opponent);
    plat::DDX_Text(exchange, kOperatingTime, operatingTime);
    // The range check follows the transfer of its own control. A value of 100 makes UpdateData(1)
    // fail, so Apply answers false and StoreOnOk stores nothing.
    plat::DDV_MinMaxInt(exchange, operatingTime, 0, kMaxOperatingTime);
}

void CVersionDialog::ShowPgnPath() {
    const SString caption = pgnFile.GetFull().Len() > 0
                                ? SString("PGN: ") + pgnFile.GetFullLimited(kShownPathLength)
                                : SString("PGN:");
    SetDlgItemText(kPgn, caption.GetStr());
}

void CVersionDialog::UpdateEnabling() {
    tournamentVersion = IsChecked(kTournament) ? 1 : 0;
    logFile = IsChecked(kLogFile) ? 1 : 0;
    pgn = IsChecked(kPgn) ? 1 : 0;
    for (int id : kTournamentControls)
        plat::EnableWindow(GetDlgItem(id), tournamentVersion);
    // The PGN box keeps its tick while the tournament box is off, so the browse button has to test
    // both.
    plat::EnableWindow(GetDlgItem(kBrowsePgn), tournamentVersion && pgn ? 1 : 0);
}

void CVersionDialog::ChoosePgnFile() {
    DirEntry start = pgnFile;
    // Without a file name the dialog starts from a pattern in the same folder.
    if (start.GetName().Len() == 0)
        start.ChangeName(SString("*.pgn"));
    DatabaseFileChoice dialog(DatabaseFileChoice::kNewFile, start, kDatabaseKindPgn);
    if (!dialog.DoModal())
        return;
    pgnFile = dialog.Run();
    ShowPgnPath();
    EnableApply();
    UpdateEnabling();
}

void CVersionDialog::Store() {
    // The bit stays set until Apply clears it. Picking entry 2, leaving the page and then applying
    // gets here twice with 2; the second time storedEdition is 2 already and nothing is replaced.
    if ((GetChangeBits() & kEditionBit) != 0 && editions.replace) {
        const auto selected =
            static_cast<int>(plat::SendMessage(GetDlgItem(kEditions), plat::CB_GETCURSEL, 0, 0));
        // Leaving the page and applying it store twice: the edition is made once.
        if (selected >= 0 && selected != storedEdition)
            editions.replace(selected);
        storedEdition = selected;
    }
    tournament.operatingTime = operatingTime;
    tournament.logFile = logFile != 0;
    tournament.pgn = pgn != 0;
    tournament.pgnFile = pgnFile;
    // The default goes to the settings alone; the field stays empty, and so does the path beside
    // the box.
    if (tournament.pgn && pgnFile.GetFull().Len() == 0)
        tournament.pgnFile = TournamentParams::GetDefaultPublishFile(editions.userDataFolder);
    tournament.opponent = SString(opponent.c_str());
    // Fetched after the replacement above, so that the tournament flag lands on the new edition
    // and not on the one it replaced.
    if (ShellVersion* edition = editions.current ? editions.current() : nullptr)
        if (auto* product = dynamic_cast<QuarnShellVersion*>(edition))
            product->SetTournamentVersion(tournamentVersion != 0);
}

void CVersionDialog::OnLeavePage() {
    if (m_hWnd)
        Store();
}

bool CVersionDialog::Apply() {
    if (m_hWnd && !UpdateData(1))
        return false;
    Store();
    // The bits are cleared after Store, which tests the edition bit, and after the event has taken
    // its copy. They are cleared even when there is no bus to announce them on.
    if (const std::uint32_t bits = GetChangeBits(); bits != 0) {
        DesignChangeEvent design(static_cast<std::int32_t>(bits));
        if (GetAppEventBus())
            BroadcastAppEvent(design);
        ClearChangeBits();
    }
    return true;
}

void CVersionDialog::StoreOnOk() {
    if (m_hWnd && UpdateData(1))
        Store();
}

plat::BOOL CVersionDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    const unsigned code = CommandCode(wParam);
    if (id == kEditions && code == plat::CBN_SELCHANGE) {
        // Store ignores the list selection unless this bit is set.
        MarkChanged(kEditionBit);
        return 1;
    }
    if (code == plat::BN_CLICKED && (id == kTournament || id == kLogFile || id == kPgn)) {
        EnableApply();
        UpdateEnabling();
        return 1;
    }
    if (code == plat::BN_CLICKED && id == kBrowsePgn) {
        ChoosePgnFile();
        return 1;
    }
    return OptionsPage::OnCommand(wParam, lParam);
}
