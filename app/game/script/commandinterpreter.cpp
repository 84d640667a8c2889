/*
 * Runs a script line by line and evaluates its expressions while parsing them, without building a
 * tree first. InterpreterProgram holds the lines and the position of one pass; CommandInterpreter
 * holds the variables, commands and current token, which outlive the pass. Execute hands each line
 * to ExecuteLine, which tries keyword statements, then commands, then assignments; statements jump
 * by recording a next line that Execute applies afterwards. The parser methods share tokenCode and
 * tokenText: each starts at the current token and leaves the first one it did not use.
 * InterpreterException ends a pass, whereas the syntax and runtime reports only print.
 */
#include "app/game/script/commandinterpreter.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Shared by all interpreters: DeclareController sets it, and the destructor clears it if it still
// points to the dying one.
CommandInterpreter* controllerStopTarget = nullptr;

// Restores the tokenizer's saved text when an evaluation ends, thrown or not.
class SavedTokenizerText {
public:
    // Covers the tokenizer's text only. tokenCode and tokenText are not put back, so after
    // EvaluateText they describe the end of the evaluated text.
    explicit SavedTokenizerText(IncFileParser& parser) : parser(parser) { parser.PushText(); }
    ~SavedTokenizerText() { parser.PopText(); }
    SavedTokenizerText(const SavedTokenizerText&) = delete;
    SavedTokenizerText& operator=(const SavedTokenizerText&) = delete;

private:
    IncFileParser& parser;
};

// Counts one level of expression nesting; too deep a nesting ends the pass instead of the
// stack.
class ScriptNestingLevel {
public:
    explicit ScriptNestingLevel(std::int32_t& depth) : depth(depth) {
        if (++depth > CommandInterpreter::kMaxNesting) {
            // A constructor that throws gets no destructor call, so the count must be taken back
            // here; otherwise each refusal would leave the depth one too high for good.
            --depth;
            throw InterpreterException(SString("Expression nested too deeply"));
        }
    }
    ~ScriptNestingLevel() { --depth; }
    ScriptNestingLevel(const ScriptNestingLevel&) = delete;
    ScriptNestingLevel& operator=(const ScriptNestingLevel&) = delete;

private:
    std::int32_t& depth;
};

bool IsScriptComparison(std::int32_t code) {
    // Relies on the comparison codes forming one unbroken run from kEqual to kGreaterOrEqual.
    return code >= CommandInterpreter::kEqual && code <= CommandInterpreter::kGreaterOrEqual;
}

SString QuotedCommandName(const InterpreterCommand& command, const char* text) {
    SString message("'");
    message += command.GetName();
    message += "'";
    message += text;
    return message;
}

} // namespace

std::int32_t InterpreterCommand::GetArgumentType(std::int32_t position) const {
    // ParseArguments can ask for the position just past the last declared type, so the range check
    // is needed.
    return position >= 0 && position < GetArgumentCount() ? types[position] : 0;
}

// --- InterpreterProgram ---

InterpreterProgram::InterpreterProgram(CommandInterpreter& interpreter, const SString& text,
                                       bool trace)
    : interpreter(interpreter), text(text), trace(trace), lineParser(SString(), false) {
    // The program has its own parser so that searching other lines for "else" or "next" does not
    // disturb the interpreter's place in the current line. It needs the same keywords to get the
    // same token codes.
    lineParser.CopyKeywords(interpreter.GetTokenizer());
}

void InterpreterProgram::Run() {
    if (text.Len() == 0)
        return;
    const unsigned count = text.GetTokenCount('\n');
    for (unsigned n = 0; n < count; ++n) {
        SString line = text.GetToken(n, '\n');
        // Lines are cut at '\n', so text with "\r\n" endings would otherwise keep a '\r' at the
        // end of each line.
        line.EraseAllChars('\r');
        lines.push_back(line);
    }
    Execute();
}

