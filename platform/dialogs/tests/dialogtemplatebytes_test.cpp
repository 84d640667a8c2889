// Binary in-memory dialog templates: a template with texts, ordinals, creation data and a font
// reads field by field, every cut-short copy and every broken field is refused, and a dialog
// made from the bytes has the controls they describe.
#include "platform/dialogs/dialogtemplatebytes.h"

#include "platform/controls/buttoncontrol.h"
#include "platform/dialogs/dialog.h"
#include "platform/window/guiapp.h"
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace plat;

// Writes a template word by word, as a program builds one in memory.
class TemplateBytes {
public:
    TemplateBytes& Word(std::uint16_t word) {
        bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(word >> 8));
        return *this;
    }
    TemplateBytes& DoubleWord(std::uint32_t word) {
        return Word(static_cast<std::uint16_t>(word & 0xFFFF))
            .Word(static_cast<std::uint16_t>(word >> 16));
    }
    TemplateBytes& Text(const std::u16string& text) {
        for (char16_t unit : text)
            Word(unit);
        return Word(0);
    }
    TemplateBytes& Align() {
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
        return *this;
    }
    TemplateBytes& Box(int x, int y, int cx, int cy) {
        for (int value : {x, y, cx, cy})
            Word(static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
        return *this;
    }
    std::vector<std::uint8_t> bytes;
};

// A dialog "Options ä" in Arial 9 with an edit (creation data 2 bytes), a static whose title
// is a picture number, and a button named by its class text.
TemplateBytes SampleTemplate() {
    TemplateBytes t;
    t.DoubleWord(0x80C80000 | DS_SETFONT).DoubleWord(0).Word(3).Box(5, 6, 200, 120);
    t.Word(0).Word(0).Text(u"Options \u00e4\u4e2d").Word(9).Text(u"Arial");
    t.Align().DoubleWord(0x50010080).DoubleWord(0).Box(7, 8, 80, 12).Word(100);
    t.Word(0xFFFF).Word(DialogClassEdit).Text(u"text").Word(2).Word(0xABCD);
    t.Align().DoubleWord(0x50000000).DoubleWord(0).Box(-3, 25, 80, 12).Word(0xFFFF);
    t.Word(0xFFFF).Word(DialogClassStatic).Word(0xFFFF).Word(7).Word(0);
    t.Align().DoubleWord(0x50010001).DoubleWord(0).Box(10, 90, 50, 14).Word(1);
    t.Text(u"Button").Text(u"OK").Word(0);
    return t;
}

TEST(DialogTemplateBytesTest, ReadsHeaderItemsTextsAndOrdinals) {
    const TemplateBytes t = SampleTemplate();
    DialogTemplate description;
    ASSERT_TRUE(ParseDialogTemplateBytes(t.bytes.data(), t.bytes.size(), &description));
    EXPECT_EQ(description.style, 0x80C80000u | DS_SETFONT);
    EXPECT_EQ(description.caption, "Options \xe4?");
    EXPECT_EQ(description.cx, 200);
    EXPECT_EQ(description.cy, 120);
    EXPECT_EQ(description.pointSize, 9);
    EXPECT_EQ(description.faceName, "Arial");
    ASSERT_EQ(description.items.size(), 3u);
    EXPECT_EQ(description.items[0].className, "Edit");
    EXPECT_EQ(description.items[0].text, "text");
    EXPECT_EQ(description.items[0].id, 100);
    EXPECT_EQ(description.items[0].style, 0x50010080u);
    EXPECT_EQ(description.items[1].className, "Static");
    EXPECT_EQ(description.items[1].text, "");
    EXPECT_EQ(description.items[1].x, -3);
    EXPECT_EQ(description.items[1].y, 25);
    EXPECT_EQ(description.items[2].className, "Button");
    EXPECT_EQ(description.items[2].text, "OK");
    EXPECT_EQ(description.items[2].cx, 50);
    EXPECT_EQ(description.items[2].cy, 14);
}

TEST(DialogTemplateBytesTest, EveryCutShortCopyIsRefusedAndLeavesTheResult) {
    const TemplateBytes t = SampleTemplate();
    for (std::size_t size = 0; size < t.bytes.size(); ++size) {
        DialogTemplate description;
        description.caption = "kept";
        EXPECT_FALSE(ParseDialogTemplateBytes(t.bytes.data(), size, &description)) << size;
        EXPECT_EQ(description.caption, "kept");
    }
}

