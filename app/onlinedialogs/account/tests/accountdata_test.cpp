// The account data dialog: the user-name and e-mail rules of a new account, the picture files
// it takes and refuses (BMP written here, JPEG made by ImageMagick's convert), Cancel putting a
// loaded picture back, OK writing names, sex, title and a changed birth date, the notes dialog,
// and its picture (screenshots/online_account_data.png).
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/localplayeritem.h"
#include "app/onlinedialogs/account/changeuserdata.h"
#include "app/onlinedialogs/account/cviddlg.h"
#include "framework/window/fixedbitmap.h"
#include "framework/window/zwinit.h"
#include "platform/controls/datetimepickcontrol.h"
#include "platform/media/videocapture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace accountdatatest {

// A BMP file of the size and bits per pixel, padded with zero bytes to `bytes` when larger.
std::string WriteBmp(const std::filesystem::path& folder, const std::string& name, int bits,
                     std::size_t bytes) {
    const int width = 40;
    const int height = 40;
    // BMP rows are padded to a multiple of four bytes. At 24 bits the 40 pixels take 120 bytes and
    // need no padding; at 8 bits they take 40.
    const int stride = (width * bits / 8 + 3) / 4 * 4;
    // Four bytes for each of the 2^bits colours: 1024 bytes at 8 bits, and no table at 24.
    const int palette = bits <= 8 ? 4 << bits : 0;
    // The pixels start behind the 14-byte file header, the 40-byte info header and the colour
    // table: at 54 for 24 bits, at 1078 for 8 bits.
    const int offset = 54 + palette;
    // The fill gives grey pixels and grey table entries. The puts below cover the whole 54-byte
    // header, so none of the fill stays there.
    std::vector<unsigned char> data(static_cast<std::size_t>(offset + stride * height), 0x80);
    // Writes little-endian, as BMP fields need. The value is widened to 64 bits because the call
    // with a count of 8 shifts by up to 56, which is undefined for a 32-bit type.
    auto put = [&data](std::size_t at, std::uint32_t value, int count) {
        for (int k = 0; k < count; ++k)
            data[at + static_cast<std::size_t>(k)] =
                static_cast<unsigned char>(static_cast<std::uint64_t>(value) >> (8 * k));
    };
    data[0] = 'B';
    data[1] = 'M';
    put(2, static_cast<std::uint32_t>(data.size()), 4);
    put(6, 0, 4);
    put(10, static_cast<std::uint32_t>(offset), 4);
    put(14, 40, 4);
    put(18, width, 4);
    // A positive height means the rows are stored from the bottom up.
    put(22, height, 4);
    put(26, 1, 2);
    put(28, static_cast<std::uint32_t>(bits), 2);
    put(30, 0, 4);
    put(34, static_cast<std::uint32_t>(stride * height), 4);
    put(38, 2835, 4);
    put(42, 2835, 4);
    put(46, 0, 8);
    // The padding goes behind the pixels and the size field at offset 2 keeps the unpadded length,
    // so only the length of the file on disk grows. Passing 0 for bytes keeps the natural size,
    // 4854 bytes at 24 bits.
    if (bytes > data.size())
        data.resize(bytes, 0);
    const auto path = folder / name;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()),
               static_cast<std::streamsize>(data.size()));
    return path.string();
}

class AccountDataTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        ZWInit();
        own.SetName("tester");
        own.data.firstName = "Tess";
        own.data.email = "tess@example.test";
        // The OK test sees this flag as the checked kIm button and expects 32 to be written in its
        // place.
        own.data.titleFlags = 8;
    }
    void TearDown() override {
        // The lister is static and would otherwise carry one test's camera list into the next
        // test.
        CVFWImageProcessor::SetDriverLister(nullptr);
        ZWExit();
        EntryDialogTest::TearDown();
    }
    // Replaces the whole text of the control, so a second call corrects an earlier entry instead
    // of adding to it.
    static void SetEdit(plat::HWND dialog, int id, const char* text) {
        plat::SendMessage(plat::GetDlgItem(dialog, id), plat::WM_SETTEXT, 0,
                          reinterpret_cast<plat::LPARAM>(text));
    }

    LobbyTestBed bed;
    // An armed function runs against the open dialog while DoModal holds the test, and it has to
    // click a button that closes the dialog, or DoModal does not return.
    ModalDialogDriver driver;
    LocalPlayerItem own;
};