void InterpreterProgram::Execute() {
    // Controllers are listed anew in each pass, while the variables themselves stay in the
    // interpreter and keep their values into the next one.
    interpreter.GetControllers().Clear();
    jumpPending = false;
    stop = false;
    currentLine = 0;
    try {
        while (!stop && currentLine < GetLineCount()) {
            interpreter.ExecuteLine(*this, currentLine);
            // SetNextLine only records a target while a line runs; it takes effect here. A target
            // at or past the line count ends the loop, which is how a failed search ends the pass.
            if (jumpPending) {
                currentLine = jumpTarget;
                jumpPending = false;
            } else {
                ++currentLine;
            }
            // Handling messages here lets Interrupt arrive between two lines; it sets stop, which
            // the loop condition then sees.
            if (FeedBackManager* feedback = GetFeedBackManager())
                feedback->ProcessPendingMessages();
        }
    } catch (const InterpreterException& error) {
        // Only InterpreterException is handled here. Other exceptions leave through Run to
        // ExecuteScript, which tidies up and passes them on.
        interpreter.ReportError(error);
        stop = true;
    }
}

void InterpreterProgram::SetNextLine(std::int32_t line) {
    jumpTarget = line;
    jumpPending = true;
}

std::int32_t InterpreterProgram::FirstTokenOf(std::int32_t line, SString& token,
                                              std::int32_t* secondCode) {
    lineParser.SetText(lines[line]);
    // The first code must be taken before the second token is read, since each call moves the
    // parser on.
    const std::int32_t code = lineParser.NextToken(token);
    if (secondCode) {
        SString second;
        *secondCode = lineParser.NextToken(second);
    }
    return code;
}

std::int32_t InterpreterProgram::FindLine(std::int32_t start, std::int32_t code) {
    SString token;
    for (std::int32_t line = std::max(start, 0); line < GetLineCount(); ++line)
        if (FirstTokenOf(line, token, nullptr) == code)
            return line;
    return GetLineCount();
}

std::int32_t InterpreterProgram::FindEndLine(std::int32_t start, std::int32_t code) {
    SString token;
    for (std::int32_t line = std::max(start, 0); line < GetLineCount(); ++line) {
        // Two tokens must match: for kIf, a line "end while" has the right first token but is
        // passed over.
        std::int32_t second = CommandInterpreter::kEnd;
        if (FirstTokenOf(line, token, &second) == CommandInterpreter::kEndKeyword && second == code)
            return line;
    }
    return GetLineCount();
}

// --- CommandInterpreter ---

CommandInterpreter::CommandInterpreter(InterpreterConsole* console)
    : tokenizer(SString(), false), console(console) {}

CommandInterpreter::~CommandInterpreter() {
    // Empties the list while the variables it refers to still exist.
    controllers.Clear();
    // Another interpreter may have declared a controller since; its claim must stay.
    if (controllerStopTarget == this)
        controllerStopTarget = nullptr;
}

CommandInterpreter* CommandInterpreter::GetControllerStopTarget() {
    return controllerStopTarget;
}

void CommandInterpreter::DefineSymbol(const SString& text, std::int32_t code) {
    tokenizer.DefineSymbol(text, code);
}

void CommandInterpreter::DefineStandardSymbols() {
    // "true" and "false" share one code, so ParsePrimary tells them apart by their text. "="
    // assigns and "==" compares, each with its own code.
    static const std::pair<const char*, std::int32_t> forms[] = {
        {"(", kOpen},
        {")", kClose},
        {",", kComma},
        {"=", kAssign},
        {"+", kPlus},
        {"-", kMinus},
        {"*", kTimes},
        {"/", kDivided},
        {"%", kRemainder},
        {"==", kEqual},
        {"<", kLess},
        {">", kGreater},
        {"<=", kLessOrEqual},
        {">=", kGreaterOrEqual},
        {"true", kBoolean},
        {"false", kBoolean},
        {"controller", kController},
        {"for", kFor},
        {"to", kTo},
        {"next", kNext},
        {"end", kEndKeyword},
        {"while", kWhile},
        {"if", kIf},
        {"else", kElse},
    };
    for (const auto& [text, code] : forms)
        DefineSymbol(SString(text), code);
}

