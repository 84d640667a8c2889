/*
 * Lets staff find a player's account, inspect and change it, and act on it through messages to the
 * lobby server. The path starts with Find, which sends the typed name; ShowUser takes an account
 * record, and ShowCommon copies it into account_, the working copy that the actions use. Save
 * moves the controls into that copy and sends it, and the password and rating resets change only
 * the copy until then. Kicks, locks, look-ups and extensions go out as requests of their own. The
 * administrators' and system operators' dialogs share this base and add their own fields, while
 * CurrentUserDialog tracks the newest one opened.
 */
#include "app/onlinedialogs/admin/cmanageusersdia.h"

#include "app/core/data/databuffer.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/nations/nationtable.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/online/lobby/quarnlobbymanager.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/lobbybase/lobbyinquiry.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/ratings/rankinglist.h"
#include "app/onlinedialogs/admin/adminvalidation.h"
#include "app/onlinedialogs/admin/cadminextendsubscriptiondia.h"
#include "app/onlinedialogs/admin/cadminlockguiddia.h"
#include "app/onlinedialogs/ratings/ratingresultssheet.h"
#include "app/shell/rzapp.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/datetimepickcontrol.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/spincontrol.h"

#include <random>
#include <string>

namespace {

// The lobby's selection of a player and the question for the current player's name.
constexpr std::int32_t kPlayerSelectedEvent = 12;
constexpr std::int32_t kCurrentPlayerInquiry = 6;
constexpr std::int32_t kCloseText = 2;
// The rating results sheet's answer that asks for the player's details.
constexpr int kSheetShowsPlayer = 99;
constexpr int kLeastRank = 5;
constexpr std::size_t kPasswordLength = 10;
constexpr std::int32_t kNewPasswordText = 3721;

// The function-local static is made on first use, so SetPasswordShown may run at any time before a
// dialog exists. While it is empty, ResetPassword shows the password in a message instead.
CManageUsersDia::PasswordShown& PasswordBox() {
    static CManageUsersDia::PasswordShown shown;
    return shown;
}

// A fresh password of letters and digits from the system's random source.
SString MakeFreshPassword() {
    static constexpr char kAlphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::random_device source;
    // The distribution includes its upper end. The array has 57 elements, 56 characters and the
    // closing null, so the last usable index is 55, which is sizeof minus 2; minus 1 would
    // sometimes pick the null.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof(kAlphabet) - 2);
    std::string password;
    for (std::size_t k = 0; k < kPasswordLength; ++k)
        password += kAlphabet[pick(source)];
    return SString(password.c_str());
}

// The calendar date of a packed date; false when it is no date.
bool ToCalendar(const PackedDate& date, plat::SYSTEMTIME& time) {
    // A failed check returns before the output is touched, so the caller's value stays as it was.
    // ShowUser relies on this result to choose between a date and an empty picker.
    if (date.GetDay() < 1 || date.GetDay() > 31 || date.GetMonth() < 1 || date.GetMonth() > 12 ||
        date.GetYear() == 0)
        return false;
    time = plat::SYSTEMTIME();
    time.wYear = static_cast<std::uint16_t>(date.GetYear());
    time.wMonth = static_cast<std::uint16_t>(date.GetMonth());
    time.wDay = static_cast<std::uint16_t>(date.GetDay());
    return true;
}

// The rank's short name with its plus and star marks and the helper mark.
SString RankText(const MemberRank& rank) {
    SString text = rank.GetListName();
    rank.GetExtraMarks(text);
    if (rank.IsHelper())
        text += ", Helper";
    return text;
}

// The first eight hex digits of the Guid's braced text.
SString ShortGuidText(const Guid& guid) {
    const std::string braced = guid.ToString().GetStr();
    // Index 0 holds the opening brace, so the eight digits start at index 1. A text of nine
    // characters or fewer is returned whole, which keeps substr within its range.
    return SString(braced.size() > 9 ? braced.substr(1, 8).c_str() : braced.c_str());
}

// Packs the four address bytes with byte 0 lowest: the bytes 1, 2, 3, 4 give 0x04030201. The cast
// comes before the shift so that byte 3 is moved by 24 bits in unsigned arithmetic.
std::uint32_t AddressWord(const SocketAddress& address) {
    std::uint32_t word = 0;
    for (int k = 0; k < 4; ++k)
        word |= static_cast<std::uint32_t>(address.GetByte(k)) << (8 * k);
    return word;
}

} // namespace

