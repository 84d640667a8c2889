/*
 * Feeds short text descriptions of dialogs to ParseDialogTemplate and checks what comes back,
 * without creating a window. One test reads a description that uses every keyword and compares the
 * fields. A parameterised suite then passes broken descriptions and expects each to be refused
 * with the caption of the result left alone. A last table tries values at a limit and just past
 * it. Each parse gets its own DialogTemplate, so the cases don't depend on each other or on their
 * order.
 */
#include "platform/dialogs/dialogtemplate.h"

#include "platform/controls/buttoncontrol.h"
#include "platform/dialogs/dialog.h"
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace plat;

// The text mixes what the parser has to tolerate: a comment, an empty line, both kinds of line
// end, leading spaces, a hexadecimal number, and style bars with and without spaces around them.
TEST(DialogTemplateTest, ReadsHeaderControlsStylesAndEscapes) {
    const std::string text = "# comment\r\n"
                             "\n"
                             "CAPTION \"Say \\\"hi\\\" \\\\ now\"\r\n"
                             "  SIZE 200 0x64\n"
                             "FONT 9 \"Arial\"\n"
                             "STYLE DS_SETFONT | 0x80\n"
                             "CONTROL \"Button\" 1 \"OK\" 10 80 50 14 BS_DEFPUSHBUTTON|WS_TABSTOP\n"
                             "CONTROL \"Static\" -1 \"\" 0 0 4000 8\n";
    DialogTemplate description;
    ASSERT_TRUE(ParseDialogTemplate(text, &description));
    // After the C++ escapes are resolved the parser still sees a backslash before each inner quote
    // and a doubled backslash, and it has to undo these itself.
    EXPECT_EQ(description.caption, "Say \"hi\" \\ now");
    EXPECT_EQ(description.cx, 200);
    // 0x64 in the SIZE line is 100.
    EXPECT_EQ(description.cy, 100);
    EXPECT_EQ(description.pointSize, 9);
    EXPECT_EQ(description.faceName, "Arial");
    EXPECT_EQ(description.style, DS_SETFONT | 0x80u);
    // Stops the test on a wrong count, since the checks below index both items.
    ASSERT_EQ(description.items.size(), 2u);
    const DialogItemTemplate& ok = description.items[0];
    EXPECT_EQ(ok.className, "Button");
    EXPECT_EQ(ok.id, 1);
    EXPECT_EQ(ok.text, "OK");
    EXPECT_EQ(ok.x, 10);
    EXPECT_EQ(ok.y, 80);
    EXPECT_EQ(ok.cx, 50);
    EXPECT_EQ(ok.cy, 14);
    EXPECT_EQ(ok.style, BS_DEFPUSHBUTTON | WS_TABSTOP);
    EXPECT_EQ(description.items[1].id, -1);
    // The second CONTROL line ends after its four box numbers; the omitted style reads as 0.
    EXPECT_EQ(description.items[1].style, 0u);
}

struct BadDescription {
    // Becomes part of the generated test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    std::string text;
};

class DialogTemplateRejects : public ::testing::TestWithParam<BadDescription> {};

TEST_P(DialogTemplateRejects, TheWholeDescription) {
    DialogTemplate description;
    // A marker that shows whether a refused parse wrote to the result. In NoSize the caption line
    // itself is valid, so storing it before the whole text is accepted would leave "x" here.
    description.caption = "untouched";
    EXPECT_FALSE(ParseDialogTemplate(GetParam().text, &description));
    EXPECT_EQ(description.caption, "untouched");
}

// A valid start for the other texts. SIZE is required, so without it a case would be refused for
// that reason and not for the line it means to test.
const std::string Head = "SIZE 100 50\n";

