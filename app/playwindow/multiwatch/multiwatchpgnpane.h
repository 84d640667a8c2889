#pragma once
// MultiWatchPgnPane: the transmitted-PGN pane of the many-boards window (pane 4). It shows, read
// only, the PGN text of the selected board's game as the transmission sends it, refreshed
// whenever that board's game or selection changes.
#include "app/panegrid/panes/ingridwindow.h"

#include <memory>
#include <string>

class MultiLineEdit;
class RZGame;

class MultiWatchPgnPane : public InGridWindow {
public:
    // Read-only text with both scroll bars.
    static constexpr int kTextStyle = 0x0080 | 0x2000 | 0x4000;
    // The pane's caption (catalog text).
    static constexpr std::int32_t kMsgTitle = 3624;

    explicit MultiWatchPgnPane(Window* parent);
    ~MultiWatchPgnPane() override;

    // The game's PGN text; none empties the pane.
    void ShowGame(RZGame* game);
    const std::string& GetText() const { return text; }
    // The text fills the client area.
    void ArrangeClient() override;

private:
    std::unique_ptr<MultiLineEdit> edit;
    std::string text;
};