void CManageUsersDia::SetPasswordShown(PasswordShown shown) {
    PasswordBox() = std::move(shown);
}

CManageUsersDia::CManageUsersDia(unsigned templateId, QuarnLobbyManager* manager)
    : RZModelessDialog(templateId, nullptr), manager_(manager) {}

CManageUsersDia::~CManageUsersDia() {
    // Only the newest dialog receives the accounts; an older one leaves it so.
    if (CurrentUserDialog() == this) {
        CurrentUserDialog() = nullptr;
        if (manager_)
            manager_->ForgetUserDialog();
        // The filter goes only together with the newest dialog. If an older one removed it on
        // closing, Return in the newest dialog's name field would no longer start a search.
        if (RZApp* app = GetRZApp())
            app->RemoveMessageFilter(&FindOnReturn);
    }
}

// Turns Return in the name field into Find. The filter is static and has no object of its own, so
// it works on CurrentUserDialog; any other key, window or message gives 0, and 1 reports the key
// as handled.
long CManageUsersDia::FindOnReturn(plat::HWND window, plat::UINT message, plat::WPARAM key,
                                   plat::LPARAM) {
    CManageUsersDia* dialog = CurrentUserDialog();
    if (!dialog || message != plat::WM_KEYDOWN || key != plat::VK_RETURN ||
        window != dialog->GetDlgItem(kUserName))
        return 0;
    dialog->Find();
    return 1;
}

// Hands out a reference so that CreateShown can store the new dialog and the destructor can clear
// it. It is null while no dialog has been opened or after the newest one has gone.
CManageUsersDia*& CManageUsersDia::CurrentUserDialog() {
    static CManageUsersDia* current = nullptr;
    return current;
}

plat::BOOL CManageUsersDia::OnInitDialog() {
    RZModelessDialog::OnInitDialog();
    EnableActions(false);
    SetText(kFirstName, SString());
    SetText(kLastName, SString());
    const plat::HWND ranks = GetDlgItem(kRank);
    // The names go in from rank 0 upwards, because ShowRank and SaveRank use the list index
    // directly as the rank. Sorting or filtering this list would assign wrong ranks.
    for (const SString& name : GetRankNameList(0, GetTopRank()))
        plat::SendMessage(ranks, plat::CB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(name.GetStr()));
    plat::SendMessage(GetDlgItem(kRemarks), plat::EM_LIMITTEXT, kMaxRemarks, 0);
    SetText(plat::IDOK, GetUiMessageText(kCloseText));
    if (RZApp* app = GetRZApp()) {
        // Removing first keeps a single registration of the shared static filter when a dialog
        // opens while an older one still exists.
        app->RemoveMessageFilter(&FindOnReturn);
        app->AddMessageFilter(&FindOnReturn);
    }
    plat::SetFocus(GetDlgItem(kUserName));
    // Zero tells the dialog manager that the focus has been set here; a nonzero result would move
    // it to the first control in tab order.
    return 0;
}

plat::BOOL CManageUsersDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    const unsigned code = CommandCode(wParam);
    if (id == kUserName && code == plat::EN_CHANGE) {
        // Typing another name makes the loaded account stale, so the actions go off until ShowUser
        // runs again. Changes made by SetText are exempt through filling_. The qualified call uses
        // the base list alone, so the extra controls of the derived dialogs, such as kRank and
        // kRemarks, keep their state.
        if (!filling_)
            CManageUsersDia::EnableActions(false);
        return 1;
    }
    if (code != plat::BN_CLICKED)
        return RZModelessDialog::OnCommand(wParam, lParam);
    switch (id) {
    case kFind:
        Find();
        return 1;
    case kSave:
        Save();
        return 1;
    case kKickOut:
        KickOut();
        return 1;
    case kLockGuid:
        LockGuid();
        return 1;
    case kLockIp:
        LockIp();
        return 1;
    case kGuids:
        LookUpGuids();
        return 1;
    case kIps:
        LookUpIps();
        return 1;
    case kResetPassword:
        ResetPassword();
        return 1;
    case kResetElo:
        ResetElo();
        return 1;
    case kTraceRoute:
        TraceRoute();
        return 1;
    case kViewElo:
        ViewElo();
        return 1;
    case kRankInfo:
        RankInfo();
        return 1;
    case kPicture:
        Picture();
        return 1;
    default:
        return RZModelessDialog::OnCommand(wParam, lParam);
    }
}

