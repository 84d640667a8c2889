// The HTML publishing options sheet: image location 3 opens on "No image files" and stays 3;
// OK forces one destination with script pages only and keeps the publish-clocks choice; the
// output file's name is cleaned with one message; the password edit shows asterisks and edits
// the password's end; the upload test against pyftpdlib, with a missing folder, leaves no test
// file; the pages' pictures, each showing the selected page with every one of its controls drawn.
#include "app/playwindow/publishingdialogs/htmloptions.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/dialogs/fontdialog.h"
#include "common/testing/pumpmessages.h"
#include "framework/window/tests/savedpicture.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/tabcontrol.h"
#include "platform/dialogs/colordialog.h"
#include "platform/internet/tests/internetpeer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

class HtmlOptionsTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        folder = std::filesystem::temp_directory_path() /
                 ("ardenix-htmloptions-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        options.folderRoot = SString((folder.string() + "/").c_str());
        CHTMLOptionsDialog::SetOutputFileQuestion([this](std::string& path) {
            askedPath = path;
            if (answer.empty())
                return false;
            path = (folder / answer).string();
            return true;
        });
        CHTMLOptionsDialog::SetMessageSink(
            [this](const std::string& text) { messages.push_back(text); });
    }
    void TearDown() override {
        CHTMLOptionsDialog::SetOutputFileQuestion({});
        CHTMLOptionsDialog::SetMessageSink({});
        CHtmlPublishCode::SetReportSink({});
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        EntryDialogTest::TearDown();
    }
    bool Run(const std::function<void(HTMLOptions&)>& steps, int button = plat::IDOK) {
        HTMLOptions sheet(nullptr, &options);
        driver.Arm([&](plat::HWND window) {
            steps(sheet);
            if (plat::IsWindow(window))
                ModalDialogDriver::Click(window, button);
        });
        return sheet.DoModal() == plat::IDOK;
    }

    std::filesystem::path folder;
    HtmlPublishOptions options;
    std::string answer = "games.htm";
    std::string askedPath;
    std::vector<std::string> messages;
};

TEST_F(HtmlOptionsTest, ImageLocationThreeOpensOnNoImagesAndOkForcesOneScriptDestination) {
    options.gifLocation = 3;
    options.numberDestinations = 4;
    options.javaApplet = true;
    options.xmlCode = true;
    ASSERT_TRUE(Run([&](HTMLOptions& sheet) {
        EXPECT_TRUE(Checked(sheet.General().m_hWnd, CHTMLOptionsDialog::kNoImages));
        EXPECT_FALSE(Checked(sheet.General().m_hWnd, CHTMLOptionsDialog::kImagesLocal));
    }));
    EXPECT_EQ(options.gifLocation, 3);
    EXPECT_EQ(options.numberDestinations, 1);
    EXPECT_TRUE(options.javaScript);
    EXPECT_FALSE(options.javaApplet);
    EXPECT_FALSE(options.xmlCode);
    EXPECT_EQ(options.pollingTime, 10);
    EXPECT_TRUE(options.outputConfirmed);
    EXPECT_EQ(askedPath, (folder / "base.htm").string());
    EXPECT_TRUE(messages.empty());
    EXPECT_STREQ(options.baseName.GetStr(), "games");
}

// The sheet has no switch for the clocks: confirming it keeps the publish-clocks choice the
// record came with, on (a play window with clocks asks) or off.
TEST_F(HtmlOptionsTest, OkKeepsThePublishClocksChoice) {
    for (const bool clocks : {true, false}) {
        SCOPED_TRACE(clocks ? "clocks on" : "clocks off");
        options.publishClocks = clocks;
        ASSERT_TRUE(Run([](HTMLOptions&) {}));
        EXPECT_EQ(options.publishClocks, clocks);
    }
}

TEST_F(HtmlOptionsTest, OutputNameWithSpacesAndBracketsIsCleanedWithOneMessage) {
    answer = "My Games (1).htm";
    ASSERT_TRUE(Run([](HTMLOptions&) {}));
    EXPECT_STREQ(options.baseName.GetStr(), "MyGames1");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Some characters have been deleted."), std::string::npos);
}

TEST_F(HtmlOptionsTest, CancelledOutputStepLeavesTheOutputUnconfirmed) {
    answer.clear();
    ASSERT_TRUE(Run([](HTMLOptions&) {}));
    EXPECT_FALSE(options.outputConfirmed);
}

TEST_F(HtmlOptionsTest, PasswordShowsAsterisksAndEditsItsEnd) {
    options.extras[0] = SString("abcde");
    ASSERT_TRUE(Run([&](HTMLOptions& sheet) {
        const plat::HWND page = sheet.Upload().m_hWnd;
        const CHtmlPublishCode& upload = sheet.Upload();
        EXPECT_EQ(Text(page, CHtmlPublishCode::kPassword), "*****");
        // Typing one character at the caret, which the edit keeps at the end.
        const plat::HWND edit = plat::GetDlgItem(page, CHtmlPublishCode::kPassword);
        plat::SendMessage(edit, plat::EM_SETSEL, 5, 5);
        plat::SendMessage(edit, plat::WM_CHAR, 'f', 0);
        EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return upload.GetPassword() == "abcdef"; }))
            << upload.GetPassword();
        EXPECT_EQ(Text(page, CHtmlPublishCode::kPassword), "******");
        plat::SendMessage(edit, plat::WM_CHAR, '\b', 0);
        EXPECT_EQ(Text(page, CHtmlPublishCode::kPassword), "*****");
        EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return upload.GetPassword() == "abcde"; }))
            << upload.GetPassword();
    }));
    EXPECT_STREQ(options.extras[0].GetStr(), "abcde");
}

