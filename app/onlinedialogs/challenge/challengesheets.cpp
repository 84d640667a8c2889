/*
 * Runs the challenge and seek sheets as modal property sheets over one ChallengeItem. Each main
 * page turns its controls into a plain struct with Read, lets the challengesheet rules change it,
 * and puts it back with Show; the item is touched when loading and storing. The thalers page works
 * on a copy of the stake that RunChallengeSheet owns and applies after OK. On every page ready_
 * holds back the change handlers until the controls are filled, because setting a text from code
 * also raises a change notification.
 */
#include "app/onlinedialogs/challenge/challengesheets.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/spincontrol.h"

#include <string>
#include <utility>

namespace {

constexpr int kSheetChallengeTitle = 1156;
constexpr int kSheetSeekTitle = 2073;
constexpr int kSheetThalersTitle = 2668;
constexpr int kSheetMaxTime = 999;

// A WM_COMMAND packs the control id into the low 16 bits of wParam and the notification code into
// the high 16, which SheetNotification takes out.
int SheetCommandId(plat::WPARAM wParam) {
    return static_cast<int>(wParam & 0xFFFF);
}

int SheetNotification(plat::WPARAM wParam) {
    return static_cast<int>((wParam >> 16) & 0xFFFF);
}

// The colour radios, in the order of the colour wish.
constexpr int kColourRadios[] = {CChallengeMainPPage::kEither, CChallengeMainPPage::kWhite,
                                 CChallengeMainPPage::kBlack};

void SetTexts(plat::CDialog& page, std::initializer_list<std::pair<int, int>> texts) {
    for (const auto& [id, text] : texts)
        page.SetDlgItemText(id, GetUiMessageText(text).GetStr());
}

// The range binds the spin control; the length of typed text is bounded separately by LimitEdit.
void SetSpin(plat::CDialog& page, int spin, int low, int high) {
    plat::SendMessage(page.GetDlgItem(spin), plat::UDM_SETRANGE32, static_cast<plat::WPARAM>(low),
                      high);
}

void LimitEdit(plat::CDialog& page, int edit, int characters) {
    plat::SendMessage(page.GetDlgItem(edit), plat::EM_LIMITTEXT,
                      static_cast<plat::WPARAM>(characters), 0);
}

bool Checked(const plat::CDialog& page, int id) {
    return IsButtonChecked(page.GetDlgItem(id));
}

void SetChecked(plat::CDialog& page, int id, bool on) {
    CheckButton(page.GetDlgItem(id), on);
}

// The position in kColourRadios is the colour value itself, so the table's order must not change.
// The seek page is read through the same table, which works because its radio ids equal those of
// the challenge page.
std::int32_t ReadColour(const plat::CDialog& page) {
    for (std::int32_t colour = 0; colour < 3; ++colour)
        if (Checked(page, kColourRadios[colour]))
            return colour;
    return 0;
}

// A colour outside 0 to 2 leaves all three radios off, and ReadColour then reports 0.
void ShowColour(plat::CDialog& page, std::int32_t colour) {
    for (std::int32_t k = 0; k < 3; ++k)
        SetChecked(page, kColourRadios[k], k == colour);
}

// While rated is ticked the colour and clock choices (and the further option) stay disabled.
void EnableChoices(plat::CDialog& page, bool rated, std::initializer_list<int> more) {
    for (const int id : kColourRadios)
        plat::EnableWindow(page.GetDlgItem(id), rated ? 0 : 1);
    plat::EnableWindow(page.GetDlgItem(CChallengeMainPPage::kWithClock), rated ? 0 : 1);
    for (const int id : more)
        plat::EnableWindow(page.GetDlgItem(id), rated ? 0 : 1);
}

} // namespace

// The item is held by reference and must outlive the page.
CChallengeMainPPage::CChallengeMainPPage(ChallengeItem& item, bool guest)
    : RZPropertyPage(kTemplate), item_(item), guest_(guest) {
    SetTitle(GetUiMessageText(kSheetChallengeTitle, true));
}

