// The page and printer settings: every key of group "Print" round-trips, the user's address
// keeps its lines on one stored line, the page lines' defaults, and the printer records'
// defaults rule.
#include "app/settings/printersetupparams.h"
#include "app/settings/printparams.h"
#include "app/settings/rzconfig.h"

#include "app/settings/tests/settingstesthelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Gives every numeric field of the set a value apart from its default, and every text one.
void ChangeEveryField(ChessPrintParams& p) {
    // The numbers run on from 1000 in the order of the list, so every field gets its own:
    // PageStatus 1000, FirstPage 1008, ScoresheetStatus 1029. Two keys that were swapped would
    // therefore show up as wrong values, which one shared number would hide.
    std::int32_t n = 1000;
    for (std::int32_t* field :
         {&p.PageStatus,       &p.LeftBorder,        &p.RightBorder,      &p.TopBorder,
          &p.BottomBorder,     &p.NumberOfColumns,   &p.GapWidth,         &p.LayoutStatus,
          &p.FirstPage,        &p.NotaFontHeight,    &p.DiaFontType,      &p.DiaFontHeight,
          &p.AddrFontHeight,   &p.OppFontHeight,     &p.RepertoireStatus, &p.NumberOfLines,
          &p.MinLineLen,       &p.LimitEmptyColumns, &p.MinMoveNumber,    &p.NotationStatus,
          &p.MaxMoveNumber,    &p.DiagramStatus,     &p.DiaSize,          &p.DiaIndent,
          &p.CorrStatus,       &p.MyAddressX,        &p.MyAddressY,       &p.OpponentAddressX,
          &p.OpponentAddressY, &p.ScoresheetStatus})
        *field = n++;
    // The texts run from "text 0" for PageTopLine to "text 9" for UserEmail, again a different one
    // for each field.
    int t = 0;
    for (SString* field :
         {&p.PageTopLine, &p.PageBottomLine, &p.NotaFont, &p.DiaFont, &p.AddrFont, &p.OppFont,
          &p.DiaTopText, &p.DiaBottomText, &p.UserAddress, &p.UserEmail})
        *field = SString(("text " + std::to_string(t++)).c_str());
}

// The expected values come from running ChangeEveryField on another object, which works because it
// gives the same values on every call.
TEST(ChessPrintParamsTest, AllFortyKeysRoundTripInGroupPrint) {
    settingstest::ScratchFolder folder;
    ChessPrintParams written;
    ChangeEveryField(written);
    written.Save(folder.Entry("App.ini"));

    RZConfig config(folder.Entry("App.ini"));
    ASSERT_TRUE(config.OpenGroup("Print"));
    // 30 numbers and 10 texts make 40 keys. A new field needs its place in ChangeEveryField and a
    // higher count here. The comparisons below sample the fields, so this count is what notices a
    // key that is not written.
    EXPECT_EQ(config.GetGroups().at("Print").GetItems().size(), 40u);

    ChessPrintParams read;
    read.Load(folder.Entry("App.ini"));
    ChessPrintParams expected;
    ChangeEveryField(expected);
    EXPECT_EQ(read.FirstPage, expected.FirstPage);
    EXPECT_EQ(read.ScoresheetStatus, expected.ScoresheetStatus);
    EXPECT_EQ(read.DiagramStatus, expected.DiagramStatus);
    EXPECT_EQ(read.OpponentAddressY, expected.OpponentAddressY);
    EXPECT_EQ(read.LayoutStatus, expected.LayoutStatus);
    EXPECT_STREQ(read.PageBottomLine.GetStr(), expected.PageBottomLine.GetStr());
    EXPECT_STREQ(read.OppFont.GetStr(), expected.OppFont.GetStr());
    EXPECT_STREQ(read.DiaBottomText.GetStr(), expected.DiaBottomText.GetStr());
    EXPECT_STREQ(read.UserEmail.GetStr(), expected.UserEmail.GetStr());
}

