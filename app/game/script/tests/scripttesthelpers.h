#pragma once
// Helpers of the interpreter tests: a console that hands out a fixed script and records every
// output line as "text (first, second)", and a command whose body is a test's function.
#include "app/game/script/commandinterpreter.h"

#include <functional>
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

class ScriptTestCommand : public InterpreterCommand {
public:
    using Body = std::function<std::unique_ptr<InterpreterValue>(InterpreterArguments&)>;
    ScriptTestCommand(const char* name, std::vector<std::int32_t> types, Body body)
        : InterpreterCommand(SString(name), std::move(types)), body(std::move(body)) {}
    std::unique_ptr<InterpreterValue> Execute(InterpreterArguments& arguments) override {
        return body(arguments);
    }

private:
    Body body;
};
