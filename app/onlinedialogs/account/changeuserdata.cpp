/*
 * Runs the dialogs in which a member edits his own record and notes, and hooks the account dialogs
 * into the lobby. The data dialog works directly on the caller's player: OnInitDialog() fills the
 * controls from it, the buttons change position, notes and photo during the run, and OnOK() checks
 * the entries before it stores the rest. Pictures from a file or the camera end up as JPEG bytes
 * in the player's photo, which ShowPicture() decodes again for display. The notes dialog edits
 * copies that its runner hands back on OK. InstallAccountDialogs() has to run before the lobby can
 * reach these dialogs through its callbacks.
 */
#include "app/onlinedialogs/account/changeuserdata.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/nations/nationtable.h"
#include "app/core/regex/regex.h"
#include "app/core/texts/charclass.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/dialogs/geo/cgeocoordinatesdia.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/playerdialogs.h"
#include "app/online/models/localplayeritem.h"
#include "app/onlinedialogs/account/cpersonalinfodia.h"
#include "app/onlinedialogs/account/cviddlg.h"
#include "app/onlinedialogs/account/friendsdia.h"
#include "app/onlinedialogs/account/playerevaldialog.h"
#include "framework/draw/bitmap.h"
#include "framework/window/fixedbitmap.h"
#include "platform/controls/datetimepickcontrol.h"
#include "platform/controls/editcontrol.h"
#include "platform/system/uiservice.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

constexpr std::int32_t kTitleText = 1964;
constexpr std::int32_t kProfileDamagedText = 3725;
constexpr std::int32_t kBadEmailText = 3525;
constexpr std::int32_t kBadNameText = 3526;
constexpr std::int32_t kPictureTooLargeText = 3014;
constexpr std::int32_t kPictureTooFewBitsText = 3015;
constexpr std::int32_t kThirdSexText = 888;
constexpr std::int32_t kNotesTitleText = 1984;
constexpr std::size_t kLeastEmail = 6;
constexpr int kMostRepeats = 3;
// A stored birth date that is no date shows this one.
constexpr unsigned kFallbackBirthYear = 1960;

// Without an installed feedback manager the message is dropped, so callers must still signal the
// refusal by their own result or by staying open.
void Tell(std::int32_t text, bool error) {
    if (FeedBackManager* feedback = GetFeedBackManager()) {
        if (error)
            feedback->ShowError(GetMessageText(text));
        else
            feedback->ShowInfo(GetMessageText(text));
    }
}

// Puts a little-endian number together from its highest byte down: the bytes 18 00 (hex) give
// 0x0018, which is 24. The caller must make sure that at + count lies within the bytes, as nothing
// is checked here.
std::uint32_t ReadLittle(const std::vector<unsigned char>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int k = count - 1; k >= 0; --k)
        value = value << 8 | bytes[at + static_cast<std::size_t>(k)];
    return value;
}

// The components of a JPEG file's frame header times 8; 0 without one.
int JpegBits(const std::vector<unsigned char>& bytes) {
    // The first two bytes are the start marker FF D8, which PictureFileBits() has already tested;
    // the segments follow it.
    std::size_t at = 2;
    // The furthest byte read in a round is at + 9, the component count of a frame header, so this
    // one bound covers every access in the loop.
    while (at + 9 < bytes.size()) {
        if (bytes[at] != 0xFF)
            return 0;
        const unsigned marker = bytes[at + 1];
        const std::size_t length = static_cast<std::size_t>(bytes[at + 2]) << 8 | bytes[at + 3];
        // The markers C0 to CF are frame headers except C4 (Huffman tables), C8 (reserved) and CC
        // (arithmetic coding conditions), which would give a meaningless component count.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // Three colour components give 24 bits. A greyscale picture has one and gives 8, which
        // LoadPicture() refuses as below kLeastPictureBits.
        if (frame)
            return bytes[at + 9] * 8;
        // The length counts its own two bytes, so a smaller value can only come from a damaged
        // file.
        if (length < 2)
            return 0;
        // The two marker bytes are not part of the length: a segment of length 16 moves the
        // position on by 18.
        at += 2 + length;
    }
    return 0;
}

} // namespace

