#pragma once
// A console for interpreter tests: it hands out a fixed script and records every output line
// as "text (first, second)".
#include "app/game/script/commandinterpreter.h"

#include <string>
#include <vector>

class RecordingConsole : public InterpreterConsole {
public:
    void GetScriptText(SString& text) override { text = script; }
    void Print(const SString& text, std::int32_t first, std::int32_t second) override {
        printed.push_back(std::string(text.GetStr()) + " (" + std::to_string(first) + ", " +
                          std::to_string(second) + ")");
    }

    SString script;
    std::vector<std::string> printed;
};
