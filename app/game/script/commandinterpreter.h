#pragma once
// CommandInterpreter runs small line-oriented scripts: assignments, calls of commands that its
// owner registers by name, counted loops ("for ... to ... next"), condition loops ("while (...)"
// ... "end while"), conditionals ("if (...)" ... "else" ... "end if") and declarations of
// controller variables ("controller name (a, b, default)") that a slider dialog moves while the
// script runs. The owner supplies the console (script text and output), the commands and the
// written forms of the keywords. One pass (InterpreterProgram) runs the script's lines in
// order; Run repeats passes until Interrupt. Between lines, and between passes, pending window
// messages are processed, so the user can stop a script, move sliders and press keys.
// Everything runs on the user-interface thread.
#include "app/core/system/rzexception.h"
#include "app/core/texts/incfileparser.h"
#include "app/game/script/controllervarlist.h"
#include "app/game/script/interpretervalue.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <vector>

// Where the script comes from and where its output goes (supplied by the owner).
class InterpreterConsole {
public:
    // The pairs Print is called with: font weight and console colour.
    static constexpr std::int32_t kErrorWeight = 700, kErrorColour = 12;
    static constexpr std::int32_t kEchoWeight = 400, kEchoColour = 8;
    static constexpr std::int32_t kResultWeight = 400, kResultColour = 15;

    virtual ~InterpreterConsole() = default;
    // The whole script.
    virtual void GetScriptText(SString& text) = 0;
    // Shows one output text (never empty).
    virtual void Print(const SString& text, std::int32_t first, std::int32_t second) = 0;
};

// A command that scripts call by name: "name(a, b)" or "name a, b".
class InterpreterCommand {
public:
    // types: one type code per argument position, 0 accepting any type.
    InterpreterCommand(const SString& name, std::vector<std::int32_t> types)
        : name(name), types(std::move(types)) {}
    virtual ~InterpreterCommand() = default;
    // Runs the command with exactly the declared number of arguments; a new value or none.
    virtual std::unique_ptr<InterpreterValue> Execute(InterpreterArguments& arguments) = 0;

    const SString& GetName() const { return name; }
    std::int32_t GetArgumentCount() const { return static_cast<std::int32_t>(types.size()); }
    // The type code declared at the position; 0 (any) past the declared count.
    std::int32_t GetArgumentType(std::int32_t position) const;

private:
    SString name;
    std::vector<std::int32_t> types;
};

class CommandInterpreter;

// One pass over the script: its lines, the current line and the jump target, and the stacks
// of the running loops.
class InterpreterProgram {
public:
    InterpreterProgram(CommandInterpreter& interpreter, const SString& text, bool trace);

    // Cuts the text into lines and executes them; nothing for an empty text.
    void Run();
    // Executes the lines from the first until the last is passed or a stop is requested; an
    // interpreter error ends the pass and is reported.
    void Execute();
    // The line executed next (instead of the following one).
    void SetNextLine(std::int32_t line);
    // The first line from start whose first token has the code; the line count when none.
    std::int32_t FindLine(std::int32_t start, std::int32_t code);
    // The first line from start that begins with "end" and then the code; the line count when
    // none.
    std::int32_t FindEndLine(std::int32_t start, std::int32_t code);
    void RequestStop() { stop = true; }

    std::int32_t GetCurrentLine() const { return currentLine; }
    std::int32_t GetLineCount() const { return static_cast<std::int32_t>(lines.size()); }
    const SString& GetLine(std::int32_t line) const { return lines.at(line); }
    bool IsTracing() const { return trace; }

    // A running counted loop: the loop variable is found by name at each "next", so a loop
    // whose variable was re-declared meanwhile never reaches a deleted variable.
    struct LoopRecord {
        std::int32_t firstBodyLine;
        SString variableName;
        std::unique_ptr<InterpreterValue> limit;
    };
    struct WhileRecord {
        std::int32_t firstBodyLine;
        SString condition;
    };
    std::vector<LoopRecord>& GetLoops() { return loops; }
    std::vector<WhileRecord>& GetWhiles() { return whiles; }

private:
    std::int32_t FirstTokenOf(std::int32_t line, SString& text, std::int32_t* secondCode);

    CommandInterpreter& interpreter;
    SString text;
    std::vector<SString> lines;
    std::int32_t currentLine = 0;
    std::int32_t jumpTarget = 0;
    bool jumpPending = false;
    bool stop = false;
    bool trace;
    std::vector<LoopRecord> loops;
    std::vector<WhileRecord> whiles;
    IncFileParser lineParser;
};

class CommandInterpreter {
public:
    // The token codes of the language (besides the tokenizer's own kinds).
    enum Token : std::int32_t {
        kEnd = IncFileParser::TokenEnd,
        kControl = IncFileParser::TokenControl,
        kInteger = IncFileParser::TokenInteger,
        kReal = IncFileParser::TokenReal,
        kHex = IncFileParser::TokenHex,
        kBoolean = 7,
        kQuoted = IncFileParser::TokenQuoted,
        kName = IncFileParser::TokenIdentifier,
        kPunctuation = IncFileParser::TokenOperator,
        kOpen = 21,
        kClose = 22,
        kComma = 23,
        kAssign = 24,
        kPlus = InterpreterValue::kAdd,
        kMinus = InterpreterValue::kSubtract,
        kTimes = InterpreterValue::kMultiply,
        kDivided = InterpreterValue::kDivide,
        kRemainder = InterpreterValue::kRemainder,
        kEqual = InterpreterValue::kEqual,
        kLess = InterpreterValue::kLess,
        kGreater = InterpreterValue::kGreater,
        kLessOrEqual = InterpreterValue::kLessOrEqual,
        kGreaterOrEqual = InterpreterValue::kGreaterOrEqual,
        kController = 35,
        kFor = 36,
        kTo = 37,
        kNext = 38,
        kEndKeyword = 39,
        kWhile = 40,
        kIf = 41,
        kElse = 42,
    };
    // Deepest nesting of parentheses and command calls in one expression.
    static constexpr std::int32_t kMaxNesting = 64;
    // The catalog text of the interruption notice.
    static constexpr std::int32_t kMsgInterrupted = 50740;

