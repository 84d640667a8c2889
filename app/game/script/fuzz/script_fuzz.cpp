// The character scripts: the input is a script, typed or loaded. It runs once as it is and
// once with every line made a controller declaration, with commands of each argument type and
// a controller dialog that reads every variable it shows. Every error must come out as one
// console line with its text; a script that loops is stopped after a bounded number of lines.
#include "app/game/script/commandinterpreter.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kFuzzLineBudget = 2000;

// Hands out the script, checks the error lines and stops the pass once the budget of echoed
// lines is spent.
class FuzzScriptConsole : public InterpreterConsole {
public:
    void GetScriptText(SString& text) override { text = script; }
    void Print(const SString& text, std::int32_t first, std::int32_t second) override {
        if (text.Len() == 0)
            std::abort();
        if (first == kErrorWeight && second != kErrorColour)
            std::abort();
        if (first == kEchoWeight && second == kEchoColour && ++echoed > kFuzzLineBudget &&
            interpreter)
            interpreter->Interrupt();
    }

    SString script;
    CommandInterpreter* interpreter = nullptr;
    int echoed = 0;
};

// The dialog as the list drives it: it reads every variable it shows whenever it changes.
class FuzzControllerView : public ControllerVarView {
public:
    explicit FuzzControllerView(ControllerVarList& list) : list(list) {}
    void AddVariable(ControllerVariable& variable) override {
        if (shown.size() < static_cast<std::size_t>(ControllerVarList::kMaxVariables))
            shown.push_back(&variable);
        Touch();
    }
    void DropVariable(ControllerVariable& variable) override {
        std::erase(shown, &variable);
        Touch();
    }
    void Close() override {
        list.OnDialogGone(this);
        delete this;
    }

private:
    // Every shown slider has a range to move in. Its value may lie outside it: a script
    // assigns a controller variable as any other (a loop counts it up), and the slider shows
    // the nearest end while the label shows the value.
    void Touch() const {
        for (const ControllerVariable* variable : shown)
            if (variable->GetMinimum() >= variable->GetMaximum())
                std::abort();
    }

    ControllerVarList& list;
    std::vector<ControllerVariable*> shown;
};

class FuzzScriptCommand : public InterpreterCommand {
public:
    FuzzScriptCommand(const char* name, std::vector<std::int32_t> types)
        : InterpreterCommand(SString(name), std::move(types)) {}
    std::unique_ptr<InterpreterValue> Execute(InterpreterArguments& arguments) override {
        if (arguments.GetCount() != GetArgumentCount())
            std::abort();
        return arguments.GetCount() > 0 ? arguments[0]->Clone() : nullptr;
    }
};

void RunFuzzScript(const SString& script) {
    FuzzScriptConsole console;
    console.script = script;
    CommandInterpreter interpreter(&console);
    console.interpreter = &interpreter;
    interpreter.DefineStandardSymbols();
    interpreter.GetControllers().SetDialogMaker(
        [](ControllerVarList& list) -> ControllerVarView* { return new FuzzControllerView(list); });
    interpreter.AddCommand(
        std::make_unique<FuzzScriptCommand>("say", std::vector<std::int32_t>{3}));
    interpreter.AddCommand(
        std::make_unique<FuzzScriptCommand>("move", std::vector<std::int32_t>{2, 2}));
    interpreter.AddCommand(
        std::make_unique<FuzzScriptCommand>("any", std::vector<std::int32_t>{0}));
    interpreter.AddCommand(
        std::make_unique<FuzzScriptCommand>("wait", std::vector<std::int32_t>{}));
    interpreter.ExecuteScript(true);
    if (interpreter.IsExecuting())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    RunFuzzScript(SString(text.c_str()));
    std::string declarations;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        declarations += "controller " + text.substr(start, end - start) + "\n";
        start = end + 1;
    }
    RunFuzzScript(SString(declarations.c_str()));
    return 0;
}