namespace accountdata {

// Blanks inside the name are not merged: " Doe, John " becomes "Doe  John" with two blanks. A name
// of nothing but commas and blanks comes back empty, which IsValidUserName() then refuses for its
// length.
SString NormaliseUserName(const SString& name) {
    std::string text = name.GetStr() ? name.GetStr() : "";
    std::replace(text.begin(), text.end(), ',', ' ');
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return SString();
    const auto last = text.find_last_not_of(' ');
    return SString(text.substr(first, last - first + 1).c_str());
}

bool IsValidUserName(const SString& normalised) {
    const std::string text = normalised.GetStr() ? normalised.GetStr() : "";
    if (text.size() < 3 || !IsLetter(static_cast<unsigned char>(text[0])))
        return false;
    int repeats = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (!IsNameChar(static_cast<unsigned char>(text[k])))
            return false;
        // Length of the run of equal characters that ends at k. "aaab" counts 1, 2, 3, 1 and
        // passes, while "aaaa" reaches 4 and is refused. Upper and lower case count as different
        // characters.
        repeats = k > 0 && text[k] == text[k - 1] ? repeats + 1 : 1;
        if (repeats > kMostRepeats)
            return false;
    }
    return true;
}

bool IsValidEmail(const SString& address, bool emptyAllowed) {
    // The empty address has to be decided first, since the length test below would refuse it even
    // where it is allowed.
    if (address.Len() == 0)
        return emptyAllowed;
    if (address.Len() < kLeastEmail)
        return false;
    RegEmail pattern;
    return pattern.Match(address);
}

// Only the header is interpreted, not the pixels. A file that cannot be opened reads as no bytes
// and so gives 0, the same answer as an unknown format.
int PictureFileBits(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    // The bit count of a BMP is the two-byte field at offset 28, so 30 bytes are the least that
    // can be read here.
    if (bytes.size() >= 30 && bytes[0] == 'B' && bytes[1] == 'M')
        return static_cast<int>(ReadLittle(bytes, 28, 2));
    if (bytes.size() >= 4 && bytes[0] == 0xFF && bytes[1] == 0xD8)
        return JpegBits(bytes);
    return 0;
}

} // namespace accountdata

// The player is held by reference and must outlive the dialog. The photo is copied here, before
// any button can replace it, so that OnCancel() has the earlier one to put back.
ChangeUserData::ChangeUserData(plat::CWnd* parent, LocalPlayerItem& own, bool newAccount)
    : RZDialog(kTemplate, parent), own_(own), newAccount_(newAccount), photoBefore_(own.photo) {}

ChangeUserData::~ChangeUserData() = default;

plat::BOOL ChangeUserData::OnInitDialog() {
    RZDialog::OnInitDialog();
    CreateWindowWrap();
    auto picture = std::make_unique<FixedBitmap>(GetWindowWrap(), 0);
    std::unique_ptr<Window> slot(picture.release());
    // The member must be filled before ShowPicture() runs at the end of this method, because that
    // uses the window without a null check.
    picture_ = std::move(slot);
    ReplaceControlByWindow(GetDlgItem(kPicturePlace), picture_);
    const RZPlayerData& data = own_.data;
    plat::SetWindowText(m_hWnd, GetUiMessageText(kTitleText, true).GetStr());
    SString third = GetUiMessageText(kThirdSexText, true);
    // A text longer than 4 bytes is cut to 4 and gets a full stop, so "diverse" would show as
    // "dive."; a shorter one stays whole.
    if (third.Len() > 4)
        third = SString(std::string(third.GetStr()).substr(0, 4).c_str()) + SString(".");
    SetDlgItemText(kSexThird, third.GetStr());
    const plat::HWND name = GetDlgItem(kUserName);
    // The user name can be typed only while the account is being made; OnOK() likewise stores it
    // only then.
    plat::EnableWindow(name, newAccount_ ? 1 : 0);
    plat::SendMessage(name, plat::EM_LIMITTEXT, kMaxUserName, 0);
    const SString shownName =
        newAccount_ ? accountdata::NormaliseUserName(own_.GetName()) : own_.GetName();
    SetDlgItemText(kUserName, shownName.GetStr());
    SetDlgItemText(kFirstName, data.firstName.GetStr());
    SetDlgItemText(kLastName, data.lastName.GetStr());
    SetDlgItemText(kEMail, data.email.GetStr());
    // The birth date: an unset one shows today, one that is no date 1 January 1960.
    PackedDate birth = data.birthDate.Get();
    if (birth.GetDay() < 1 || birth.GetDay() > 31 || birth.GetMonth() < 1 ||
        birth.GetMonth() > 12 || birth.GetYear() == 0)
        birth.SetFields(1, 1, kFallbackBirthYear);
    // What the control is given is remembered, because OnOK() compares the picked date with it to
    // tell an edit from an untouched field. The replacement date is set in a local copy and does
    // not reach the record by being shown.
    shownBirthDate_ = plat::SYSTEMTIME();
    shownBirthDate_.wYear = static_cast<std::uint16_t>(birth.GetYear());
    shownBirthDate_.wMonth = static_cast<std::uint16_t>(birth.GetMonth());
    shownBirthDate_.wDay = static_cast<std::uint16_t>(birth.GetDay());
    plat::SendMessage(GetDlgItem(kBirthDate), plat::DTM_SETSYSTEMTIME, plat::GDT_VALID,
                      reinterpret_cast<plat::LPARAM>(&shownBirthDate_));
    // The sex is kept in the record's information word: 0 not given, 1 to 3 the buttons.
    const int sexIds[] = {kSexFirst, kSexSecond, kSexThird};
    if (data.infoValue >= 1 && data.infoValue <= 3)
        CheckButton(GetDlgItem(sexIds[data.infoValue - 1]), true);
    const std::int32_t title = data.titleFlags;
    CheckButton(GetDlgItem(kTitle), title != 0);
    // Two sets of values select the same buttons: 4, 8 and 12 show like 16, 32 and 48. OnOK()
    // writes only the second set, so a stored 4 becomes 16 when the dialog is confirmed unchanged.
    if (title == 16 || title == 4)
        CheckButton(GetDlgItem(kFm), true);
    else if (title == 32 || title == 8)
        CheckButton(GetDlgItem(kIm), true);
    else if (title == 48 || title == 12)
        CheckButton(GetDlgItem(kGm), true);
    ShowPositionTexts();
    ShowPicture();
    return 1;
}