// Follows the player selected in the lobby by copying the name into the search field. Events that
// arrive before the window exists, or that are of another kind, are ignored.
void CManageUsersDia::OnAppEvent(AppEvent& event) {
    auto* lobbyEvent = dynamic_cast<LobbyEvent*>(&event);
    if (!m_hWnd || !lobbyEvent || !lobbyEvent->IsLobbyEvent() ||
        lobbyEvent->lobbyKind != kPlayerSelectedEvent)
        return;
    LobbyInquiry inquiry(kCurrentPlayerInquiry, 0);
    if (!inquiry.Ask())
        return;
    SetText(kUserName, inquiry.firstText);
    // SetText holds back the field's change notice, so the actions must be switched off here
    // explicitly: the name now shown need not belong to account_.
    CManageUsersDia::EnableActions(false);
}

void CManageUsersDia::EnableActions(bool enable) {
    for (int id : {kSave, kLockIp, kLockGuid, kRankInfo, kIps, kGuids, kResetElo, kResetPassword,
                   kUpperBound, kKickOut, kDeleted, kNoPictures, kViewElo, kTraceRoute})
        Enable(id, enable);
}

// ---- controls ----

void CManageUsersDia::Check(int id, bool checked) {
    // The derived dialogs use different templates, so a control may be absent. This helper, Enable
    // and Hide then do nothing, and IsChecked answers false.
    if (const plat::HWND box = GetDlgItem(id))
        CheckButton(box, checked);
}

bool CManageUsersDia::IsChecked(int id) const {
    const plat::HWND box = GetDlgItem(id);
    return box && IsButtonChecked(box);
}

void CManageUsersDia::Enable(int id, bool enable) {
    if (const plat::HWND control = GetDlgItem(id))
        plat::EnableWindow(control, enable ? 1 : 0);
}

void CManageUsersDia::Hide(int id) {
    if (const plat::HWND control = GetDlgItem(id))
        plat::ShowWindow(control, plat::SW_HIDE);
}

void CManageUsersDia::SetText(int id, const SString& text) {
    // Setting an edit's text sends EN_CHANGE before the call returns. The flag marks it as the
    // program's own change; otherwise ShowUser would disable the actions it has just enabled when
    // it fills in the name.
    filling_ = true;
    SetDlgItemText(id, text.GetStr() ? text.GetStr() : "");
    filling_ = false;
}

SString CManageUsersDia::TypedName() const {
    const plat::HWND edit = GetDlgItem(kUserName);
    return SString(edit ? plat::GetWindowText(edit).c_str() : "");
}

// Without a manager the message is silently dropped. The requests are still built in that case,
// with 0 as the sender's id.
void CManageUsersDia::Send(SocketsMessage& message) {
    if (manager_)
        manager_->Send(message);
}

void CManageUsersDia::BringToTop() {
    if (m_hWnd)
        plat::BringWindowToTop(m_hWnd);
}

// ---- showing ----

void CManageUsersDia::ShowCommon(const RZPlayerDataEx& account, bool withAddress) {
    // The copy comes first because the lines below, and the ShowUser methods after this call, read
    // account_ and not the parameter. It also discards unsaved changes to the previous account.
    account_ = account;
    SetText(kFirstName, account_.firstName);
    SetText(kLastName, account_.lastName);
    SetText(kEMail, account_.email);
    // The record's information word holds the member's sex (the account data dialog's); the
    // account record carries no client version, so none is shown.
    SetText(kClient, SString());
    SetText(kRemarks, account_.remark);
    SetText(kGeoPos, Nation(account_.geoPosition.nation).GetText());
    SetText(kRankText, RankText(account_.rank));
    SetText(kCreated, account_.dateA.ToText());
    SString lastLogin = account_.dateB.ToText();
    lastLogin += " (";
    lastLogin += static_cast<int>(account_.counter4);
    lastLogin += " days)";
    SetText(kLastLogin, lastLogin);
    Check(kDeleted, account_.flag1 != 0);
    const std::int32_t flags = account_.flagWord;
    Check(kSilenced, (flags & kFlagSilenced) != 0);
    Check(kTempSilenced, (flags & kFlagTempSilenced) != 0);
    Check(kNoThalers, (flags & kFlagNoThalers) != 0);
    Check(kNoRated, (flags & kFlagNoRated) != 0);
    Check(kHelper, (flags & kFlagHelper) != 0);
    Check(kNoPictures, (flags & kFlagNoPictures) != 0);
    SString suspected(static_cast<int>(account_.counter6));
    suspected += ", ";
    suspected += static_cast<int>(account_.counter5);
    SetText(kSuspected, suspected);
    SetText(kIpNumber, withAddress ? account_.networkAddress.GetIpText() : SString());
    SetText(kGuidText, withAddress ? ShortGuidText(account_.guid) : SString());
    SetText(kFairness, account_.conduct.GetFairnessText(true));
    SetText(kBehaviour, account_.conduct.GetBehaviourText(true));
    SetText(kApplause, account_.conduct.GetApplause());
    ShowRank();
}

