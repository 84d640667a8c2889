/*
 * Turns the length of a run into a divisor; a click on the previous button starts the count at 1,
 * on another at 0.
 */
#include "app/game/scene/navstepcounter.h"

int NavStepCounter::Press(int button, bool held) {
    preview_ = held;
    if (!held)
        repeats_ = 0;
    if (button == lastButton_) {
        ++repeats_;
    } else {
        repeats_ = 0;
        lastButton_ = button;
    }
    if (repeats_ < 3)
        return 300;
    return repeats_ < 8 ? 100 : 50;
}