void ChangeUserData::ShowPositionTexts() {
    const GeoPosition& position = own_.data.geoPosition;
    SetDlgItemText(kNation, GetNationText(position.nation).GetStr());
    SetDlgItemText(kPosition, position.FormatDegMinSec().GetStr());
}

// The cast holds because OnInitDialog() puts nothing but a FixedBitmap into picture_. With no
// photo the empty bitmap is set all the same, which clears a picture shown before.
void ChangeUserData::ShowPicture() {
    auto* window = static_cast<FixedBitmap*>(picture_.get());
    Bitmap bitmap;
    if (!own_.photo.empty())
        bitmap.ConstructFromJPEGData(own_.photo.data(), static_cast<int>(own_.photo.size()));
    window->SetBitmap(bitmap);
    window->Invalidate();
}

plat::BOOL ChangeUserData::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) == plat::BN_CLICKED) {
        switch (CommandId(wParam)) {
        case kChoosePosition:
            ChoosePosition();
            return 1;
        case kLoadPicture: {
            std::string path;
            // A cancelled file choice leaves the photo alone. The click counts as handled in every
            // case, whatever LoadPicture() answers.
            if (plat::GetUiService().ChooseFile(
                    m_hWnd, true, {{"Bitmap files", "*.bmp"}, {"JPG files", "*.jpg"}}, path))
                LoadPicture(path);
            return 1;
        }
        case kCamera:
            TakeCameraPicture();
            return 1;
        case kNotes:
            EditNotes();
            return 1;
        default:
            break;
        }
    }
    return RZDialog::OnCommand(wParam, lParam);
}

// The entry dialog edits a copy, so leaving it without OK changes neither the player nor the texts
// shown.
void ChangeUserData::ChoosePosition() {
    // The program's coordinate entry, with its city list and the map picker behind it.
    GeoPosition position = own_.data.geoPosition;
    if (EditGeoCoordinates(this, position)) {
        own_.data.geoPosition = position;
        ShowPositionTexts();
    }
    plat::BringWindowToTop(m_hWnd);
}

