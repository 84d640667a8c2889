// The editor window on the offscreen platform: typing, deleting, clipboard, links, layout
// breaks, undo and the caret, with a screenshot of a styled text; a page saved with its
// diagrams' pictures.
#include "app/editor/window/editwindow.h"

#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/editor/cbuffer.h"
#include "app/editor/document/textpagegenerator.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/filebasedlink.h"
#include "app/editor/gamelistlink.h"
#include "app/editor/htmloutput.h"
#include "app/editor/linelink.h"
#include "app/editor/positionlink.h"
#include "app/editor/rzbasetextitem.h"
#include "app/editor/tests/mediafolderdatabase.h"
#include "app/editor/textlinkdatabase.h"
#include "framework/window/clipboard.h"
#include "framework/window/inputevent.h"
#include "framework/window/scrollbar.h"
#include "framework/window/tests/controlfixture.h"
#include "platform/media/mediarecording.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

// The three are separate bits, so a test joins them with |, as in kCtrl | kAlt = 0x6000, and
// passes the sum to Press as the modifier.
constexpr std::uint16_t kShift = 0x1000;
constexpr std::uint16_t kCtrl = 0x2000;
constexpr std::uint16_t kAlt = 0x4000;

// The length is passed along with the pointer, so the copy does not depend on a terminator, and
// control bytes such as the link anchor 0x04 reach the comparison unchanged.
std::string Text(const RZText& text) {
    return std::string(reinterpret_cast<const char*>(text.GetBody().chars.GetData()),
                       text.GetLength());
}

// A game-list link showing the text, built from its stored fields.
std::unique_ptr<AHyperLink> ListLink(EditorLinkManager& owner, const char* shown) {
    // The record starts with a word holding the size of what follows: 4 bytes for the long, 2 for
    // the string's length and then its characters. For "one" that is 4 + 2 + 3 = 9; the word does
    // not count itself.
    CBuffer writer(64);
    const SString text(shown);
    writer.WriteWord(static_cast<std::uint16_t>(4 + 2 + text.Len()));
    writer.WriteLong(1);
    writer.WriteString(text);
    // Reading needs a buffer of its own that starts at the first byte; the writer stands at the
    // end of what it wrote.
    CBuffer reader(writer.ToString());
    return owner.CreateLink(11, reader);
}

// Gives every test a shown, editable and empty window of 440 by 320 pixels inside the host window.
// Press and TypeText hand key events straight to KeyInput, and Insert puts bytes into the text
// without any key. Mouse and scroll bar tests send platform messages to the window's handle
// instead. Shown reads the text back with its control bytes, so a link's anchor appears as \x04.
class EditWindowTest : public HostWindowTest {
public:
    EditWindowTest() : HostWindowTest(Size(440, 320), true) {}
    void SetUp() override {
        HostWindowTest::SetUp();
        edit = std::make_unique<EditWindow>(host.get(), links);
        edit->SetPosSizePixel(Point(0, 0), Size(440, 320));
        edit->Show();
        edit->SetEditable(true);
        // Handles the pending show and size messages first, so that a test starts with a window
        // that is already in place.
        Pump();
    }
    void TearDown() override {
        // The window was made with the host as its parent, so it goes before the base class takes
        // the host down.
        edit.reset();
        HostWindowTest::TearDown();
    }
    // Answers whether the window took the key, which some tests check on its own. The character
    // matters for typed text; cursor keys and shortcuts leave it at 0.
    bool Press(std::uint16_t code, std::uint16_t modifier = 0, char character = 0) {
        return edit->KeyInput(KeyEvent(character, KeyCode(code, modifier), 0));
    }
    // Sends one key event for each character, as a user would, so the window's rules for joining
    // typing into one undo action apply. Apart from the space, which has its own key code, a
    // character goes with code 0.
    void TypeText(const char* text) {
        for (const char* c = text; *c; ++c)
            Press(*c == ' ' ? EditWindow::KeySpace : 0, 0, *c);
    }
    // The size comes from the string object, so the text may hold bytes such as \x04 and \r. The
    // bytes go in at the cursor, which is why tests call MoveTo before adding text behind a link.
    void Insert(const std::string& bytes) {
        edit->InsertChars(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), false,
                          true);
    }
    std::string Shown() const { return Text(edit->GetDocument()); }

    // Declared before the window because members are destroyed in reverse order: the window works
    // with this manager and has to be gone first.
    EditorLinkManager links;
    std::unique_ptr<EditWindow> edit;
};

} // namespace

TEST_F(EditWindowTest, KeysAtTheEdgesAndFigurines) {
    // Backspace in an empty text has nothing before the cursor, and the Delete further down has
    // nothing after it, since typing leaves the cursor behind "ab". Neither may change the text.
    Press(EditWindow::KeyBackspace);
    EXPECT_EQ(Shown(), "");
    TypeText("ab");
    Press(EditWindow::KeyDelete);
    EXPECT_EQ(Shown(), "ab");
    // The letter keys have consecutive codes, so KeyA plus the distance from 'A' to 'Q', 16, is
    // the Q key. With Ctrl and Alt it enters the single byte 0xA3 instead of a letter.
    Press(EditWindow::KeyA + ('Q' - 'A'), kCtrl | kAlt);
    EXPECT_EQ(Shown(), "ab\xA3");
    // The first Left goes from 3 to 2, before the figurine; the second, with Shift, selects the
    // "b" at 1. Typing X then replaces that one letter and leaves the figurine alone.
    Press(EditWindow::KeyLeft);
    Press(EditWindow::KeyLeft, kShift);
    EXPECT_EQ(edit->GetCursor().length, 1u);
    TypeText("X");
    EXPECT_EQ(Shown(), "aX\xA3");
}

// Left at the start stays there; Ctrl with Left and Right jumps to the start of a word, Ctrl
// with Home to the start of an editable text.
TEST_F(EditWindowTest, CursorKeysAtTheStartAndByWords) {
    // The words start at 0, 3 and 6 and the text is 8 long, which gives the positions expected
    // below.
    TypeText("ab cd ef");
    edit->MoveTo(0);
    Press(EditWindow::KeyLeft);
    EXPECT_EQ(edit->GetCursor().position, 0u);
    EXPECT_EQ(edit->GetCursor().length, 0u);
    Press(EditWindow::KeyRight, kCtrl);
    EXPECT_EQ(edit->GetCursor().position, 3u);
    Press(EditWindow::KeyRight, kCtrl);
    EXPECT_EQ(edit->GetCursor().position, 6u);
    Press(EditWindow::KeyLeft, kCtrl);
    EXPECT_EQ(edit->GetCursor().position, 3u);
    edit->MoveTo(7);
    EXPECT_TRUE(Press(EditWindow::KeyHome, kCtrl)) << "the window takes the key";
    EXPECT_EQ(edit->GetCursor().position, 0u);
    EXPECT_TRUE(Press(EditWindow::KeyEnd, kCtrl));
    EXPECT_EQ(edit->GetCursor().position, 8u);
    EXPECT_TRUE(Press(EditWindow::KeyHome));
    EXPECT_EQ(edit->GetCursor().position, 0u);
    // The whole text fits on one page, so there is nowhere to go; the window must still report the
    // keys as taken.
    EXPECT_TRUE(Press(EditWindow::KeyPageDown));
    EXPECT_TRUE(Press(EditWindow::KeyPageUp));
}

// Delete removes the selection or the next character and leaves the clipboard alone; with
// Shift it cuts a selection, and without one it still deletes the next character.
TEST_F(EditWindowTest, DeleteCutsOnlyWithShift) {
    TypeText("abcd");
    // The clipboard outlives a single test, so it is emptied and given a known text before the
    // window is asked to leave it alone.
    Clipboard::Clear();
    Clipboard::CopyString(SString("kept"));
    edit->Select(0, 1);
    Press(EditWindow::KeyDelete);
    EXPECT_EQ(Shown(), "bcd");
    EXPECT_EQ(std::string(Clipboard::PasteString().GetStr()), "kept");
    // With nothing selected, Shift+Delete takes the "b" at the cursor, which leaves "cd".
    edit->MoveTo(0);
    Press(EditWindow::KeyDelete, kShift);
    EXPECT_EQ(Shown(), "cd");
    edit->Select(0, 1);
    Press(EditWindow::KeyDelete, kShift);
    EXPECT_EQ(Shown(), "d");
    // Pasting brings the "c" back in front of "d", which shows that the cut put it on the
    // clipboard in place of "kept".
    edit->Paste();
    EXPECT_EQ(Shown(), "cd");
}