TEST_F(HtmlOptionsTest, UploadTestReportsAndLeavesNoTestFile) {
    internettest::InternetPeer peer("ftp", {"web", "pw-test-5"});
    ASSERT_GT(peer.Port(), 0);
    std::filesystem::create_directories(peer.Served() / "pages");
    options.urls[0] = SString(peer.HostAndPort().c_str());
    options.names[0] = SString("web");
    options.extras[0] = SString("pw-test-5");
    std::vector<std::string> reports;
    CHtmlPublishCode::SetReportSink([&](const std::string& text) { reports.push_back(text); });
    Run(
        [&](HTMLOptions& sheet) {
            const plat::HWND page = sheet.Upload().m_hWnd;
            for (const char* folderText : {"missing", "pages", ""}) {
                Type(page, CHtmlPublishCode::kFolder, folderText);
                ModalDialogDriver::Click(page, CHtmlPublishCode::kTest);
            }
        },
        plat::IDCANCEL);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0], "Subdirectory Problem");
    EXPECT_EQ(reports[1], "Connected, OK");
    EXPECT_EQ(reports[2], "Connected, OK");
    EXPECT_FALSE(std::filesystem::exists(folder / "xytestxy.htm"));
    EXPECT_FALSE(std::filesystem::exists(peer.Served() / "pages" / "xytestxy.htm"));
    EXPECT_FALSE(std::filesystem::exists(peer.Served() / "xytestxy.htm"));
}

