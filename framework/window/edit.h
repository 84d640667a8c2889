#pragma once
// Edit: a native edit control for single-line or multi-line text. The native control reports
// every change of its text; the edit turns it into its modify link. SingleLineEdit also
// catches the Return and Tab keys (enter and tab links) before the native control sees them;
// MultiLineEdit leaves every key to the native control.
#include "framework/draw/brush.h"
#include "framework/window/control.h"
#include "platform/controls/editcontrol.h"

// The platform edit object: answers the edit's colour request with its background brush once
// a texture was given.
class RZEdit : public plat::CEdit {
public:
    // Keeps a solid brush of the colour and turns the custom background on.
    void SetBackground(const Color& color);
    // The colour request: the text background colour and the brush, when custom.
    plat::BOOL OnChildNotify(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                             plat::LRESULT* result) override;

private:
    Brush background;
    bool customBackground = false;
};

class Edit : public Control {
public:
    // A wrapper without a platform control.
    Edit();
    // An edit of the kind (4096 single-line, 8192 multi-line, 2048 digits only) under the parent.
    Edit(Window* parent, int style, int kind);

    // Install the links.
    void SetModifyHdl(const Link& link) { modifyHdl = link; }
    void SetEnterHdl(const Link& link) { enterHdl = link; }
    void SetTabHdl(const Link& link) { tabHdl = link; }
    // Sets the native text (raises the modify link).
    void SetText(const SString& text);
    // The native text.
    SString GetText() override;
    // The native text limit.
    void ChangeMaxTextLen(unsigned length);
    // An empty selection at the character position, scrolled into view.
    void SetCaretToPos(int position);
    // The text shown while the edit is empty.
    void SetCueBanner(const SString& text);
    // The output device's font, the held font, and the native control's font with redraw.
    void ChangeFont(const Font& newFont) override;
    // The texture's colour raised by 14, 12 and 12 percent becomes the edit's background.
    void ChangeBackgroundTexture(const Texture& texture) override;
    // A text change (code 0x300) calls Modify and is handled; others are not.
    bool ProcessCommandMsg(unsigned long command) override;
    // The native edit paints itself.
    bool OwnPaintingAllowed() const override { return false; }
    // Keys pass KeyInput first.
    bool OwnKeyInputAllowed() const override { return true; }
    // Calls the modify link with the edit.
    virtual void Modify();

protected:
    // The construction steps after the identifier.
    void InitEdit(Window* parent, int style, int kind, int id);

    RZEdit* platformEdit = nullptr;
    Link modifyHdl;
    Link enterHdl;
    Link tabHdl;
    Font editFont;

private:
    // The create step: the platform object with the style of the kind and flags.
    void CreateEdit(CWnd* parent, int style, int kind, int id);
};

class SingleLineEdit : public Edit {
public:
    // A single-line edit (kind 4096).
    SingleLineEdit(Window* parent, int style);
    // Return calls the enter link, Tab the tab link; both are consumed.
    bool KeyInput(const KeyEvent& event) override;
};

class MultiLineEdit : public Edit {
public:
    // A multi-line edit (kind 8192) that wants Return.
    MultiLineEdit(Window* parent, int style);
    // Leaves every key to the native edit.
    bool KeyInput(const KeyEvent& event) override;
    // One tab-stop distance in dialog units.
    void SetTabStops(int distance);
};
