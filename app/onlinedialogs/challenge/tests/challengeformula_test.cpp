// The challenge formula's fields: the OK rules as a table of the cases that matter (ratings
// clamped and kept apart, a clock of nothing made a minute, the highest times raised), the
// change handlers, and the dialog on the screen: an invalid stake keeps it open, Reset clears
// the audio-video bit that no box shows, and OK keeps it otherwise.
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/online/memberrank.h"
#include "app/onlinedialogs/challenge/cchallengeformuladia.h"
#include "app/onlinedialogs/challenge/challengeformulafields.h"
#include "framework/window/zwinit.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/editcontrol.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The first six numbers go into the fields and the last four are what the formula must hold after
// storing. The lowest times have no stored column, so a row tells only what becomes of the highest
// ones.
struct StoreCase {
    const char* name;
    std::int32_t eloMin, eloMax, totalMin, totalMax, incMin, incMax;
    std::int32_t storedEloMin, storedEloMax, storedTotalMax, storedIncMax;
};

TEST(ChallengeFormulaFields, OkStoresTheFieldsByTheDialogsRules) {
    // The order of clamping shows in the ratings: 3500 is first cut to 3000, and the highest
    // rating of 500 is then lifted to 100 above that, 3100. In the same way 2950 with 2000 gives
    // 3050. A highest rating alone is held to 1000 up to 4000. For the clock, a highest increment
    // of 0 or 1 with no time gives 1 minute, while 2 seconds are enough to leave the time at 0.
    const StoreCase cases[] = {
        {"plain", 1200, 2400, 3, 30, 0, 10, 1200, 2400, 30, 10},
        {"EloMax below EloMin", 2950, 2000, 1, 120, 0, 100, 2950, 3050, 120, 100},
        {"EloMin 3500, EloMax 500", 3500, 500, 1, 120, 0, 100, 3000, 3100, 120, 100},
        {"EloMax 500 alone", 0, 500, 1, 120, 0, 100, 0, 1000, 120, 100},
        {"EloMax 4500", 0, 4500, 1, 120, 0, 100, 0, 4000, 120, 100},
        {"no time and no increment", 0, 3000, 0, 0, 0, 0, 0, 3000, 1, 0},
        {"no time and 1 second", 0, 3000, 0, 0, 0, 1, 0, 3000, 1, 1},
        {"no time and 2 seconds", 0, 3000, 0, 0, 0, 2, 0, 3000, 0, 2},
        {"highest times below the lowest", 0, 3000, 10, 5, 4, 2, 0, 3000, 10, 4},
    };
    for (const StoreCase& c : cases) {
        ChallengeFormula formula;
        // The fields start from the formula itself, so those the table doesn't name carry its own
        // values back when StoreInto runs.
        ChallengeFormulaFields fields = ChallengeFormulaFields::FromFormula(formula);
        fields.eloMin = c.eloMin;
        fields.eloMax = c.eloMax;
        fields.totalMin = c.totalMin;
        fields.totalMax = c.totalMax;
        fields.incrementMin = c.incMin;
        fields.incrementMax = c.incMax;
        // StoreInto corrects the values while storing, so the checks read the formula and not the
        // fields.
        fields.StoreInto(formula);
        EXPECT_EQ(formula.eloMin, c.storedEloMin) << c.name;
        EXPECT_EQ(formula.eloMax, c.storedEloMax) << c.name;
        EXPECT_EQ(formula.totalMax, c.storedTotalMax) << c.name;
        EXPECT_EQ(formula.incrementMax, c.storedIncMax) << c.name;
    }
}

TEST(ChallengeFormulaFields, TheBoxesSetTheirBitsAndTheOthersKeepTheirs) {
    ChallengeFormula formula;
    // The formula starts with one bit that has a box, kRated, and two that have none among the
    // fields, kAudioVideo and 0x8000. StoreInto must therefore merge into the old flags: writing a
    // fresh value built from the boxes alone would lose the last two.
    formula.flags = ChallengeFormula::kAudioVideo | 0x8000 | ChallengeFormula::kRated;
    ChallengeFormulaFields fields = ChallengeFormulaFields::FromFormula(formula);
    fields.rated = false;
    fields.active = true;
    fields.noCentaurs = true;
    fields.connection = true;
    // A negative amount is a legal value and is stored with its sign.
    fields.minThalers = -7;
    fields.minRank = 4;
    fields.StoreInto(formula);
    EXPECT_EQ(formula.flags, ChallengeFormula::kAudioVideo | 0x8000 | ChallengeFormula::kActive |
                                 ChallengeFormula::kNoCentaurs | ChallengeFormula::kConnectionTest);
    EXPECT_EQ(formula.minThalers, -7);
    EXPECT_EQ(formula.minRank, 4);
}

