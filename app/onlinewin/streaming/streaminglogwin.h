#pragma once
// StreamingLogWin: the log tab of a media pane, one line per event of the player or the
// encoder, the newest kept in view.
#include "app/toolkit/lists/genericlistwindow.h"

#include <string>
#include <vector>

class StreamingLogWin : public GenericListWindow {
public:
    // The most lines kept; older ones go.
    static constexpr int kMaxLines = 500;

    explicit StreamingLogWin(Window* parent);
    void AddLine(const SString& text);
    std::vector<std::string> GetLines() const;
};