TEST(AccountDataRules, UserNames) {
    struct Case {
        const char* typed;
        const char* stored;
        bool valid;
    };
    // Three equal characters in a row pass and four are refused; "Aaaa" passes because the capital
    // does not count towards the run. Commas become spaces and the ends are trimmed, so " ,joe, "
    // is stored as "joe". A leading digit, a '#' and a name of two characters are refused, but
    // normalising leaves them as typed.
    for (const Case& c :
         {Case{"ab", "ab", false}, Case{"abc", "abc", true}, Case{"1abc", "1abc", false},
          Case{"aaab", "aaab", true}, Case{"aaaab", "aaaab", false}, Case{"Aaaa", "Aaaa", true},
          Case{"a,b,c", "a b c", true}, Case{" ,joe, ", "joe", true},
          Case{"jo#e", "jo#e", false}}) {
        // Validity is judged on the normalised name, as that is the form an account stores.
        const SString normalised = accountdata::NormaliseUserName(c.typed);
        EXPECT_EQ(normalised, SString(c.stored)) << c.typed;
        EXPECT_EQ(accountdata::IsValidUserName(normalised), c.valid) << c.typed;
    }
}

TEST(AccountDataRules, EmailAddresses) {
    struct Case {
        const char* address;
        bool emptyAllowed;
        bool valid;
    };
    for (const Case& c :
         {Case{"a@b.c", true, false}, Case{"a@b.cd", true, true}, Case{"ab@cd.ef", true, true},
          Case{"", true, true}, Case{"", false, false}, Case{"tess@example.test", false, true},
          Case{"tess.example", true, false}})
        EXPECT_EQ(accountdata::IsValidEmail(c.address, c.emptyAllowed), c.valid)
            << "'" << c.address << "'";
}

TEST_F(AccountDataTest, PictureFilesBySizeAndBits) {
    const std::filesystem::path folder = bed.folder;
    // The && makes the exit code non-zero when either conversion fails, and the assertion then
    // stops the test, since the cases below need both files.
    ASSERT_EQ(std::system(("convert -size 40x40 xc:red " + (folder / "colour.jpg").string() +
                           " && convert -size 40x40 xc:gray -colorspace Gray " +
                           (folder / "grey.jpg").string())
                              .c_str()),
              0);
    struct Case {
        std::string name;
        std::string path;
        bool taken;
    };
    // The two padded files stand on either side of the size limit: 99999 bytes pass and 100000 do
    // not. The 8-bit file has only 2678 bytes, so its refusal comes from the colour depth and not
    // the size. The last path names a file that does not exist.
    const Case cases[] = {
        {"24 bits of 99999 bytes", WriteBmp(folder, "big.bmp", 24, 99999), true},
        {"24 bits of 100000 bytes", WriteBmp(folder, "toobig.bmp", 24, 100000), false},
        {"8 bits", WriteBmp(folder, "eight.bmp", 8, 0), false},
        {"a colour JPEG", (folder / "colour.jpg").string(), true},
        {"a grey JPEG", (folder / "grey.jpg").string(), false},
        {"no picture", WriteBmp(folder, "short.bmp", 24, 0).substr(0) + ".missing", false},
    };
    // A grey JPEG counts as 8 bits and a colour one as 24, which puts them on either side of the
    // 16-bit minimum.
    EXPECT_EQ(accountdata::PictureFileBits((folder / "grey.jpg").string()), 8);
    EXPECT_EQ(accountdata::PictureFileBits((folder / "colour.jpg").string()), 24);
    for (const Case& c : cases) {
        // Cleared for each case, so a photo found after OK can only come from this case's file.
        own.photo.clear();
        ChangeUserData dialog(nullptr, own, false);
        bool taken = false;
        driver.Arm([&](plat::HWND window) {
            // Called directly on the open dialog, which gives the test the return value and leaves
            // out the file choice. A refused picture does not stop OK from closing the dialog.
            taken = dialog.LoadPicture(c.path);
            ModalDialogDriver::Click(window, plat::IDOK);
        });
        EXPECT_TRUE(dialog.DoModal() == plat::IDOK) << c.name;
        EXPECT_EQ(taken, c.taken) << c.name;
        EXPECT_EQ(!own.photo.empty(), c.taken) << c.name;
    }
    // The size and depth refusals each have their own message, and both must have been shown
    // during the loop.
    EXPECT_TRUE(bed.BoxSays("under 100,000 bytes"));
    EXPECT_TRUE(bed.BoxSays("16 bits per pixel or more"));
}

