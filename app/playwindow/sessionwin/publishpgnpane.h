#pragma once
// PublishPgnPane: the transmitted-PGN pane of the watch windows (pane 4 of the many-boards
// window, pane 46 of a single watch window). It shows, read only, the PGN text of the game as
// the transmission sends it; its window refreshes it whenever that game changes.
#include "app/panegrid/panes/ingridwindow.h"

#include <memory>
#include <string>

class MultiLineEdit;
class RZGame;

class PublishPgnPane : public InGridWindow {
public:
    // Read-only text with both scroll bars.
    static constexpr int kTextStyle = 0x0080 | 0x2000 | 0x4000;
    // The pane's caption (catalog text).
    static constexpr std::int32_t kMsgTitle = 3624;

    explicit PublishPgnPane(Window* parent);
    ~PublishPgnPane() override;

    // The game's PGN text; none empties the pane.
    void ShowGame(RZGame* game);
    const std::string& GetText() const { return text; }
    // The text fills the client area.
    void ArrangeClient() override;

private:
    std::unique_ptr<MultiLineEdit> edit;
    std::string text;
};