// The order matters: the controls are filled while ready_ is still false, and OnRated comes last,
// since it reads the finished controls to decide which choices are enabled. Returning 0 tells the
// dialog manager that the focus was already set here.
plat::BOOL CChallengeMainPPage::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    // Three characters match the spins' top value of 999.
    LimitEdit(*this, kMinutes, 3);
    LimitEdit(*this, kIncrement, 3);
    SetSpin(*this, kMinutesSpin, 1, kSheetMaxTime);
    SetSpin(*this, kIncrementSpin, 0, kSheetMaxTime);
    SetTexts(*this, {{1950, 80},
                     {1951, 142},
                     {kRated, 1885},
                     {kWithClock, 1972},
                     {kOption, 1969},
                     {kEither, 1906},
                     {kWhite, 62},
                     {kBlack, 63},
                     {1955, 61},
                     {1956, 187},
                     {1962, 1971},
                     {1973, 1935}});
    LoadData();
    if (guest_) {
        // LoadChallengePage already leaves the box off for a guest; disabling it keeps it that
        // way, so the later OnRated leaves the other choices enabled.
        SetChecked(*this, kRated, false);
        plat::EnableWindow(GetDlgItem(kRated), 0);
    }
    ready_ = true;
    GotoDlgCtrl(GetDlgItem(kMinutes));
    plat::ShowWindow(GetDlgItem(kHidden), plat::SW_HIDE);
    OnRated();
    return 0;
}

void CChallengeMainPPage::LoadData() {
    SetDlgItemText(kName, item_.GetName().GetStr());
    Show(challengesheet::LoadChallengePage(item_, guest_));
}

challengesheet::ChallengePage CChallengeMainPPage::Read() const {
    challengesheet::ChallengePage page;
    page.minutes = GetDlgItemText(kMinutes);
    page.increment = GetDlgItemText(kIncrement);
    page.rated = Checked(*this, kRated);
    page.withClock = Checked(*this, kWithClock);
    page.option = Checked(*this, kOption);
    page.colour = ReadColour(*this);
    return page;
}

void CChallengeMainPPage::Show(const challengesheet::ChallengePage& page) {
    // Writing the time texts raises EN_CHANGE, which would tick the clock box for an item without
    // a clock. The old value is restored instead of true, because the first call comes from
    // OnInitDialog before the page is ready.
    const bool wasReady = ready_;
    ready_ = false;
    SetDlgItemText(kMinutes, page.minutes);
    SetDlgItemText(kIncrement, page.increment);
    SetChecked(*this, kRated, page.rated);
    SetChecked(*this, kWithClock, page.withClock);
    SetChecked(*this, kOption, page.option);
    ShowColour(*this, page.colour);
    ready_ = wasReady;
}

// Serves both the click and the first display. Ticking forces the dependent choices to their rated
// values; unticking only enables them again and does not bring back what was chosen before.
void CChallengeMainPPage::OnRated() {
    challengesheet::ChallengePage page = Read();
    if (page.rated) {
        challengesheet::OnRatedTicked(page);
        Show(page);
    }
    EnableChoices(*this, page.rated, {kOption});
}

plat::BOOL CChallengeMainPPage::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = SheetCommandId(wParam);
    if (ready_ && id == kRated && SheetNotification(wParam) == plat::BN_CLICKED) {
        OnRated();
        return 1;
    }
    if (ready_ && (id == kMinutes || id == kIncrement) &&
        SheetNotification(wParam) == plat::EN_CHANGE) {
        // Typing a time implies that a clock is wanted, so the box follows without a click.
        SetChecked(*this, kWithClock, true);
        return 1;
    }
    return RZPropertyPage::OnCommand(wParam, lParam);
}

void CChallengeMainPPage::StoreData() {
    challengesheet::StoreChallengePage(Read(), item_);
}

void CChallengeMainPPage::OnOK() {
    StoreData();
}

CSeekMainPPage::CSeekMainPPage(ChallengeItem& item, bool guest)
    : RZPropertyPage(kTemplate), item_(item), guest_(guest) {
    SetTitle(GetUiMessageText(kSheetSeekTitle, true));
}

plat::BOOL CSeekMainPPage::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    for (const int edit : {kLowestMinutes, kLowestIncrement, kHighestMinutes, kHighestIncrement})
        LimitEdit(*this, edit, 3);
    // The lowest minutes spin starts at 1 while the highest starts at 0; the latter's lower end is
    // moved later, when the lowest field is edited.
    SetSpin(*this, kLowestMinutesSpin, 1, kSheetMaxTime);
    SetSpin(*this, kLowestIncrementSpin, 0, kSheetMaxTime);
    SetSpin(*this, kHighestMinutesSpin, 0, kSheetMaxTime);
    SetSpin(*this, kHighestIncrementSpin, 0, kSheetMaxTime);
    // The text table is not interchangeable with the challenge page's: 1955 and 1961 are edits
    // here, but a caption and the option box there.
    SetTexts(*this, {{1950, 80},
                     {1951, 142},
                     {kRated, 1885},
                     {kWithClock, 1972},
                     {kEither, 1906},
                     {kWhite, 62},
                     {kBlack, 63},
                     {1956, 187},
                     {1962, 1971},
                     {1973, 1935}});
    for (const auto& [button, text] : {std::pair{5376, 1951}, std::pair{5377, 3073},
                                       std::pair{5379, 216}, std::pair{5380, 1953}}) {
        std::string caption = GetUiMessageText(text, true).GetStr();
        // The empty test guards the access to the first character, and the unsigned char cast is
        // needed because toupper is undefined for negative char values other than EOF.
        if (!caption.empty())
            caption[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(caption[0])));
        SetDlgItemText(button, caption);
    }
    LoadData();
    if (guest_) {
        SetChecked(*this, kRated, false);
        plat::EnableWindow(GetDlgItem(kRated), 0);
    }
    ready_ = true;
    GotoDlgCtrl(GetDlgItem(kLowestMinutes));
    OnRated();
    return 0;
}

