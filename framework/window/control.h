#pragma once
// Control: the base of the wrappers around the platform's native controls. A wrapper is a
// framework Window whose platform window is a native control of a registered control class,
// made through a small platform-control object (the RZ classes). The router routes the
// control's own messages to the Window operations, hands the command notifications the
// control sends its parent to the wrapper's ProcessCommandMsg, and reflects owner-draw,
// notify and colour requests back to the platform-control object, which raises the
// wrapper's links.
#include "framework/draw/color.h"
#include "framework/window/window.h"

class Texture;

class Control : public Window {
public:
    // Leaves the router's table of controls; the Window part destroys the native control and
    // deletes the platform-control object.
    ~Control() override;

protected:
    // A bare window without a frame or platform window; the wrapper creates its control.
    Control();

    // ORs the platform style bits of the framework flags that every control honours
    // (0x0001 thin border, 0x0010 tab stop, 0x0020 group, 0x0100 class-specific bit).
    void TranslateControlStyles(unsigned long& style, int flags);
    // Answers false: a command notification of the native control is not handled here.
    bool ProcessCommandMsg(unsigned long command) override;

    // Construction steps 2 to 4: counts the parent's next control identifier (0 without a
    // parent), stores the parent and prepares the window; answers the identifier.
    int AttachToParent(Window* parentWindow);
    // Construction step 5: marks the window owner of `object` (the platform-control object,
    // owned from now on), creates the native control of the registered class with an empty
    // caption, the style, the rectangle (left, top, right, bottom), the parent and the
    // identifier, and stores the object as the window's platform window.
    void CreateNativeControl(CWnd* object, const char* className, unsigned long style,
                             unsigned long exStyle, const plat::RECT& rect, CWnd* parentWnd,
                             int id);
    // Construction steps 6 and 7: routes the window and enters it in the router's table of
    // controls under its handle.
    void FinishControlCreate();
    // Sends a font handle to the native control with redraw.
    void SendFontToControl(plat::HFONT font);
    // The background colour a text control shows for a texture: the texture's colour on this
    // window, lightened.
    Color TextBackgroundOf(const Texture& texture);
};