TEST_F(EditWindowTest, PastedLineFeedsBecomeParagraphEnds) {
    // The replacement goes byte for byte, so the length stays the same. A lone \n becomes \r; in
    // \r\n the \r already ends the paragraph and the \n turns into a blank, so the second
    // paragraph starts with a space.
    const struct {
        const char* clip;
        const char* pasted;
    } cases[] = {{"a\nb", "a\rb"}, {"a\r\nb", "a\r b"}};
    for (const auto& c : cases) {
        // Empties the text so that each case is compared without what the case before it left.
        edit->SetText(SString(), SString());
        EXPECT_TRUE(edit->InsertFragment(TextFragment(SString(c.clip)), false));
        EXPECT_EQ(Shown(), c.pasted) << c.clip;
    }
    // Through the clipboard a lone line feed still arrives as a paragraph end.
    edit->SetText(SString(), SString());
    Clipboard::Clear();
    Clipboard::CopyString(SString("x\ny"));
    edit->Paste();
    EXPECT_EQ(Shown(), "x\ry");
}

TEST_F(EditWindowTest, CopyWithLinksTurnsUnlinkedAnchorsIntoSpacesAndPastesTheLinks) {
    // The literal is split after each \x04 because a hex escape takes in every hex digit that
    // follows: "\x04b" would be one character, not an anchor and a "b".
    Insert("a\x04"
           "b\x04"
           "c");
    // InsertLink brings its own anchor byte, so the text grows from five to six characters. The
    // anchor at 1 has the link; those at 2 and 4 have none.
    edit->GetDocument().InsertLink(1, ListLink(links, "one"), false); // a \4 \4 b \4 c
    EXPECT_EQ(Shown(), "a\x04\x04"
                       "b\x04"
                       "c");
    edit->Select(0, edit->GetDocument().GetLength());
    // The fragment keeps the length of the selection. The linked anchor stays \x04, and the two
    // without a link become blanks, since an anchor without a link would mean nothing in the text
    // it is pasted into.
    const std::unique_ptr<TextFragment> copy = edit->CopySelection();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(copy->chars.GetData()), copy->GetLength()),
              "a\x04 b c");
    edit->Copy();
    // As plain text the clipboard has the words the link shows in place of its anchor, so other
    // readers get "one" rather than a control byte.
    EXPECT_EQ(std::string(Clipboard::PasteString().GetStr()), "aone b c");
    edit->MoveTo(edit->GetDocument().GetLength());
    edit->Paste();
    EXPECT_EQ(Shown(), "a\x04\x04"
                       "b\x04"
                       "ca\x04 b c");
    // The paste starts at 6 with "a", so the pasted anchor stands at 7 and its link is found at 8.
    // The window gets the link back although the plain text holds just its words.
    ASSERT_NE(edit->GetDocument().LinkAt(8), nullptr);
    EXPECT_EQ(std::string(edit->GetDocument().LinkAt(8)->GetText().GetStr()), "one");
}

TEST_F(EditWindowTest, LinkAsItsOwnParagraphInsertsThreeBytes) {
    Insert("abcd");
    // Puts an anchor at index 2, between "ab" and "cd", so that the next insertion at the same
    // place has an existing link to push along.
    edit->GetDocument().InsertLink(2, ListLink(links, "x"), false);
    ASSERT_NE(edit->GetDocument().LinkAt(3), nullptr);
    // The three bytes are \r, the anchor and \r. The answer 3 counts them.
    EXPECT_EQ(edit->GetDocument().InsertLink(2, ListLink(links, "mid"), true), 3);
    EXPECT_EQ(Text(edit->GetDocument()), "ab\r\x04\r\x04"
                                         "cd");
    // The new anchor lies at 3, behind the added \r, so its link is at 4. The older link moved by
    // the three inserted bytes, from 3 to 6, and must not be mixed up with the new one.
    EXPECT_EQ(std::string(edit->GetDocument().LinkAt(4)->GetText().GetStr()), "mid");
    EXPECT_EQ(std::string(edit->GetDocument().LinkAt(6)->GetText().GetStr()), "x");
}

TEST_F(EditWindowTest, TabsWithoutStopsGoToTheNextFifty) {
    Insert("a");
    // Without stops in the style, a tab goes to the next multiple of 50 beyond the given x. From
    // 120 that is 150; at 150 exactly it has to move on to 200, or the tab would have no width.
    EXPECT_EQ(edit->GetDocument().NextTabStop(120, 0), 150);
    EXPECT_EQ(edit->GetDocument().NextTabStop(150, 0), 200);
}

