// Figurine texts: the byte tables, the companion faces of figurine fonts, the six styles and
// their selection, runs drawn with the program's own figurine font, transcription segments
// and clipping with "..". The drawn texts are pictured in screenshots/figurine_fonts.png.
#include "app/looks/chessmen/figurinefonts.h"

#include "app/settings/frameparams.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "framework/base/charset.h"
#include "framework/base/direntry.h"
#include "framework/draw/virtualdevice.h"
#include "framework/window/zwdata.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

namespace {

// A colour memory device filled white, whose pixels the tests read.
class FigurineCanvas : public VirtualDevice {
public:
    // The canvas starts fully white because Erase covers the whole output area after its size is
    // set. Any dark pixel found later therefore comes from the drawing under test.
    FigurineCanvas(int width, int height) : VirtualDevice(static_cast<plat::HDC>(nullptr)) {
        SetOutputSize(Size(width, height), false);
        Erase(Color(ColorWhite), CRectangle(0, 0, width, height));
    }
    // Pixels clearly darker than white in [left, right) x [top, bottom).
    int CountInk(int left, int top, int right, int bottom) {
        // Only the red channel is compared, which is enough for black text on white. A smoothed
        // edge pixel of grey 100 counts as ink and one of grey 200 does not, so counts are
        // approximate and the tests compare them with loose thresholds. The right and bottom
        // bounds are exclusive, so a box from x to x + 1 reads a single column.
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += GetPixel(Point(x, y)).Get8BitRed() < 160 ? 1 : 0;
        return count;
    }
};

// Gives each test its own program data and puts back the pointer that was installed before. Tests
// can therefore switch settings such as the transcription without affecting one another.
class FigurineFontsTest : public ::testing::Test {
protected:
    // The comma operator runs left to right, so the old pointer is saved before the new one is
    // installed. Swapping the two would make TearDown reinstall this fixture's own data, which is
    // about to be destroyed.
    void SetUp() override { previous = GetPZWData(), SetPZWData(&data); }
    void TearDown() override { SetPZWData(previous); }

