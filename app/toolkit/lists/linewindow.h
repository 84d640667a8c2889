#pragma once
// LineWindow: the body of a list window, the child window in which the lines are drawn. It
// turns mouse presses, drags and releases into cursor and selection changes of its list and
// hands drops on the lines to the list.
#include "framework/draw/geometry.h"
#include "framework/window/timer.h"
#include "framework/window/window.h"

#include <cstdint>

class ListWindow;

class LineWindow : public Window {
public:
    // Milliseconds of the press timer.
    static constexpr unsigned long kPressDelay = 300;

    // The body of the list; its style is the list's with the multi-selection bit set.
    LineWindow(ListWindow& list, std::uint32_t style);

    // Asks the list to paint the rows of the area.
    void Paint(const CRectangle& area) override;
    // Takes the font, its colour kept readable on the rows (a classic black or dark red text on
    // the rows of a dark desktop draws light).
    void ChangeFont(const Font& font) override;
    void MouseButtonDown(const MouseEvent& event) override;
    void MouseButtonUp(const MouseEvent& event) override;
    void MouseMove(const MouseEvent& event) override;
    // Drops are the list's.
    unsigned long QueryDrop(const DropEvent& event) override;
    bool Drop(const DropEvent& event) override;
    // Notifications (the tool tips' text requests) are the list's.
    bool ProcessNotifyMsg(unsigned wParam, long lParam) override;

    std::uint32_t GetStyle() const { return style; }
    // Runs from a mouse press until the button is released, the mouse moves or a double click
    // comes; list subclasses set what it does when it fires (dragging lines out starts from it).
    Timer& GetPressTimer() { return pressTimer; }
    bool IsPressed() const { return pressed; }

private:
    void PressSingle(const MouseEvent& event, int row, int visibleLines);
    void DragSelect(const MouseEvent& event, bool mostlySideways);

    ListWindow& list;
    std::uint32_t style;
    bool pressed = false;
    bool extended = false;
    bool dragStarted = false;
    bool pressedTwice = false;
    Timer pressTimer;
    // Both start at the top-left corner: Point leaves its numbers unset, and the first move
    // after a press is judged against the last move position.
    Point pressPosition{0, 0};
    Point lastMovePosition{0, 0};
};