void CManageUsersDia::ShowRank() {
    const std::int32_t upper = account_.rankBoundHigh;
    const std::int32_t current = account_.rankBoundLow;
    const plat::HWND ranks = GetDlgItem(kRank);
    // Equal bounds show a plain rank, and differing ones tick the upper-bound box. With bounds 1
    // and 3 the list shows rank 3 and the box is ticked; with 1 and 6 neither exception applies
    // and the selection is cleared below.
    if (upper == current || current > 1 || upper < kLeastRank) {
        plat::SendMessage(ranks, plat::CB_SETCURSEL, static_cast<plat::WPARAM>(upper), 0);
        Check(kUpperBound, upper != current);
    } else {
        // Index -1 leaves the list without a selection. SaveRank then reads a negative choice and
        // keeps both bounds, so saving does not alter them unless the operator picks a rank.
        plat::SendMessage(ranks, plat::CB_SETCURSEL, static_cast<plat::WPARAM>(-1), 0);
    }
}

// ---- saving ----

bool CManageUsersDia::SaveRemarks() {
    const plat::HWND edit = GetDlgItem(kRemarks);
    const std::string typed = edit ? plat::GetWindowText(edit) : std::string();
    // EM_LIMITTEXT restricts typing but not text set by the program, so a longer remark from the
    // record can still stand in the field. It is refused here with the focus on the field, and
    // account_ keeps its old remark.
    if (typed.size() > static_cast<std::size_t>(kMaxRemarks)) {
        if (edit)
            plat::SetFocus(edit);
        return false;
    }
    account_.remark = SString(typed.c_str());
    return true;
}

// Stores the rank only if something changed. With the current code 3, rank 3 chosen and the
// upper-bound box ticked, a true argument sets the bounds to 1 and 3, while false changes nothing.
// Choosing 4 without the box sets both bounds to 4.
void CManageUsersDia::SaveRank(bool upperBoundCounts) {
    const auto chosen =
        static_cast<std::int32_t>(plat::SendMessage(GetDlgItem(kRank), plat::CB_GETCURSEL, 0, 0));
    const bool upperBound = IsChecked(kUpperBound);
    const bool changed = chosen != account_.rank.code || (upperBoundCounts && upperBound);
    if (chosen < 0 || !changed)
        return;
    account_.rankBoundLow = upperBound ? 1 : chosen;
    account_.rankBoundHigh = chosen;
}

// Only the listed bits are rewritten, so a dialog must list every flag it lets the operator change
// and no flag it does not show: a box missing from the template reads as clear and would erase its
// bit.
void CManageUsersDia::SaveFlags(const std::initializer_list<std::pair<int, std::int32_t>>& boxes) {
    account_.flag1 = IsChecked(kDeleted) ? 1 : 0;
    for (const auto& [id, bit] : boxes) {
        if (IsChecked(id))
            account_.flagWord |= bit;
        else
            account_.flagWord &= ~bit;
    }
}

// ---- actions ----

void CManageUsersDia::Find() {
    // The restricted form of the dialog asks with a request type of its own; the content is the
    // typed name in both cases.
    SocketsMessage request(IsRestricted() ? kRestrictedFindRequest : kFindRequest,
                           manager_ ? manager_->GetOwnId() : 0, 1);
    request.GetStream().WriteString(TypedName());
    Send(request);
    // The fields of the previous account are emptied while the answer is pending, but account_
    // itself stays until ShowUser replaces it.
    for (int id : {kFirstName, kLastName, kEMail, kIpNumber})
        SetText(id, SString());
}