TEST_F(EditWindowTest, ClickFollowsALinkOnceInReadOnlyAndTwiceWhenEditable) {
    Insert("go \x04 now");
    edit->GetDocument().InsertLink(3, ListLink(links, "target"), false);
    edit->GetDocument().DeleteRange(4, 1); // keep one anchor, the linked one
    edit->SetText(SString(), SString());
    Insert("go ");
    // The anchor goes to index 3, right behind "go ", which is the character the clicks below aim
    // at.
    edit->GetDocument().InsertLink(3, ListLink(links, "target"), false);
    edit->MoveTo(0);
    Pump();
    std::size_t line = 0;
    // The x of position 3 is the left edge of the link; three pixels more is a point inside its
    // first letter. XOfPosition also sets line, which this test does not need.
    const int x = edit->GetDocument().XOfPosition(3, line) + 3;
    const int y = edit->GetDocument().GetLayout().GetLines()[0].top + 4;
    // Sends the messages in the order of a real double click: down, up, double click, up. After
    // the first pair nothing may have been followed, because a single click in an editable window
    // just places the cursor.
    plat::SendMessage(edit->GetHWND(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON,
                      plat::MAKELPARAM(x, y));
    plat::SendMessage(edit->GetHWND(), plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(x, y));
    EXPECT_EQ(edit->GetLastActivated(), nullptr);
    plat::SendMessage(edit->GetHWND(), plat::WM_LBUTTONDBLCLK, plat::MK_LBUTTON,
                      plat::MAKELPARAM(x, y));
    plat::SendMessage(edit->GetHWND(), plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(x, y));
    EXPECT_NE(edit->GetLastActivated(), nullptr);

    // This window never gets SetEditable(true), so it is read-only. With the same size and the
    // same text as the other, the point x, y falls on the same link.
    EditWindow reader(host.get(), links);
    reader.SetPosSizePixel(Point(0, 0), Size(440, 320));
    reader.Show();
    SString chars;
    SString format;
    // The text comes as two strings, the characters and the format. Both are needed, since the
    // link has to arrive in the second window along with its anchor.
    ASSERT_TRUE(edit->GetText(chars, format));
    reader.SetText(chars, format);
    Pump();
    plat::SendMessage(reader.GetHWND(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON,
                      plat::MAKELPARAM(x, y));
    plat::SendMessage(reader.GetHWND(), plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(x, y));
    ASSERT_NE(reader.GetLastActivated(), nullptr);
    // Following the link also marks it as visited, on the very link object the text holds.
    EXPECT_TRUE(reader.GetLastActivated()->IsVisited());
}

// A typed letter takes the style of the letter before it; at the start of a paragraph or of a
// page, the style of the letter after it.
TEST_F(EditWindowTest, ATypedLetterTakesTheStyleOfTheParagraphItStarts) {
    // The styles differ in the indent alone, so the indent found on a typed letter tells which
    // neighbour it came from.
    const auto indented = [](int indent) {
        CTextStyle style = CTextStyle::Base();
        style.indent = indent;
        return style;
    };
    struct Case {
        const char* name;
        std::size_t at;
        int indent;
    };
    // The text is "ab\rcd\x05e", with c at 3, the page break at 5 and e at 6. Typing at 1 takes
    // the 10 of "a". At 3 the \r before has 20 but the letter gets the 30 of "c", and at 6 it gets
    // the 40 of "e", not the 30 of the break.
    for (const Case& c : {Case{"inside a paragraph", 1, 10}, Case{"after a paragraph end", 3, 30},
                          Case{"after a page break", 6, 40}}) {
        TextBuilder text;
        text.Append(SString("a"), indented(10));
        text.Append(SString("b\r"), indented(20));
        text.Append(SString("cd\x05"), indented(30));
        text.Append(SString("e"), indented(40));
        edit->SetText(SString(), SString());
        ASSERT_TRUE(edit->InsertFragment(text, false));
        edit->MoveTo(c.at);
        TypeText("x");
        ASSERT_EQ(edit->GetDocument().GetChar(c.at), 'x') << c.name;
        EXPECT_EQ(edit->GetDocument().StyleAt(c.at).indent, c.indent) << c.name;
    }
}

// A selection shows inverted from its first to its last letter, not to the line's end; without
// a selection the place of the cursor changes nothing in a read-only window's picture.
TEST_F(EditWindowTest, OnlyTheSelectedLettersShowInverted) {
    Insert("abcdef ghij");
    edit->SetEditable(false);
    edit->MoveTo(0);
    Pump();
    RZText& text = edit->GetDocument();
    std::size_t line = 0;
    const int y = text.GetLayout().GetLines()[0].top + 1;
    const auto at = [&](std::size_t position) { return text.XOfPosition(position, line); };
    // Halfway between the left edges of characters 1 and 3 lies within "bc", the two letters
    // selected later. The other point, between 4 and 5, lies in "e", beyond the selection's end at
    // 3.
    const int inside = (at(1) + at(3)) / 2;
    const int after = (at(4) + at(5)) / 2;
    const int cursorColumn = at(3);
    // The plain colours are read before anything changes, and later pixels are compared with them,
    // so the test does not depend on particular colours.
    const plat::COLORREF plainInside = Pixel(*edit, inside, y);
    const plat::COLORREF plainAfter = Pixel(*edit, after, y);
    const plat::COLORREF plainCursor = Pixel(*edit, cursorColumn, y);

    edit->MoveTo(3);
    // Asks for a full repaint and waits for it, so that the pixel read next shows the new state
    // and not the old picture.
    edit->Invalidate();
    Pump();
    EXPECT_EQ(Pixel(*edit, cursorColumn, y), plainCursor) << "the cursor without a selection";

    edit->Select(1, 2);
    edit->Invalidate();
    Pump();
    EXPECT_NE(Pixel(*edit, inside, y), plainInside) << "a selected letter";
    EXPECT_EQ(Pixel(*edit, after, y), plainAfter) << "a letter behind the selection";
}

TEST_F(EditWindowTest, PasteOverTheLimitChangesNothing) {
    // Leaves room for exactly two more characters, so the three of "xyz" are one too many.
    std::string big(RZText::kMaxLength - 2, 'a');
    Insert(big);
    Clipboard::Clear();
    Clipboard::CopyString(SString("xyz"));
    const std::size_t undoable = edit->GetUndoList().UndoableCount();
    // A paste that does not fit is refused as a whole: the text does not take the "xy" that would
    // still fit, and no undo action is left behind for it.
    edit->Paste();
    EXPECT_EQ(edit->GetDocument().GetLength(), big.size());
    EXPECT_EQ(edit->GetUndoList().UndoableCount(), undoable);
    // A paste that fills the text up to the limit exactly is taken.
    Clipboard::Clear();
    Clipboard::CopyString(SString("xy"));
    edit->Paste();
    EXPECT_EQ(edit->GetDocument().GetLength(), RZText::kMaxLength);
}

TEST_F(EditWindowTest, CaretShowTwiceCallsThePlatformOnce) {
    // A caret of the test's own on the window, apart from the one the window holds, so that its
    // call count covers just the steps made here.
    EditCaret caret;
    caret.Init(edit.get());
    caret.Show();
    // The count is taken after the first Show, so the test checks what the second one adds and not
    // what making a caret costs.
    const int calls = caret.GetPlatformCalls();
    caret.Show();
    EXPECT_EQ(caret.GetPlatformCalls(), calls);
    caret.SetSize(Size(1, 16));
    caret.SetSize(Size(1, 16));
    caret.Hide();
    caret.SetPos(Point(5, 6)); // hidden: only stored
    // Counted after the hidden move; the Show that follows adds a single call and brings the caret
    // up at the stored x of 5.
    const int hidden = caret.GetPlatformCalls();
    caret.Show();
    EXPECT_EQ(caret.GetPlatformCalls(), hidden + 1);
    EXPECT_EQ(caret.GetRect().Left(), 5);
}

// Each step of a caret without a window: whether it is made and shown afterwards, and how
// many repaints of its place it asked for. A move or a new size changes something when either
// coordinate does; a hidden caret only keeps them, and a new size makes a shown caret again.
TEST(EditCaret, StepsMakeShowAndRepaintTheCaret) {
    EditCaret caret;
    // Without a window there is nothing to draw on, yet the caret keeps its state and still counts
    // its repaints, which lets the steps run without a platform window.
    caret.Init(nullptr);
    // The rows work on one caret, so each starts from the state the row before left and their
    // order matters. A move of a shown caret asks for two repaints, the old place and the new one,
    // and a new size for one. While the caret is held, Show has no effect, and Destroy on a caret
    // already gone asks for nothing.
    const struct {
        const char* name;
        std::function<void()> step;
        bool created;
        bool visible;
        int repaints;
    } steps[] = {
        {"a first show makes it", [&] { caret.Show(); }, true, true, 1},
        {"the same place", [&] { caret.SetPos(Point(0, 0)); }, true, true, 0},
        {"another x", [&] { caret.SetPos(Point(3, 0)); }, true, true, 2},
        {"another y", [&] { caret.SetPos(Point(3, 4)); }, true, true, 2},
        {"the same size", [&] { caret.SetSize(Size(1, 16)); }, true, true, 0},
        {"another width", [&] { caret.SetSize(Size(2, 16)); }, true, true, 1},
        {"another height", [&] { caret.SetSize(Size(2, 18)); }, true, true, 1},
        {"hidden", [&] { caret.Hide(); }, true, false, 1},
        {"hidden again", [&] { caret.Hide(); }, true, false, 0},
        {"a move while hidden", [&] { caret.SetPos(Point(5, 6)); }, true, false, 0},
        {"shown again", [&] { caret.Show(); }, true, true, 1},
        {"held and hidden", [&] { caret.SetHold(1), caret.Hide(); }, true, false, 1},
        {"a show while held", [&] { caret.Show(); }, true, false, 0},
        {"released and shown", [&] { caret.SetHold(0), caret.Show(); }, true, true, 1},
        {"taken away", [&] { caret.Destroy(); }, false, false, 1},
        {"taken away again", [&] { caret.Destroy(); }, false, false, 0},
        {"a show makes it again", [&] { caret.Show(); }, true, true, 1},
    };
    for (const auto& s : steps) {
        // The counter runs on over all steps, so each step is judged by the difference from its
        // value just before.
        const int before = caret.GetPlatformCalls();
        s.step();
        EXPECT_EQ(caret.IsCreated(), s.created) << s.name;
        EXPECT_EQ(caret.IsVisible(), s.visible) << s.name;
        EXPECT_EQ(caret.GetPlatformCalls() - before, s.repaints) << s.name;
    }
    // Place and size outlive Hide and Destroy. The place is the 5, 6 set while hidden and the size
    // the last 2 by 18, so the far corner is 5 + 2 = 7 and 6 + 18 = 24.
    EXPECT_EQ(caret.GetRect(), CRectangle(5, 6, 7, 24));
}

// Each row edits an empty text, undoes the given number of times and compares what is left. One
// undo that takes back several keys shows that they were joined into one action; one that takes
// back a single key shows that they were not.
TEST_F(EditWindowTest, UndoTable) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; they reach the
        // window and the typing helpers through the fixture passed to them.
        void (*edits)(EditWindowTest&);
        int undos;
        const char* after;
    };
    const Case cases[] = {
        {"typing is one action", [](EditWindowTest& t) { t.TypeText("abc"); }, 1, ""},
        {"three backspaces are one action",
         [](EditWindowTest& t) {
             t.TypeText("abcd");
             t.edit->MoveTo(4);
             // Forgets the typing of "abcd", so the one undo can only act on the backspaces. They
             // leave "a", and a single undo has to bring back all of "bcd".
             t.edit->GetUndoList().Clear();
             for (int k = 0; k < 3; ++k)
                 t.Press(EditWindow::KeyBackspace);
         },
         1, "abcd"},
        {"three deletes are three actions",
         [](EditWindowTest& t) {
             t.TypeText("abcd");
             t.edit->MoveTo(0);
             t.edit->GetUndoList().Clear();
             // Unlike the backspaces, the deletes stay separate: "abcd" becomes "d", and one undo
             // returns just the last letter removed, giving "cd".
             for (int k = 0; k < 3; ++k)
                 t.Press(EditWindow::KeyDelete);
         },
         1, "cd"},
        {"typing over a selection is one action",
         [](EditWindowTest& t) {
             t.TypeText("abcd");
             t.edit->GetUndoList().Clear();
             // Typing "XY" over "bc" gives "aXYd". The removal of the selection and both letters
             // have to come back in one step.
             t.edit->Select(1, 2);
             t.TypeText("XY");
         },
         1, "abcd"},
        {"a backspace before text typed over a selection is its own action",
         [](EditWindowTest& t) {
             t.TypeText("axyb");
             t.edit->GetUndoList().Clear();
             // Z replaces "xy" and gives "aZb". The backspace at 1 then removes the "a", right
             // where the replacement began, and must not join it: one undo gives "aZb", not
             // "axyb".
             t.edit->Select(1, 2);
             t.TypeText("Z");
             t.edit->MoveTo(1);
             t.Press(EditWindow::KeyBackspace);
         },
         1, "aZb"},
        {"eleven edits, ten undone",
         [](EditWindowTest& t) {
             // Eleven separate actions are one more than the list keeps. The first falls out, so
             // eleven undos take back ten letters and the oldest "x" stays.
             for (int k = 0; k < 11; ++k) {
                 t.TypeText("x");
                 t.edit->MoveTo(0); // each typing starts its own action
             }
         },
         11, "x"},
        {"typing after an undo drops the redo",
         [](EditWindowTest& t) {
             t.TypeText("ab");
             // Moving the cursor ends the action for "ab", so "c" is an action of its own and can
             // be undone alone. "d" then takes its place, and the last undo removes "d" without
             // touching "ab" or bringing "c" back.
             t.edit->MoveTo(0);
             t.TypeText("c");
             t.edit->Undo();
             t.TypeText("d");
         },
         1, "ab"},
    };
    for (const Case& c : cases) {
        // Starts every row from an empty text, so that what is shown at the end comes from that
        // row's edits.
        edit->SetText(SString(), SString());
        c.edits(*this);
        for (int k = 0; k < c.undos; ++k)
            edit->Undo();
        EXPECT_EQ(Shown(), c.after) << c.name;
    }
}