void CSeekMainPPage::LoadData() {
    Show(challengesheet::LoadSeekPage(item_, guest_));
}

challengesheet::SeekPage CSeekMainPPage::Read() const {
    challengesheet::SeekPage page;
    page.lowestMinutes = GetDlgItemText(kLowestMinutes);
    page.lowestIncrement = GetDlgItemText(kLowestIncrement);
    page.highestMinutes = GetDlgItemText(kHighestMinutes);
    page.highestIncrement = GetDlgItemText(kHighestIncrement);
    page.rated = Checked(*this, kRated);
    page.withClock = Checked(*this, kWithClock);
    page.colour = ReadColour(*this);
    return page;
}

// Handlers are held off while the four texts change one by one. Otherwise showing the preset 3 to
// 4 minutes could end as 3 to 3, since a change of the lowest field copies it over the highest.
void CSeekMainPPage::Show(const challengesheet::SeekPage& page) {
    const bool wasReady = ready_;
    ready_ = false;
    const std::pair<int, const std::string*> texts[] = {
        {kLowestMinutes, &page.lowestMinutes},
        {kLowestIncrement, &page.lowestIncrement},
        {kHighestMinutes, &page.highestMinutes},
        {kHighestIncrement, &page.highestIncrement}};
    for (const auto& [id, text] : texts)
        if (GetDlgItemText(id) != *text)
            SetDlgItemText(id, *text);
    SetChecked(*this, kRated, page.rated);
    SetChecked(*this, kWithClock, page.withClock);
    ShowColour(*this, page.colour);
    ready_ = wasReady;
}

void CSeekMainPPage::OnRated() {
    challengesheet::SeekPage page = Read();
    if (page.rated) {
        challengesheet::OnRatedTicked(page);
        Show(page);
    }
    EnableChoices(*this, page.rated, {});
}

plat::BOOL CSeekMainPPage::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = SheetCommandId(wParam);
    if (ready_ && id == kRated && SheetNotification(wParam) == plat::BN_CLICKED) {
        OnRated();
        return 1;
    }
    // Each edit runs the whole cycle: read all the controls, apply the rule for the changed field,
    // show the result. With highest minutes 2 typed against lowest 5, the field shows 5 again.
    if (ready_ && SheetNotification(wParam) == plat::EN_CHANGE) {
        challengesheet::SeekPage page = Read();
        if (id == kLowestMinutes) {
            challengesheet::OnLowestMinutesChanged(page);
            // The highest spin's lower end follows the lowest field, so its arrows cannot go below
            // the new start; an empty lowest field counts as 0.
            SetSpin(*this, kHighestMinutesSpin, challengesheet::LeadingNumber(page.lowestMinutes),
                    kSheetMaxTime);
        } else if (id == kLowestIncrement) {
            challengesheet::OnLowestIncrementChanged(page);
            SetSpin(*this, kHighestIncrementSpin,
                    challengesheet::LeadingNumber(page.lowestIncrement), kSheetMaxTime);
        } else if (id == kHighestMinutes) {
            challengesheet::OnHighestMinutesChanged(page);
        } else if (id == kHighestIncrement) {
            challengesheet::OnHighestIncrementChanged(page);
        } else {
            return RZPropertyPage::OnCommand(wParam, lParam);
        }
        Show(page);
        return 1;
    }
    // Any other click is offered to the presets; ApplyPreset returns false for an id it does not
    // know, and the command goes on to the base class.
    if (SheetNotification(wParam) == plat::BN_CLICKED) {
        challengesheet::SeekPage page = Read();
        if (challengesheet::ApplyPreset(id, page)) {
            Show(page);
            return 1;
        }
    }
    return RZPropertyPage::OnCommand(wParam, lParam);
}

void CSeekMainPPage::StoreData() {
    challengesheet::StoreSeekPage(Read(), item_);
}

void CSeekMainPPage::OnOK() {
    StoreData();
}

// The stake is the runner's working copy, not the item's own, so this page may write to it before
// OK.
CChallengeMoneyPPage::CChallengeMoneyPPage(RatingStakes& stakes)
    : RZPropertyPage(kTemplate), stakes_(stakes) {
    SetTitle(GetUiMessageText(kSheetThalersTitle, true));
}

