#pragma once
// The margin the chat and engine-text panes keep around their framed content: a fortieth of
// the smaller side of the client area.
#include "framework/draw/geometry.h"

#include <algorithm>

inline int TextPaneMargin(const Size& client) {
    return std::min(client.Width() / 40, client.Height() / 40);
}
