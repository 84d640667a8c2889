#pragma once
// MultiBoardFrame: the many-boards window as the lobby's session assistant asks it, so that the
// online core needs no window: whether it is ready for another board and how many boards it
// shows at a screen width. The window layer sets one in.
#include <cstdint>

class MultiBoardFrame {
public:
    virtual ~MultiBoardFrame() = default;
    virtual bool IsReady() const = 0;
    // At least 2.
    virtual std::int32_t GetBoardCount(std::int32_t screenWidth) const = 0;
};
