#pragma once
// The text windows of the engine-output pane: EngineOutputFixedText (the main line as one
// block of plain text), EngineOutputCenteredText (the name, move, time, score and depth boxes)
// and NodeText (the node box, whose click chooses between the node count and the speed).
// Their clicks go back to the pane: a right click opens the pane's context menu where it was
// made.
#include "app/toolkit/widgets/centeredtext.h"
#include "app/toolkit/widgets/figurinefixedtext.h"
#include "framework/base/link.h"

class EngineOutputWindow;

class EngineOutputFixedText : public FigurineFixedText {
public:
    // The draw style of one block of text (the single-line flag of the text drawing).
    static constexpr unsigned long kBlockStyle = 32;

    // A child of the pane (not owned), drawing its text as one block.
    explicit EngineOutputFixedText(EngineOutputWindow* pane);
    // A right click opens the pane's context menu at it; other clicks go to the pane.
    void MouseButtonDown(const MouseEvent& event) override;
    // Where the last right click was, in the pane's coordinates.
    Point GetLastClick() const { return lastClick; }

private:
    EngineOutputWindow* owner;
    Point lastClick;
};

class EngineOutputCenteredText : public FigurineCenteredText {
public:
    // A bordered child of the pane (not owned) without a click link.
    explicit EngineOutputCenteredText(EngineOutputWindow* pane);
    // The click's position goes into the click link, which is called with this window when
    // it has a target; otherwise the event goes to the pane.
    void MouseButtonDown(const MouseEvent& event) override;
    // The position of the last click, in this window's coordinates.
    Point GetClickPosition() const { return clickPosition; }

    // Called with this window on a click (empty: the pane gets the click).
    Link textClick;

protected:
    // The event passed on to the pane, at the same place in the pane's coordinates.
    void PassToPane(const MouseEvent& event);

    EngineOutputWindow* owner;
    Point clickPosition;
};

class NodeText : public EngineOutputCenteredText {
public:
    explicit NodeText(EngineOutputWindow* pane) : EngineOutputCenteredText(pane) {}
    // A left click asks the pane's node display choice; other clicks go as the base's.
    void MouseButtonDown(const MouseEvent& event) override;
};