// Seven formulas with one bit each are compared with all seven boxes, 49 checks in all, so two
// boxes reading the same bit, or a swapped pair, would show up with both names in the message.
TEST(ChallengeFormulaFields, EachBitTicksOnlyItsOwnBox) {
    using Box = bool ChallengeFormulaFields::*;
    // The pointer to member lets one loop read each box. A new flag with a box needs just one more
    // row here.
    const struct {
        const char* name;
        std::int32_t bit;
        Box box;
    } boxes[] = {
        {"active", ChallengeFormula::kActive, &ChallengeFormulaFields::active},
        {"rated", ChallengeFormula::kRated, &ChallengeFormulaFields::rated},
        {"unrated", ChallengeFormula::kUnrated, &ChallengeFormulaFields::unrated},
        {"no computers", ChallengeFormula::kNoComputers, &ChallengeFormulaFields::noComputers},
        {"no centaurs", ChallengeFormula::kNoCentaurs, &ChallengeFormulaFields::noCentaurs},
        {"thalers", ChallengeFormula::kThalers, &ChallengeFormulaFields::thalers},
        {"connection test", ChallengeFormula::kConnectionTest,
         &ChallengeFormulaFields::connection}};
    for (const auto& bit : boxes) {
        ChallengeFormula formula;
        formula.flags = bit.bit;
        const ChallengeFormulaFields fields = ChallengeFormulaFields::FromFormula(formula);
        for (const auto& box : boxes)
            EXPECT_EQ(fields.*box.box, box.bit == bit.bit) << bit.name << " shows " << box.name;
    }
}

TEST(ChallengeFormulaFields, ValidationAndChangeHandlers) {
    // The rows stand on both sides of the limits: -100 and 100 thalers pass while -101 and 150
    // fail, and a highest time of 501 fails with a stake that is fine by itself. A highest time of
    // 0 is valid, since StoreInto deals with an empty clock later.
    const struct {
        std::int32_t minThalers, totalMax;
        bool valid;
    } validity[] = {
        {150, 120, false}, {-101, 120, false}, {100, 120, true}, {1, 501, false}, {-100, 0, true}};
    for (const auto& v : validity) {
        ChallengeFormulaFields fields = ChallengeFormulaFields::FromFormula(ChallengeFormula());
        fields.minThalers = v.minThalers;
        fields.totalMax = v.totalMax;
        EXPECT_EQ(fields.IsValid(), v.valid) << v.minThalers << " " << v.totalMax;
    }
    ChallengeFormulaFields fields = ChallengeFormulaFields::FromFormula(ChallengeFormula());
    fields.totalMin = 150;
    EXPECT_TRUE(fields.OnLowestStartChanged());
    EXPECT_EQ(fields.totalMax, 150) << "the highest start time follows at once";
    // This puts the time pair out of order, 150 to 140, and then calls the rating handler. It must
    // answer false, because each handler looks at its own pair only.
    fields.totalMax = 140;
    EXPECT_FALSE(fields.OnLowestRatingChanged()) << "a lower highest value waits for OK";
    fields.incrementMin = 120;
    EXPECT_TRUE(fields.OnLowestIncrementChanged());
    EXPECT_EQ(fields.incrementMax, 120);
    // The change handler is milder than StoreInto. Both cut 3500 to 3000, but here the highest
    // rating is only made equal, 3000, whereas storing would keep it 100 above, 3100.
    fields.eloMin = 3500;
    fields.eloMax = 2000;
    EXPECT_TRUE(fields.OnLowestRatingChanged());
    EXPECT_EQ(fields.eloMin, 3000);
    EXPECT_EQ(fields.eloMax, 3000);
    // Both ratings are low here. The highest goes past the lowest value of 200 up to its own floor
    // of 1000, and the handler reports the change.
    fields.eloMin = 200;
    fields.eloMax = 100;
    EXPECT_TRUE(fields.OnLowestRatingChanged());
    EXPECT_EQ(fields.eloMax, 1000) << "raised to 1000";

    // A lowest value equal to the highest changes nothing: the handlers say so.
    fields.totalMin = fields.totalMax = 30;
    // The result tells whether a value was changed, so the comparison in the handler has to be
    // strict: equal values already are in order.
    EXPECT_FALSE(fields.OnLowestStartChanged());
    fields.incrementMin = fields.incrementMax = 5;
    EXPECT_FALSE(fields.OnLowestIncrementChanged());
    fields.eloMin = fields.eloMax = 1800;
    EXPECT_FALSE(fields.OnLowestRatingChanged());
    EXPECT_EQ(fields.eloMax, 1800);
}

// The dialog tests need the window layer started by ZWInit. It comes up after the base fixture and
// goes down before it, so the two are undone in the reverse order.
class ChallengeFormulaDialog : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        ZWInit();
    }
    void TearDown() override {
        ZWExit();
        EntryDialogTest::TearDown();
    }
};

