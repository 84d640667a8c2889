#pragma once
// ToolTip: the framework's tool-tip control. A Control whose platform window is an
// RZToolTipCtrl; besides texts it can paint a picture in place of the tip's text and mark a
// point on it with a small cross (a map with a location, a photograph).
#include "framework/base/sstring.h"
#include "framework/draw/bitmap.h"
#include "framework/window/control.h"
#include "platform/controls/tooltipcontrol.h"
#include "platform/system/cstring.h"

// The platform tool tip of a ToolTip: draws the picture in picture mode.
class RZToolTipCtrl : public plat::CToolTipCtrl {
public:
    // No picture; scalars 0; draw-picture, stretch and transparent flags off.
    RZToolTipCtrl() = default;

    // The picture becomes a copy of `picture`; `stretch` stretches it to the text area.
    void SetBitmap(Bitmap picture, bool stretch);
    // Switches picture mode on or off and puts both scalars back to 0.
    void EnableDrawBitmap(bool on);
    // The marked point as fractions of the text area's width and height.
    void SetScalarX(float x) { scalarX = x; }
    void SetScalarY(float y) { scalarY = y; }
    // Draws the picture at its own size without its magenta pixels.
    void SetTransparent(bool on) { transparent = on; }
    // Does nothing: the tip's text comes from its tools.
    void SetText(const SString& text);
    // Whether picture mode is on.
    bool IsDrawBitmap() const { return drawBitmap; }

    // The reflected custom-draw and TTN_SHOW notifications.
    plat::BOOL OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                        plat::LRESULT* result) override;

private:
    // The custom-draw handler: the picture in picture mode; the answer for the stage.
    plat::LRESULT OnCustomDraw(plat::NMCUSTOMDRAW& draw);
    // The tip is shown: it stays where the control puts it; handled.
    plat::LRESULT OnTTNShow();
    void DrawPicture(plat::NMCUSTOMDRAW& draw, const std::string& text);

    Bitmap picture;
    float scalarX = 0.0f;
    float scalarY = 0.0f;
    bool drawBitmap = false;
    bool stretch = false;
    bool transparent = false;
};

class ToolTip : public Control {
public:
    // A tip for the parent with the style TTS_NOPREFIX (no platform parent for null).
    explicit ToolTip(Window* parent);
    // The same with the given tool-tip style.
    ToolTip(Window* parent, unsigned long style);
    // Deletes the platform tool tip with the window.
    ~ToolTip() override;

    // Registers a tool of the window (null rectangle: the whole window); the text may be
    // LPSTR_TEXTCALLBACKA. True when the control accepted it.
    bool AddTool(CWnd* window, const char* text, const plat::RECT* rect, unsigned id);
    // Removes the tool.
    void DelTool(CWnd* window, unsigned id);
    // New text for the tool.
    void UpdateTipText(plat::CString& text, CWnd* window, unsigned id);
    // New text for the tool from a string resource number; this layer has no string
    // resources, so the tool's text becomes empty.
    void UpdateTipText(unsigned stringId, CWnd* window, unsigned id);
    // New text for tool 0 of the parent window.
    void SetText(const SString& text);
    // The tip's title and title icon.
    void SetTitle(unsigned icon, const SString& title);
    // The automatic delay; the initial, pop-up and reshow delays follow from it.
    void SetDelayTime(unsigned milliseconds);
    // Hands a mouse message to the control.
    void RelayEvent(plat::MSG message);
    // The number of tools.
    int GetToolCount();
    // Redisplays the current tip.
    void ForceUpdate();
    // Hides the current tip.
    void Pop();
    // Space between the tip's border and its text.
    void SetMargin(plat::RECT margins);
    // Passed to the RZToolTipCtrl operations of the same names.
    void SetBitmap(Bitmap picture, bool stretch);
    void EnableDrawBitmap(bool on);
    void SetScalarX(float x);
    void SetScalarY(float y);
    void SetTransparent(bool on);
    // Does nothing.
    void ParseLinks(CWnd* window, const plat::RECT* rect, unsigned id);
    // The platform tool tip.
    RZToolTipCtrl* GetPCToolTipCtrl() const { return toolTipCtrl; }

private:
    void InitToolTip(Window* parent, unsigned long style);
    void CreateCToolTipCtrl(CWnd* parent, unsigned long style);

    RZToolTipCtrl* toolTipCtrl = nullptr;
};
