#pragma once
// PrintViewMaker: how the printing layer makes a game kernel's print views (its diagram, game,
// score-sheet and profile prints). A kernel without one prints nothing.

class RZView;
struct RZPrintInfo;

class PrintViewMaker {
public:
    virtual ~PrintViewMaker() = default;

    // Makes a print view as a child of the frame filling it and starts its preview; null when
    // none was made.
    virtual RZView* CreatePrintView(void* frame, const RZPrintInfo& info) = 0;
};