// The window's rectangle in the client coordinates of the dialog.
plat::RECT RectIn(plat::HWND dialog, plat::HWND window) {
    plat::RECT area;
    plat::GetWindowRect(window, &area);
    plat::POINT topLeft{area.left, area.top};
    plat::POINT bottomRight{area.right, area.bottom};
    plat::ScreenToClient(dialog, &topLeft);
    plat::ScreenToClient(dialog, &bottomRight);
    return plat::RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

TEST_F(HtmlOptionsTest, PagesPicturesShowTheSelectedPagesControls) {
    // Fields that show text, so that every control of the pages has something to show.
    options.title = SString("Club championship");
    options.urls[0] = SString("ftp.example.org");
    options.subdirs[0] = SString("games");
    options.names[0] = SString("publisher");
    options.extras[0] = SString("secret");
    Run(
        [&](HTMLOptions& sheet) {
            const char* names[] = {"html_options_general", "html_options_appearance",
                                   "html_options_frames", "html_options_upload"};
            const plat::HWND pages[] = {sheet.General().m_hWnd, sheet.Appearance().m_hWnd,
                                        sheet.Frames().m_hWnd, sheet.Upload().m_hWnd};
            for (int tab = 0; tab < 4; ++tab) {
                plat::SendMessage(sheet.GetTabControl()->m_hWnd, plat::TCM_SETCURSEL,
                                  static_cast<plat::WPARAM>(tab), 0);
                sheet.ShowSelectedPage();
                Screenshot(sheet.m_hWnd, names[tab]);
                const SavedPicture picture(sheet.m_hWnd, std::string(names[tab]) + ".png");
                for (int other = 0; other < 4; ++other)
                    EXPECT_EQ(plat::IsWindowVisible(pages[other]) != 0, other == tab)
                        << names[tab] << ": page " << other;
                // Every shown control of the page leaves its mark (text, frame or field edge)
                // in the sheet's picture: none is a flat fill.
                int controls = 0;
                for (plat::HWND child = plat::GetWindow(pages[tab], plat::GW_CHILD); child;
                     child = plat::GetWindow(child, plat::GW_HWNDNEXT)) {
                    if (!plat::IsWindowVisible(child))
                        continue;
                    const plat::RECT area = RectIn(sheet.m_hWnd, child);
                    ++controls;
                    EXPECT_GT(picture.Marks(area.left, area.top, area.right, area.bottom), 0)
                        << names[tab] << ": control " << plat::GetDlgCtrlID(child) << " is drawn";
                }
                EXPECT_GT(controls, 2) << names[tab];
            }
        },
        plat::IDCANCEL);
}

// A colour typed on the appearance or the frames page counts at once, so a cancelled sheet
// keeps it; the font's name is no colour and changes none.
TEST_F(HtmlOptionsTest, TypedColoursCountAtOnceAndACancelledSheetKeepsThem) {
    options.backColor = SString("#FFFFFF");
    options.textColor = SString("#000000");
    options.gameColor = SString("#C0C0C0");
    // Typed as the edit reports it: the text set, then the change notice.
    const auto type = [](plat::HWND page, int id, const char* text) {
        plat::SendMessage(plat::GetDlgItem(page, id), plat::WM_SETTEXT, 0,
                          reinterpret_cast<plat::LPARAM>(text));
    };
    EXPECT_FALSE(Run(
        [&](HTMLOptions& sheet) {
            const plat::HWND appearance = sheet.Appearance().m_hWnd;
            type(appearance, CHtmlExtendedOptions::kBackground, "#102030");
            type(appearance, CHtmlExtendedOptions::kText, "#405060");
            type(appearance, CHtmlExtendedOptions::kFontName, "Courier");
            type(sheet.Frames().m_hWnd, CHtmlFrameOptions::kTableColour, "#708090");
        },
        plat::IDCANCEL));
    EXPECT_STREQ(options.backColor.GetStr(), "#102030");
    EXPECT_STREQ(options.textColor.GetStr(), "#405060");
    EXPECT_STREQ(options.gameColor.GetStr(), "#708090");
}

// The game list's kind opens checked: 1 the popup list, 0 the links, another kind neither.
TEST_F(HtmlOptionsTest, TheGameListKindOpensOnItsRadio) {
    struct Case {
        int selectType;
        bool popup;
        bool links;
    };
    for (const Case& c : {Case{0, false, true}, Case{1, true, false}, Case{2, false, false}}) {
        options.selectType = c.selectType;
        EXPECT_FALSE(Run(
            [&](HTMLOptions& sheet) {
                const plat::HWND frames = sheet.Frames().m_hWnd;
                EXPECT_EQ(Checked(frames, CHtmlFrameOptions::kPopupList), c.popup) << c.selectType;
                EXPECT_EQ(Checked(frames, CHtmlFrameOptions::kLinks), c.links) << c.selectType;
            },
            plat::IDCANCEL));
    }
}

// The publishing question answers true for OK and false for Cancel.
TEST_F(HtmlOptionsTest, ThePublishingQuestionAnswersOkAndCancel) {
    for (const int button : {plat::IDOK, plat::IDCANCEL}) {
        driver.Arm([button](plat::HWND window) { ModalDialogDriver::Click(window, button); });
        EXPECT_EQ(HtmlPublishDialog(options), button == plat::IDOK) << button;
    }
}

// A colour button opens the colour dialog at its field's colour (white for a text that is no
// "#RRGGBB"): the colour chosen fills the field, a cancelled dialog leaves it as it was; the
// font button opens the font dialog.
TEST_F(HtmlOptionsTest, TheColourButtonsPickFromTheFieldsColour) {
    options.backColor = SString("#102030");
    options.textColor = SString("#FFF");
    options.gameColor = SString("#C0C0C0");
    std::vector<std::string> opened; // each colour dialog's red, green and blue
    bool fontDialog = false;
    ASSERT_TRUE(Run([&](HTMLOptions& sheet) {
        const plat::HWND appearance = sheet.Appearance().m_hWnd;
        const plat::HWND frames = sheet.Frames().m_hWnd;
        const auto pick = [&](plat::HWND page, int button, int answer) {
            driver.Arm([&opened, answer](plat::HWND dialog) {
                opened.push_back(Text(dialog, plat::IDC_COLOR_RED) + "," +
                                 Text(dialog, plat::IDC_COLOR_GREEN) + "," +
                                 Text(dialog, plat::IDC_COLOR_BLUE));
                ModalDialogDriver::Click(dialog, plat::IDC_COLOR_BASIC + 8); // red
                ModalDialogDriver::Click(dialog, answer);
            });
            ModalDialogDriver::Click(page, button);
        };
        pick(appearance, CHtmlExtendedOptions::kBackgroundButton, plat::IDOK);
        EXPECT_EQ(Text(appearance, CHtmlExtendedOptions::kBackground), "#FF0000");
        pick(appearance, CHtmlExtendedOptions::kTextButton, plat::IDCANCEL);
        EXPECT_EQ(Text(appearance, CHtmlExtendedOptions::kText), "#FFF");
        pick(frames, CHtmlFrameOptions::kTableButton, plat::IDOK);
        EXPECT_EQ(Text(frames, CHtmlFrameOptions::kTableColour), "#FF0000");
        driver.Arm([&fontDialog](plat::HWND dialog) {
            fontDialog = plat::GetDlgItem(dialog, RZFontDialog::FaceList) != nullptr;
            ModalDialogDriver::Click(dialog, plat::IDCANCEL);
        });
        ModalDialogDriver::Click(appearance, CHtmlExtendedOptions::kFontButton);
    }));
    EXPECT_EQ(opened, (std::vector<std::string>{"16,32,48", "255,255,255", "192,192,192"}));
    EXPECT_TRUE(fontDialog);
    EXPECT_STREQ(options.backColor.GetStr(), "#FF0000");
    EXPECT_STREQ(options.textColor.GetStr(), "#FFF");
    EXPECT_STREQ(options.gameColor.GetStr(), "#FF0000");
}

} // namespace
