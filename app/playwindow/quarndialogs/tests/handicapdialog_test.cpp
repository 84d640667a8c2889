// The personality dialog: the strength range from the engine's rating, the nine ready-made
// personalities (each with strength 1800), the blunder label in tenths of a pawn shown when
// the slider is released, dragging sliders and ticking pieces, and Cancel changing nothing.
#include "app/playwindow/quarndialogs/handicapdialog.h"

#include "app/playwindow/quarndialogs/tests/quarndialogtesthelpers.h"
// The hang watch over every test of the program: a dialog a fault keeps open (its command
// handler swallowing even the driver's cancel) ends the program within seconds.
#include "common/testing/hangwatch.h"

#include <string>

// GoogleTest finds PrintTo by the namespace of the argument's type, so this overload and the next
// stand outside the unnamed namespace.
void PrintTo(const PersonalityPreset& preset, std::ostream* out) {
    *out << preset.name;
}

// Prints three of the values, enough to recognise a personality. Two that differ in another field
// print alike, so a failed comparison may show the same text twice.
void PrintTo(const PersonalityValues& values, std::ostream* out) {
    *out << "strength " << values.targetRating << ", blunders " << values.blunderRange
         << ", pieces " << values.piecePlaySet;
}

namespace {

using HandicapDialogTest = QuarnDialogTest;

// The slider's ends depend on the engine's rating: at 2400 they are 1200 and 2040, which is 50 and
// 85 percent of it. The target of 1500 lies between them and is shown unchanged.
TEST_F(HandicapDialogTest, OpensWithTheRangeOfTheEngineAndStoresWhatTheUserSets) {
    PersonalityValues values;
    values.engineRating = 2400;
    values.targetRating = 1500;
    values.levelMode = true;
    driver.Arm([](plat::HWND dialog) {
        EXPECT_EQ(plat::GetWindowText(dialog), "Engine personality");
        EXPECT_EQ(SliderMinimum(dialog, CHandicapDia::kStrength), 1200);
        EXPECT_EQ(SliderMaximum(dialog, CHandicapDia::kStrength), 2040);
        EXPECT_EQ(Text(dialog, CHandicapDia::kStrengthLow), "1200");
        EXPECT_EQ(Text(dialog, CHandicapDia::kStrengthHigh), "2040");
        EXPECT_EQ(Text(dialog, CHandicapDia::kStrengthValue), "1500");
        // The test never sets blunderRange, so this label shows its default: 5 tenths of a pawn.
        EXPECT_EQ(Text(dialog, CHandicapDia::kBlunderValue), "0.5");
        Screenshot(dialog, "handicap_dialog");
        DragSlider(dialog, CHandicapDia::kStrength, 1900);
        // The slider counts in tenths, so position 100 reads "10.0" on the label and is stored as
        // 100, not 10.
        DragSlider(dialog, CHandicapDia::kBlunder, 100);
        EXPECT_EQ(Text(dialog, CHandicapDia::kBlunderValue), "10.0");
        EXPECT_EQ(Text(dialog, CHandicapDia::kStrengthValue), "1900");
        DragSlider(dialog, CHandicapDia::kMobility, 80);
        // The box at index 4 belongs to the rook. The check after OK compares the whole piece set
        // with kRook, so it also proves that no other piece was ticked.
        ClickCheck(dialog, CHandicapDia::kPieceBoxes[4]);
        ClickCheck(dialog, CHandicapDia::kUseClock);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(AskPersonality(values, playing));
    EXPECT_EQ(values.targetRating, 1900);
    EXPECT_EQ(values.blunderRange, 100);
    EXPECT_EQ(values.mobility, 80);
    EXPECT_EQ(values.piecePlaySet, PersonalityValues::kRook);
    // levelMode was true going in, so OK in this dialog has to clear it.
    EXPECT_FALSE(values.levelMode);
    EXPECT_TRUE(playing.HandicapUseClock);
}

// While the slider is dragged its label keeps the old value; the release shows the new one.
TEST_F(HandicapDialogTest, TheBlunderLabelChangesWhenTheSliderIsReleased) {
    PersonalityValues values;
    driver.Arm([](plat::HWND dialog) {
        const plat::HWND slider = plat::GetDlgItem(dialog, CHandicapDia::kBlunder);
        // Setting the position by message sends the dialog no scroll notice. The test therefore
        // sends WM_HSCROLL itself in the order of a real drag, first TB_THUMBTRACK and then
        // TB_ENDTRACK, with the slider's handle as LPARAM to say which slider moved.
        plat::SendMessage(slider, plat::TBM_SETPOS, 1, 37);
        plat::SendMessage(dialog, plat::WM_HSCROLL, plat::TB_THUMBTRACK,
                          reinterpret_cast<plat::LPARAM>(slider));
        EXPECT_EQ(Text(dialog, CHandicapDia::kBlunderValue), "0.5");
        plat::SendMessage(dialog, plat::WM_HSCROLL, plat::TB_ENDTRACK,
                          reinterpret_cast<plat::LPARAM>(slider));
        EXPECT_EQ(Text(dialog, CHandicapDia::kBlunderValue), "3.7");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(AskPersonality(values, playing));
    // Position 37 is stored as it is; the division by ten is for the label only.
    EXPECT_EQ(values.blunderRange, 37);
}

TEST_F(HandicapDialogTest, CancelLeavesThePersonalityAndTheClock) {
    PersonalityValues values;
    values.kingAttack = 90;
    // A full copy, so that the comparison after Cancel is with the values as they were, including
    // the changed kingAttack.
    const PersonalityValues before = values;
    driver.Arm([](plat::HWND dialog) {
        // A preset changes the strength and the style controls in one click, which gives Cancel
        // plenty to discard.
        ModalDialogDriver::Click(dialog, CHandicapDia::kPresets[0].button);
        ClickCheck(dialog, CHandicapDia::kUseClock);
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(AskPersonality(values, playing));
    EXPECT_EQ(values, before);
    EXPECT_FALSE(playing.HandicapUseClock);
}

TEST_F(HandicapDialogTest, DefaultsSetEveryStyleToTheMiddleAndKeepTheClock) {
    // Three settings are moved off their defaults, so the button has something to reset in each.
    // The clock is switched on because it belongs to the playing options and must survive the
    // reset.
    PersonalityValues values;
    values.kingAttack = 90;
    values.piecePlaySet = PersonalityValues::kKing;
    values.randomness = 10;
    playing.HandicapUseClock = true;
    driver.Arm([](plat::HWND dialog) {
        ModalDialogDriver::Click(dialog, CHandicapDia::kDefaults);
        EXPECT_TRUE(Checked(dialog, CHandicapDia::kUseClock));
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(AskPersonality(values, playing));
    // Default-constructed values serve as the yardstick, except for the strength: the Defaults
    // button also sets it to kPresetStrength.
    PersonalityValues expected;
    expected.targetRating = CHandicapDia::kPresetStrength;
    EXPECT_EQ(values, expected);
    EXPECT_TRUE(playing.HandicapUseClock);
}

// A slider position in tenths of a pawn and the label expected for it.
struct BlunderCase {
    int tenths;
    const char* text;
};

void PrintTo(const BlunderCase& c, std::ostream* out) {
    *out << c.tenths;
}

class BlunderLabel : public ::testing::TestWithParam<BlunderCase> {};

TEST_P(BlunderLabel, ShowsTenthsOfAPawn) {
    EXPECT_EQ(CHandicapDia::BlunderText(GetParam().tenths), GetParam().text);
}

// The label keeps one decimal and a leading zero: 5 gives "0.5", 37 gives "3.7", and 100 gives
// "10.0" rather than "10".
INSTANTIATE_TEST_SUITE_P(Tenths, BlunderLabel,
                         ::testing::Values(BlunderCase{0, "0.0"}, BlunderCase{5, "0.5"},
                                           BlunderCase{37, "3.7"}, BlunderCase{100, "10.0"}));

// Each ready-made personality, pressed in the dialog and confirmed: its values over the
// defaults and strength 1800, even though the engine's range (1200 to 2040) allows others.
class HandicapPreset : public QuarnDialogTest,
                       public ::testing::WithParamInterface<PersonalityPreset> {};

TEST_P(HandicapPreset, SetsItsValuesAndStrength1800) {
    const PersonalityPreset preset = GetParam();
    PersonalityValues values;
    // Starting at 2000 makes sure that the 1800 seen below comes from the button and not from the
    // value passed in.
    values.targetRating = 2000;
    // Capturing by reference is fine here, since the callback runs inside AskPersonality while
    // preset is still alive.
    driver.Arm([&](plat::HWND dialog) {
        ModalDialogDriver::Click(dialog, preset.button);
        EXPECT_EQ(Text(dialog, CHandicapDia::kStrengthValue), "1800");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(AskPersonality(values, playing));
    EXPECT_EQ(values.targetRating, 1800);
    // The fields are compared one by one because a preset and the stored values are different
    // types. A field added to PersonalityPreset needs its own line here, or it goes unchecked.
    EXPECT_EQ(values.piecePlaySet, preset.pieces);
    EXPECT_EQ(values.kingAttack, preset.kingAttack);
    EXPECT_EQ(values.kingDefence, preset.kingDefence);
    EXPECT_EQ(values.blunderRange, preset.blunderRange);
    EXPECT_EQ(values.pieceTrading, preset.pieceTrading);
    EXPECT_EQ(values.pawnStructure, preset.pawnStructure);
    EXPECT_EQ(values.piecePlacement, preset.piecePlacement);
    EXPECT_EQ(values.centreControl, preset.centreControl);
    EXPECT_EQ(values.mobility, preset.mobility);
    EXPECT_EQ(values.piecePlay, preset.piecePlay);
    EXPECT_EQ(values.randomness, preset.randomness);
}

// ValuesIn makes one test for each element of kPresets, so a new preset is covered without a
// change here.
INSTANTIATE_TEST_SUITE_P(Presets, HandicapPreset, ::testing::ValuesIn(CHandicapDia::kPresets),
                         [](const ::testing::TestParamInfo<PersonalityPreset>& info) {
                             // GoogleTest allows only letters, digits and underscores in a test
                             // name, so the spaces are removed. The names must still be unique
                             // afterwards.
                             std::string name = info.param.name;
                             std::erase(name, ' ');
                             return name;
                         });

} // namespace