TEST_F(ChallengeFormulaDialog, AStakeOf150KeepsItOpenAndCancelChangesNothing) {
    ChallengeFormula formula;
    const ChallengeFormula before = formula;
    // The steps are armed before the dialog is run, because the call that runs it returns only
    // once the dialog has closed. The steps must therefore end with a click that closes it.
    driver.Arm([&](plat::HWND dialog) {
        Screenshot(dialog, "challenge-formula");
        Type(dialog, CChallengeFormulaDia::kMinThalers, "150");
        // 150 is above the limit of 100 thalers, so OK is refused and the dialog stays. The Cancel
        // below is what ends it, which is why the run returns false.
        ModalDialogDriver::Click(dialog, plat::IDOK);
        EXPECT_TRUE(plat::IsWindowVisible(dialog)) << "still open";
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(RunChallengeFormulaDialog(formula));
    EXPECT_TRUE(formula == before);
}

TEST_F(ChallengeFormulaDialog, ResetClearsTheAudioVideoBitAndOkOtherwiseKeepsIt) {
    for (const bool reset : {false, true}) {
        ChallengeFormula formula;
        // The bit is set by hand, as no box could set it. In the run without Reset it must come
        // through OK untouched.
        formula.flags |= ChallengeFormula::kAudioVideo;
        formula.eloMin = 1500;
        driver.Arm([&](plat::HWND dialog) {
            EXPECT_EQ(Text(dialog, CChallengeFormulaDia::kEloMin), "1500");
            if (reset) {
                ModalDialogDriver::Click(dialog, CChallengeFormulaDia::kReset);
                // Reset writes the default into the box at once, before OK is clicked.
                EXPECT_EQ(Text(dialog, CChallengeFormulaDia::kEloMin), "0");
            }
            ModalDialogDriver::Click(dialog, plat::IDOK);
        });
        EXPECT_TRUE(RunChallengeFormulaDialog(formula)) << reset;
        EXPECT_EQ((formula.flags & ChallengeFormula::kAudioVideo) != 0, !reset) << reset;
        EXPECT_EQ(formula.eloMin, reset ? 0 : 1500);
    }
}

TEST_F(ChallengeFormulaDialog, TypingALowestStartAboveTheHighestMovesTheHighestUp) {
    ChallengeFormula formula;
    driver.Arm([&](plat::HWND dialog) {
        const plat::HWND lowest = plat::GetDlgItem(dialog, CChallengeFormulaDia::kTotalMin);
        // Selecting the whole text makes the first typed character replace the old value instead
        // of joining it.
        plat::SendMessage(lowest, plat::EM_SETSEL, 0, -1);
        for (const char c : std::string("20"))
            plat::SendMessage(lowest, plat::WM_CHAR, static_cast<plat::WPARAM>(c), 0);
        EXPECT_EQ(Text(dialog, CChallengeFormulaDia::kTotalMax), "120") << "20 is below 120";
        // The handler runs after each character, so the value passes through 2, 20 and 200. Only
        // the last is above 120 and takes the highest time with it.
        plat::SendMessage(lowest, plat::WM_CHAR, '0', 0);
        EXPECT_EQ(Text(dialog, CChallengeFormulaDia::kTotalMin), "200");
        EXPECT_EQ(Text(dialog, CChallengeFormulaDia::kTotalMax), "200");
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    RunChallengeFormulaDialog(formula);
}

TEST_F(ChallengeFormulaDialog, TypingALowestIncrementOrRatingAboveItsHighestMovesOnlyThatOneUp) {
    ChallengeFormula formula;
    formula.eloMax = 2000;
    driver.Arm([&](plat::HWND dialog) {
        const auto type = [dialog](int id, const std::string& text) {
            const plat::HWND field = plat::GetDlgItem(dialog, id);
            plat::SendMessage(field, plat::EM_SETSEL, 0, -1);
            // On the way to 2500 the field reads 2, 25 and 250, all below the highest rating of
            // 2000, so the highest moves on the last digit only.
            for (const char c : text)
                plat::SendMessage(field, plat::WM_CHAR, static_cast<plat::WPARAM>(c), 0);
        };
        type(CChallengeFormulaDia::kIncMin, "150");
        EXPECT_EQ(Text(dialog, CChallengeFormulaDia::kIncMax), "150");
        EXPECT_EQ(Text(dialog, CChallengeFormulaDia::kEloMax), "2000");
        type(CChallengeFormulaDia::kEloMin, "2500");
        EXPECT_EQ(Text(dialog, CChallengeFormulaDia::kEloMax), "2500");
        // The increment raised earlier must still read 150 after the rating was typed.
        EXPECT_EQ(Text(dialog, CChallengeFormulaDia::kIncMax), "150");
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    RunChallengeFormulaDialog(formula);
}

TEST_F(ChallengeFormulaDialog, TheRankListOffersTheSevenLowestRanks) {
    ChallengeFormula formula;
    driver.Arm([&](plat::HWND dialog) {
        const plat::HWND list = plat::GetDlgItem(dialog, CChallengeFormulaDia::kRankList);
        ASSERT_EQ(plat::SendMessage(list, plat::CB_GETCOUNT, 0, 0), 7);
        char last[64] = {};
        // The list counts from 0, so entry 6 is the seventh and last. Its text must be the name
        // for rank 6, which ties the position in the list to the rank number.
        plat::SendMessage(list, plat::CB_GETLBTEXT, 6, reinterpret_cast<plat::LPARAM>(last));
        EXPECT_EQ(std::string(last), std::string(GetRankNameList(6, 6).at(0).GetStr()));
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    RunChallengeFormulaDialog(formula);
}

} // namespace