void CommandInterpreter::AddCommand(std::unique_ptr<InterpreterCommand> command) {
    commands.push_back(std::move(command));
}

void CommandInterpreter::Print(const SString& text, std::int32_t first, std::int32_t second) {
    // Without a console all output is dropped silently. The length check keeps the console's rule
    // that it is not given an empty text.
    if (console && text.Len() > 0)
        console->Print(text, first, second);
}

void CommandInterpreter::ProcessPendingMessages() {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ProcessPendingMessages();
}

std::unique_ptr<StringValue> CommandInterpreter::Run(bool trace) {
    // Messages handled during a pass can lead back here, so a second Run must be turned away
    // instead of starting a loop inside the first.
    if (executing || runLoopActive)
        return std::make_unique<StringValue>(SString("Blocked."));
    // Cleared before the first pass, so a stop requested while nothing ran does not carry over. At
    // least one pass is always started.
    stopRequested = false;
    runLoopActive = true;
    do {
        ExecuteScript(trace);
        // Also between passes: a pass that fails before its first line completes still lets
        // a stop request through.
        if (!stopRequested)
            ProcessPendingMessages();
    } while (!stopRequested);
    runLoopActive = false;
    return std::make_unique<StringValue>(SString("Ready."));
}

void CommandInterpreter::Interrupt() {
    // Two flags are needed: this one ends the loop in Run, while RequestStop ends the pass under
    // way. Between passes program is null, so just the loop is stopped and no notice is printed.
    stopRequested = true;
    if (program) {
        program->RequestStop();
        Print(GetMessageText(kMsgInterrupted), InterpreterConsole::kResultWeight,
              InterpreterConsole::kResultColour);
    }
}

std::unique_ptr<StringValue> CommandInterpreter::ExecuteScript(bool trace) {
    // A nested call gives the same answer as a finished pass but runs nothing.
    if (executing)
        return std::make_unique<StringValue>(SString("Ready."));
    executing = true;
    SString text;
    if (console)
        console->GetScriptText(text);
    InterpreterProgram pass(*this, text, trace);
    // Interrupt reaches the pass through this pointer. As pass is a local object, the pointer must
    // be null again on every way out, thrown or not.
    program = &pass;
    try {
        pass.Run();
    } catch (...) {
        // An error of a command's own kind passes on, leaving the interpreter idle.
        program = nullptr;
        executing = false;
        throw;
    }
    program = nullptr;
    executing = false;
    return std::make_unique<StringValue>(SString("Ready."));
}

void CommandInterpreter::NextToken() {
    tokenCode = tokenizer.NextToken(tokenText);
}

std::int32_t CommandInterpreter::PeekCode() {
    SString ignored;
    // Looks one token ahead and leaves tokenCode and tokenText alone.
    return tokenizer.PeekToken(ignored);
}

void CommandInterpreter::ExecuteLine(InterpreterProgram& current, std::int32_t line) {
    const SString& text = current.GetLine(line);
    if (current.IsTracing())
        Print(text, InterpreterConsole::kEchoWeight, InterpreterConsole::kEchoColour);
    tokenizer.SetText(text);
    NextToken();
    // An empty line is not an error.
    if (tokenCode == kEnd)
        return;
    // The range takes in next, end, while, if and else, so those codes must stay adjacent. "to"
    // lies just below it and cannot start a line.
    const bool statementStart = tokenCode == kName || tokenCode == kController ||
                                tokenCode == kFor || (tokenCode >= kNext && tokenCode <= kElse);
    if (!statementStart)
        throw InterpreterException(SString("Unknown variable name, command or keyword"));
    if (ExecuteStatement(current, line))
        return;
    // Commands come before assignments, so a line that starts with a command's name is a call even
    // if "=" follows.
    if (InterpreterCommand* command = FindCommand(tokenText)) {
        std::unique_ptr<InterpreterValue> result = CallCommand(*command);
        if (result && current.IsTracing())
            Print(result->ToText(), InterpreterConsole::kResultWeight,
                  InterpreterConsole::kResultColour);
        return;
    }
    InterpreterVariable* assigned = nullptr;
    if (InterpreterValue* value = ParseAssignment(assigned)) {
        if (current.IsTracing())
            Print(value->ToText(), InterpreterConsole::kResultWeight,
                  InterpreterConsole::kResultColour);
        return;
    }
    SString message("Unknown Command: ");
    message += tokenText;
    ReportSyntaxError(message);
}

