#pragma once
// D3CommandInterpreter: runs the script of a 3D character one command at a time. The play
// window holds one while a character performs; Backspace interrupts it, which stops the script
// and leaves the status text "Program interrupted".
#include "framework/base/sstring.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class D3CommandInterpreter {
public:
    // The status text after an interruption.
    static constexpr std::int32_t kMsgInterrupted = 50740;

    // Starts the script from its first command; the status text is cleared.
    void Start(std::vector<SString> script);
    // The next command of a running script (false at its end or when it is stopped).
    bool NextCommand(SString& command);
    bool IsRunning() const { return running; }
    // Stops a running script; the status text says so. Nothing when no script runs.
    void Interrupt();
    const SString& GetStatusText() const { return status; }

private:
    std::vector<SString> commands;
    std::size_t next = 0;
    bool running = false;
    SString status;
};
