#pragma once
// ChangeUserData: the member's own account data (user name while a new account is made, first
// and last name, e-mail, birth date, sex, chess title, position, picture) over the own player,
// with CFingerNotesDia for his notes and home page. Position, notes and home page go into the
// player as soon as their dialog ends with OK; names, e-mail, sex, title, birth date and the
// picture only on OK (Cancel puts a loaded picture back).
#include "app/dialogs/rzdialog.h"
#include "app/online/memberrank.h"
#include "framework/base/sstring.h"
#include "platform/system/clock.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LocalPlayerItem;
class Window;

// The checks of the account data.
namespace accountdata {
// Every "," a blank, then no leading or trailing blanks.
SString NormaliseUserName(const SString& name);
// At least 3 characters, a letter first, only name characters, no character 4 times in a row.
bool IsValidUserName(const SString& normalised);
// Empty (only where allowed), or 6 characters or more in the e-mail form.
bool IsValidEmail(const SString& address, bool emptyAllowed);
// The picture file's bits per pixel from its header (BMP or JPEG); 0 when it is neither.
int PictureFileBits(const std::string& path);
} // namespace accountdata

class ChangeUserData : public RZDialog {
public:
    static constexpr unsigned kTemplate = 1619;
    static constexpr int kUserName = 1944;
    static constexpr int kFirstName = 1258;
    static constexpr int kLastName = 1010;
    static constexpr int kEMail = 1943;
    static constexpr int kBirthDate = 2084;
    static constexpr int kSexFirst = 1266;
    static constexpr int kSexSecond = 1265;
    static constexpr int kSexThird = 1267;
    static constexpr int kTitle = 2092;
    static constexpr int kFm = 2088;
    static constexpr int kIm = 2089;
    static constexpr int kGm = 2090;
    static constexpr int kNation = 2042;
    static constexpr int kPosition = 2068;
    static constexpr int kChoosePosition = 2016;
    static constexpr int kPicturePlace = 1947;
    static constexpr int kPictureGroup = 2003;
    static constexpr int kLoadPicture = 1945;
    static constexpr int kCamera = 1946;
    static constexpr int kNotes = 2093;
    static constexpr std::int32_t kMaxUserName = 16;
    static constexpr std::int64_t kMaxPictureBytes = 100000;
    static constexpr int kLeastPictureBits = 16;

    ChangeUserData(plat::CWnd* parent, LocalPlayerItem& own, bool newAccount);
    ~ChangeUserData() override;

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;

    // The actions of the buttons.
    void ChoosePosition();
    // Loads the picture file; false (the player unchanged) when it is refused.
    bool LoadPicture(const std::string& path);
    // Takes the picture with the camera dialog; false (the player unchanged) without one.
    bool TakeCameraPicture();
    void EditNotes();
    // The window that shows the player's photo (after the initialisation).
    Window* GetPicture() const { return picture_.get(); }

private:
    void ShowPositionTexts();
    void ShowPicture();
    int CheckedIndex(std::initializer_list<int> ids) const;

    LocalPlayerItem& own_;
    bool newAccount_;
    std::unique_ptr<Window> picture_;
    std::vector<std::uint8_t> photoBefore_;
    plat::SYSTEMTIME shownBirthDate_{};
    bool birthDateGiven_ = false;
};

class CFingerNotesDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 5098;
    static constexpr int kNotes = 2135;
    static constexpr int kUrl = 2278;
    static constexpr int kUrlLabel = 2277;
    static constexpr int kMaxNotes = 255;

    CFingerNotesDia(plat::CWnd* parent, SString& notes, SString& url, const MemberRank& rank);

    plat::BOOL OnInitDialog() override;
    void OnOK() override;

private:
    SString& notes_;
    SString& url_;
    MemberRank rank_;
};

// Runs the account data dialog; true on OK.
bool RunChangeUserDataDialog(plat::CWnd* parent, LocalPlayerItem& own, bool newAccount);
// Runs the notes dialog; on OK the two texts take the edited ones and the answer is true.
bool RunFingerNotesDialog(plat::CWnd* parent, SString& notes, SString& url, const MemberRank& rank);
// The lobby's own-data command runs the account data dialog, its player queries the profile
// dialog, its friends command the friends dialog and its evaluation the evaluation dialog.
void InstallAccountDialogs();
