#include "app/shell/frames/laterframefactories.h"

#include "app/shell/frames/laterframes.h"

std::unique_ptr<Window> PlainContentFactory::CreateContent(Window* parent, void*) {
    return std::make_unique<Window>(parent, 0, 0);
}

RZFrameWnd* TableFrameFactory::CreateFrameWindow() {
    return new TableFrameWnd(std::make_unique<TableFrameFactory>());
}

RZFrameWnd* QuarnLobbyFactory::CreateFrameWindow() {
    return new QuarnLobbyFrameWnd(std::make_unique<QuarnLobbyFactory>(user_), user_);
}