// The keyword statements, in the order they are tried; false when none recognises the line.
bool CommandInterpreter::ExecuteStatement(InterpreterProgram& current, std::int32_t line) {
    switch (tokenCode) {
    case kController:
        NextToken();
        if (tokenCode != kName)
            throw InterpreterException(SString("Name Expected"));
        DeclareController(tokenText);
        return true;
    case kIf:
        return ExecuteConditional(current, line);
    case kElse:
        // Execution arrives at "else" after the taken branch, so the other branch is skipped. The
        // target is the "end if" line itself, which does nothing.
        current.SetNextLine(current.FindEndLine(line + 1, kIf));
        return true;
    case kEndKeyword:
        // "end if" needs no work, because conditionals keep no record on a stack. Other "end"
        // lines go on to the while check.
        if (PeekCode() == kIf)
            return true;
        return ExecuteLoopOrWhileStatement(current, line);
    case kFor:
        if (ExecuteLoopHead(current, line))
            return true;
        // Declined (no "to"): the later statements look at the token after the expression.
        return ExecuteLoopOrWhileStatement(current, line);
    default:
        return ExecuteLoopOrWhileStatement(current, line);
    }
}

// The statements tried after the loop head: loop end, while head, end of while.
bool CommandInterpreter::ExecuteLoopOrWhileStatement(InterpreterProgram& current,
                                                     std::int32_t line) {
    // A line that starts with a plain name passes all three tests and returns false, which sends
    // ExecuteLine on to commands and assignments.
    if (tokenCode == kNext) {
        ExecuteLoopEnd(current);
        return true;
    }
    if (tokenCode == kWhile) {
        ExecuteWhileHead(current, line);
        return true;
    }
    if (tokenCode == kEndKeyword && PeekCode() == kWhile) {
        ExecuteWhileEnd(current, line);
        return true;
    }
    return false;
}

bool CommandInterpreter::IsConditionTrue(const SString& condition) {
    const std::unique_ptr<InterpreterValue> value = EvaluateText(condition);
    // An expression that gives no value counts as false.
    return value && value->GetRaw() != 0;
}

bool CommandInterpreter::ExecuteConditional(InterpreterProgram& current, std::int32_t line) {
    NextToken();
    const SString condition = CollectCondition();
    if (condition.Len() == 0)
        throw InterpreterException(SString("No condition"));
    if (IsConditionTrue(condition))
        return true;
    const std::int32_t alternative = current.FindLine(line + 1, kElse);
    const std::int32_t end = current.FindEndLine(line + 1, kIf);
    current.SetNextLine(std::min(alternative, end) + 1);
    return true;
}

bool CommandInterpreter::ExecuteLoopHead(InterpreterProgram& current, std::int32_t line) {
    NextToken();
    InterpreterVariable* variable = nullptr;
    // The start value is assigned like in any assignment line, so the loop variable is created if
    // needed and keeps its value after the loop.
    ParseAssignment(variable);
    if (!variable)
        throw InterpreterException(SString("For variable expected"));
    if (variable->GetValue()->GetType() != IntegerValue::kType)
        throw InterpreterException(SString("For variable must be type integer"));
    if (tokenCode != kTo)
        return false;
    NextToken();
    // Evaluated once, here. Changing a variable used in the limit from inside the body does not
    // change the number of rounds.
    std::unique_ptr<InterpreterValue> limit = ParseExpression();
    if (!limit || limit->GetType() != variable->GetValue()->GetType())
        throw InterpreterException(SString("Wrong type of 'to' expression"));
    if (line + 1 >= current.GetLineCount())
        throw InterpreterException(SString("End of source while looking for 'next'"));
    // The record is pushed even when the body is skipped, because the jump goes to the "next"
    // line, which expects one. In "for i = 5 to 3" that line raises i to 6, finds it above 3 and
    // drops the record.
    const bool skipBody = variable->GetValue()->GetRaw() > limit->GetRaw();
    current.GetLoops().push_back({line + 1, variable->GetName(), std::move(limit)});
    if (skipBody)
        current.SetNextLine(current.FindLine(line + 1, kNext));
    return true;
}

