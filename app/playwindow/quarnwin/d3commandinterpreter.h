#pragma once
// D3CommandInterpreter: the script interpreter of the 3-D characters. Its script comes from
// the text source (the console holding the script being edited) and is kept in "default.3dc"
// of the user's program data folder, written when the interpreter goes. After each run the
// frame settings' script mode is switched off and the windows hear of a design change. The
// play window holds one while a character performs; Backspace interrupts it.
#include "app/game/script/commandinterpreter.h"
#include "framework/base/direntry.h"

#include <cstdint>
#include <memory>

class D3CommandInterpreter : public CommandInterpreter {
public:
    // An interpreter with the program's written forms and the controller variables' dialog,
    // reading from and printing to the text source (not owned; may be null).
    explicit D3CommandInterpreter(InterpreterConsole* textSource);
    // Saves the script.
    ~D3CommandInterpreter() override;

    // The base's run (at once "Blocked." while one is under way), then script mode 0.
    std::unique_ptr<StringValue> Run(bool trace) override;
    // A run loop or a pass is under way.
    bool IsRunning() const { return IsRunLoopActive() || IsExecuting(); }

    // Sets the frame settings' script flag to mode == 1 and tells the windows to refresh.
    static void SetScriptMode(std::int32_t mode);
    // "default.3dc" in the user's program data folder.
    static DirEntry GetScriptPath();
    // Writes the text source's script anew into the script file, as raw bytes.
    void SaveScript();
};