// The checks run from cheap to costly: file size, then header, then full decoding. The photo is
// replaced only after the last of them, so a refusal at any point keeps the old one. A file whose
// size cannot be read is refused without a message.
bool ChangeUserData::LoadPicture(const std::string& path) {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(path, error);
    if (error)
        return false;
    // The limit itself is already too large: 99999 bytes pass, 100000 do not. It applies to the
    // chosen file, not to the JPEG made from it below.
    if (static_cast<std::int64_t>(bytes) >= kMaxPictureBytes) {
        Tell(kPictureTooLargeText, true);
        return false;
    }
    if (accountdata::PictureFileBits(path) < kLeastPictureBits) {
        Tell(kPictureTooFewBitsText, true);
        return false;
    }
    Bitmap bitmap;
    if (bitmap.Load(DirEntry(SString(path.c_str()))) != ERR_NONE || bitmap.GetSize().Width() <= 0) {
        Tell(kPictureTooFewBitsText, true);
        return false;
    }
    int length = 0;
    // The decoded picture is encoded anew, so a BMP is also kept as JPEG, the one form
    // ShowPicture() decodes.
    const auto jpeg = bitmap.CreateJPEGData(length);
    if (!jpeg || length <= 0)
        return false;
    own_.photo.assign(jpeg.get(), jpeg.get() + length);
    ShowPicture();
    return true;
}

bool ChangeUserData::TakeCameraPicture() {
    Bitmap photo;
    if (!CVidDlg::TakePicture(this, photo))
        return false;
    int length = 0;
    const auto jpeg = photo.CreateJPEGData(length);
    if (!jpeg || length <= 0)
        return false;
    own_.photo.assign(jpeg.get(), jpeg.get() + length);
    ShowPicture();
    return true;
}

void ChangeUserData::EditNotes() {
    RZPlayerData& data = own_.data;
    // fingerNote is passed as the dialog's url text, and the rank decides there whether it can be
    // edited. Both texts are references into the player, which the runner writes only on OK.
    RunFingerNotesDialog(this, data.fingerText, data.fingerNote, data.rank);
    plat::BringWindowToTop(m_hWnd);
}

// The answer is the position in the list, not the control id, and -1 when no button is checked.
// OnOK() calculates with it, so the order of the ids passed in matters.
int ChangeUserData::CheckedIndex(std::initializer_list<int> ids) const {
    int index = 0;
    for (int id : ids) {
        if (IsButtonChecked(GetDlgItem(id)))
            return index;
        ++index;
    }
    return -1;
}

void ChangeUserData::OnOK() {
    const SString email(plat::GetWindowText(GetDlgItem(kEMail)).c_str());
    // An existing account may leave the address empty; a new one must give it. Both checks come
    // before EndDialog(), so a refusal returns with the dialog still open and nothing stored.
    if (!accountdata::IsValidEmail(email, !newAccount_)) {
        Tell(kBadEmailText, false);
        plat::SetFocus(GetDlgItem(kEMail));
        return;
    }
    const SString name =
        accountdata::NormaliseUserName(SString(plat::GetWindowText(GetDlgItem(kUserName)).c_str()));
    if (newAccount_ && !accountdata::IsValidUserName(name)) {
        Tell(kBadNameText, false);
        return;
    }
    // The fields below are read after this call, so the controls must still exist until the
    // handler returns.
    EndDialog(plat::IDOK);
    RZPlayerData& data = own_.data;
    if (newAccount_)
        own_.SetName(name);
    data.firstName = SString(plat::GetWindowText(GetDlgItem(kFirstName)).c_str());
    data.lastName = SString(plat::GetWindowText(GetDlgItem(kLastName)).c_str());
    data.email = email;
    // No checked button gives -1 + 1 = 0, the value for not given; the buttons give 1 to 3, as
    // OnInitDialog() expects them.
    data.infoValue = CheckedIndex({kSexFirst, kSexSecond, kSexThird}) + 1;
    // A birth date the user left as shown stays as stored (an unset one stays unset).
    plat::SYSTEMTIME picked{};
    const auto state = plat::SendMessage(GetDlgItem(kBirthDate), plat::DTM_GETSYSTEMTIME, 0,
                                         reinterpret_cast<plat::LPARAM>(&picked));
    const bool changed = picked.wYear != shownBirthDate_.wYear ||
                         picked.wMonth != shownBirthDate_.wMonth ||
                         picked.wDay != shownBirthDate_.wDay;
    // This is tested before the comparison, because picked means nothing when the control reports
    // no date. The record then takes the all-ones word instead of a date.
    if (state != plat::GDT_VALID)
        data.birthDate.SetWord(0xFFFFFFFFu);
    else if (changed)
        data.birthDate.SetFields(picked.wDay, picked.wMonth, picked.wYear);
    const int title = CheckedIndex({kFm, kIm, kGm});
    // The buttons give 16, 32 and 48 in the order of the list. Without the title box, or with the
    // box but no button checked, the value is 0.
    data.titleFlags = IsButtonChecked(GetDlgItem(kTitle)) && title >= 0 ? 16 * (title + 1) : 0;
}

