// Classify all keys: only the database's key kinds can be chosen, and OK answers the ticked ones.
#include "app/dbwindow/search/cclassifyallkeysdia.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"

#include <functional>

namespace {

using namespace plat;

class ClassifyAllKeysTest : public EntryDialogTest {
protected:
    std::uint32_t Ask(std::uint32_t low, std::uint32_t high,
                      const std::function<void(HWND)>& script) {
        // The script has to be armed first, since the question returns only after the script has
        // ended the dialog.
        driver.Arm(script);
        return AskKeyKindsToClassify(low, high);
    }
};

TEST_F(ClassifyAllKeysTest, OnlyTheOpeningsKeyIsOfferedTickedAndAnsweredUnlessCleared) {
    // The mask 4 has a single bit, so just the box whose kind is 4 may be ticked and enabled; the
    // loop checks that the others are neither.
    EXPECT_EQ(Ask(4, 0,
                  [](HWND window) {
                      for (std::size_t index = 0; index < CClassifyAllKeysDia::kBoxes.size();
                           ++index) {
                          const int box = CClassifyAllKeysDia::kBoxes[index];
                          const bool openings = CClassifyAllKeysDia::kKinds[index] == 4;
                          EXPECT_EQ(Checked(window, box), openings) << box;
                          EXPECT_EQ(IsWindowEnabled(GetDlgItem(window, box)) != 0, openings) << box;
                      }
                      ModalDialogDriver::Click(window, IDOK);
                  }),
              4u);
    // Box 1802 stands for kind 4; clearing it leaves no bits for OK to answer.
    EXPECT_EQ(Ask(4, 0,
                  [](HWND window) {
                      ClickCheck(window, 1802);
                      ModalDialogDriver::Click(window, IDOK);
                  }),
              0u);
    // Cancel answers 0 although the box is still ticked, the same answer as OK with nothing
    // ticked.
    EXPECT_EQ(Ask(4, 0, [](HWND window) { ModalDialogDriver::Click(window, IDCANCEL); }), 0u);
}

TEST_F(ClassifyAllKeysTest, EveryKindOfTheDatabaseIsOfferedAndAChoiceAnswersItsBits) {
    // The low word 0x1E00004 is 0x1000000 + 0x800000 + 0x400000 + 0x200000 + 4, one bit for each
    // box. Clearing 1800 takes away 0x800000 and 1802 takes away 4, which leaves 0x1600000. The
    // bits of the high word don't show in the answer.
    EXPECT_EQ(Ask(0x1E00004, 0xF00,
                  [](HWND window) {
                      for (const int box : CClassifyAllKeysDia::kBoxes)
                          EXPECT_TRUE(Checked(window, box)) << box;
                      ClickCheck(window, 1800);
                      ClickCheck(window, 1802);
                      Screenshot(window, "classify-all-keys");
                      ModalDialogDriver::Click(window, IDOK);
                  }),
              0x1600000u);
}

TEST_F(ClassifyAllKeysTest, AHighWordOnlyMaskShowsFiveDisabledBoxes) {
    // None of the bits in the high word belongs to a box, so nothing can be ticked and OK answers
    // 0.
    EXPECT_EQ(Ask(0, 0xF00,
                  [](HWND window) {
                      for (const int box : CClassifyAllKeysDia::kBoxes) {
                          EXPECT_FALSE(Checked(window, box)) << box;
                          EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, box))) << box;
                      }
                      ModalDialogDriver::Click(window, IDOK);
                  }),
              0u);
}

} // namespace