void CommandInterpreter::ExecuteLoopEnd(InterpreterProgram& current) {
    std::vector<InterpreterProgram::LoopRecord>& loops = current.GetLoops();
    if (loops.empty())
        throw InterpreterException(SString("'next' without 'for'"));
    // Only the innermost running loop is looked at, so the last "for" entered is the first to
    // finish.
    InterpreterProgram::LoopRecord& loop = loops.back();
    InterpreterVariable* variable = FindVariable(loop.variableName);
    if (!variable || variable->GetValue()->GetType() != IntegerValue::kType)
        throw InterpreterException(SString("For variable must be type integer"));
    variable->GetValue()->Combine(IntegerValue(1), kPlus);
    // A variable at the largest integer has run its last body: the step would wrap around.
    const std::int32_t reached = variable->GetValue()->GetRaw();
    // In "for i = 1 to 3" the body runs with 1, 2 and 3; the third "next" makes i 4, which is
    // above the limit, and the script goes on below the loop with i at 4.
    if (reached > loop.limit->GetRaw() || reached == std::numeric_limits<std::int32_t>::min()) {
        loops.pop_back();
        return;
    }
    current.SetNextLine(loop.firstBodyLine);
}

void CommandInterpreter::ExecuteWhileHead(InterpreterProgram& current, std::int32_t line) {
    NextToken();
    const SString condition = CollectCondition();
    if (condition.Len() == 0)
        throw InterpreterException(SString("No condition"));
    // A "while" on the last line has no body, so no record is left and the pass simply runs out of
    // lines.
    if (line + 1 >= current.GetLineCount())
        return;
    // Pushed before the test, because a false condition jumps to "end while", which needs a record
    // to look at. The condition is evaluated a second time there, so commands called in it run
    // twice.
    current.GetWhiles().push_back({line + 1, condition});
    if (!IsConditionTrue(condition))
        current.SetNextLine(current.FindEndLine(line + 1, kWhile));
}

void CommandInterpreter::ExecuteWhileEnd(InterpreterProgram& current, std::int32_t) {
    std::vector<InterpreterProgram::WhileRecord>& whiles = current.GetWhiles();
    if (whiles.empty())
        throw InterpreterException(SString("'end while' without 'while'"));
    // The condition is kept as text and evaluated afresh after each round, so it sees the
    // variables as the body left them.
    if (IsConditionTrue(whiles.back().condition)) {
        current.SetNextLine(whiles.back().firstBodyLine);
        return;
    }
    whiles.pop_back();
}

SString CommandInterpreter::CollectCondition() {
    SString condition;
    // An empty result stands for a missing "(" as well as for "()"; both callers turn it into "No
    // condition".
    if (tokenCode != kOpen)
        return condition;
    // Inner parentheses are kept and only the outer pair is dropped: "((a + 1) > b)" becomes
    // "(a+1)>b", with no blanks between the tokens. If the closing ")" is missing, the text up to
    // the end of the line is used.
    std::int32_t depth = 1;
    for (NextToken(); tokenCode != kEnd; NextToken()) {
        if (tokenCode == kOpen)
            ++depth;
        else if (tokenCode == kClose && --depth == 0)
            break;
        condition += tokenText;
    }
    return condition;
}

std::unique_ptr<InterpreterValue> CommandInterpreter::EvaluateText(const SString& text) {
    // The guard must come before SetText, so that it is the caller's text that is put aside. Its
    // destructor also runs when ParseExpression throws.
    SavedTokenizerText saved(tokenizer);
    tokenizer.SetText(text);
    NextToken();
    return ParseExpression();
}

