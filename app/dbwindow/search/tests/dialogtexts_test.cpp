// The small dialogs' own texts: each window's title and the captions they set over their
// templates' come from the program's texts (or the caller's title).
#include "app/core/texts/messagecatalog.h"
#include "app/db/collections/gamecopyoptions.h"
#include "app/db/search/keykindname.h"
#include "app/dbwindow/search/ccgichoicedia.h"
#include "app/dbwindow/search/cclassifyallkeysdia.h"
#include "app/dbwindow/search/ccopygameoptionsdia.h"
#include "app/dbwindow/search/clinetobookdia.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/settings/bookparams.h"

#include <functional>

namespace {

using namespace plat;

// Opens small dialogs one at a time and compares their titles, and for some their captions, with
// the message catalog, the key kind names or the caller's title. Each case pairs a function that
// starts a dialog with a check of its window. The one test body arms the driver, runs the starter
// and, from the armed callback, runs the check and cancels the dialog.
std::string Plain(int message) {
    return GetPlainMessageText(message).GetStr();
}

std::string ControlText(HWND dialog, int id) {
    return GetWindowText(GetDlgItem(dialog, id));
}

// A dialog, how it is started, and the texts it must show.
struct TextsCase {
    // Also the test's name suffix, so it must be unique and hold only letters and digits.
    const char* name;
    // Returns only once its dialog has closed, so the driver must be armed before it is called.
    std::function<void()> run;
    std::function<void(HWND)> check;
};

void PrintTo(const TextsCase& c, std::ostream* out) {
    *out << c.name;
}

class DialogTextsTest : public EntryDialogTest, public ::testing::WithParamInterface<TextsCase> {};

TEST_P(DialogTextsTest, ShowTheProgramsTexts) {
    const TextsCase& c = GetParam();
    // Without this flag a starter that returned without opening its dialog would pass, as the
    // check would never have run.
    bool shown = false;
    driver.Arm([&](HWND window) {
        shown = true;
        c.check(window);
        // Ends the dialog so that run can return. It is reached after a wrong text too, since a
        // failed check does not leave this callback.
        ModalDialogDriver::Click(window, IDCANCEL);
    });
    c.run();
    EXPECT_TRUE(shown);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogTextsTest,
    ::testing::Values(
        TextsCase{"CopyGameOptions",
                  [] {
                      GameCopyOptions options(nullptr, nullptr);
                      options.last = 1;
                      AskCopyGameOptions(options);
                  },
                  [](HWND window) {
                      // Guards the comparison below: a missing message and a window without a
                      // title would both be empty and so count as equal.
                      EXPECT_FALSE(Plain(488).empty());
                      EXPECT_EQ(GetWindowText(window), Plain(488));
                  }},
        TextsCase{"LineToBook",
                  [] {
                      BookParams book;
                      AskLineToBookOptions(book);
                  },
                  [](HWND window) {
                      EXPECT_FALSE(Plain(2265).empty());
                      EXPECT_EQ(GetWindowText(window), Plain(2265));
                  }},
        TextsCase{"ClassifyAllKeys", [] { AskKeyKindsToClassify(0x1E00004, 0xF00); },
                  [](HWND window) {
                      EXPECT_FALSE(Plain(1111).empty());
                      EXPECT_EQ(GetWindowText(window), Plain(1111));
                      // Boxes and kinds are matched by index, so the two lists must keep the same
                      // order, and kKinds needs an entry for every box.
                      for (std::size_t index = 0; index < CClassifyAllKeysDia::kBoxes.size();
                           ++index) {
                          const std::string name =
                              GetKeyKindName(CClassifyAllKeysDia::kKinds[index], true).GetStr();
                          EXPECT_FALSE(name.empty()) << index;
                          EXPECT_EQ(ControlText(window, CClassifyAllKeysDia::kBoxes[index]), name)
                              << index;
                      }
                  }},
        TextsCase{"SearchBooster",
                  [] { RunSearchBoosterQuestion(false, SString("Fischer games")); },
                  [](HWND window) {
                      // This title is the string passed to the starter above, not a catalog
                      // message.
                      EXPECT_EQ(GetWindowText(window), "Fischer games");
                      EXPECT_FALSE(Plain(651).empty());
                      // The caption is a catalog message with a fixed ending, so changing either
                      // part in the dialog breaks this comparison.
                      EXPECT_EQ(ControlText(window, CCgiChoiceDia::kText), Plain(651) + " (RZB) ?");
                  }}),
    [](const ::testing::TestParamInfo<TextsCase>& info) { return std::string(info.param.name); });

} // namespace
