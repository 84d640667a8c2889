#include "app/playwindow/quarnwin/d3commandinterpreter.h"

#include "app/core/texts/messagecatalog.h"

#include <utility>

void D3CommandInterpreter::Start(std::vector<SString> script) {
    commands = std::move(script);
    next = 0;
    running = !commands.empty();
    status = SString();
}

bool D3CommandInterpreter::NextCommand(SString& command) {
    if (!running || next >= commands.size()) {
        running = false;
        return false;
    }
    command = commands[next++];
    return true;
}

void D3CommandInterpreter::Interrupt() {
    if (!running)
        return;
    running = false;
    status = GetMessageText(kMsgInterrupted);
}