void ChangeUserData::OnCancel() {
    // A picture loaded in this run goes back; position and notes were taken at once.
    own_.photo = photoBefore_;
    RZDialog::OnCancel();
}

// ---- the notes ----

CFingerNotesDia::CFingerNotesDia(plat::CWnd* parent, SString& notes, SString& url,
                                 const MemberRank& rank)
    : RZDialog(kTemplate, parent), notes_(notes), url_(url), rank_(rank) {}

plat::BOOL CFingerNotesDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetUiMessageText(kNotesTitleText, true).GetStr());
    SetDlgItemText(kUrlLabel, "URL");
    plat::SendMessage(GetDlgItem(kNotes), plat::EM_LIMITTEXT, kMaxNotes, 0);
    std::string notes = notes_.GetStr() ? notes_.GetStr() : "";
    const auto end = notes.find_last_not_of("\r\n ");
    // Trailing line ends and blanks go: "abc\r\n" has its last kept character at 2 and is cut from
    // 3. A text of nothing else finds no such character and is emptied.
    notes.erase(end == std::string::npos ? 0 : end + 1);
    SetDlgItemText(kNotes, notes);
    SetDlgItemText(kUrl, url_.GetStr() ? url_.GetStr() : "");
    // Below rank code 3 the address is shown but cannot be edited, and OnOK() hands the same text
    // back.
    plat::EnableWindow(GetDlgItem(kUrl), rank_.code >= 3 ? 1 : 0);
    plat::SetFocus(GetDlgItem(kNotes));
    // Zero tells the dialog framework that the focus was set here; otherwise it would move it to
    // the default control.
    return 0;
}

void CFingerNotesDia::OnOK() {
    std::string notes = plat::GetWindowText(GetDlgItem(kNotes));
    // The control's limit holds for typing only, not for text set by the program, so longer stored
    // notes are cut here.
    if (notes.size() > static_cast<std::size_t>(kMaxNotes))
        notes.resize(kMaxNotes);
    notes_ = SString(notes.c_str());
    url_ = SString(plat::GetWindowText(GetDlgItem(kUrl)).c_str());
    EndDialog(plat::IDOK);
}

bool RunChangeUserDataDialog(plat::CWnd* parent, LocalPlayerItem& own, bool newAccount) {
    ChangeUserData dialog(parent, own, newAccount);
    return dialog.DoModal() == plat::IDOK;
}

bool RunFingerNotesDialog(plat::CWnd* parent, SString& notes, SString& url,
                          const MemberRank& rank) {
    // The dialog keeps references to these copies and writes into them, so they are declared
    // before it and outlive it. The caller's texts change only after OK.
    SString editedNotes = notes;
    SString editedUrl = url;
    CFingerNotesDia dialog(parent, editedNotes, editedUrl, rank);
    if (dialog.DoModal() != plat::IDOK)
        return false;
    notes = editedNotes;
    url = editedUrl;
    return true;
}

// Each callback replaces the one set before. Those that open a dialog here fetch the parent frame
// at the time of the call, not at installation.
void InstallAccountDialogs() {
    LobbyDialogs::Get().ownData = [](LocalPlayerItem& own) {
        CurrentFrameParent parent;
        return RunChangeUserDataDialog(parent.Get(), own, false);
    };
    LobbyDialogs::Get().friends = &RunFriendsDialog;
    CPlayerEvalDia::SetRunner(&RunPlayerEvalDialog);
    LobbyDialogs::Get().personalInfo = [](SocketsMessage& message, const GeoPosition& listed,
                                          bool detailedVotes) {
        PlayerProfile profile;
        // A profile that cannot be read completely is reported and never shown; false is also the
        // answer for a dialog closed without asking for the ratings.
        if (!profile.Read(message.GetReadStream())) {
            if (FeedBackManager* feedback = GetFeedBackManager())
                feedback->ShowError(GetMessageText(kProfileDamagedText));
            return false;
        }
        // The position comes from the caller and not from the message, so it has to be set after
        // Read() and before the dialog looks up the nearest city.
        profile.position = listed;
        return RunPersonalInfoDialog(profile, detailedVotes) == CPersonalInfoDia::kRatingsWanted;
    };
}
