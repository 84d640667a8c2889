#pragma once
// BoardAreaInGrid: the pane of a game window's grid that holds one board area and keeps it
// covering the pane's client part.
#include "app/boards/area/boardarea.h"
#include "app/panegrid/panes/ingridwindow.h"

#include <cstdint>
#include <memory>

class BoardAreaInGrid : public InGridWindow {
public:
    // The window style of the pane.
    static constexpr int kPaneStyle = 0x10000;

    // An empty pane of the grid window, named by its key.
    BoardAreaInGrid(Window* grid, const SString& key);
    ~BoardAreaInGrid() override;

    // Puts a board area with these arguments on the pane (see BoardArea), initializes and
    // shows it; an area made before is replaced.
    BoardArea* CreateBoardArea(BoardParams* settings, const Link& boardCreated,
                               const Link& replayCreated, const Link& keyLink, bool flipped,
                               std::uint8_t mode);
    BoardArea* GetBoardArea() const { return boardArea.get(); }

protected:
    // The board area CreateBoardArea puts on the pane: a plain BoardArea here.
    virtual std::unique_ptr<BoardArea> MakeBoardArea(BoardParams* settings,
                                                     const Link& boardCreated,
                                                     const Link& replayCreated, const Link& keyLink,
                                                     bool flipped, std::uint8_t mode);

public:
    // The board area takes the pane's client origin and size.
    void ArrangeClient() override;

private:
    std::unique_ptr<BoardArea> boardArea;
};
