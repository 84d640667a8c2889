// The coach's text in italics at 16 pixels: the warning leaves the italics out in the
// languages that write moves with their own letters (Polish and Russian), the opening coach
// keeps them in every language, and without frame settings both are italic.
#include "app/playwindow/trainingdialogs/coachtextdialog.h"

#include "app/playwindow/quarndialogs/tests/quarndialogtesthelpers.h"
#include "app/playwindow/trainingdialogs/coachwarningdialog.h"
#include "app/playwindow/trainingdialogs/tests/coachdialogtesthelpers.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "framework/draw/font.h"
#include "framework/window/zwinit.h"

#include <string>

namespace {

struct ItalicCase {
    const char* name;
    bool withSettings;
    int language;
    bool alwaysItalic;
    bool italic;
};

void PrintTo(const ItalicCase& c, std::ostream* out) {
    *out << c.name;
}

class CoachTextItalics : public QuarnDialogTest, public ::testing::WithParamInterface<ItalicCase> {
protected:
    void SetUp() override {
        QuarnDialogTest::SetUp();
        ZWInit();
        kept = GetFrameSettings();
    }
    void TearDown() override {
        BindFrameSettings(kept);
        ZWExit();
        QuarnDialogTest::TearDown();
    }

    FrameParams frame;
    FrameParams* kept = nullptr;
};

TEST_P(CoachTextItalics, FollowTheLanguageUnlessAlwaysItalic) {
    const ItalicCase& c = GetParam();
    frame.language = c.language;
    BindFrameSettings(c.withSettings ? &frame : nullptr);
    CoachTextDialog dialog(CoachWarningDialog::kTemplate, nullptr, c.alwaysItalic);
    dialog.SetCoachText(SString("\"That was a mistake.\""));
    bool read = false;
    driver.Arm([&](plat::HWND window) {
        if (CenteredText* text = CoachTextWindow(window)) {
            Font font = text->GetTextFont();
            EXPECT_EQ(font.IsItalic(), c.italic);
            EXPECT_EQ(font.GetHeight(), 16);
            EXPECT_EQ(std::string(text->GetText().GetStr()), "\"That was a mistake.\"");
            read = true;
        }
        plat::SendMessage(window, plat::WM_COMMAND, plat::IDCANCEL, 0);
    });
    dialog.DoModal();
    EXPECT_TRUE(read) << "the dialog shows its text window";
}

INSTANTIATE_TEST_SUITE_P(
    Languages, CoachTextItalics,
    ::testing::Values(ItalicCase{"WarningInEnglish", true, 0, false, true},
                      ItalicCase{"WarningInPolish", true, 12, false, false},
                      ItalicCase{"WarningInRussian", true, 17, false, false},
                      ItalicCase{"WarningBesideRussian", true, 18, false, true},
                      ItalicCase{"WarningWithoutSettings", false, 0, false, true},
                      ItalicCase{"OpeningCoachInPolish", true, 12, true, true},
                      ItalicCase{"OpeningCoachInEnglish", true, 0, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
