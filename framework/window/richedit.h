#pragma once
// RichEdit: a native rich-text edit. The program creates it read-only, sets its options,
// streams formatted text into it and scrolls it to the end as text arrives. Its platform
// object adds a right-button context menu with "Cut", "Copy" and "Paste".
#include "framework/draw/brush.h"
#include "framework/window/control.h"
#include "platform/controls/richeditcontrol.h"

// The platform rich edit object: the background brush once a texture was given, and the
// context menu with its three commands.
class RZRichEdit : public plat::CRichEditCtrl {
public:
    // The command numbers of the context menu.
    static constexpr plat::UINT CommandPaste = 43000;
    static constexpr plat::UINT CommandCopy = 43001;
    static constexpr plat::UINT CommandCut = 43002;

    // Keeps a solid brush of the colour, turns the custom background on and makes the colour
    // the control's own background colour.
    void SetBackground(const Color& color);
    // Colour requests while custom: the text background colour and the brush.
    plat::BOOL OnChildNotify(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                             plat::LRESULT* result) override;
    // The right-button press opens the context menu; the three command messages paste, copy
    // and cut.
    plat::BOOL OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                        plat::LRESULT* result) override;

private:
    // Shows the menu at the cursor and posts the chosen command to the control.
    void ShowContextMenu();

    Brush background;
    bool customBackground = false;
};

class RichEdit : public Control {
public:
    // A wrapper without a platform control.
    RichEdit();
    // A rich edit of the kind (as for Edit) under the parent.
    RichEdit(Window* parent, int style, int kind);

    // Sets the native text.
    void SetText(const SString& text);
    // The native text.
    SString GetText() override;
    // Makes the control read-only.
    void SetReadOnly();
    // The platform's option message with the operation and the options.
    void SetOptions(unsigned short operation, unsigned long options);
    // Streams formatted text in; the platform's result (characters read).
    long StreamIn(int format, plat::EDITSTREAM& stream);
    // The platform's clipboard messages.
    void Copy();
    void Paste();
    void Cut();
    // Scrolls down by as many lines as the control has.
    void ScrollToBottom();
    // Accepts a limit and does nothing.
    void ChangeMaxTextLen(unsigned length);
    // The output device's font, the held font, and the native control's font with redraw.
    void ChangeFont(const Font& newFont) override;
    // The texture's colour raised by 14, 12 and 12 percent becomes the background.
    void ChangeBackgroundTexture(const Texture& texture) override;
    // The modify link, called when the control reports a text change.
    void SetModifyHdl(const Link& link) { modifyHdl = link; }
    // Stores the enter link; nothing calls it.
    void SetEnterHdl(const Link& link) { enterHdl = link; }
    // A text change (code 0x300) calls Modify and is handled; others are not.
    bool ProcessCommandMsg(unsigned long command) override;
    // The native control paints itself.
    bool OwnPaintingAllowed() const override { return false; }
    // Keys pass KeyInput first.
    bool OwnKeyInputAllowed() const override { return true; }
    // Calls the modify link with the rich edit.
    virtual void Modify();

protected:
    // The construction steps after the identifier.
    void InitRichEdit(Window* parent, int style, int kind, int id);

    RZRichEdit* platformRichEdit = nullptr;
    Link modifyHdl;
    Link enterHdl;
    Font richEditFont;

private:
    // The create step.
    void CreateRichEdit(CWnd* parent, int style, int kind, int id);
};
