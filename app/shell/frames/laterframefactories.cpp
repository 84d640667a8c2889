#include "app/shell/frames/laterframefactories.h"

#include "app/shell/frames/laterframes.h"
#include "app/toolkit/lists/genericlistwindow.h"
#include "framework/draw/font.h"

std::unique_ptr<Window> PlainContentFactory::CreateContent(Window* parent, void*) {
    return std::make_unique<Window>(parent, 0, 0);
}

std::unique_ptr<Window> TableFrameFactory::CreateContent(Window* parent, void*) {
    return std::make_unique<StringListWindow>(parent, Font(SString(kTableFont), kTableFontHeight),
                                              false);
}

RZFrameWnd* TableFrameFactory::CreateFrameWindow() {
    return new TableFrameWnd(std::make_unique<TableFrameFactory>());
}

RZFrameWnd* QuarnLobbyFactory::CreateFrameWindow() {
    return new QuarnLobbyFrameWnd(std::make_unique<QuarnLobbyFactory>(user_), user_);
}
