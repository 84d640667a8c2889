#include "app/playwindow/quarnwin/d3frameboardchar.h"

#include "app/boards/boarddx/designs/designfactory.h"
#include "app/playwindow/quarnwin/d3commandinterpreter.h"

void D3FrameBoardChar::Deactivate() {
    D3FrameBoard::Deactivate();
    if (character)
        character->Interrupt();
}

std::unique_ptr<D3FrameBoard> CreateQuarnBoardFrame(const SString& designName) {
    SString design = designName;
    design.ToLower();
    if (design == SString("mia"))
        return std::make_unique<D3FrameBoardMia>();
    if (design == SString("turk"))
        return std::make_unique<D3FrameBoardTurk>();
    return CreateBoardFrameForKey(designName, nullptr, nullptr);
}