TEST(ChessPrintParamsTest, TwoLineAddressIsStoredOnOneLineAndReadBack) {
    settingstest::ScratchFolder folder;
    ChessPrintParams written;
    // In memory the address holds a real carriage return and line feed, and a single backslash
    // before the 2.
    written.UserAddress = "Ann Smith\r\nMain St. 1\\2";
    written.Save(folder.Entry("App.ini"));

    RZConfig config(folder.Entry("App.ini"));
    ASSERT_TRUE(config.OpenGroup("Print"));
    SString stored;
    ASSERT_TRUE(config.ReadString("UserAddress", stored));
    // The line break is stored as the four characters \r\n and the backslash is doubled. Without
    // the doubling, an address with a backslash followed by the letter r could not be told from a
    // line break when it is read back.
    EXPECT_STREQ(stored.GetStr(), "Ann Smith\\r\\nMain St. 1\\\\2");

    ChessPrintParams read;
    read.Load(folder.Entry("App.ini"));
    EXPECT_STREQ(read.UserAddress.GetStr(), "Ann Smith\r\nMain St. 1\\2");
}

TEST(ChessPrintParamsTest, DefaultsAndPageLines) {
    ChessPrintParams params;
    const std::string top = params.PageTopLine.GetStr();
    EXPECT_EQ(top, params.PageBottomLine.GetStr());
    // Searching backwards from position 0 can match at the very start alone, so this tests the
    // prefix.
    EXPECT_EQ(top.rfind("Ardenix ", 0), 0u);
    // The ending is 8 characters long. The text between prefix and ending is left unchecked. A
    // line shorter than 8 would make the unsigned subtraction wrap and substr throw.
    EXPECT_EQ(top.substr(top.size() - 8), ", @N, @D");
    EXPECT_EQ(params.LayoutStatus, 0x190);
    EXPECT_EQ(params.NotationStatus, 0x4F3);
    EXPECT_EQ(params.DiagramStatus, 0xA82F);
    params.LeftBorder = 3;
    params.DiaSize = 5;
    params.SetDefaults();
    EXPECT_EQ(params.LeftBorder, 36);
    EXPECT_EQ(params.DiaSize, 216);

    // A file without the group keeps the values.
    settingstest::ScratchFolder folder;
    params.GapWidth = 99;
    params.Load(folder.Entry("Missing.ini"));
    EXPECT_EQ(params.GapWidth, 99);
}

// The hook is bound as a plain function, which carries no state of its own, so the calls are
// counted in a variable at namespace level.
int defaultPrinterResets = 0;
void CountDefaultPrinterReset() {
    ++defaultPrinterResets;
}

TEST(PrinterSetupParamsDefaultsTest, TellsTheApplicationOnlyWhenARecordIsHeld) {
    // The hook belongs to the class, not to one object, so it applies to both objects below and
    // stays bound until it is replaced.
    PrinterSetupParams::BindDefaultPrinterReset(&CountDefaultPrinterReset);
    defaultPrinterResets = 0;
    {
        // The inner block destroys the object before the count is checked again, so its destructor
        // is covered as well as SetDefaults.
        PrinterSetupParams empty;
        empty.SetDefaults();
        EXPECT_EQ(defaultPrinterResets, 0);
    }
    EXPECT_EQ(defaultPrinterResets, 0);

    PrinterSetupParams held;
    // Three offsets, low byte first, point to bytes 8, 10 and 12, where "d", "p" and "o" stand,
    // each ended by a zero. The record has to be well formed, since a refused one would leave the
    // object empty and the hook uncalled.
    PrinterRecord names = {8, 0, 10, 0, 12, 0, 0, 0, 'd', 0, 'p', 0, 'o', 0};
    held.SetDevNames(names);
    ASSERT_FALSE(held.GetDevNamesCopy().empty());
    held.SetDefaults();
    EXPECT_EQ(defaultPrinterResets, 1);
    EXPECT_TRUE(held.GetDevNamesCopy().empty());
    // The first reset dropped the record, so the object now counts as empty and the second one
    // must not call the hook again.
    held.SetDefaults();
    EXPECT_EQ(defaultPrinterResets, 1);
    // Unbinds the hook so that later tests in the same program do not call into this counter.
    PrinterSetupParams::BindDefaultPrinterReset(nullptr);
}

} // namespace