TEST_F(EditWindowTest, BackspaceOverALinkAnchorIsItsOwnAction) {
    TypeText("ab");
    // The anchor goes behind "ab" at index 2, which makes the text three long; the cursor is then
    // set to 3, right after it.
    edit->GetDocument().InsertLink(2, ListLink(links, "L"), false);
    edit->MoveTo(3);
    Press(EditWindow::KeyBackspace); // the anchor with its link
    Press(EditWindow::KeyBackspace); // "b"
    EXPECT_EQ(Shown(), "a");
    // Backspaces over letters join into one action, but the one over the anchor may not: it has to
    // keep the link to give it back. So the first undo returns "b" alone and the second the anchor
    // together with its link.
    edit->Undo();
    EXPECT_EQ(Shown(), "ab");
    edit->Undo();
    EXPECT_EQ(Shown(), "ab\x04");
    EXPECT_NE(edit->GetDocument().LinkAt(3), nullptr);
}

TEST_F(EditWindowTest, LinesBreakAtTheOverflowingSpaceByAlignment) {
    RZText& text = edit->GetDocument();
    const TextLayout& layout = text.GetLayout();
    for (const auto alignment : {CTextStyle::AlignLeft, CTextStyle::AlignRight}) {
        TextBuilder line;
        line.Append(SString("ab wwww cd"));
        CTextStyle style = CTextStyle::Base();
        style.alignment = alignment;
        // The alignment belongs to the style, and styles are kept in a table, so the style is
        // entered once and its index set on every character of the line.
        const std::uint16_t index = line.attributes.GetTable().Intern(style);
        for (std::size_t k = 0; k < line.GetLength(); ++k)
            line.attributes.SetStyleIndex(k, index);
        edit->SetText(SString(), SString());
        ASSERT_TRUE(edit->InsertFragment(line, false));
        // A page one pixel too narrow for the space after the w's.
        text.SetLayoutWidth(100000);
        text.Layout();
        std::size_t row = 0;
        // In "ab wwww cd" the second space is character 7. Its two edges are measured on a page
        // wide enough for a single line, and the line's own x is taken off, because a
        // right-aligned line starts far from 0.
        const int beforeSpace = text.XOfPosition(7, row) - layout.GetLines()[0].x;
        const int afterSpace = text.XOfPosition(8, row) - layout.GetLines()[0].x;
        // Makes the page end one pixel inside the space after the w's, so the words before it
        // still fit and the space is the first thing that does not.
        text.SetLayoutWidth(afterSpace - 1);
        text.Layout();
        ASSERT_GE(layout.GetLines().size(), 2u);
        // Confirms the setup: the page is at least as wide as "ab wwww". The first line then has 7
        // characters when right-aligned, since the overflowing space goes to the next line, and 3,
        // "ab ", when left-aligned.
        EXPECT_GE(afterSpace - 1, beforeSpace);
        // Right-aligned: before the overflowing space; left-aligned: after the earlier one.
        EXPECT_EQ(layout.GetLines()[0].count, alignment == CTextStyle::AlignRight ? 7u : 3u)
            << alignment;
    }
    // A word longer than the page is split.
    edit->SetText(SString(), SString());
    Insert(std::string(60, 'w'));
    std::size_t row = 0;
    // The width of one w serves as the unit: a page of 25 of them splits the 60 letters, which
    // have no space to break at, into 25, 25 and 10.
    const int w = text.XOfPosition(1, row) - layout.GetLines()[0].x;
    text.SetLayoutWidth(w * 25);
    text.Layout();
    EXPECT_EQ(layout.GetLines().size(), 3u);
}

TEST_F(EditWindowTest, ALineAsWideAsThePageFitsAndOnePixelLessBreaksIt) {
    RZText& text = edit->GetDocument();
    const TextLayout& layout = text.GetLayout();
    Insert("abc def");
    text.SetLayoutWidth(100000);
    text.Layout();
    ASSERT_EQ(layout.GetLines().size(), 1u);
    // The width the line takes when nothing limits it. A page of exactly this width must not break
    // the line, so the comparison in the layout has to let equal widths pass.
    const int full = layout.GetLines()[0].width;
    text.SetLayoutWidth(full);
    text.Layout();
    EXPECT_EQ(layout.GetLines().size(), 1u);
    text.SetLayoutWidth(full - 1);
    text.Layout();
    ASSERT_EQ(layout.GetLines().size(), 2u);
    // The break comes after the space, so the first line has the four characters "abc ".
    EXPECT_EQ(layout.GetLines()[0].count, 4u);
    // A point on the second line's top belongs to it; the pixel above to the first line.
    const int second = layout.GetLines()[1].top;
    // A line covers the pixels from its top up to, but not including, the top of the next, so that
    // a point never falls on two lines.
    EXPECT_EQ(layout.LineAtY(second), 1u);
    EXPECT_EQ(layout.LineAtY(second - 1), 0u);
}

TEST_F(EditWindowTest, TheCaretLineAfterAFinalBreakKeepsTheParagraphsIndent) {
    TextBuilder indented;
    // The text ends with a paragraph end, so the layout adds an empty line for the caret. It has
    // no character to take a style from, and the indent must come from the paragraph before it.
    indented.Append(SString("ab\r"));
    CTextStyle style = CTextStyle::Base();
    style.indent = 30;
    const std::uint16_t index = indented.attributes.GetTable().Intern(style);
    for (std::size_t k = 0; k < indented.GetLength(); ++k)
        indented.attributes.SetStyleIndex(k, index);
    edit->SetText(SString(), SString());
    ASSERT_TRUE(edit->InsertFragment(indented, false));
    RZText& text = edit->GetDocument();
    text.Layout();
    const std::vector<CTextLine>& lines = text.GetLayout().GetLines();
    // One line holds the three characters, the other is the empty one for the caret.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].x, 30);
    EXPECT_EQ(lines[1].x, 30);
}

// A page ends below the last line that fits whole: the limit on a line's bottom keeps that line,
// one pixel less leaves it to the next page.
TEST_F(EditWindowTest, APageEndsBelowTheLastLineThatFitsWhole) {
    // There is no \r at the end, so the text has exactly three lines and no empty one for the
    // caret.
    Insert("one\rtwo\rthree");
    RZText& text = edit->GetDocument();
    text.Layout();
    const std::vector<CTextLine>& lines = text.GetLayout().GetLines();
    ASSERT_EQ(lines.size(), 3u);
    // PageEnd answers the bottom of a line, never a height in the middle of one. With the limit
    // one pixel above the second line's bottom, the page ends after the first line.
    EXPECT_EQ(text.PageEnd(0, lines[1].Bottom()), lines[1].Bottom());
    EXPECT_EQ(text.PageEnd(0, lines[1].Bottom() - 1), lines[0].Bottom());
}

// The lines form one chain: each entry starts with the character after the one before it and
// stands below it, and the chain covers the text.
TEST_F(EditWindowTest, TheLinesFollowEachOtherAsEntriesOfOneChain) {
    // The text has a paragraph that wraps at 120 pixels and an empty one between the two \r, so
    // the chain is checked across a soft break and across a line that holds nothing but its
    // paragraph end.
    Insert("first paragraph\rsecond one that runs on past the page's width\r\rlast");
    RZText& text = edit->GetDocument();
    text.SetLayoutWidth(120);
    text.Layout();
    const TextLayout& layout = text.GetLayout();
    const std::vector<CTextLineEntry>& entries = layout.GetLines();
    ASSERT_GE(entries.size(), 4u);
    std::size_t covered = 0;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        SCOPED_TRACE(k);
        // The start of a line is the sum of the counts before it. A character counted twice or
        // left out would shift all later starts and show here at the first line affected.
        EXPECT_EQ(layout.StartOf(k), covered);
        if (k > 0)
            EXPECT_GE(entries[k].top, entries[k - 1].Bottom());
        covered += entries[k].count;
    }
    EXPECT_EQ(covered, text.GetLength());
}