plat::BOOL CChallengeMoneyPPage::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    SetSpin(*this, kBaseSpin, challengesheet::kBaseLow, challengesheet::kBaseHigh);
    SetSpin(*this, kStakeSpin, challengesheet::kStakeLow, challengesheet::kStakeHigh);
    SetTexts(*this, {{5184, 2512},
                     {5185, 13},
                     {5186, 2513},
                     {5160, 2669},
                     {5163, 569},
                     {5180, 2609},
                     {5181, 2609},
                     {5182, 2668},
                     {5183, 2670}});
    LoadData();
    // Set only after LoadData. Otherwise filling the base edit would run StoreData while the stake
    // edit was not yet filled, and the stored stake would be overwritten before it was shown.
    ready_ = true;
    GotoDlgCtrl(GetDlgItem(kStake));
    ShowAmounts();
    return 0;
}

void CChallengeMoneyPPage::LoadData() {
    SetDlgItemText(kBase, std::to_string(stakes_.a));
    SetDlgItemText(kStake, std::to_string(stakes_.b));
}

void CChallengeMoneyPPage::StoreData() {
    // Starting from the current stake keeps its other members, such as the owner. Unlike
    // LeadingNumber, strtol accepts a sign, which the base amount needs: -20 stays -20, a lone
    // minus sign gives 0, and 80 is clamped to 50. The edit itself is not rewritten.
    RatingStakes read = stakes_;
    read.a = static_cast<std::int32_t>(std::strtol(GetDlgItemText(kBase).c_str(), nullptr, 10));
    read.b = static_cast<std::int32_t>(std::strtol(GetDlgItemText(kStake).c_str(), nullptr, 10));
    stakes_ = challengesheet::ClampStakes(read);
}

void CChallengeMoneyPPage::ShowAmounts() {
    SString win, draw, loss;
    stakes_.GetOutcomeTexts(win, draw, loss, false);
    SetDlgItemText(kWin, win.GetStr());
    SetDlgItemText(kDraw, draw.GetStr());
    SetDlgItemText(kLoss, loss.GetStr());
}

plat::BOOL CChallengeMoneyPPage::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = SheetCommandId(wParam);
    if (ready_ && (id == kBase || id == kStake) && SheetNotification(wParam) == plat::EN_CHANGE) {
        // Stored at every change, since ShowAmounts computes the win, draw and loss texts from
        // stakes_ and not from the edits.
        StoreData();
        ShowAmounts();
        return 1;
    }
    return RZPropertyPage::OnCommand(wParam, lParam);
}

void CChallengeMoneyPPage::OnOK() {
    StoreData();
}

bool RunChallengeSheet(RZPropertySheet& sheet, ChallengeItem& item, const MemberRank& ownRank) {
    // Working on a copy lets a cancelled sheet leave the item's stake untouched. The page is built
    // even for a guest but not added, and as a local it outlives the modal run that uses it.
    RatingStakes stakes = item.stakes;
    CChallengeMoneyPPage money(stakes);
    if (challengesheet::HasThalersPage(ownRank.code))
        sheet.AddPage(&money);
    if (sheet.DoModal() != plat::IDOK)
        return false;
    // Also runs for a guest, with the item's own stake as it was: rank 0 lies below
    // kBaseAmountRank, so a base of 10 becomes 0 while a stake of 2 remains.
    challengesheet::ApplyStakes(stakes, ownRank.code, item);
    return true;
}

bool ShowChallengeSheet(plat::CWnd* parent, ChallengeItem& item, const MemberRank& ownRank) {
    // Declared first and therefore destroyed last, so the switch stays in force for the whole life
    // of the sheet and its pages.
    ResourceHandleSwitch resources;
    RZPropertySheet sheet(parent);
    sheet.m_psh.pszCaption = GetPlainMessageText(kSheetChallengeTitle).GetStr();
    CChallengeMainPPage main(item, ownRank.code == challengesheet::kGuestRank);
    sheet.AddPage(&main);
    return RunChallengeSheet(sheet, item, ownRank);
}

bool ShowSeekSheet(plat::CWnd* parent, ChallengeItem& item, const MemberRank& ownRank) {
    ResourceHandleSwitch resources;
    RZPropertySheet sheet(parent);
    sheet.m_psh.pszCaption = GetPlainMessageText(kSheetSeekTitle).GetStr();
    // A guest is known by the rank code alone; the same code later keeps the thalers page out in
    // RunChallengeSheet.
    CSeekMainPPage main(item, ownRank.code == challengesheet::kGuestRank);
    sheet.AddPage(&main);
    return RunChallengeSheet(sheet, item, ownRank);
}