// Each text should have one fault only, or the case proves nothing about the fault it names.
// FileTooLarge, for example, appends a single long comment line, which leaves the length as the
// only reason to refuse it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogTemplateRejects,
    ::testing::Values(
        BadDescription{"NoSize", "CAPTION \"x\"\n"},
        BadDescription{"UnterminatedText", Head + "CAPTION \"x\n"},
        BadDescription{"BadEscape", Head + "CAPTION \"a\\nb\"\n"},
        BadDescription{"UnknownKeyword", Head + "MENU 5\n"},
        BadDescription{"SizeZero", "SIZE 0 50\n"}, BadDescription{"SizeTooLarge", "SIZE 4001 50\n"},
        BadDescription{"SizeNotANumber", "SIZE 1e3 50\n"},
        BadDescription{"FontTooLarge", Head + "FONT 500 \"Arial\"\n"},
        BadDescription{"FontFaceTooLong", Head + "FONT 8 \"" + std::string(40, 'a') + "\"\n"},
        BadDescription{"ControlTooFewFields", Head + "CONTROL \"Button\" 1 \"OK\" 1 2 3\n"},
        BadDescription{"ControlClassNotText", Head + "CONTROL Button 1 \"OK\" 1 2 3 4\n"},
        BadDescription{"ControlEmptyClass", Head + "CONTROL \"\" 1 \"OK\" 1 2 3 4\n"},
        BadDescription{"ControlIdTooLarge", Head + "CONTROL \"Button\" 70000 \"OK\" 1 2 3 4\n"},
        BadDescription{"ControlNegativeX", Head + "CONTROL \"Button\" 1 \"OK\" -1 2 3 4\n"},
        BadDescription{"ControlHugeNumber",
                       Head + "CONTROL \"Button\" 1 \"OK\" 99999999999999 2 3 4\n"},
        BadDescription{"UnknownStyle", Head + "CONTROL \"Button\" 1 \"OK\" 1 2 3 4 WS_FOO\n"},
        BadDescription{"StyleEndsWithBar",
                       Head + "CONTROL \"Button\" 1 \"OK\" 1 2 3 4 WS_GROUP |\n"},
        BadDescription{"StylesWithoutBar",
                       Head + "CONTROL \"Button\" 1 \"OK\" 1 2 3 4 WS_GROUP WS_TABSTOP\n"},
        BadDescription{"TextTooLong", Head + "CAPTION \"" + std::string(1100, 'x') + "\"\n"},
        BadDescription{"TooManyControls",
                       [] {
                           std::string text = Head;
                           // Runs 513 times, one more than the 512 controls allowed. At 30 bytes a
                           // line the text stays near 15 KiB, far below the file limit, so the
                           // count alone causes the refusal.
                           for (int n = 0; n <= 512; ++n)
                               text += "CONTROL \"Static\" 1 \"\" 0 0 1 1\n";
                           return text;
                       }()},
        BadDescription{"FileTooLarge", Head + std::string(300 * 1024, '#')}),
    [](const ::testing::TestParamInfo<BadDescription>& info) { return info.param.name; });

// Each limit at the limit and one past it: a text of 1024 characters, a font of 72 points, a
// face of 31 characters (32 with the terminator), control numbers -1 to 65535, sizes of 4000
// and a file of 256 KiB.
TEST(DialogTemplateTest, LimitsHoldOnBothSides) {
    // Puts the fields after the class name into an otherwise valid description.
    const auto control = [](const std::string& fields) {
        return Head + "CONTROL \"Button\" " + fields + "\n";
    };
    // The file cases subtract the length of Head, 12 bytes, so that the whole text and not just
    // the filler meets the limit: 262132 filler characters make 262144 bytes.
    const struct {
        const char* name;
        std::string text;
        bool accepted;
    } cases[] = {
        {"caption of 1024", Head + "CAPTION \"" + std::string(1024, 'x') + "\"\n", true},
        {"caption of 1025", Head + "CAPTION \"" + std::string(1025, 'x') + "\"\n", false},
        {"font of 72 points", Head + "FONT 72 \"Arial\"\n", true},
        {"font of 73 points", Head + "FONT 73 \"Arial\"\n", false},
        {"font of 0 points", Head + "FONT 0 \"Arial\"\n", false},
        {"face of 31", Head + "FONT 8 \"" + std::string(31, 'a') + "\"\n", true},
        {"face of 32", Head + "FONT 8 \"" + std::string(32, 'a') + "\"\n", false},
        {"control -1", control("-1 \"OK\" 1 2 3 4"), true},
        {"control -2", control("-2 \"OK\" 1 2 3 4"), false},
        {"control 65535", control("65535 \"OK\" 1 2 3 4"), true},
        {"control 65536", control("65536 \"OK\" 1 2 3 4"), false},
        {"size 4000", "SIZE 4000 4000\n", true},
        {"size 1", "SIZE 1 1\n", true},
        {"height 4001", "SIZE 100 4001\n", false},
        {"control at 4000", control("1 \"OK\" 4000 4000 4000 4000"), true},
        {"control at 4001", control("1 \"OK\" 1 4001 3 4"), false},
        {"file of 256 KiB", Head + std::string(DialogTemplateMaxBytes - Head.size(), '#'), true},
        {"file one byte larger", Head + std::string(DialogTemplateMaxBytes - Head.size() + 1, '#'),
         false},
    };
    for (const auto& c : cases) {
        DialogTemplate description;
        // Doesn't stop at a failure; the name tells which row failed.
        EXPECT_EQ(ParseDialogTemplate(c.text, &description), c.accepted) << c.name;
    }
}

} // namespace