    // Lives as long as the fixture object, thus beyond TearDown, so the installed pointer stays
    // valid for the whole test body.
    ZWData data;

private:
    ZWData* previous = nullptr;
};

// Works on a local copy so that callers can pass temporaries and const fonts. Returning a
// std::string copies the characters out before that local font is destroyed.
std::string Face(const Font& font) {
    Font copy = font;
    return copy.GetName().GetStr();
}

// One row of the face rules: the face put into all six slots and the two faces that must come out
// of each slot.
struct FaceCase {
    // Becomes the suffix of the generated test name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    const char* face;
    const char* textFace;     // the companion text face
    const char* figurineFace; // the figurine face
};

// Joining the fixture with the parameter interface runs SetUp and TearDown around every row.
class FigurineFaceRulesTest : public FigurineFontsTest,
                              public ::testing::WithParamInterface<FaceCase> {};

TEST(FigurineCharTableTest, StandardAndCyrillicTablesMarkTheFigurineBytes) {
    const FigurineCharTable standard = FigurineCharTable::Standard();
    const FigurineCharTable cyrillic = FigurineCharTable::Cyrillic();
    int marked = 0;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end. Counting all 256 bytes also catches an extra or lost mark among bytes that the
    // samples below do not name.
    for (int b = 0; b < 256; ++b)
        marked += standard.IsFigurine(static_cast<unsigned char>(b)) ? 1 : 0;
    EXPECT_EQ(marked, 44);
    for (unsigned char b : std::initializer_list<unsigned char>{0x81, 0x87, 0x89, 0x8B, 0x9E, 0xA2,
                                                                0xA7, 0xB5, 0xBE, 0xD7, 0xFE})
        EXPECT_TRUE(standard.IsFigurine(b)) << int(b);
    // Several of these sit right beside a marked byte, which pins the edges of the ranges: 0x87 is
    // marked and 0x88 is not, 0xA7 is and 0xA8 is not, 0xB4 is not and 0xB5 is.
    for (unsigned char b :
         std::initializer_list<unsigned char>{0x80, 0x88, 0x8D, 0xA8, 0xB4, 0xBD, 'K', 'e'})
        EXPECT_FALSE(standard.IsFigurine(b)) << int(b);
    // In code page 1251 these four bytes are letters, so the Cyrillic table must leave them as
    // text, although the standard table marks 0xD7 and 0xFE.
    for (unsigned char b : std::initializer_list<unsigned char>{0xD7, 0xDE, 0xF7, 0xFE}) {
        EXPECT_FALSE(cyrillic.IsFigurine(b)) << int(b);
    }
    EXPECT_TRUE(cyrillic.IsFigurine(0xA2));
    // The literal is split after the escape because a hex escape swallows every hex digit that
    // follows: joined, the f and the 3 would become part of the escape. The other move texts are
    // split for the same reason.
    EXPECT_TRUE(ContainsFigurine(SString("1.e4 e5 2.\xA4"
                                         "f3")));
    EXPECT_FALSE(ContainsFigurine(SString("1.e4 e5 2.Nf3")));
}

TEST_F(FigurineFontsTest, TheCodePageHereKeepsTheStandardTable) {
    FigurineFonts fonts(nullptr);
    // The call alone does not decide the table: with a code page that is not Cyrillic it has to
    // leave the standard one in place.
    fonts.UseCyrillicTable(); // the ANSI code page is 1252
    EXPECT_TRUE(fonts.GetCharTable() == FigurineCharTable::Standard());
}

TEST_P(FigurineFaceRulesTest, CompanionFacesFollowTheFirstFontsName) {
    const FaceCase& c = GetParam();
    FigurineFonts fonts(nullptr);
    const Font font(SString(c.face), 14);
    // All six fonts are equal, so every slot must give the same pair of faces, and the loop can
    // check them against one row.
    fonts.SetFonts({font, font, font, font, font, font});
    for (int slot = 0; slot < FigurineFonts::SlotCount; ++slot) {
        EXPECT_EQ(Face(fonts.GetSlotTextFont(slot)), c.textFace);
        EXPECT_EQ(Face(fonts.GetSlotFigurineFont(slot)), c.figurineFace);
    }
}

// A name without "figurine" stays the text face and gets the program's figurine face as companion.
// A name containing it, in any letter case, stays the figurine face, and its text face follows
// from a further word: Time gives Times New Roman, Letter or Courier gives Courier New, and
// anything else Arial. The last row holds both Time and Letter, with Letter first in the name, and
// shows that Time wins.
INSTANTIATE_TEST_SUITE_P(
    Faces, FigurineFaceRulesTest,
    ::testing::Values(FaceCase{"PlainFace", "Segoe UI", "Segoe UI", "Ardenix Figurine"},
                      FaceCase{"FigurineSans", "Ardenix Figurine", "Arial", "Ardenix Figurine"},
                      FaceCase{"Times", "My FIGURINE TimeS", "Times New Roman",
                               "My FIGURINE TimeS"},
                      FaceCase{"Letter", "figurine Letter", "Courier New", "figurine Letter"},
                      FaceCase{"Courier", "FigurineCourier", "Courier New", "FigurineCourier"},
                      FaceCase{"TimeBeforeLetter", "Figurine Letter Time", "Times New Roman",
                               "Figurine Letter Time"}),
    [](const ::testing::TestParamInfo<FaceCase>& info) { return std::string(info.param.name); });

TEST_F(FigurineFontsTest, SetFontDerivesTheSixScreenStyles) {
    FigurineFonts fonts(nullptr);
    Font font(SString("Arial"), 15);
    // The source font is made bold on purpose: slot 0 must still come out at 400, so the styles
    // set their own weight instead of inheriting it.
    font.ChangeWeight(700);
    fonts.SetFont(font);
    // Some slots are read through their text font and others through their figurine font, so the
    // styles are seen to reach both halves of a pair.
    Font plain = fonts.GetSlotTextFont(0);
    Font bold = fonts.GetSlotTextFont(1);
    Font annotation = fonts.GetSlotTextFont(2);
    Font variation = fonts.GetSlotFigurineFont(3);
    Font underlined = fonts.GetSlotTextFont(4);
    Font boldUnderlined = fonts.GetSlotFigurineFont(5);
    EXPECT_EQ(plain.GetWeight(), 400);
    EXPECT_TRUE(plain.IsTransparent());
    EXPECT_EQ(bold.GetWeight(), 560);
    EXPECT_TRUE(annotation.GetColor() == Color(ColorDarkBlue)); // the settings' default
    EXPECT_TRUE(variation.IsItalic());
    EXPECT_TRUE(variation.GetColor() == Color(ColorBlack));
    EXPECT_TRUE(underlined.IsUnderline());
    EXPECT_FALSE(underlined.IsItalic());
    EXPECT_EQ(boldUnderlined.GetWeight(), 560);
    EXPECT_TRUE(boldUnderlined.IsUnderline());
    EXPECT_TRUE(fonts.GetHQAllowed());

    // The same object is restyled with the flag off, so the screen styles must be replaced: bold
    // goes from 560 to 700, the annotation takes the font's own colour instead of dark blue, and
    // high-quality text is switched off.
    fonts.SetFontStyles(font, false);
    Font printBold = fonts.GetSlotTextFont(1);
    Font printAnnotation = fonts.GetSlotTextFont(2);
    EXPECT_EQ(printBold.GetWeight(), 700);
    EXPECT_TRUE(printAnnotation.GetColor() == font.GetColor());
    EXPECT_FALSE(fonts.GetHQAllowed());
}

TEST_F(FigurineFontsTest, SelectFontOutsideTheSlotsSelectsSlotZero) {
    FigurineFonts fonts(nullptr);
    fonts.SetFont(Font(SString("Arial"), 15));
    for (int slot : {-1, 6, 7, 100}) {
        // Slot 3 is selected first and checked to be italic. If SelectFont merely ignored a bad
        // slot, the italic pair would remain and the checks below would fail. The values cover one
        // below the range, the first one past it and some further out.
        fonts.SelectFont(3);
        Font italic = fonts.GetTextFont();
        ASSERT_TRUE(italic.IsItalic());
        fonts.SelectFont(slot);
        Font current = fonts.GetTextFont();
        Font figurine = fonts.GetFigurineFont();
        EXPECT_FALSE(current.IsItalic()) << slot;
        EXPECT_FALSE(figurine.IsItalic()) << slot;
        EXPECT_EQ(current.GetWeight(), 400) << slot;
    }
}

TEST_F(FigurineFontsTest, SaveAndRestoreKeepTheCurrentPair) {
    FigurineFonts fonts(nullptr);
    fonts.SetFont(Font(SString("Arial"), 15));
    fonts.SelectFont(1);
    // The saved pair is slot 1, bold and not underlined. After the restore the weight of 560 alone
    // would also fit slot 5, so the missing underline is what tells the two apart.
    fonts.SaveFonts();
    fonts.SelectFont(4);
    fonts.RestoreFonts();
    Font current = fonts.GetTextFont();
    EXPECT_EQ(current.GetWeight(), 560);
    EXPECT_FALSE(current.IsUnderline());
}

TEST_F(FigurineFontsTest, TheProgramsFigurineFontsAreInstalled) {
    // Asked for by name because a font system may quietly put another face in place of a missing
    // one. The ink counts in the other tests could then still pass with the wrong glyphs.
    for (const char* face :
         {"Ardenix Figurine", "Ardenix Figurine Script", "Ardenix Score Sheet", "DiagramTTArdenix"})
        EXPECT_TRUE(IsFontInstalled(SString(face))) << face;
}

TEST_F(FigurineFontsTest, FigurineBytesAreDrawnAsPiecesNotAsCodePageLetters) {
    // The king figurine through the figurine font, and the same byte in the text font,
    // where code page 1252 makes it a cent sign: different ink in the same box.
    FigurineCanvas king(40, 40);
    // The fonts object draws through a pointer to the canvas. The canvas is declared first and so
    // is destroyed last.
    FigurineFonts fonts(&king);
    fonts.SetFont(Font(SString("Arial"), 24));
    fonts.DrawText(Point(5, 5), SString("\xA2"));
    FigurineCanvas cent(40, 40);
    // Uses the very text font that the figurine pair holds, at the same point, so size and
    // position match and only the choice of face can change the pixels.
    cent.ChangeFont(fonts.GetTextFont());
    cent.DrawTextA(Point(5, 5), SString("\xA2"), 0, StringToEnd);
    EXPECT_GT(king.CountInk(0, 0, 40, 40), 60);
    // Each one-pixel box yields 0 or 1, so this counts the pixels inked in just one of the two
    // pictures. Two different glyphs with the same amount of ink are still told apart.
    int differing = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            differing += (king.CountInk(x, y, x + 1, y + 1) != cent.CountInk(x, y, x + 1, y + 1));
    EXPECT_GT(differing, 60);
    // Every figurine byte has a glyph: none draws nothing.
    for (int b = 0x80; b < 0x100; ++b) {
        if (!FigurineCharTable::Standard().IsFigurine(static_cast<unsigned char>(b)))
            continue;
        // A fresh canvas for every byte keeps the ink of one glyph from hiding that the next one
        // is blank.
        FigurineCanvas glyph(40, 40);
        FigurineFonts one(&glyph);
        one.SetFont(Font(SString("Arial"), 24));
        one.DrawText(Point(4, 4), SString(static_cast<char>(b)));
        EXPECT_GT(glyph.CountInk(0, 0, 40, 40), 8) << std::hex << b;
        EXPECT_GT(one.MeasureText(SString(static_cast<char>(b))).Width(), 4) << std::hex << b;
    }
}

TEST_F(FigurineFontsTest, RunsAreMeasuredWithTheirOwnFonts) {
    FigurineCanvas canvas(10, 10);
    FigurineFonts fonts(&canvas);
    fonts.SetFont(Font(SString("Arial"), 20));
    const SString move("12.\xA4"
                       "f3");
    const int whole = fonts.MeasureText(move).Width();
    // The text falls into three runs: "12.", the piece byte and "f3". The first and last use the
    // text font and the middle one the figurine font. The tolerance of two pixels covers runs
    // whose widths are rounded separately.
    const int parts = fonts.MeasureText(SString("12.")).Width() +
                      fonts.MeasureText(SString("\xA4")).Width() +
                      fonts.MeasureText(SString("f3")).Width();
    EXPECT_NEAR(whole, parts, 2);
    // Without figurine mode the byte is measured in the text font.
    fonts.SetFigurineMode(false);
    // The canvas measures with whatever font it currently holds, so the text font has to be
    // selected before the direct measurement. With the mode off the two widths must agree exactly.
    canvas.ChangeFont(fonts.GetTextFont());
    EXPECT_EQ(fonts.MeasureText(move).Width(), canvas.GetTextSize(move, 0, StringToEnd).Width());
    // Counts beyond the text and 0x3FFFF both mean "to the end".
    fonts.SetFigurineMode(true);
    // The text has six characters, so from position 3 a count of 100 is cut to the three that
    // remain. A start at 10 lies past the end and measures zero.
    EXPECT_EQ(fonts.MeasureText(move, 3, 100).Width(), fonts.MeasureText(move, 3).Width());
    EXPECT_EQ(fonts.MeasureText(move, 10, 1).Width(), 0);
}

TEST_F(FigurineFontsTest, HighQualityTextRunsFollowTheDesignSetting) {
    LayoutParams layout;
    layout.highQualityText = true;
    BindLayoutSettings(&layout);
    FigurineCanvas canvas(200, 40);
    FigurineFonts fonts(&canvas);
    fonts.SetFont(Font(SString("Arial"), 20));
    const SString move("12.\xA4"
                       "f3");
    fonts.DrawText(Point(4, 4), move);
    EXPECT_GT(canvas.CountInk(0, 0, 200, 40), 40);
    const int whole = fonts.MeasureText(move).Width();
    canvas.ChangeFont(fonts.GetTextFont());
    // High-quality widths are fractional, so they are summed as doubles and the piece, measured
    // through the figurine font, is added afterwards. The result may differ from the whole by at
    // most two pixels.
    const double text = canvas.GetTextSizeHQ(SString("12."), 0, StringToEnd).width +
                        canvas.GetTextSizeHQ(SString("f3"), 0, StringToEnd).width;
    EXPECT_NEAR(whole, text + fonts.MeasureText(SString("\xA4")).Width(), 2);
    // Printing fonts never draw high-quality text.
    fonts.SetFontStyles(Font(SString("Arial"), 20), false);
    EXPECT_FALSE(fonts.GetHQAllowed());
    // Must run before layout goes out of scope, or the bound pointer would dangle for later tests.
    // The expectations above do not end the test when they fail, so this line is still reached.
    BindLayoutSettings(nullptr);
}

TEST_F(FigurineFontsTest, BaselineOffsetsAreTakenFromTheFirstTextFont) {
    FigurineCanvas canvas(10, 10);
    FigurineFonts fonts(&canvas);
    fonts.SetFont(Font(SString("Arial"), 20));
    // The first text font is the reference for the baseline, so its own offset is zero.
    EXPECT_EQ(fonts.GetTextOffset(), 0);
    canvas.ChangeFont(fonts.GetSlotTextFont(0));
    const int textAscent = canvas.GetFontMetric().ascent;
    canvas.ChangeFont(fonts.GetSlotFigurineFont(0));
    // The offset is the figurine ascent minus the text ascent: with ascents of 21 and 18 it would
    // be 3. Both are read from the device, which is why each font is selected before its metric is
    // taken.
    EXPECT_EQ(fonts.GetFigurineOffset(), canvas.GetFontMetric().ascent - textAscent);
}

TEST_F(FigurineFontsTest, ClippedTextNeverEndsInABlankBeforeTheDots) {
    FigurineCanvas canvas(10, 10);
    FigurineFonts fonts(&canvas);
    fonts.SetFont(Font(SString("Arial"), 16));
    const SString line("1.e4 e5 2.\xA4"
                       "f3 \xA4"
                       "c6 3.\xA5"
                       "b5 a6");
    const int full = fonts.MeasureText(line).Width();
    const int dots = fonts.MeasureText(SString("..")).Width();
    // With the full width available nothing is cut and no room is kept for the dots. One pixel
    // less than the dots need leaves no text at all.
    EXPECT_EQ(fonts.GetClippedLength(full, line, 0, FigurineFonts::ToEnd), line.Len());
    EXPECT_EQ(fonts.GetClippedLength(dots - 1, line, 0, FigurineFonts::ToEnd), 0u);
    // Walks through the widths between "only the dots" and "everything fits". A length of 0 is a
    // valid answer for narrow boxes and is skipped, which also keeps the unsigned length - 1 below
    // from wrapping around.
    for (int width = dots + 1; width < full; width += 3) {
        const unsigned length = fonts.GetClippedLength(width, line, 0, FigurineFonts::ToEnd);
        if (length == 0)
            continue;
        ASSERT_LT(length, line.Len()) << width;
        // Keeping five characters would leave "1.e4 " with its blank in front of the dots, so the
        // cut has to go back to the four of "1.e4".
        EXPECT_NE(line[length - 1], ' ') << width;
        EXPECT_LE(fonts.MeasureText(line, 0, length).Width() + dots, width) << width;
    }
    EXPECT_EQ(fonts.GetClippedLength(0, line, 0, FigurineFonts::ToEnd), 0u);
}

TEST_F(FigurineFontsTest, ClippedAndRightAlignedTextsStayInsideTheirBox) {
    FigurineCanvas canvas(200, 60);
    FigurineFonts fonts(&canvas);
    fonts.SetFont(Font(SString("Arial"), 16));
    const SString line("1.e4 e5 2.\xA4"
                       "f3 \xA4"
                       "c6 3.\xA5"
                       "b5 a6 4.\xA5"
                       "a4");
    // Column 89 still belongs to the box while the right bound of CountInk is exclusive. The ink
    // is therefore counted up to 90, and everything from column 90 on must stay white.
    fonts.DrawClippedText(CRectangle(10, 5, 89, 25), line, 0, FigurineFonts::ToEnd);
    EXPECT_GT(canvas.CountInk(10, 5, 90, 26), 30);
    EXPECT_EQ(canvas.CountInk(90, 0, 200, 30), 0);
    // An empty box, a start past the end and a zero count paint nothing.
    fonts.DrawClippedText(CRectangle(), line, 0, FigurineFonts::ToEnd);
    // These boxes lie to the right of the first text, in an area that is still white, so anything
    // painted by mistake shows up in the count below.
    fonts.DrawClippedText(CRectangle(100, 5, 190, 25), line, line.Len() + 1, 4);
    fonts.DrawClippedText(CRectangle(100, 5, 190, 25), line, 0, 0);
    EXPECT_EQ(canvas.CountInk(90, 0, 200, 30), 0);
    // A short text ends at x + width.
    fonts.DrawRightAligned(Point(100, 35),
                           SString("\xA3"
                                   "d8+"),
                           90);
    // With x = 100 and a width of 90 the text must end at 190. Ink is expected in the last 40
    // columns before that, and the empty stretch from 100 to 130 shows that the text was not
    // simply drawn from the left.
    EXPECT_GT(canvas.CountInk(150, 30, 190, 60), 20);
    EXPECT_EQ(canvas.CountInk(191, 30, 200, 60), 0);
    EXPECT_EQ(canvas.CountInk(100, 30, 130, 60), 0);
}

TEST_F(FigurineFontsTest, StretchedTextFillsTheGivenWidth) {
    FigurineCanvas canvas(300, 40);
    FigurineFonts fonts(&canvas);
    fonts.SetFont(Font(SString("Arial"), 16));
    const SString move("\xA4"
                       "f3 \xA4"
                       "c6");
    fonts.DrawStretchedText(Point(10, 5), 250, move, 0, FigurineFonts::ToEnd);
    // Finds the rightmost inked column by testing each one-pixel column over the full height.
    // Starting at 10 and stretched to 250, the seven characters should end near 260, far beyond
    // their natural width at this size.
    int right = 0;
    for (int x = 0; x < 300; ++x)
        if (canvas.CountInk(x, 0, x + 1, 40) > 0)
            right = x;
    EXPECT_GT(right, 200);
    EXPECT_LT(right, 262);
}

TEST_F(FigurineFontsTest, CyrillicTranscriptionCutsLetterRunsIntoSegments) {
    FigurineFonts fonts(nullptr);
    // The setting is made on the fixture's data, not on the fonts object, which must pick it up
    // through the installed program data.
    data.GetTranscriptData()->SetToCyrillic();
    // Four different Cyrillic letters make a run; a doubled letter counts once.
    EXPECT_TRUE(fonts.NeedsTranscription(SString("\xCF\xE5\xF2\xF0")));
    EXPECT_FALSE(fonts.NeedsTranscription(SString("\xCF\xE5\xE5\xF2")));
    EXPECT_FALSE(fonts.NeedsTranscription(SString("\xA2"
                                                  "e4 Nf3")));
    const SString text("1.e4 \xCF\xE5\xF2\xF0\xEE\xE2 2.\xA4"
                       "f3");
    const auto segments = fonts.SplitTranscription(text, 0, FigurineFonts::ToEnd);
    // Fatal, because the lines below index three segments and a shorter list would be read out of
    // bounds.
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_FALSE(segments[0].transcribed);
    EXPECT_EQ(segments[0].count, 5u);
    EXPECT_TRUE(segments[1].transcribed);
    EXPECT_EQ(segments[1].start, 5u);
    EXPECT_EQ(segments[1].count, 6u); // the blank after the letters is given back
    EXPECT_FALSE(segments[2].transcribed);
    // The same object and the same letters now need no transcription, so the setting is looked up
    // at each call and not remembered from the first.
    data.GetTranscriptData()->Disable();
    EXPECT_FALSE(fonts.NeedsTranscription(SString("\xCF\xE5\xF2\xF0")));
}

// A transcribed segment needs more than three Cyrillic letters; a Latin letter ends a run,
// while blanks, digits and punctuation may stand inside it.
TEST_F(FigurineFontsTest, TranscriptionSegmentsNeedFourLettersAndStopAtLatinOnes) {
    FigurineFonts fonts(nullptr);
    data.GetTranscriptData()->SetToCyrillic();
    // Three letters are one too few, so they join the " e4 " after them in a plain segment of 3 +
    // 4 = 7 characters. The four letters that follow start at 7 and form their own run.
    const SString text("\xCF\xE5\xF2 e4 \xCF\xE5\xF2\xF0");
    const auto segments = fonts.SplitTranscription(text, 0, FigurineFonts::ToEnd);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_FALSE(segments[0].transcribed);
    EXPECT_EQ(segments[0].start, 0u);
    EXPECT_EQ(segments[0].count, 7u);
    EXPECT_TRUE(segments[1].transcribed);
    EXPECT_EQ(segments[1].start, 7u);
    EXPECT_EQ(segments[1].count, 4u);
    // Two letters on each side of ", 2. " only reach four when counted together, so the run has to
    // continue across the punctuation, digit and blanks. All nine characters end up in one
    // segment.
    const SString joined("\xCF\xE5, 2. \xF2\xF0");
    const auto one = fonts.SplitTranscription(joined, 0, FigurineFonts::ToEnd);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(one[0].transcribed);
    EXPECT_EQ(one[0].count, joined.Len());
}

// Without a device, or in a box of no height, nothing is drawn and nothing breaks.
TEST_F(FigurineFontsTest, NoDeviceOrAFlatBoxDrawsNothing) {
    FigurineFonts detached(nullptr);
    const SString move("\xA4"
                       "f3 \xA4"
                       "c6");
    // This object has neither a device nor fonts set, so each drawing call has to return before it
    // uses either.
    detached.DrawFigurineText(Point(0, 0), move, 0, FigurineFonts::ToEnd);
    detached.DrawStretchedText(Point(0, 0), 100, move, 0, FigurineFonts::ToEnd);
    detached.DrawClippedText(CRectangle(0, 0, 100, 20), move, 0, FigurineFonts::ToEnd);
    FigurineCanvas canvas(200, 40);
    FigurineFonts fonts(&canvas);
    fonts.SetFont(Font(SString("Arial"), 16));
    fonts.DrawClippedText(CRectangle(Point(10, 20), Size(180, 0)), move, 0, FigurineFonts::ToEnd);
    EXPECT_EQ(canvas.CountInk(0, 0, 200, 40), 0);
    // The same text and width with a real height do leave ink, which shows that the white canvas
    // before came from the flat box and not from a text that could not be drawn.
    fonts.DrawClippedText(CRectangle(10, 5, 190, 30), move, 0, FigurineFonts::ToEnd);
    EXPECT_GT(canvas.CountInk(0, 0, 200, 40), 20);
}

TEST_F(FigurineFontsTest, Screenshot) {
    FigurineCanvas canvas(360, 150);
    FigurineFonts fonts(&canvas);
    fonts.SetFont(Font(SString("Arial"), 18));
    const SString line("1.e4 e5 2.\xA4"
                       "f3 \xA4"
                       "c6 3.\xA5"
                       "b5 a6 \xB1");
    for (int slot = 0; slot < 4; ++slot) {
        fonts.SelectFont(slot);
        // Rows are 26 pixels apart, at y = 6, 32, 58 and 84, which leaves the line at 112 free for
        // the row of single figurines.
        fonts.DrawText(Point(8, 6 + slot * 26), line);
    }
    // The loop leaves slot 3 selected, so without this the row of figurines would be drawn in
    // italics.
    fonts.SelectFont(0);
    fonts.DrawText(Point(8, 112), SString("\xA2 \xA3 \xA6 \xA5 \xA4 \xA7  \x82 \x83 \x84 "
                                          "\x85 \x9E \xB2 \xB3 \xF7"));
    // Checks that something substantial was drawn before the picture is written, since saving
    // would succeed for an empty canvas as well.
    EXPECT_GT(canvas.CountInk(0, 0, 360, 150), 500);
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    const Bitmap picture = canvas.GetBitmap(Point(0, 0), Size(360, 150));
    EXPECT_EQ(picture.Save(DirEntry(SString((shots / "figurine_fonts.png").string().c_str()))),
              ERR_NONE);
}

} // namespace