void CManageUsersDia::KickOut() {
    SocketsMessage request(kKickRequest, manager_ ? manager_->GetOwnId() : 0, 1);
    // Names the account that was loaded, not the text in the search field, which may have been
    // edited since.
    request.GetStream().WriteString(account_.name);
    Send(request);
}

void CManageUsersDia::LookUpGuids() {
    SocketsMessage request(kGuidLookUp, manager_ ? manager_->GetOwnId() : 0, 1);
    account_.guid.Write(request.GetStream());
    Send(request);
}

void CManageUsersDia::LookUpIps() {
    SocketsMessage request(kIpLookUp, manager_ ? manager_->GetOwnId() : 0, 1);
    request.GetStream().WriteInt(static_cast<std::int32_t>(AddressWord(account_.networkAddress)));
    Send(request);
}

// Shared by both kinds of lock; the caller supplies the record, the message type and the caption.
// The remarks start with the operator's name when it is known and can be edited in the dialog. The
// record is sent only after OK, and this dialog returns to the front either way.
void CManageUsersDia::SendLock(TimeLockedItem& lock, std::uint16_t type, const SString& caption) {
    lock.userName = account_.name.Lower();
    lock.remarks = "Locked by ";
    if (manager_ && manager_->GetLocalPlayer())
        lock.remarks += manager_->GetLocalPlayer()->GetNameRef();
    if (RunLockDialog(this, lock, caption)) {
        SocketsMessage request(type, manager_ ? manager_->GetOwnId() : 0, 1);
        lock.Write(request.GetStream());
        Send(request);
    }
    BringToTop();
}

void CManageUsersDia::LockGuid() {
    LockedGuid lock(account_.guid, 1);
    SendLock(lock, kGuidLock, SString("Guid = ") + lock.GetGuid().ToString());
}

void CManageUsersDia::LockIp() {
    LockedIP lock(account_.networkAddress, 1);
    SendLock(lock, kIpLock, SString("IP = ") + lock.GetAddress().GetDottedText());
}

void CManageUsersDia::ResetPassword() {
    // A fresh password for every reset, shown to the operator once and kept only in the
    // working copy that Save sends.
    const SString password = MakeFreshPassword();
    account_.password = password;
    if (PasswordBox()) {
        PasswordBox()(account_.name, password);
        return;
    }
    std::string text = GetMessageText(kNewPasswordText).GetStr();
    // The placeholder is replaced by hand instead of through a format call, so a percent sign in
    // the name is shown as it is. A message without "%s" appears without the name, still followed
    // by the password.
    const std::size_t name = text.find("%s");
    if (name != std::string::npos)
        text.replace(name, 2, account_.name.GetStr());
    text += "\n";
    text += password.GetStr();
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(SString(text.c_str()));
}

void CManageUsersDia::ResetElo() {
    // Only the working copy is reset and nothing is sent. The kElo field keeps its text, from
    // which the administrators' Save sets the base rating.
    account_.ratingStatistics.Reset();
}

void CManageUsersDia::TraceRoute() {
    const plat::HWND address = GetDlgItem(kIpNumber);
    // Uses the address as it stands in the field, so the field's current text decides the target
    // and not account_.
    if (manager_ && address)
        manager_->StartTraceRoute(SString(plat::GetWindowText(address).c_str()));
}

void CManageUsersDia::ViewElo() {
    // The opponents' names the lobby lacks are asked for; the sheet names the known ones.
    if (manager_)
        manager_->RequestOpponentNames(account_.ratingStatistics);
    const int result = ShowRatingResultsSheet(account_.name, account_.ratingStatistics,
                                              RankingList(), SpecialRatingList(),
                                              manager_ ? &manager_->GetPlayerIdCache() : nullptr);
    // The sheet's answer 99 leads on to the player's details, and then this dialog stays where it
    // is; any other answer brings it back to the front.
    if (result == kSheetShowsPlayer && manager_)
        manager_->QueryPlayer(account_.name);
    else
        BringToTop();
}

void CManageUsersDia::RankInfo() {
    SocketsMessage request(kRankInfoRequest, manager_ ? manager_->GetOwnId() : 0, 1);
    request.GetStream().WriteString(account_.name);
    Send(request);
    BringToTop();
}

void CManageUsersDia::Picture() {
    if (manager_)
        manager_->QueryPlayer(account_.name);
    BringToTop();
}