InterpreterCommand* CommandInterpreter::FindCommand(const SString& name) const {
    // If two commands have the same name, the one registered first is found.
    for (const auto& command : commands)
        if (command->GetName().Compare(name) == CompareEqual)
            return command.get();
    return nullptr;
}

InterpreterVariable* CommandInterpreter::FindVariable(const SString& name) const {
    for (const auto& variable : variables)
        if (variable->GetName().Compare(name) == CompareEqual)
            return variable.get();
    return nullptr;
}

InterpreterVariable& CommandInterpreter::GetOrCreateVariable(const SString& name) {
    if (InterpreterVariable* existing = FindVariable(name))
        return *existing;
    // Each variable is a heap object of its own, so the returned reference survives growth of the
    // vector, but not RemoveVariable.
    variables.push_back(std::make_unique<InterpreterVariable>(name));
    return *variables.back();
}

void CommandInterpreter::RemoveVariable(const SString& name) {
    const auto found = std::find_if(variables.begin(), variables.end(), [&](const auto& variable) {
        return variable->GetName().Compare(name) == CompareEqual;
    });
    if (found == variables.end())
        return;
    // The dialog may still show the variable: its entry goes before the variable does.
    if (auto* controller = dynamic_cast<ControllerVariable*>(found->get()))
        controllers.Forget(*controller);
    variables.erase(found);
}

void CommandInterpreter::DeclareController(const SString& declared) {
    // A copy: the name may be the current token, which the number list moves on.
    const SString name = declared;
    if (InterpreterVariable* existing = FindVariable(name)) {
        if (existing->GetValue()->GetType() != IntegerValue::kType)
            throw InterpreterException(SString("Controller variable exists with different type"));
        // Declaring a controller again starts it afresh with its default. The old one is gone
        // before the numbers are read, so an error in the list leaves no variable of that name.
        RemoveVariable(name);
    }
    // ParseNumberList may fill fewer than three, and the rest stay 0: "(10)" gives the range 0 to
    // 10 with default 0.
    std::int32_t numbers[3] = {0, 0, 0};
    ParseNumberList(numbers, 3);
    auto variable = std::make_unique<ControllerVariable>(name);
    controllerStopTarget = this;
    // The bounds may come in either order, and the default is pulled into the range: "(10, 0, 50)"
    // gives 0 to 10 with default 10.
    std::int32_t minimum = std::min(numbers[0], numbers[1]);
    std::int32_t maximum = std::max(numbers[0], numbers[1]);
    // For "(5, 5, 5)" the range becomes 5 to 6.
    if (minimum == maximum) {
        // The range needs two values; at the largest integer it grows downwards.
        if (maximum == std::numeric_limits<std::int32_t>::max())
            --minimum;
        else
            ++maximum;
    }
    variable->SetMinimum(minimum);
    variable->SetMaximum(maximum);
    variable->SetDefault(std::clamp(numbers[2], minimum, maximum));
    variable->SetValue(std::make_unique<IntegerValue>(variable->GetDefault()));
    // The list is given the object itself, whose address stays the same when the pointer moves
    // into variables on the next line.
    controllers.Add(*variable);
    variables.push_back(std::move(variable));
}

void CommandInterpreter::ParseNumberList(std::int32_t* values, std::int32_t count) {
    NextToken();
    if (tokenCode != kOpen)
        throw InterpreterException(SString("'(' expected"));
    for (std::int32_t index = 0; index < count; ++index) {
        NextToken();
        if (tokenCode != kInteger)
            throw InterpreterException(SString("Number expected"));
        values[index] = static_cast<int>(tokenText);
        NextToken();
        // A short list is accepted; the entries not reached keep what the caller put there.
        if (tokenCode == kClose)
            return;
        if (tokenCode != kComma)
            throw InterpreterException(SString("',' or ')' expected"));
    }
    // Reached only when a comma follows the last number allowed: with a count of 3, "(1, 2, 3,)"
    // passes and "(1, 2, 3, 4)" is an error.
    NextToken();
    if (tokenCode != kClose)
        throw InterpreterException(SString("')' expected"));
}

