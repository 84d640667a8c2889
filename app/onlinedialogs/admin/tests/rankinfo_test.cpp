// The rank information page: the rows for a member below the highest earned ranks (the next
// rank, missing data, minutes, the rating line of the first category with one bound, the
// conduct note and the games played), only the heading and the conduct note from rank 6 on,
// and the page as the user sees it (screenshots/online_rank_info.png).
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/online/memberrank.h"
#include "app/online/models/rankrequirements.h"
#include "app/onlinedialogs/admin/rankinfodialog.h"

#include <string>
#include <vector>

namespace rankinfotest {

class RankInfoTest : public EntryDialogTest {};

using Lines = std::vector<std::pair<std::string, std::string>>;

// The pairs hold copies of the texts, so the result stays valid when the dialog passed in is a
// temporary, as in the tests below. The kind of a line is dropped here; a test that needs it asks
// the dialog itself.
Lines Shown(const RankInfoDialog& dialog) {
    Lines lines;
    for (const RankInfoDialog::Line& line : dialog.GetLines())
        lines.push_back({line.label.GetStr(), line.text.GetStr()});
    return lines;
}

TEST_F(RankInfoTest, ABishopSeesTheNextRankAndWhatHeLacks) {
    RankRequirements requirements;
    requirements.rank = 3;
    requirements.flags = 0x1 | 0x20 | 0x100 | 0x40000;
    requirements.count = 70;
    requirements.hasRatings = 1;
    requirements.SetLower(2, 1450);
    // Cleared after SetLower, so the dialog gets the flags without 0x200 whatever that call did to
    // them. The rating row must then show the single bound 1450.
    requirements.flags &= ~0x200u;
    requirements.tail = 12;
    RankInfoDialog dialog(requirements);
    const Lines lines = Shown(dialog);
    // An ASSERT, because the checks below index up to lines[6] and would read past the end of a
    // shorter list.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], (std::pair<std::string, std::string>{"Rank: ", "Bishop"}));
    EXPECT_EQ(lines[1].first, "Next rank: ");
    EXPECT_EQ(lines[2], (std::pair<std::string, std::string>{"Personal data: ", "Name missing."}));
    EXPECT_EQ(lines[3].second, "70 more minutes required");
    EXPECT_EQ(lines[4], (std::pair<std::string, std::string>{"Blitz", "Rating needed = 1450"}));
    EXPECT_EQ(lines[5].second, "Your conduct record does not allow the next rank yet.");
    EXPECT_EQ(lines[6], (std::pair<std::string, std::string>{"Games played: ", "12"}));
    EXPECT_EQ(dialog.GetLines()[0].kind, RankInfoDialog::kHeading);
    // The script has to be armed before RunDialog, which blocks until the dialog closes. Its click
    // on OK is what makes RunDialog return true.
    driver.Arm([&](plat::HWND window) {
        Screenshot(window, "online_rank_info");
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    dialog.ResetToDefaults();
    EXPECT_TRUE(dialog.RunDialog(nullptr));
}

TEST_F(RankInfoTest, FromRankSixOnlyTheHeadingAndTheConductNoteShow) {
    for (const std::int32_t rank : {6, 8, 10}) {
        RankRequirements requirements;
        requirements.rank = rank;
        // 0x1 and 0x20 are among these flags, as they are for the Bishop above, yet from rank 6 on
        // they must add no row of their own.
        requirements.flags = 0xF | 0x30;
        const Lines lines = Shown(RankInfoDialog(requirements));
        ASSERT_EQ(lines.size(), 2u) << rank;
        EXPECT_EQ(lines[0].first, "Rank: ");
        EXPECT_EQ(lines[1], (std::pair<std::string, std::string>{
                                "", "Your conduct record will be checked for the next rank."}))
            << rank;
    }
}

TEST_F(RankInfoTest, FailedRatingConditionsWithoutMinutesGiveTheirNote) {
    RankRequirements requirements;
    requirements.rank = 2;
    requirements.hasRatings = 1;
    // No count is set here, so the rating note takes the third row, where the Bishop's page has
    // the missing name.
    requirements.flags = 0x40 | 0x80 | 0x2000 | 0x10000;
    const Lines lines = Shown(RankInfoDialog(requirements));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2].second, "The rating conditions of the next rank are not met yet.");
    EXPECT_EQ(lines[3].second, "A further condition applies.");
    EXPECT_EQ(lines[4].first, "Games played: ");
}

TEST_F(RankInfoTest, TheNextRankIsTheOneAfterTheOwn) {
    RankRequirements requirements;
    requirements.rank = 3;
    const Lines lines = Shown(RankInfoDialog(requirements));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1].first, "Next rank: ");
    // The expected name comes from MemberRank for 4, one above the member's 3. The check after it
    // makes sure that this is not simply the own rank's name again.
    EXPECT_EQ(lines[1].second, MemberRank(4, 0).GetFullName().GetStr());
    EXPECT_NE(lines[1].second, "Bishop");
}

} // namespace rankinfotest