// ---- the administrators' dialog ----

plat::BOOL CAdminUsersDia::OnInitDialog() {
    const plat::BOOL result = CManageUsersDia::OnInitDialog();
    for (int id : {kDetails, kEvents, kIps})
        Hide(id);
    plat::SendMessage(GetDlgItem(kEloSpin), plat::UDM_SETRANGE32, 0, 3000);
    return result;
}

void CAdminUsersDia::EnableActions(bool enable) {
    CManageUsersDia::EnableActions(enable);
    for (int id : {kViewElo, kResetElo, kRank, kRemarks})
        Enable(id, enable);
}

void CAdminUsersDia::ShowUser(const RZPlayerDataEx& account) {
    // The actions are enabled before the controls are filled; the filling_ guard in SetText keeps
    // them enabled when the name is written next.
    EnableActions(true);
    SetText(kUserName, account.name);
    ShowCommon(account, true);
    Check(kEncoder, (account_.flagWord & kFlagEncoder) != 0);
    // Each title box stands for two codes: 8 and 32 both tick kIm, and any nonzero code ticks
    // kFideTitle as well. Save writes 16, 32 or 48.
    const std::int32_t title = account_.titleFlags;
    Check(kFideTitle, title != 0);
    Check(kFm, title == 4 || title == 16);
    Check(kIm, title == 8 || title == 32);
    Check(kGm, title == 12 || title == 48);
    SetText(kThalers, SString(static_cast<int>(account_.moneyAccount.balance)));
    SetText(kDns, SString("DNS"));
    SetText(kElo, SString(static_cast<int>(account_.ratingStatistics.GetRating(kEloFlags))));
    // An account without expiry shows an empty date, which Save keeps as none.
    plat::SYSTEMTIME expiry{};
    const bool expires = account_.dateC.GetWord() != 0 && ToCalendar(account_.dateC, expiry);
    plat::SendMessage(GetDlgItem(kExpires), plat::DTM_SETSYSTEMTIME,
                      expires ? plat::GDT_VALID : plat::GDT_NONE,
                      reinterpret_cast<plat::LPARAM>(&expiry));
    plat::InvalidateRect(m_hWnd, nullptr, 1);
}

plat::LRESULT CAdminUsersDia::PickerDate(plat::SYSTEMTIME& date) const {
    return plat::SendMessage(GetDlgItem(kExpires), plat::DTM_GETSYSTEMTIME, 0,
                             reinterpret_cast<plat::LPARAM>(&date));
}

// Checks the rating, the expiry date and the remarks in turn, then moves the controls into
// account_ and sends it. A failed check sets the focus on the field concerned, if it exists, and
// ends the save.
void CAdminUsersDia::Save() {
    // Nothing goes out while a field breaks its range: the operator mends it first.
    const plat::HWND eloEdit = GetDlgItem(kElo);
    int elo = 0;
    const bool eloRead = eloEdit && adminvalidation::ParseInt(plat::GetWindowText(eloEdit), elo) &&
                         elo >= 0 && elo <= kMaxElo;
    if (!eloRead) {
        if (eloEdit)
            plat::SetFocus(eloEdit);
        return;
    }
    plat::SYSTEMTIME expiry{};
    const plat::LRESULT picked = PickerDate(expiry);
    if (picked == plat::GDT_ERROR) {
        plat::SetFocus(GetDlgItem(kExpires));
        return;
    }
    // This is the last check and the first step that writes account_, so a rejected field leaves
    // the working copy untouched.
    if (!SaveRemarks())
        return;
    SaveRank(true);
    std::int32_t title = 0;
    // The first ticked box in the order kFm, kIm, kGm decides: kFideTitle with kIm gives 32. With
    // kFideTitle clear, or none of the three ticked, the title becomes 0.
    if (IsChecked(kFideTitle))
        title = IsChecked(kFm) ? 16 : IsChecked(kIm) ? 32 : IsChecked(kGm) ? 48 : 0;
    account_.titleFlags = title;
    account_.ratingStatistics.SetBaseRating(kEloFlags, elo);
    SaveFlags({{kSilenced, kFlagSilenced},
               {kTempSilenced, kFlagTempSilenced},
               {kNoThalers, kFlagNoThalers},
               {kNoRated, kFlagNoRated},
               {kHelper, kFlagHelper},
               {kNoPictures, kFlagNoPictures},
               {kEncoder, kFlagEncoder}});
    // An empty date is no expiry.
    if (picked == plat::GDT_NONE)
        account_.dateC.SetWord(0);
    else
        account_.dateC.SetFields(expiry.wDay, expiry.wMonth, expiry.wYear);
    SocketsMessage request(kSaveRequest, GetManager() ? GetManager()->GetOwnId() : 0, 1);
    // The request goes out only if the whole record could be written to its stream.
    if (account_.Write(request.GetStream()))
        Send(request);
}

