#pragma once
// Static: a native static control that the library draws itself: one line of the window
// text, left-aligned and vertically centred, over the parent's themed background when
// visual styles are on.
#include "framework/window/control.h"
#include "platform/controls/staticcontrol.h"

#include <memory>

class Static;

// The platform static object: draws its wrapper's text on owner-draw requests and answers
// colour requests like a button.
class RZStatic : public plat::CStatic {
public:
    // A platform static of the wrapper (not owned).
    explicit RZStatic(Static* owner) : wrapper(owner) {}
    // Owner draw, colour requests and custom draw (the default).
    plat::BOOL OnChildNotify(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                             plat::LRESULT* result) override;

private:
    // Draws the window text into the item rectangle of the request.
    void DrawItem(const DRAWITEMSTRUCT& item);

    Static* wrapper;
};

class Static : public Control {
public:
    // A static text under the parent; the text is the window text.
    Static(Window* parent, int style);
    // Deletes the font object.
    ~Static() override;
    // The platform static object.
    RZStatic* GetPCStatic() const { return platformStatic; }
    // Visual styles on remove the owner-draw style; off add it.
    void OnThemeChanged() override;
    // Never consumes focus changes.
    bool ProcessFocusMsg(unsigned message, unsigned wParam, long lParam) override;
    // The native static paints itself.
    bool OwnPaintingAllowed() const override { return false; }
    // Answers false.
    bool ProcessCommandMsg(unsigned long command) override;
    // Answers false.
    bool ProcessDrawItem(DRAWITEMSTRUCT* item) override;

protected:
    // A wrapper without a platform static.
    Static();
    // The construction steps; switches the update mode on.
    void InitStatic(Window* parent, int style, int kind, int id);
    // The create step: platform object, style, the 8.5-point "MS Sans Serif" font.
    void CreateStatic(CWnd* parent, int style, int kind, int id);

private:
    friend class RZStatic;
    // The background brush while visual styles are off; null otherwise.
    plat::HBRUSH ColorRequestBrush();

    RZStatic* platformStatic = nullptr;
    std::unique_ptr<Font> staticFont;
};