    // An interpreter printing to the console (not owned; may be null) with no commands, no
    // variables and no written forms.
    explicit CommandInterpreter(InterpreterConsole* console);
    // Closes the controller dialog, then deletes variables and commands.
    virtual ~CommandInterpreter();
    CommandInterpreter(const CommandInterpreter&) = delete;
    CommandInterpreter& operator=(const CommandInterpreter&) = delete;

    // Enters the written form of a token code (an existing form stays).
    void DefineSymbol(const SString& text, std::int32_t code);
    // The written forms of the program's scripts: ( ) , = + - * / % == < > <= >=, "true" and
    // "false", controller, for, to, next, end, while, if, else.
    void DefineStandardSymbols();
    // Registers a command (owned).
    void AddCommand(std::unique_ptr<InterpreterCommand> command);

    // Runs passes of the script until a stop is requested: "Ready.", or "Blocked." at once
    // while a run or a pass is under way.
    virtual std::unique_ptr<StringValue> Run(bool trace);
    // Requests a stop; a running pass stops after its line and says so.
    void Interrupt();
    // Runs one pass: "Ready.".
    std::unique_ptr<StringValue> ExecuteScript(bool trace);
    // Executes one line of the program.
    void ExecuteLine(InterpreterProgram& program, std::int32_t line);
    // The value of an expression given as text, or none.
    std::unique_ptr<InterpreterValue> EvaluateText(const SString& text);

    InterpreterCommand* FindCommand(const SString& name) const;
    InterpreterVariable* FindVariable(const SString& name) const;
    // The variable of the name, made (undefined) when there is none.
    InterpreterVariable& GetOrCreateVariable(const SString& name);
    // Deletes the first variable of the name (first dropping it from the controller list).
    void RemoveVariable(const SString& name);

    // The parser steps; each starts at the current token.
    void DeclareController(const SString& name);
    std::unique_ptr<InterpreterValue> CallCommand(InterpreterCommand& command);
    std::unique_ptr<InterpreterArguments> ParseArguments(InterpreterCommand& command);
    InterpreterValue* ParseAssignment(InterpreterVariable*& variable);
    std::unique_ptr<InterpreterValue> ParseExpression();
    std::unique_ptr<InterpreterValue> ParseSum();
    std::unique_ptr<InterpreterValue> ParseTerm();
    std::unique_ptr<InterpreterValue> ParsePrimary();
    void ParseNumberList(std::int32_t* values, std::int32_t count);
    SString CollectCondition();

    // "Syntax Error: ", "Runtime Error: " or "Error: " and the text, as an error report.
    void ReportSyntaxError(const SString& text);
    void ReportRuntimeError(const SString& text);
    void ReportError(const InterpreterException& exception);
    // Reads the next token of the current line into the current token.
    void NextToken();

    std::int32_t GetTokenCode() const { return tokenCode; }
    const SString& GetTokenText() const { return tokenText; }
    bool IsExecuting() const { return executing; }
    bool IsRunLoopActive() const { return runLoopActive; }
    bool IsStopRequested() const { return stopRequested; }
    ControllerVarList& GetControllers() { return controllers; }
    InterpreterConsole* GetConsole() const { return console; }
    const IncFileParser& GetTokenizer() const { return tokenizer; }
    // The interpreter that the controller dialog's OK stops: the last to declare a controller
    // (null when none, or when it is gone).
    static CommandInterpreter* GetControllerStopTarget();

private:
    void Print(const SString& text, std::int32_t first, std::int32_t second);
    void ProcessPendingMessages();
    bool ExecuteStatement(InterpreterProgram& program, std::int32_t line);
    bool ExecuteLoopOrWhileStatement(InterpreterProgram& program, std::int32_t line);
    bool ExecuteConditional(InterpreterProgram& program, std::int32_t line);
    bool ExecuteLoopHead(InterpreterProgram& program, std::int32_t line);
    void ExecuteLoopEnd(InterpreterProgram& program);
    void ExecuteWhileHead(InterpreterProgram& program, std::int32_t line);
    void ExecuteWhileEnd(InterpreterProgram& program, std::int32_t line);
    bool IsConditionTrue(const SString& condition);
    std::int32_t PeekCode();

    IncFileParser tokenizer;
    InterpreterProgram* program = nullptr;
    std::int32_t tokenCode = kEnd;
    SString tokenText;
    bool executing = false;
    bool runLoopActive = false;
    bool stopRequested = false;
    std::int32_t nesting = 0;
    InterpreterConsole* console;
    std::vector<std::unique_ptr<InterpreterCommand>> commands;
    std::vector<std::unique_ptr<InterpreterVariable>> variables;
    ControllerVarList controllers;
};
