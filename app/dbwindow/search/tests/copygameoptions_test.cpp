// Copy games: typed game numbers, the count that follows them, and the range held to the
// source's games on OK.
#include "app/dbwindow/search/ccopygameoptionsdia.h"

#include "app/db/collections/gamecopyoptions.h"
#include "app/db/database/rzgdatabase.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"

#include <functional>

namespace {

using namespace plat;

// A typed game number and what it reads.
struct GameNumber {
    const char* name;
    const char* typed;
    // Signed 32 bits, so the largest number a case can expect is 2147483647.
    std::int32_t read;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its messages
// instead of the raw bytes.
void PrintTo(const GameNumber& number, std::ostream* out) {
    *out << number.name;
}

// ReadGameNumber is static and needs no window, so these cases run without the dialog fixture.
class GameNumberTest : public ::testing::TestWithParam<GameNumber> {};

TEST_P(GameNumberTest, ReadsTheDigitsWithoutPoints) {
    EXPECT_EQ(CCopyGameOptionsDia::ReadGameNumber(GetParam().typed), GetParam().read);
}

// "1.000" skips the point, "12x" stops at the letter, and thirty digits are held at the largest
// 32-bit value instead of wrapping.
INSTANTIATE_TEST_SUITE_P(
    Edits, GameNumberTest,
    ::testing::Values(GameNumber{"ThousandsPoint", "1.000", 1000},
                      GameNumber{"TrailingLetters", "12x", 12}, GameNumber{"Empty", "", 0},
                      GameNumber{"ManyDigits", "123456789012345678901234567890", 2147483647}),
    [](const ::testing::TestParamInfo<GameNumber>& info) { return info.param.name; });

// The source of the copy: a database (never opened) of a fixed number of games.
class CountedDatabase : public RzgDatabase {
public:
    explicit CountedDatabase(int games)
        : RzgDatabase(SString("/nonexistent/source.rzh"), false, false), games(games) {}
    // Stands in for the stored count, so the dialog can take its upper limit from a source without
    // a file.
    int GetGameCount() override { return games; }

private:
    int games;
};

class CopyGameOptionsTest : public EntryDialogTest {};

// The range typed, the count shown while it is typed and the range stored on OK.
struct RangeCase {
    const char* name;
    const char* first;
    const char* last;
    // The start of the count's text, with the space after the number.
    const char* shown;
    std::int32_t storedFirst;
    std::int32_t storedLast;
};

void PrintTo(const RangeCase& range, std::ostream* out) {
    *out << range.name;
}

class CopyRangeTest : public CopyGameOptionsTest,
                      public ::testing::WithParamInterface<RangeCase> {};

TEST_P(CopyRangeTest, IsHeldToTheSourcesGames) {
    const RangeCase& range = GetParam();
    CountedDatabase source(250);
    GameCopyOptions options(&source, nullptr);
    options.sourceTitle = SString("Fischer games");
    options.description = SString("Training");
    driver.Arm([&](HWND window) {
        // Before anything is typed, the range offered is the whole source, 1 to 250.
        EXPECT_EQ(Text(window, CCopyGameOptionsDia::kFirst), "1");
        EXPECT_EQ(Text(window, CCopyGameOptionsDia::kLast), "250");
        SendMessage(GetDlgItem(window, CCopyGameOptionsDia::kFirst), WM_SETTEXT, 0,
                    reinterpret_cast<LPARAM>(range.first));
        SendMessage(GetDlgItem(window, CCopyGameOptionsDia::kLast), WM_SETTEXT, 0,
                    reinterpret_cast<LPARAM>(range.last));
        // rfind at position 0 tests for a prefix, so the words after the number stay out of the
        // test. The space in "1 " matters: without it, "10 " or "153 " would pass too.
        EXPECT_EQ(Text(window, CCopyGameOptionsDia::kCount).rfind(range.shown, 0), 0u)
            << Text(window, CCopyGameOptionsDia::kCount);
        // One picture is enough, so only the first case takes it.
        if (std::string(range.name) == "Inside")
            Screenshot(window, "copy-game-options");
        ModalDialogDriver::Click(window, IDOK);
    });
    EXPECT_TRUE(AskCopyGameOptions(options));
    // The stored range is compared after OK, so it shows the corrected numbers and not the typed
    // ones.
    EXPECT_EQ(options.first, range.storedFirst);
    EXPECT_EQ(options.last, range.storedLast);
}

// Inside: "1.00" reads 100, and 100 - 10 + 1 = 91 games. PastTheEnd: 900 is held to 250, which
// gives 51. Reversed: 12 lies before 30, so the last game becomes 30 and one game is left. Empty:
// both edits read 0 and are raised to 1.
INSTANTIATE_TEST_SUITE_P(Ranges, CopyRangeTest,
                         ::testing::Values(RangeCase{"Inside", "10", "1.00", "91 ", 10, 100},
                                           RangeCase{"PastTheEnd", "200", "900", "51 ", 200, 250},
                                           RangeCase{"Reversed", "30", "12x", "1 ", 30, 30},
                                           RangeCase{"Empty", "", "", "1 ", 1, 1}),
                         [](const ::testing::TestParamInfo<RangeCase>& info) {
                             return info.param.name;
                         });

// The count follows each number as it is typed, the first alone and the last alone.
TEST_F(CopyGameOptionsTest, TheCountFollowsEachNumberAsItIsTyped) {
    CountedDatabase source(250);
    GameCopyOptions options(&source, nullptr);
    driver.Arm([](HWND window) {
        // Each step builds on the range left by the one before, so their order matters. From 1 to
        // 250, first 201 gives 50 games, last 210 gives 10, first 210 gives 1 and last 250 gives
        // 41.
        const struct {
            int edit;
            const char* typed;
            const char* shown;
        } kSteps[] = {{CCopyGameOptionsDia::kFirst, "201", "50 "},
                      {CCopyGameOptionsDia::kLast, "210", "10 "},
                      {CCopyGameOptionsDia::kFirst, "210", "1 "},
                      {CCopyGameOptionsDia::kLast, "250", "41 "}};
        for (const auto& step : kSteps) {
            SendMessage(GetDlgItem(window, step.edit), WM_SETTEXT, 0,
                        reinterpret_cast<LPARAM>(step.typed));
            // Read straight after the text is set and before any button is clicked, so the count
            // must have followed the edit itself.
            const std::string count = Text(window, CCopyGameOptionsDia::kCount);
            EXPECT_EQ(count.rfind(step.shown, 0), 0u) << step.typed << ": " << count;
        }
        ModalDialogDriver::Click(window, IDCANCEL);
    });
    EXPECT_FALSE(AskCopyGameOptions(options));
}

TEST_F(CopyGameOptionsTest, CancelKeepsTheRangeAndAnEmptyRangeAsksNothing) {
    CountedDatabase source(10);
    GameCopyOptions options(&source, nullptr);
    // A range other than the full 1 to 10, so that keeping it can be told from resetting it.
    options.first = 3;
    options.last = 7;
    driver.Arm([](HWND window) {
        // The typed 1 differs from the stored 3; had Cancel stored the edits, the check of
        // options.first would fail.
        SendMessage(GetDlgItem(window, CCopyGameOptionsDia::kFirst), WM_SETTEXT, 0,
                    reinterpret_cast<LPARAM>("1"));
        ModalDialogDriver::Click(window, IDCANCEL);
    });
    EXPECT_FALSE(AskCopyGameOptions(options));
    EXPECT_EQ(options.first, 3);
    EXPECT_EQ(options.last, 7);
    // With first still 3, a last game of 0 makes the range empty. No script is armed for this
    // call, so it has to answer false without waiting for a user.
    options.last = 0;
    EXPECT_FALSE(AskCopyGameOptions(options));
}

} // namespace