InterpreterValue* CommandInterpreter::ParseAssignment(InterpreterVariable*& variable) {
    variable = nullptr;
    // Expects the target's name as the current token. A null result can mean no "=" at all or a
    // right side without a value.
    if (PeekCode() != kAssign)
        return nullptr;
    // Copied because tokenText changes with the next two calls, which step onto "=" and then onto
    // the expression.
    const SString name = tokenText;
    NextToken();
    NextToken();
    // Evaluated before the target is looked up, so a right side without a value creates no
    // variable, and "i = i + 1" reads the old i.
    std::unique_ptr<InterpreterValue> value = ParseExpression();
    if (!value) {
        ReportSyntaxError(SString("Error in '='"));
        return nullptr;
    }
    InterpreterVariable& target = GetOrCreateVariable(name);
    if (!value->IsOfType(target.GetValue()->GetType()))
        throw InterpreterException(SString("Type mismatch"));
    target.SetValue(std::move(value));
    variable = &target;
    return target.GetValue();
}

std::unique_ptr<InterpreterValue> CommandInterpreter::ParseExpression() {
    // Comparisons bind weakest, then sums, then products, each level calling the next tighter one.
    // In "1 + 2 * 3 == 7" ParseSum returns 7 with "==" as the current token, and the comparison
    // follows here.
    std::unique_ptr<InterpreterValue> left = ParseSum();
    while (left && IsScriptComparison(tokenCode)) {
        // Saved first, because NextToken overwrites tokenCode with the start of the right side.
        const std::int32_t code = tokenCode;
        NextToken();
        std::unique_ptr<InterpreterValue> right = ParseSum();
        if (!right)
            return nullptr;
        // The result replaces the left value in place. Unlike failed arithmetic, a failed
        // comparison throws and so ends the pass.
        if (!left->Combine(*right, code))
            throw InterpreterException(SString("Cannot compare those values"));
    }
    return left;
}

std::unique_ptr<InterpreterValue> CommandInterpreter::ParseSum() {
    std::unique_ptr<InterpreterValue> left = ParseTerm();
    // Looping instead of recursing groups from the left: "10 - 4 - 3" is 6 - 3 = 3.
    while (left && (tokenCode == kPlus || tokenCode == kMinus)) {
        const std::int32_t code = tokenCode;
        NextToken();
        std::unique_ptr<InterpreterValue> right = ParseTerm();
        if (!right)
            return nullptr;
        // Only printed, so evaluation carries on with the left value.
        if (!left->Combine(*right, code))
            ReportRuntimeError(SString("Cannot + or - those values"));
    }
    return left;
}

std::unique_ptr<InterpreterValue> CommandInterpreter::ParseTerm() {
    std::unique_ptr<InterpreterValue> left = ParsePrimary();
    while (left && (tokenCode == kTimes || tokenCode == kDivided || tokenCode == kRemainder)) {
        const std::int32_t code = tokenCode;
        NextToken();
        std::unique_ptr<InterpreterValue> right = ParsePrimary();
        if (!right)
            return nullptr;
        if (!left->Combine(*right, code))
            ReportRuntimeError(SString("Cannot * or / those values"));
    }
    return left;
}