TEST_F(EditWindowTest, NothingIsLaidOutPastTheHeightLimit) {
    std::string lines;
    for (int k = 0; k < 3000; ++k)
        lines += "line\r";
    Insert(lines);
    // This is a reference to the layout's own lines and follows each new layout; hence the copy in
    // the loop below, made before the text is laid out again.
    const auto& laid = edit->GetDocument().GetLayout().GetLines();
    ASSERT_FALSE(laid.empty());
    // The layout stops while text remains: the last line it made starts above the limit and is
    // marked as the last one.
    EXPECT_TRUE(laid.back().lastLine);
    EXPECT_LT(laid.back().top, TextLayout::kHeightLimit);
    // Edits before the limit, across it and past it re-lay as a full layout would.
    for (const std::size_t at : {std::size_t{12}, std::size_t{14000}, std::size_t{7000}}) {
        edit->MoveTo(at);
        TypeText("a longer insertion\r");
        // Keeps the lines as the edit left them. Layout then builds all lines anew from the same
        // text, and both must agree in number, length, place and last-line mark.
        const std::vector<CTextLine> updated = laid;
        edit->GetDocument().Layout();
        ASSERT_EQ(updated.size(), laid.size()) << at;
        for (std::size_t k = 0; k < laid.size(); ++k) {
            EXPECT_EQ(updated[k].count, laid[k].count) << at << " line " << k;
            EXPECT_EQ(updated[k].top, laid[k].top) << at << " line " << k;
            EXPECT_EQ(updated[k].lastLine, laid[k].lastLine) << at << " line " << k;
        }
    }
}

TEST_F(EditWindowTest, FindWrapsAndIgnoresCase) {
    Insert("Alpha beta Gamma beta");
    // "beta" stands at 6 and at 17. From 12 the next one is at 17; from 18 there is none ahead, so
    // the search goes round to the start and finds 6, although it was asked for in capitals.
    edit->MoveTo(12);
    EXPECT_EQ(edit->Find(SString("beta"), false, false), 17);
    edit->MoveTo(18);
    EXPECT_EQ(edit->Find(SString("BETA"), true, true), 6);
    EXPECT_EQ(edit->GetCursor().position, 6u);
    // A text that does not occur gives -1, which is why the result is a signed number and not a
    // position.
    EXPECT_EQ(edit->Find(SString("delta"), true, false), -1);
}

TEST_F(EditWindowTest, HomeAndEndKeepToTheCursorsLayoutLine) {
    Insert("First paragraph\rSecond one here\rThird");
    // The first paragraph with its \r takes 16 characters, so the second line starts at 16 and
    // position 20 is offset 4 on it. The cursor keeps line and offset beside the position, and all
    // three have to agree.
    edit->MoveTo(20);
    EXPECT_EQ(edit->GetCursor().line.line, 1u);
    EXPECT_EQ(edit->GetCursor().line.offset, 4u);
    Press(EditWindow::KeyHome);
    EXPECT_EQ(edit->GetCursor().position, 16u);
    EXPECT_EQ(edit->GetCursor().line.offset, 0u);
    Press(EditWindow::KeyEnd);
    // Before the paragraph's break.
    EXPECT_EQ(edit->GetCursor().position, 31u);
    // Extends from 31 back to the start of the line. The cursor gives the lower end, 16, and the
    // length, 31 - 16 = 15, whichever way the selection was made.
    Press(EditWindow::KeyHome, kShift);
    EXPECT_EQ(edit->GetCursor().position, 16u);
    EXPECT_EQ(edit->GetCursor().length, 15u);
    // Typing follows the line: the cursor's line stays in step after the edit.
    edit->MoveTo(0);
    TypeText("New ");
    EXPECT_EQ(edit->GetCursor().line.line, 0u);
    EXPECT_EQ(edit->GetCursor().line.offset, 4u);
}

// Records the windows that asked for a find.
class FindRequests : public LinkHdl {
public:
    // Has the signature a Link calls: the sender arrives as an untyped pointer, here the window
    // that wants a text to find. The cast back relies on an EditWindow being what sends it.
    long OnRequest(void* window) {
        asked.push_back(static_cast<EditWindow*>(window));
        return 0;
    }
    std::vector<EditWindow*> asked;
};

TEST_F(EditWindowTest, CtrlFAsksTheOwnerWhatToFind) {
    FindRequests requests;
    Insert("abc");
    // Without a link there is nobody to ask, so the window leaves Ctrl+F untaken and its owner may
    // still use the key. Once the link is set, the same key is taken.
    EXPECT_FALSE(Press(EditWindow::KeyA + ('F' - 'A'), kCtrl));
    edit->SetFindRequestLink(
        Link(&requests, static_cast<Link::Function>(&FindRequests::OnRequest)));
    EXPECT_TRUE(Press(EditWindow::KeyA + ('F' - 'A'), kCtrl));
    ASSERT_EQ(requests.asked.size(), 1u);
    EXPECT_EQ(requests.asked.front(), edit.get());
    // The shortcut must not also type an "f" into the text.
    EXPECT_EQ(Shown(), "abc");
}

// A text of numbered paragraphs, far higher than the window.
std::string LongText(int paragraphs) {
    // Every paragraph ends with \r, so the text ends on an empty line, and the cursor stands there
    // after the insertion.
    std::string text;
    for (int k = 0; k < paragraphs; ++k)
        text += "Paragraph " + std::to_string(k) + "\r";
    return text;
}

TEST_F(EditWindowTest, TheScrollBarShowsOnlyWhileTheTextIsHigherThanThePage) {
    Insert("One short line");
    Pump();
    EXPECT_FALSE(edit->GetScrollBar().IsVisible());
    Insert(LongText(200));
    Pump();
    ASSERT_TRUE(edit->GetScrollBar().IsVisible());
    // The window is 320 pixels high, so this is the part of the text that cannot be seen at once
    // and the farthest it can scroll.
    const int hidden = edit->GetDocument().TextHeight() - 320;
    EXPECT_EQ(edit->GetScrollBar().GetRange().Max(), hidden);
    // The caret at the end scrolled its line into view; the thumb stands at the offset.
    const int atEnd = edit->GetScrollY();
    EXPECT_GT(atEnd, hidden - 320);
    EXPECT_EQ(edit->GetScrollBar().GetThumbPos(), atEnd);
    // The caret stays on the window.
    EXPECT_GE(edit->GetCaret().GetRect().Top(), 0);
    EXPECT_LE(edit->GetCaret().GetRect().Bottom(), 320);

    // A page step of the bar scrolls the text by a page.
    plat::SendMessage(
        edit->GetHWND(), plat::WM_VSCROLL, 2,
        reinterpret_cast<plat::LPARAM>(edit->GetScrollBar().GetPCScrollBar()->GetSafeHwnd()));
    // Code 2 of WM_VSCROLL is a page up, and a page is the window's height of 320. The message
    // names the bar it comes from in its last parameter.
    EXPECT_EQ(edit->GetScrollY(), atEnd - 320);
    EXPECT_EQ(edit->GetScrollBar().GetThumbPos(), atEnd - 320);
    // Dragging the thumb to the top shows the first line.
    plat::SendMessage(
        edit->GetHWND(), plat::WM_VSCROLL, 4,
        reinterpret_cast<plat::LPARAM>(edit->GetScrollBar().GetPCScrollBar()->GetSafeHwnd()));
    // Code 4 sets the thumb to the position in the upper half of the same word. That half is zero
    // here, which means the top.
    EXPECT_EQ(edit->GetScrollY(), 0);

    // Emptying the text hides the bar and scrolls back to the top.
    edit->ScrollBy(0, 100, true);
    edit->SetText(SString(), SString());
    EXPECT_FALSE(edit->GetScrollBar().IsVisible());
    EXPECT_EQ(edit->GetScrollY(), 0);
}

