#pragma once
// How far one press of a camera button moves the view: a button held down moves in growing
// steps, counted across its repeats and reset by a fresh click or another button.

// Counts the presses of the camera buttons and answers the step divisor of each.
class NavStepCounter {
public:
    // Records one press of button (a click, or a repeat while held) and answers the divisor n
    // of the turning step 2 pi / n: 300, then 100 from the fourth press of a run, then 50
    // from the ninth. A repeat also switches the preview on, a click off.
    int Press(int button, bool held);
    // Whether the board is to be drawn without pieces while the buttons move the camera.
    bool Preview() const { return preview_; }
    // Ends the preview (the nav timer ran out or the control closed).
    void EndPreview() { preview_ = false; }

private:
    int lastButton_ = -1;
    int repeats_ = 0;
    bool preview_ = false;
};