std::unique_ptr<InterpreterValue> CommandInterpreter::ParsePrimary() {
    // Each pair of parentheses passes through here once more, and so does the innermost value. At
    // a limit of 64, a number in 63 pairs is accepted and one in 64 pairs is refused, if nothing
    // else encloses it.
    const ScriptNestingLevel level(nesting);
    // One leading minus is taken and applied to this operand alone, before any operator: "-2 * 3"
    // negates the 2 first.
    const bool negative = tokenCode == kMinus;
    if (negative)
        NextToken();
    std::unique_ptr<InterpreterValue> value;
    switch (tokenCode) {
    case kInteger:
        value = std::make_unique<IntegerValue>(static_cast<int>(tokenText));
        NextToken();
        break;
    case kReal:
        value = std::make_unique<DoubleValue>(static_cast<double>(tokenText));
        NextToken();
        break;
    case kBoolean:
        value = std::make_unique<BooleanValue>(tokenText.Compare("true") == CompareEqual);
        NextToken();
        break;
    case kQuoted:
        value = std::make_unique<StringValue>(tokenText);
        NextToken();
        break;
    case kName:
        // The call reads its own arguments and leaves the token after them, so only the variable
        // branch moves on. An unknown name gives no value.
        if (InterpreterCommand* command = FindCommand(tokenText)) {
            value = CallCommand(*command);
        } else {
            if (InterpreterVariable* variable = FindVariable(tokenText))
                value = variable->GetValue()->Clone();
            NextToken();
        }
        break;
    case kOpen:
        NextToken();
        value = ParseExpression();
        // A missing ")" is reported, but the value found so far is still used.
        if (tokenCode == kClose)
            NextToken();
        else
            ReportSyntaxError(SString("')' expected"));
        break;
    default:
        break;
    }
    if (negative && value)
        value->Negate();
    return value;
}

std::unique_ptr<InterpreterValue> CommandInterpreter::CallCommand(InterpreterCommand& command) {
    const ScriptNestingLevel level(nesting);
    std::unique_ptr<InterpreterArguments> arguments = ParseArguments(command);
    // ParseArguments throws when there are too few, so this catches a surplus. Execute can thus
    // count on exactly the declared number.
    if (!arguments || arguments->GetCount() != command.GetArgumentCount())
        return nullptr;
    return command.Execute(*arguments);
}

std::unique_ptr<InterpreterArguments>
CommandInterpreter::ParseArguments(InterpreterCommand& command) {
    auto arguments = std::make_unique<InterpreterArguments>();
    bool mismatch = false;
    NextToken();
    // The "(" is optional, so "name(a, b)" and "name a, b" take the same path from here on.
    if (tokenCode == kOpen)
        NextToken();
    for (;;) {
        std::unique_ptr<InterpreterValue> value = ParseExpression();
        // The normal way out as well: after the ")" of "f(1, 2)" comes the end of the line, which
        // starts no value.
        if (!value)
            break;
        const std::int32_t declared = command.GetArgumentType(arguments->GetCount());
        // Types must match exactly, with no conversion. A declared 0 accepts any type.
        if (declared != 0 && value->GetType() != declared) {
            mismatch = true;
            break;
        }
        // Ownership leaves the unique_ptr here, after the type check, so a refused value is still
        // deleted by it.
        arguments->Append(value.release());
        // Something other than ")" or the end follows although all arguments are present: with one
        // declared, "f 1, 2" fails at the comma.
        if (tokenCode != kClose && tokenCode != kEnd &&
            arguments->GetCount() >= command.GetArgumentCount())
            throw InterpreterException(QuotedCommandName(command, ": too many arguments."));
        NextToken();
    }
    if (arguments->GetCount() >= command.GetArgumentCount())
        return arguments;
    throw InterpreterException(QuotedCommandName(command, mismatch ? ": argument type mismatch"
                                                                   : ": not enough arguments"));
}

void CommandInterpreter::ReportSyntaxError(const SString& text) {
    // Printing is all this does: the caller goes on, unlike after an InterpreterException.
    SString message("Syntax Error: ");
    message += text;
    Print(message, InterpreterConsole::kErrorWeight, InterpreterConsole::kErrorColour);
}

void CommandInterpreter::ReportRuntimeError(const SString& text) {
    SString message("Runtime Error: ");
    message += text;
    Print(message, InterpreterConsole::kErrorWeight, InterpreterConsole::kErrorColour);
}

// Called by InterpreterProgram::Execute for the exception that ended the pass.
void CommandInterpreter::ReportError(const InterpreterException& exception) {
    SString message("Error: ");
    message += exception.GetMessage();
    Print(message, InterpreterConsole::kErrorWeight, InterpreterConsole::kErrorColour);
}