// ---- the system operators' dialog ----

plat::BOOL CSysopUsersDia::OnInitDialog() {
    const plat::BOOL result = CManageUsersDia::OnInitDialog();
    // In restricted mode the controls that change or act on the account are hidden, and ShowUser
    // withholds the address and the Guid. Finding an account and viewing its data remain.
    if (restricted_) {
        for (int id : {kSave, kIps, kGuids, kLockGuid, kLockIp, kExtend, kResetElo, kResetPassword,
                       kKickOut, kTraceRoute})
            Hide(id);
    }
    return result;
}

plat::BOOL CSysopUsersDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandId(wParam) == kExtend && CommandCode(wParam) == plat::BN_CLICKED) {
        Extend();
        return 1;
    }
    return CManageUsersDia::OnCommand(wParam, lParam);
}

void CSysopUsersDia::EnableActions(bool enable) {
    CManageUsersDia::EnableActions(enable);
    for (int id : {kViewElo, kRank, kRemarks, kExtend})
        Enable(id, enable);
}

void CSysopUsersDia::ShowUser(const RZPlayerDataEx& account) {
    EnableActions(true);
    ShowCommon(account, !restricted_);
    SetText(kExpiryText, account_.dateC.ToText());
    plat::InvalidateRect(m_hWnd, nullptr, 1);
}

void CSysopUsersDia::Save() {
    // Restricted mode is refused here as well, so saving does not depend on the button being
    // hidden. Remarks that are too long stop the save before anything in account_ changes.
    if (restricted_ || !SaveRemarks())
        return;
    // With false, a ticked upper-bound box alone does not count as a change; the bounds are
    // rewritten only when another rank is chosen.
    SaveRank(false);
    SaveFlags({{kSilenced, kFlagSilenced},
               {kTempSilenced, kFlagTempSilenced},
               {kNoThalers, kFlagNoThalers},
               {kNoRated, kFlagNoRated},
               {kHelper, kFlagHelper},
               {kNoPictures, kFlagNoPictures}});
    SocketsMessage request(kSaveRequest, GetManager() ? GetManager()->GetOwnId() : 0, 1);
    if (account_.Write(request.GetStream()))
        Send(request);
}

void CSysopUsersDia::Extend() {
    std::int32_t days = kExtendDays;
    SString reason;
    if (!RunExtendSubscriptionDialog(GetFrameParent(), days, account_.name, reason))
        return;
    // The extension is not entered into account_, so the actions stay off until ShowUser loads a
    // record again. This happens only after OK; a cancelled dialog leaves the controls as they
    // were.
    EnableActions(false);
    SocketsMessage request(kExtendRequest, GetManager() ? GetManager()->GetOwnId() : 0, 1);
    request.GetStream().WriteString(account_.name);
    request.GetStream().WriteInt(days);
    request.GetStream().WriteString(reason);
    Send(request);
}

// ---- opening ----

namespace {

// Creates the window from the dialog class's own template and shows it. On failure the object is
// deleted and null returned, so callers must check the result. The dialog becomes the current one
// only after it exists, which leaves an older dialog in that role if creation fails.
template <class Dialog> Dialog* CreateShown(Dialog* dialog) {
    if (!dialog->Create(Dialog::kTemplate, dialog->GetFrameParent())) {
        delete dialog;
        return nullptr;
    }
    plat::ShowWindow(dialog->m_hWnd, plat::SW_SHOW);
    CManageUsersDia::CurrentUserDialog() = dialog;
    return dialog;
}

} // namespace

CAdminUsersDia* OpenAdminUsersDialog(QuarnLobbyManager* manager) {
    return CreateShown(new CAdminUsersDia(manager));
}

CSysopUsersDia* OpenSysopUsersDialog(QuarnLobbyManager* manager, bool restricted) {
    return CreateShown(new CSysopUsersDia(manager, restricted));
}