TEST_F(AccountDataTest, CancelPutsALoadedPictureBack) {
    // These three bytes are no picture; they are only a value that is easy to recognise after
    // Cancel.
    own.photo = {1, 2, 3};
    const std::string path = WriteBmp(bed.folder, "new.bmp", 24, 0);
    driver.Arm([&](plat::HWND window) {
        // The choice is scripted before the click, because the click is what asks for the file.
        bed.ui.ScriptChoice(path);
        ModalDialogDriver::Click(window, ChangeUserData::kLoadPicture);
        // Loading changes own.photo at once and does not wait for OK, so Cancel has to restore the
        // earlier bytes.
        EXPECT_GT(own.photo.size(), 3u) << "the loaded picture is shown";
        ModalDialogDriver::Click(window, plat::IDCANCEL);
    });
    EXPECT_FALSE(RunChangeUserDataDialog(nullptr, own, false));
    EXPECT_EQ(own.photo, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(AccountDataTest, TheCameraPictureBecomesThePhotoThatTheDialogShows) {
    CVFWImageProcessor::SetDriverLister(
        [] { return std::vector<std::string>{plat::VideoCapture::kTestPicture}; });
    const std::filesystem::path jpeg = bed.folder / "face.jpg";
    // The size 30x20 differs from the camera's 320x240, so the size shown tells which picture the
    // dialog holds.
    ASSERT_EQ(std::system(("convert -size 30x20 xc:red " + jpeg.string()).c_str()), 0);
    std::ifstream file(jpeg, std::ios::binary);
    own.photo.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    const std::vector<std::uint8_t> face = own.photo;
    ChangeUserData dialog(nullptr, own, false);
    // The cast to a reference throws std::bad_cast if the dialog's picture is not a FixedBitmap.
    const auto shown = [&dialog] {
        return dynamic_cast<FixedBitmap&>(*dialog.GetPicture()).GetBitmap().GetSize();
    };
    driver.Arm([&](plat::HWND window) {
        EXPECT_EQ(shown(), Size(30, 20)) << "the photo the account has";
        // The camera dialog is modal inside this one, so its handler must be armed before the
        // click that opens it.
        driver.Arm([](plat::HWND camera) { ModalDialogDriver::Click(camera, plat::IDCANCEL); });
        ModalDialogDriver::Click(window, ChangeUserData::kCamera);
        EXPECT_EQ(own.photo, face) << "no picture taken";
        driver.Arm([](plat::HWND camera) { ModalDialogDriver::Click(camera, CVidDlg::kCapture); });
        // Takes the button's path by a direct call, so that the result can be checked as well.
        // After a capture the photo and the bitmap shown must both have changed.
        EXPECT_TRUE(dialog.TakeCameraPicture());
        EXPECT_NE(own.photo, face);
        EXPECT_EQ(shown(), Size(320, 240)) << "the camera's picture";
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), plat::IDOK);
}

TEST_F(AccountDataTest, OkWritesNamesSexTitleAndKeepsAnUntouchedBirthDate) {
    own.data.birthDate.SetFields(5, 6, 1990);
    driver.Arm([&](plat::HWND window) {
        // The last argument of RunChangeUserDataDialog is false here, for an account that already
        // exists, and its user name cannot be edited.
        EXPECT_FALSE(plat::IsWindowEnabled(plat::GetDlgItem(window, ChangeUserData::kUserName)));
        EXPECT_TRUE(Checked(window, ChangeUserData::kIm)) << "WIM shows as IM";
        SetEdit(window, ChangeUserData::kLastName, "Tester");
        ClickCheck(window, ChangeUserData::kSexSecond);
        // Five characters are too few, so the first OK must leave the dialog open. The same
        // handler then corrects the address and presses OK again.
        SetEdit(window, ChangeUserData::kEMail, "a@b.c");
        ModalDialogDriver::Click(window, plat::IDOK);
        EXPECT_TRUE(plat::IsWindowVisible(window)) << "a short address keeps the dialog";
        SetEdit(window, ChangeUserData::kEMail, "ab@cd.ef");
        Screenshot(window, "online_account_data");
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    ASSERT_TRUE(RunChangeUserDataDialog(nullptr, own, false));
    EXPECT_EQ(own.data.lastName, SString("Tester"));
    EXPECT_EQ(own.data.email, SString("ab@cd.ef"));
    EXPECT_EQ(own.data.infoValue, 2);
    EXPECT_EQ(own.data.titleFlags, 32);
    // The handler never touches the date, so the fields set above must come back unchanged, with
    // day and month shown as two digits.
    EXPECT_EQ(own.data.birthDate.Get().ToText(), SString("05.06.1990"));
    EXPECT_TRUE(bed.BoxSays("valid e-mail"));
}

TEST_F(AccountDataTest, ANewAccountsNameIsCheckedAndStoredNormalised) {
    // An empty name together with true below stands for a new account, whose user name can be
    // edited.
    own.SetName("");
    driver.Arm([&](plat::HWND window) {
        // The first name fails on its length and keeps the dialog open; the second holds commas
        // and must be stored with spaces.
        SetEdit(window, ChangeUserData::kUserName, "ab");
        ModalDialogDriver::Click(window, plat::IDOK);
        EXPECT_TRUE(plat::IsWindowVisible(window));
        SetEdit(window, ChangeUserData::kUserName, "a,b,c");
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    ASSERT_TRUE(RunChangeUserDataDialog(nullptr, own, true));
    EXPECT_EQ(own.GetName(), SString("a b c"));
    EXPECT_TRUE(bed.BoxSays("at least 3 characters"));
}

TEST_F(AccountDataTest, TheNotesDialogTakesNotesAndAddressOnlyOnOk) {
    // The trailing line break and blanks matter: the edit shows the text without them, yet Cancel
    // must leave the caller's string as it was, blanks included.
    SString notes("plays at night\r\n  ");
    SString url("http://example.test/");
    driver.Arm([](plat::HWND window) {
        EXPECT_EQ(Text(window, CFingerNotesDia::kNotes), "plays at night");
        EXPECT_FALSE(plat::IsWindowEnabled(plat::GetDlgItem(window, CFingerNotesDia::kUrl)))
            << "below rank 3 the address is not edited";
        SetEdit(window, CFingerNotesDia::kNotes, "plays every day");
        ModalDialogDriver::Click(window, plat::IDCANCEL);
    });
    // The first number of the rank decides about the address: 2 leaves its edit disabled, 3 lets
    // it be changed.
    EXPECT_FALSE(RunFingerNotesDialog(nullptr, notes, url, MemberRank(2, 0)));
    EXPECT_EQ(notes, SString("plays at night\r\n  "));
    // The driver is armed again for the second dialog, this time with a handler that ends in OK.
    driver.Arm([](plat::HWND window) {
        SetEdit(window, CFingerNotesDia::kNotes, "plays every day");
        SetEdit(window, CFingerNotesDia::kUrl, "https://example.test/me");
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    EXPECT_TRUE(RunFingerNotesDialog(nullptr, notes, url, MemberRank(3, 0)));
    EXPECT_EQ(notes, SString("plays every day"));
    EXPECT_EQ(url, SString("https://example.test/me"));
}

} // namespace accountdatatest