TEST(DialogTemplateBytesTest, BrokenFieldsAreRefused) {
    struct Case {
        const char* name;
        std::size_t offset; // of the word replaced
        std::uint16_t word;
    };
    // Offsets in the sample: 8 item count, 14 width, 18 menu, 44 font size; the first item
    // starts at 60: 68 its x, 80 its class ordinal.
    const Case cases[] = {{"item count beyond the limit", 8, 600},
                          {"negative width", 14, 0xFFF0},
                          {"a menu", 18, 0xFFFF},
                          {"font size 0", 44, 0},
                          {"unknown class ordinal", 80, 0x0099},
                          {"coordinate beyond the limit", 68, 5000}};
    for (const Case& c : cases) {
        TemplateBytes t = SampleTemplate();
        ASSERT_LT(c.offset + 1, t.bytes.size());
        t.bytes[c.offset] = static_cast<std::uint8_t>(c.word & 0xFF);
        t.bytes[c.offset + 1] = static_cast<std::uint8_t>(c.word >> 8);
        DialogTemplate description;
        EXPECT_FALSE(ParseDialogTemplateBytes(t.bytes.data(), t.bytes.size(), &description))
            << c.name;
    }
    DialogTemplate description;
    EXPECT_FALSE(ParseDialogTemplateBytes(nullptr, 10, &description));
    // A text longer than a description may hold.
    TemplateBytes longTitle;
    longTitle.DoubleWord(0x80C80000).DoubleWord(0).Word(0).Box(0, 0, 10, 10).Word(0).Word(0);
    longTitle.Text(std::u16string(DialogTemplateMaxText + 1, u'x'));
    EXPECT_FALSE(
        ParseDialogTemplateBytes(longTitle.bytes.data(), longTitle.bytes.size(), &description));
}

// Each limit of a description tried at the limit and one past it: the font size (1 to 72),
// coordinates (-4000 to 4000), sizes (0 up), the item count (512) and a text's length (1024).
TEST(DialogTemplateBytesTest, LimitsHoldOnBothSides) {
    struct Case {
        const char* name;
        std::size_t offset; // of the word replaced in the sample
        std::uint16_t word;
        bool accepted;
    };
    // Offsets in the sample: 14 its width, 44 its font size; 68 the first item's x, 72 its width.
    const Case cases[] = {
        {"font size 1", 44, 1, true},        {"font size 72", 44, 72, true},
        {"font size 73", 44, 73, false},     {"item x 4000", 68, 4000, true},
        {"item x 4001", 68, 4001, false},    {"item x -4000", 68, 0xF060, true},
        {"item x -4001", 68, 0xF05F, false}, {"width 0", 14, 0, true},
        {"width 4000", 14, 4000, true},      {"width 4001", 14, 4001, false},
        {"item width 0", 72, 0, true},       {"item width -1", 72, 0xFFFF, false}};
    for (const Case& c : cases) {
        TemplateBytes t = SampleTemplate();
        t.bytes[c.offset] = static_cast<std::uint8_t>(c.word & 0xFF);
        t.bytes[c.offset + 1] = static_cast<std::uint8_t>(c.word >> 8);
        DialogTemplate description;
        EXPECT_EQ(ParseDialogTemplateBytes(t.bytes.data(), t.bytes.size(), &description),
                  c.accepted)
            << c.name;
    }
    for (const std::size_t count : {DialogTemplateMaxItems, DialogTemplateMaxItems + 1}) {
        TemplateBytes t;
        t.DoubleWord(0x80C80000).DoubleWord(0).Word(static_cast<std::uint16_t>(count));
        t.Box(0, 0, 100, 50).Word(0).Word(0).Text(u"");
        for (std::size_t item = 0; item < count; ++item) {
            t.Align().DoubleWord(0x50000000).DoubleWord(0).Box(0, 0, 1, 1).Word(1);
            t.Word(0xFFFF).Word(DialogClassStatic).Text(u"").Word(0);
        }
        DialogTemplate description;
        EXPECT_EQ(ParseDialogTemplateBytes(t.bytes.data(), t.bytes.size(), &description),
                  count == DialogTemplateMaxItems)
            << count;
        EXPECT_EQ(description.items.size(), count == DialogTemplateMaxItems ? count : 0u) << count;
    }
    for (const std::size_t length : {DialogTemplateMaxText, DialogTemplateMaxText + 1}) {
        TemplateBytes t;
        t.DoubleWord(0x80C80000).DoubleWord(0).Word(0).Box(0, 0, 10, 10).Word(0).Word(0);
        t.Text(std::u16string(length, u'x'));
        DialogTemplate description;
        EXPECT_EQ(ParseDialogTemplateBytes(t.bytes.data(), t.bytes.size(), &description),
                  length == DialogTemplateMaxText)
            << length;
        EXPECT_EQ(description.caption.size(), length == DialogTemplateMaxText ? length : 0u);
    }
}

TEST(DialogTemplateBytesTest, DialogFromTheBytesHasTheirControls) {
    EnsureGuiApplication();
    const TemplateBytes t = SampleTemplate();
    DialogTemplate description;
    ASSERT_TRUE(ParseDialogTemplateBytes(t.bytes.data(), t.bytes.size(), &description));
    CDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(description, nullptr));
    EXPECT_EQ(GetWindowText(dialog.m_hWnd), "Options \xe4?");
    EXPECT_EQ(GetClassName(dialog.GetDlgItem(100)), "Edit");
    EXPECT_EQ(GetWindowText(dialog.GetDlgItem(100)), "text");
    EXPECT_EQ(GetWindowText(dialog.GetDlgItem(IDOK)), "OK");
    EXPECT_EQ(dialog.GetDefID(), static_cast<UINT>(IDOK));
    DestroyWindow(dialog.m_hWnd);
}

} // namespace