TEST_F(EditWindowTest, DraggingBelowTheWindowScrollsAndExtendsTheSelection) {
    Insert(LongText(200));
    edit->MoveTo(0);
    Pump();
    ASSERT_EQ(edit->GetScrollY(), 0);
    // The press at the top left corner fixes the selection's start at position 0. The move goes to
    // y = 340, 20 pixels below the window, with the button still down.
    plat::SendMessage(edit->GetHWND(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON,
                      plat::MAKELPARAM(2, 4));
    plat::SendMessage(edit->GetHWND(), plat::WM_MOUSEMOVE, plat::MK_LBUTTON,
                      plat::MAKELPARAM(40, 340));
    // One move has already scrolled the text. The loop after it waits up to 200 times 50
    // milliseconds for a timer tick to scroll further and ends as soon as one does, so a slow
    // machine does not fail the test.
    const int afterMove = edit->GetScrollY();
    EXPECT_GT(afterMove, 0);
    // The held mouse keeps scrolling the text, tick after tick.
    for (int wait = 0; wait < 200 && edit->GetScrollY() <= afterMove; ++wait)
        PumpFor(50);
    EXPECT_GT(edit->GetScrollY(), afterMove);
    plat::SendMessage(edit->GetHWND(), plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(40, 340));
    const int released = edit->GetScrollY();
    // The start of the selection stays where the button went down, while its end followed the
    // mouse into text that was not visible then.
    EXPECT_EQ(edit->GetCursor().position, 0u);
    EXPECT_GT(edit->GetCursor().length, 0u);
    // Waits long enough for further ticks to come; releasing the button must have ended them, so
    // the offset stays as it was.
    PumpFor(450);
    EXPECT_EQ(edit->GetScrollY(), released);
}

using editortest::MediaFolder;

TEST_F(EditWindowTest, StyledTextScreenshot) {
    // Heading, body with a bold word, a tab table, a link, a picture, a rule and a selection.
    const std::filesystem::path media =
        std::filesystem::temp_directory_path() / ("ardenix-editor-" + std::to_string(::getpid()));
    // The folder's name contains the process number, so test programs running at the same time do
    // not use each other's files.
    std::filesystem::create_directories(media);
    std::filesystem::copy_file(ardenix_testing::SourcePath("resources/bitmaps/1000.bmp"),
                               media / "7.bmp", std::filesystem::copy_options::overwrite_existing);
    MediaFolder database(media);
    // The picture link finds its file through this database. It is a local object, so the manager
    // is told to let go of it before the test ends.
    links.SetDatabase(&database);
    TextBuilder text;
    // Appends a part and then sets style and paragraph kind on just the characters it added, from
    // the old length to the new one, which leaves earlier parts as they were.
    const auto add = [&](const char* part, const CTextStyle& style, std::uint16_t kind) {
        const std::size_t at = text.GetLength();
        text.Append(SString(part));
        const std::uint16_t index = text.attributes.GetTable().Intern(style);
        for (std::size_t k = at; k < text.GetLength(); ++k) {
            text.attributes.SetStyleIndex(k, index);
            text.attributes.SetKind(k, kind);
        }
    };
    CTextStyle body = CTextStyle::Base();
    CTextStyle bold = body;
    bold.bold = true;
    CTextStyle table = body;
    // Three stops for three columns; each row of the table starts with a tab, so its first column
    // stands at 40 and not at the margin.
    table.tabs = {40, 200, 300};
    CTextStyle red = body;
    red.red = 0xC800;
    add("The Sicilian Defence\r", body, KindHeading1);
    add("Opening ideas\r", body, KindHeading2);
    add("Black answers ", body, KindBody);
    add("1.e4 with 1...c5", bold, KindBody);
    add(" and fights for d4. ", body, KindBody);
    add("Red remark.\r", red, KindBody);
    add("\tLine\tGames\tScore\r\tNajdorf\t1204\t52%\r\tDragon\t830\t48%\r", table, KindBody);
    add("See ", body, KindBody);
    edit->InsertFragment(text, false);
    const std::size_t linkAt = edit->GetDocument().GetLength();
    edit->GetDocument().InsertLink(linkAt, ListLink(links, "Kasparov - Topalov, 1999"), false);
    // Insert works at the cursor, and InsertLink was given a position of its own, so the cursor is
    // moved behind the new anchor before the sentence goes on.
    edit->MoveTo(edit->GetDocument().GetLength());
    Insert(" for the main game. The position: ");
    CBuffer picture(32);
    // Two length words and the five characters of "7.bmp" make 9; the second string is empty and
    // adds its length word alone.
    picture.WriteWord(2 + 5 + 2);
    picture.WriteString(SString("7.bmp"));
    picture.WriteString(SString());
    CBuffer pictureReader(picture.ToString());
    edit->GetDocument().InsertLink(edit->GetDocument().GetLength(),
                                   links.CreateLink(23, pictureReader), false);
    edit->MoveTo(edit->GetDocument().GetLength());
    Insert("\r");
    const auto& laid = edit->GetDocument().GetLayout().GetLines();
    // The last character is the \r just inserted, at length - 1, so the picture's anchor is the
    // one before it, at length - 2.
    const std::size_t pictureLine =
        edit->GetDocument().GetLayout().LineOf(edit->GetDocument().GetLength() - 2);
    EXPECT_GE(laid[pictureLine].ascent, 32); // the picture raises its line
    CBuffer rule(32);
    // The eight words that follow take two bytes each, which makes 16.
    rule.WriteWord(16);
    for (std::uint16_t w : {0, 0, 5, 5, 2, 0x8000, 0, 0})
        rule.WriteWord(w);
    CBuffer reader(rule.ToString());
    edit->GetDocument().InsertLink(edit->GetDocument().GetLength(), links.CreateLink(15, reader),
                                   true);
    edit->MoveTo(edit->GetDocument().GetLength());
    Insert("After the rule.");
    // The two headings take 21 and 14 characters, so the body starts at 35. The selection covers
    // the 13 characters "lack answers " and ends right before the bold move, so the picture shows
    // both edges of the inverted part.
    edit->Select(36, 13);
    Pump();
    edit->Invalidate();
    Pump();
    SaveScreenshot(*edit, "editwindow-styled.png");
    links.SetDatabase(nullptr);
    std::filesystem::remove_all(media);
}

// A media folder whose copies take the next number as their name.
class CopyingMediaFolder : public MediaFolder {
public:
    using MediaFolder::MediaFolder;
    // The name comes from a counter raised before use, so with copies at 100 the first file
    // copied, "7.bmp", becomes "101.bmp". The counter rises even when the copy fails, so no number
    // is used twice.
    bool CopyMediaFileFrom(TextLinkDatabase& source, const SString& name, SString& newName,
                           int type) override {
        const std::filesystem::path from = source.GetMediaFilePath(name, type).GetFull().GetStr();
        const std::string copy = std::to_string(++copies) + from.extension().string();
        // The new name is set again only after the copy has worked; a caller that gets false finds
        // it empty.
        newName = SString();
        // With an error code the copy reports failure, such as a missing source file, through its
        // result and does not throw.
        std::error_code failed;
        if (!std::filesystem::copy_file(from, folder / copy, failed))
            return false;
        newName = SString(copy.c_str());
        return true;
    }
    int copies = 100;
};

// A media record: the key and an empty second text. (A link's position is its anchor's index
// + 1.)
std::unique_ptr<AHyperLink> MediaLink(EditorLinkManager& owner, int type, const char* key) {
    CBuffer record(64);
    // The size covers the length word and characters of the key and the length word of the empty
    // second text: for "3.avi" 2 + 5 + 2 = 9.
    record.WriteWord(static_cast<std::uint16_t>(2 + std::strlen(key) + 2));
    record.WriteString(SString(key));
    record.WriteString(SString());
    CBuffer reader(record.ToString());
    return owner.CreateLink(type, reader);
}

// A video link shows the video's first picture at the video's size, made once: the link the
// user double-clicks to play it.
TEST_F(EditWindowTest, AVideoLinkShowsTheVideosFirstPicture) {
    const std::filesystem::path media =
        std::filesystem::temp_directory_path() / ("ardenix-video-" + std::to_string(::getpid()));
    std::filesystem::create_directories(media);
    {
        plat::MediaSources sources;
        // A generated moving picture serves as the source, so no camera is needed. As a live
        // source it delivers pictures at real speed, and the 800 milliseconds of waiting give the
        // file something to show.
        sources.video = "videotestsrc is-live=true pattern=ball";
        plat::MediaRecording recording;
        std::string error;
        ASSERT_TRUE(recording.Start((media / "3.avi").string(), sources, error)) << error;
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        // The recording has to be stopped before the file is used, because stopping is what
        // completes it.
        ASSERT_TRUE(recording.Stop()) << recording.LastError();
    }
    MediaFolder database(media);
    links.SetDatabase(&database);
    Insert("V");
    edit->GetDocument().InsertLink(1, MediaLink(links, 22, "3.avi"), false);
    const RZText& text = edit->GetDocument();
    const AHyperLink* video = text.LinkAt(2);
    ASSERT_NE(video, nullptr);
    const Bitmap* picture = text.PictureOf(*video);
    ASSERT_NE(picture, nullptr) << "the video shows a picture";
    EXPECT_EQ(picture->GetSize(), Size(320, 240)) << "the test picture's own size";
    // The same pointer is expected, not just an equal picture: the text keeps what it made, and
    // painting does not open the video again and again.
    EXPECT_EQ(text.PictureOf(*video), picture) << "made once";
    links.SetDatabase(nullptr);
    std::filesystem::remove_all(media);
}

// A click on either half of a sound's speaker follows its link in a read-only window.
TEST_F(EditWindowTest, AClickOnEitherHalfOfASpeakerFollowsItsLink) {
    const std::filesystem::path media =
        std::filesystem::temp_directory_path() / ("ardenix-speaker-" + std::to_string(::getpid()));
    std::filesystem::create_directories(media);
    // Four bytes are enough, since the test looks at the speaker's width and at whether the link
    // was followed, not at any sound.
    std::ofstream(media / "9.wav") << "RIFF";
    MediaFolder database(media);
    links.SetDatabase(&database);
    Insert("S");
    edit->GetDocument().InsertLink(1, MediaLink(links, 21, "9.wav"), false);
    edit->GetDocument().Layout();
    edit->MoveTo(0);
    Pump();
    SString chars;
    SString format;
    ASSERT_TRUE(edit->GetText(chars, format));
    std::size_t line = 0;
    // The anchor is character 1, behind the "S", so positions 1 and 2 are the speaker's left and
    // right edge.
    const int left = edit->GetDocument().XOfPosition(1, line);
    const int right = edit->GetDocument().XOfPosition(2, line);
    ASSERT_EQ(right - left, 16) << "the speaker's width";
    const int y = edit->GetDocument().GetLayout().GetLines()[0].top + 4;
    // The points lie 2 and 14 pixels into the 16. The second is nearer to the position behind the
    // anchor than to the one before it, so a click that went by the nearest cursor position alone
    // would miss the link.
    for (const int x : {left + 2, right - 2}) {
        // Each point gets a new window, so a link followed by the first click cannot make the
        // second check pass.
        EditWindow reader(host.get(), links);
        reader.SetPosSizePixel(Point(0, 0), Size(440, 320));
        reader.Show();
        reader.SetText(chars, format);
        Pump();
        plat::SendMessage(reader.GetHWND(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON,
                          plat::MAKELPARAM(x, y));
        plat::SendMessage(reader.GetHWND(), plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(x, y));
        EXPECT_NE(reader.GetLastActivated(), nullptr) << "x " << x - left << " of 16";
    }
    links.SetDatabase(nullptr);
    std::filesystem::remove_all(media);
}

// A picture and a sound inserted as a fragment copy their files, which become theirs and
// provisional; pasted (their kinds as aliases) they name the same files. A sound shows the
// speaker symbol and raises its line to it.
TEST_F(EditWindowTest, InsertedMediaLinksCopyTheirFilesAndASoundShowsTheSpeaker) {
    const std::filesystem::path media =
        std::filesystem::temp_directory_path() / ("ardenix-paste-" + std::to_string(::getpid()));
    std::filesystem::create_directories(media);
    std::filesystem::copy_file(ardenix_testing::SourcePath("resources/bitmaps/1000.bmp"),
                               media / "7.bmp", std::filesystem::copy_options::overwrite_existing);
    std::ofstream(media / "9.wav") << "RIFF";
    CopyingMediaFolder database(media);
    links.SetDatabase(&database);
    Insert("PS");
    // "PS" becomes "P", anchor, "S" with the first link, and the second goes behind it at 3. The
    // picture is then found at 2 and the sound at 4.
    edit->GetDocument().InsertLink(1, MediaLink(links, 23, "7.bmp"), false);
    edit->GetDocument().InsertLink(3, MediaLink(links, 21, "9.wav"), false);
    const RZText& text = edit->GetDocument();
    const AHyperLink* sound = text.LinkAt(4);
    ASSERT_NE(sound, nullptr);
    const Bitmap* speaker = text.PictureOf(*sound);
    ASSERT_NE(speaker, nullptr);
    EXPECT_EQ(speaker->GetSize(), Size(16, 16));
    EXPECT_GE(text.GetLayout().GetLines()[0].ascent, 16);
    // Links built from a stored record name files that exist already, so the manager has no
    // provisional files to its name yet.
    EXPECT_TRUE(links.GetFiles().empty());

    edit->Select(0, text.GetLength());
    const std::unique_ptr<TextFragment> copy = edit->CopySelection();
    edit->MoveTo(text.GetLength());
    // The four copied characters land at 4, so the new picture's link is at 6 and the sound's at
    // 8. The copies are made in text order, which gives them the numbers 101 and 102.
    ASSERT_TRUE(edit->InsertFragment(*copy, false));
    // The cast gives null when there is no link at the place and also when it is of another kind,
    // so the checks below cover both.
    const auto* picture = dynamic_cast<const FileBasedLink*>(text.LinkAt(6));
    const auto* copiedSound = dynamic_cast<const FileBasedLink*>(text.LinkAt(8));
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(copiedSound, nullptr);
    EXPECT_EQ(std::string(picture->GetKey().GetStr()), "101.bmp");
    EXPECT_EQ(std::string(copiedSound->GetKey().GetStr()), "102.wav");
    EXPECT_TRUE(std::filesystem::exists(media / "101.bmp"));
    EXPECT_EQ(links.GetFiles().size(), 2u);
    EXPECT_EQ(std::string(links.GetFiles()[0].GetStr()), (media / "101.bmp").string());
    EXPECT_NE(text.PictureOf(*copiedSound), nullptr);
    // Copying files is a state of the manager that is on during the insertion. It has to be off
    // again afterwards, or links made later would copy their files too.
    EXPECT_EQ(links.IsCopyingFiles(), false);

    edit->Select(0, 4);
    edit->Copy();
    edit->MoveTo(text.GetLength());
    // The originals go through the clipboard to the end of the text at 8, so the picture's anchor
    // is at 9 and its link at 10. This one keeps the key "7.bmp", does not own the file and adds
    // nothing to the manager's list.
    edit->Paste();
    const auto* alias = dynamic_cast<const FileBasedLink*>(text.LinkAt(10));
    ASSERT_NE(alias, nullptr);
    EXPECT_FALSE(alias->OwnsFile());
    EXPECT_EQ(std::string(alias->GetKey().GetStr()), "7.bmp");
    EXPECT_EQ(links.GetFiles().size(), 2u);
    links.SetDatabase(nullptr);
    std::filesystem::remove_all(media);
}

TEST_F(EditWindowTest, AnEditReLaysOnlyWhatItTouchedAndMatchesAFullLayout) {
    std::string body;
    for (int k = 0; k < 60; ++k)
        body += "Paragraph " + std::to_string(k) +
                " has words that wrap over the page width "
                "when they are many enough.\r";
    Insert(body);
    // The edits build on one another in one text. They cover its start, places inside wrapped
    // paragraphs, a new paragraph end and deletions, since each kind can move the line breaks
    // after it in another way.
    const struct {
        std::size_t at;
        const char* typed; // empty: delete five characters there
    } edits[] = {{0, "Start "}, {120, "wide words inserted here "},
                 {500, ""},     {37, "\r"},
                 {900, "x"},    {1500, ""},
                 {10, ""},      {2000, "end"}};
    for (const auto& edit_ : edits) {
        if (*edit_.typed != 0) {
            edit->MoveTo(edit_.at);
            TypeText(edit_.typed);
        } else {
            edit->Select(edit_.at, 5);
            Press(EditWindow::KeyDelete);
        }
        // This has to be a copy, because the full layout that follows replaces the lines it is
        // compared with.
        const std::vector<CTextLine> updated = edit->GetDocument().GetLayout().GetLines();
        edit->GetDocument().Layout();
        const std::vector<CTextLine>& full = edit->GetDocument().GetLayout().GetLines();
        ASSERT_EQ(updated.size(), full.size()) << edit_.at;
        for (std::size_t k = 0; k < full.size(); ++k) {
            EXPECT_EQ(updated[k].count, full[k].count) << edit_.at << " line " << k;
            EXPECT_EQ(updated[k].top, full[k].top) << edit_.at << " line " << k;
            // Place and width are compared as well as the breaks: a line whose characters are
            // right can still be drawn wrongly if its measures were not brought up to date.
            EXPECT_EQ(updated[k].x, full[k].x) << edit_.at << " line " << k;
            EXPECT_EQ(updated[k].width, full[k].width) << edit_.at << " line " << k;
        }
    }
}

TEST_F(EditWindowTest, AChangeOfTheProgramsDesignIsToldToEveryLinkOfTheText) {
    // A link that writes down what it is told. It points to a list outside itself because the text
    // takes over the links, and the test keeps no other way to look into them.
    struct DesignLink : EmptyLink {
        std::vector<int>* heard;
        explicit DesignLink(std::vector<int>& values) : heard(&values) {}
        void DesignChanged(int value) override { heard->push_back(value); }
    };
    AppEventBus bus;
    // A new window is made while the bus exists; the fixture's own was made before there was one.
    EditWindow window(host.get(), links);
    std::vector<int> heard;
    window.GetDocument().InsertLink(0, std::make_unique<DesignLink>(heard), false);
    window.GetDocument().InsertLink(1, std::make_unique<DesignLink>(heard), false);
    // The event numbered 17 reaches the links with its value 0x20, once for each of the two. The
    // event numbered 21 carries the same value and must not reach them, so the list stays at two
    // entries.
    AppEvent change(17, 0x20);
    BroadcastAppEvent(change);
    EXPECT_EQ(heard, (std::vector<int>{0x20, 0x20}));
    AppEvent other(21, 0x20);
    BroadcastAppEvent(other);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(EditWindowTest, AnInternalTextLinkMovesTheCursorOfItsManagersWindows) {
    AppEventBus bus;
    // Both windows show the same text, but only one shares its link manager with the link. The
    // search must stay among that manager's windows, although the other would find the word as
    // well.
    EditWindow own(host.get(), links);
    EditorLinkManager otherLinks;
    EditWindow other(host.get(), otherLinks);
    const SString text("Intro\rThe ending paragraph.");
    for (EditWindow* window : {&own, &other})
        window->InsertChars(reinterpret_cast<const std::uint8_t*>(text.GetStr()), text.Len(), false,
                            true);
    own.MoveTo(0);
    other.MoveTo(0);
    CBuffer writer(32);
    // The record is one string: a length word and the six letters of "ending", 8 bytes in all.
    writer.WriteWord(2 + 6);
    writer.WriteString(SString("ending"));
    CBuffer reader(writer.ToString());
    const std::unique_ptr<AHyperLink> link = links.CreateLink(12, reader);
    link->Activate();
    // "Intro" with its paragraph end takes 6 characters and "The " another 4, so "ending" starts
    // at 10.
    EXPECT_EQ(own.GetCursor().position, 10u);
    EXPECT_EQ(other.GetCursor().position, 0u);
}

namespace {

// A diagram of the starting position, built from its stored fields (version 700).
std::unique_ptr<AHyperLink> StartingDiagram(EditorLinkManager& owner) {
    // The packed board: square file * 8 + rank, two squares a byte, high nibble first.
    static constexpr std::uint8_t kBackRank[8] = {5, 3, 4, 2, 1, 4, 3, 5};
    // Starts with zeros, which stand for empty squares, so the loop sets just the two outer ranks
    // on either side. The pieces of the far side have the same codes plus 8.
    std::array<std::uint8_t, 64> squares{};
    for (int file = 0; file < 8; ++file) {
        squares[std::size_t(file * 8 + 0)] = kBackRank[file];
        squares[std::size_t(file * 8 + 1)] = 6;
        squares[std::size_t(file * 8 + 6)] = 6 + 8;
        squares[std::size_t(file * 8 + 7)] = std::uint8_t(kBackRank[file] + 8);
    }
    std::array<std::uint8_t, 32> board{};
    // The even square goes into the high half of the byte. The first two squares of file 0 are 5
    // and 6, which gives 0x56; its last two are 14 and 13, which gives 0xED.
    for (std::size_t i = 0; i < 64; i += 2)
        board[i / 2] = std::uint8_t(squares[i] << 4 | squares[i + 1]);
    CBuffer writer(64);
    writer.WriteBytes(board.data(), board.size());
    writer.WriteWord(1);           // size
    writer.WriteBytes(nullptr, 0); // no extras
    writer.WriteWord(0);           // design
    writer.WriteByte(0);           // follows the design
    CBuffer reader(writer.ToString());
    // The link is built directly from its fields and not through the manager, and this record has
    // no size word in front. The 700 tells the reader which layout of the fields to expect.
    return std::make_unique<PositionLink>(reader, 700);
}

// A text with a diagram saved as HTML: its square images go into the "gif" folder beside the
// page, every one the page names, and nothing is said; without them the user is told.
TEST_F(EditWindowTest, AnHtmlPageOfADiagramGetsItsSquareImagesBesideIt) {
    // The last argument lets the setting replace one that is already there. It holds for the whole
    // process, so it is put back at the end of the test.
    setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
    FeedBackManager feedback;
    plat::RecordingUiService ui;
    // Message boxes are recorded here and not shown, which lets the test read them and keeps it
    // from waiting for a user. The service is a local object, so the previous one is restored
    // before the end.
    plat::UiService* previous = plat::SetUiService(&ui);
    TypeText("Before the game ");
    std::unique_ptr<AHyperLink> diagram = StartingDiagram(links);
    ASSERT_NE(diagram, nullptr);
    ASSERT_GT(
        edit->GetDocument().InsertLink(edit->GetDocument().GetLength(), std::move(diagram), false),
        0);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ardenix-htmlpage-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    TextPageGenerator generator((folder / "notes.htm").string());
    HtmlStringOutput out;
    ASSERT_TRUE(edit->SaveAsHtml(out, generator, SString("Notes")));
    const std::string page = out.GetText();
    std::size_t named = 0;
    for (std::size_t at = page.find("src=\"gif/"); at != std::string::npos;
         at = page.find("src=\"gif/", at + 1), ++named) {
        // The text src=" is five characters long, so the name starts at at + 5 and runs to the
        // next quote. Taking at and 5 off the quote's position turns it into the length substr
        // wants.
        const std::string image = page.substr(at + 5, page.find('"', at + 5) - at - 5);
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / image)) << image;
    }
    // The board has 64 squares and the page names one image for each, repeated ones included.
    EXPECT_EQ(named, 64u) << page;
    EXPECT_TRUE(ui.boxes.empty());

    // Without the images among the resources the page is written and the user hears why its
    // diagrams show no pictures.
    const std::filesystem::path empty = folder / "no resources";
    std::filesystem::create_directories(empty);
    // Points the program to a folder that exists but holds no images, so the copying fails for
    // want of files.
    setenv("ARDENIX_RESOURCES", empty.c_str(), 1);
    // Removes the images of the first save; with them still in place the second page would have
    // its pictures.
    std::filesystem::remove_all(folder / "gif");
    HtmlStringOutput again;
    // Saving still succeeds: missing pictures are told to the user in one message and do not keep
    // the text from being written.
    EXPECT_TRUE(edit->SaveAsHtml(again, generator, SString("Notes")));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("could not be copied to " + (folder / "gif").string()),
              std::string::npos)
        << ui.boxes[0].text;
    setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
    plat::SetUiService(previous);
    std::filesystem::remove_all(folder);
}

} // namespace

