#pragma once
// ScrollBar: a framework window over a native scroll bar. It turns the bar's scroll messages
// into line, page and drag steps with a delta and calls its scroll link for each step and
// its end-of-scroll link when the user lets go.
#include "framework/base/link.h"
#include "framework/draw/brush.h"
#include "framework/draw/geometry.h"
#include "framework/window/window.h"
#include "platform/controls/scrollbarcontrol.h"

#include <cstdint>

// The kind of the current scroll step.
enum ScrollType : std::int32_t {
    ScrollNone = 0,
    ScrollLineUp = 1,
    ScrollLineDown = 2,
    ScrollPageUp = 3,
    ScrollPageDown = 4,
    ScrollDrag = 5,
};

// The platform scroll bar of a ScrollBar: answers its reflected colour request with a
// solid brush once a texture was given.
class RZScrollBar : public plat::CScrollBar {
public:
    // The platform's own colours until a texture is given.
    RZScrollBar() = default;
    // Keeps a solid brush of the texture's colour as seen on the bar's own device context.
    void ChangeBackgroundTexture(const Texture& texture);

    // The reflected colour request.
    plat::BOOL OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                        plat::LRESULT* result) override;

private:
    Brush background;
    bool customBackground = false;
};

class ScrollBar : public Window {
public:
    // Creates the native scroll bar under the parent (style 0x1 thin border, 0x2000 vertical,
    // 0x1000 top-aligned) with range 0 to 500 and position 40, and enters it in the router.
    ScrollBar(Window* parent, int style);
    // Leaves the router's table of scroll bars.
    ~ScrollBar() override;

    // The scroll and end-of-scroll links.
    void ChangeScrollHdl(const Link& link) { scrollHdl = link; }
    void ChangeEndScrollHdl(const Link& link) { endScrollHdl = link; }
    Link GetScrollHdl() const { return scrollHdl; }
    Link GetEndScrollHdl() const { return endScrollHdl; }
    // Sets the native range without redrawing unless unchanged; the last position becomes
    // the current position.
    void ChangeRange(const Range& range);
    // The stored range.
    Range GetRange() const { return Range(rangeMin, rangeMax); }
    // Sets the native position with redraw; last and tracking position become it.
    void ChangeThumbPos(short position);
    // The tracking position during a drag, else the native position.
    short GetThumbPos() const;
    // Line and page sizes.
    void ChangeLineSize(short size) { lineSize = size; }
    short GetLineSize() const { return lineSize; }
    void ChangePageSize(short size) { pageSize = size; }
    short GetPageSize() const { return pageSize; }
    // The delta and type of the current step; 0 outside the scroll link.
    short GetDelta() const { return delta; }
    ScrollType GetType() const { return type; }
    // The platform scroll bar.
    RZScrollBar* GetPCScrollBar() const { return scrollBar; }

    // Calls the scroll link with the scroll bar.
    virtual void Scroll();
    // Calls the end-of-scroll link with the scroll bar.
    virtual void EndScroll();
    // The native bar's colour request is answered with a solid brush of the texture's colour.
    void ChangeBackgroundTexture(const Texture& texture) override;
    // Sets the text background colour to dark red; true.
    bool ProcessCtlColorMsg(plat::HDC dc) override;
    // False: the native bar paints itself.
    bool OwnPaintingAllowed() const override;

    // Handles one scroll message of the native bar; true when it was a step or the end.
    bool ProcessScroll(unsigned message, unsigned wParam, long lParam);

private:
    void Step(ScrollType stepType, short stepDelta, short position);
    short LimitedDelta(short size, bool down) const;

    RZScrollBar* scrollBar = nullptr;
    Link scrollHdl;
    Link endScrollHdl;
    std::int32_t rangeMin = 0;
    std::int32_t rangeMax = 0;
    short lineSize = 1;
    short pageSize = 1;
    short delta = 0;
    ScrollType type = ScrollNone;
    bool tracking = false;
    short trackingPos = 0;
    short lastPos = 0;
};