namespace {

// The program's link manager as a paste sees it: while it holds copied items it makes a link
// to each; following links is left to the links.
class CopiedItemsManager : public LinkManager {
public:
    std::unique_ptr<AHyperLink> CreateLink(int, EditorLinkManager&, CBuffer&, bool, bool) override {
        return nullptr;
    }
    bool ActivateLink(AHyperLink&, EditorLinkManager&) override { return false; }
    std::vector<std::unique_ptr<AHyperLink>> ClipboardLinks(EditorLinkManager& owner) override {
        // Makes new links on every call and hands them to the caller. An empty list means the
        // program holds no copied items, and the paste then turns to the clipboard's text.
        std::vector<std::unique_ptr<AHyperLink>> made;
        for (const char* shown : copied)
            made.push_back(ListLink(owner, shown));
        return made;
    }
    // Holds bare pointers, so the texts have to live as long as the manager may be asked; the
    // tests use string literals.
    std::vector<const char*> copied;
};

} // namespace

// A paste while the program holds copied items inserts a link to each, a blank between, in
// place of the selection, as one step Ctrl+Z takes back; the links belong to the window's text.
// Without copied items the clipboard's text is pasted; a read-only window takes no link.
TEST_F(EditWindowTest, APasteOfCopiedItemsInsertsTheirLinksAsOneUndoableStep) {
    CopiedItemsManager program;
    // The manager is reached through this one installed pointer, so it is taken out again before
    // the local object ends.
    LinkManager::Install(&program);
    Insert("see xx here");
    Clipboard::Clear();
    // The clipboard holds text at the same time, so the first paste shows that copied items come
    // before it.
    Clipboard::CopyString(SString("plain"));
    program.copied = {"first game", "second game"};
    edit->Select(4, 2);
    edit->Paste();
    EXPECT_EQ(Shown(), "see \x04 \x04 here");
    // The selection "xx" at 4 gives way to an anchor at 4, a blank at 5 and an anchor at 6. The
    // cursor ends behind them at 7, and the links are found at 5 and 7.
    EXPECT_EQ(edit->GetCursor().position, 7u);
    ASSERT_NE(edit->GetDocument().LinkAt(5), nullptr);
    EXPECT_STREQ(edit->GetDocument().LinkAt(5)->GetText().GetStr(), "first game");
    EXPECT_STREQ(edit->GetDocument().LinkAt(7)->GetText().GetStr(), "second game");
    EXPECT_EQ(edit->GetDocument().LinkAt(7)->GetOwner(), &links);
    EXPECT_TRUE(edit->IsModified());
    // One step has to take out both links and the blank and bring "xx" back, so the removal of the
    // selection and the insertions form one action.
    edit->Undo();
    EXPECT_EQ(Shown(), "see xx here");
    EXPECT_EQ(edit->GetDocument().LinkAt(5), nullptr);

    program.copied.clear();
    edit->MoveTo(0);
    edit->Paste();
    EXPECT_EQ(Shown(), "plainsee xx here");

    program.copied = {"first game"};
    edit->SetEditable(false);
    // A read-only window refuses before anything is inserted. The call gives false for an empty
    // list as well as for a list with a link in it, and the text stays the same.
    EXPECT_FALSE(edit->InsertLinks({}));
    std::vector<std::unique_ptr<AHyperLink>> one;
    one.push_back(ListLink(links, "refused"));
    EXPECT_FALSE(edit->InsertLinks(std::move(one)));
    EXPECT_EQ(Shown(), "plainsee xx here");
    LinkManager::Install(nullptr);
}
