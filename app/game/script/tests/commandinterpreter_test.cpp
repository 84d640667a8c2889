// The command interpreter: a table of one-pass scripts with the variables and console lines
// they leave, the run loop with its stops, the trace output and the controller declarations.
#include "app/core/texts/messagecatalog.h"
#include "app/game/script/commandinterpreter.h"
#include "app/game/script/tests/scripttesthelpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <ostream>
#include <string>

namespace {

// One interpreter on a recording console, with three commands the scripts can call. Google Test
// builds a new fixture for each test, so no variable, command or console line carries over from
// one test to the next.
class ScriptTest : public testing::Test {
protected:
    ScriptTest() {
        interpreter.DefineStandardSymbols();
        // add(a, b): the sum of two integers.
        interpreter.AddCommand(std::make_unique<ScriptTestCommand>(
            "add", std::vector<std::int32_t>{2, 2}, [](InterpreterArguments& arguments) {
                // Both arguments are declared with type code 2, so GetRaw gives the integers
                // without a cast.
                return std::make_unique<IntegerValue>(arguments[0]->GetRaw() +
                                                      arguments[1]->GetRaw());
            }));
        // say(anything): remembers the text of its argument.
        interpreter.AddCommand(std::make_unique<ScriptTestCommand>(
            "say", std::vector<std::int32_t>{0}, [this](InterpreterArguments& arguments) {
                // ToText works on values of every type, which suits an argument declared with code
                // 0, the code IsOfType accepts for any value.
                said.push_back(arguments[0]->ToText().GetStr());
                // A null result means the command has no value, so a traced call to it echoes its
                // line without a result line after it.
                return nullptr;
            }));
        // stop: what a key or a dialog button does while the script runs.
        interpreter.AddCommand(std::make_unique<ScriptTestCommand>(
            "stop", std::vector<std::int32_t>{}, [this](InterpreterArguments&) {
                // Called from inside the running pass: the current line still completes and the
                // lines after it do not run.
                interpreter.Interrupt();
                return nullptr;
            }));
    }

    // The variable's text, or "none".
    std::string ValueOf(const char* name) const {
        // A missing variable gives "none", while one that exists without an assigned value gives
        // "UNDEFVAL", so the two can be told apart.
        const InterpreterVariable* variable = interpreter.FindVariable(SString(name));
        return variable ? variable->GetValue()->ToText().GetStr() : "none";
    }

    // Declared before the interpreter, which is given its address, so the console is built first
    // and destroyed after it.
    RecordingConsole console;
    CommandInterpreter interpreter{&console};
    // The texts that say was called with, in call order.
    std::vector<std::string> said;
};

// One script with what it must leave behind after a single pass.
struct ScriptCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    const char* script;
    // Variable names with their expected text; "none" demands that the variable does not exist.
    // Only the variables listed here are checked, so a script may leave others.
    std::map<std::string, std::string> values;
    // The complete console output in order. An empty list therefore demands that the script prints
    // nothing.
    std::vector<std::string> printed;
};

// Lets Google Test show the script when a case fails, instead of the bytes of the structure.
std::ostream& operator<<(std::ostream& out, const ScriptCase& c) {
    return out << c.script;
}

class OnePass : public ScriptTest, public testing::WithParamInterface<ScriptCase> {};

// Runs a script once and compares its variables one by one and its console lines as a whole.
TEST_P(OnePass, LeavesTheVariablesAndTheConsoleLines) {
    console.script = SString(GetParam().script);
    // With false the pass does not echo its lines, so the console holds just the messages.
    const std::unique_ptr<StringValue> answer = interpreter.ExecuteScript(false);
    // The answer is the same for a script with errors; those show only in the console lines.
    EXPECT_STREQ(answer->GetText().GetStr(), "Ready.");
    for (const auto& [name, text] : GetParam().values)
        EXPECT_EQ(ValueOf(name.c_str()), text) << name;
    EXPECT_EQ(console.printed, GetParam().printed);
    // Also holds for the cases whose pass ends early on an error.
    EXPECT_FALSE(interpreter.IsExecuting());
}

// Error lines in the table end in 700, 12, the pair the console receives with the text.
const std::string kDivideError = "Runtime Error: Cannot * or / those values (700, 12)";

// Some expected values need a trace. 3 > 2 > 1 is (3 > 2) > 1, so 1 > 1, which is 0. A counted
// loop leaves its variable one past the last value, and 5 to 3 still leaves 6 though its body
// never runs. The redeclared loop variable goes 1, 2, is reset to its default 3 and then steps to
// 4, so n counts only 2. Adding texts reports an error but still assigns the unchanged left
// operand 'a', and division by zero assigns 0, while comparing doubles ends the pass before the
// next line.
INSTANTIATE_TEST_SUITE_P(
    Scripts, OnePass,
    testing::Values(
        ScriptCase{"IntegerDivision", "a = 7\nb = a / 2", {{"a", "7"}, {"b", "3"}}, {}},
        ScriptCase{
            "DivisionByZeroReportsAndAssignsZero", "a = 7 / 0", {{"a", "0"}}, {kDivideError}},
        ScriptCase{"SmallestIntegerByMinusOne",
                   "a = 0 - 2147483647 - 1\nb = a / -1\nc = a % -1",
                   {{"b", "-2147483648"}, {"c", "0"}},
                   {}},
        ScriptCase{"AVariableKeepsItsFirstType",
                   "a = 1\na = 'text'\nb = 2",
                   {{"a", "1"}, {"b", "none"}},
                   {"Error: Type mismatch (700, 12)"}},
        ScriptCase{"CountedLoopRunsThreeTimes",
                   "n = 0\nfor i = 1 to 3\nn = n + i\nnext",
                   {{"i", "4"}, {"n", "6"}},
                   {}},
        ScriptCase{"CountedLoopFromItsLimitRunsOnce",
                   "n = 0\nfor i = 3 to 3\nn = n + 1\nnext",
                   {{"i", "4"}, {"n", "1"}},
                   {}},
        ScriptCase{"CountedLoopWithoutABody",
                   "n = 0\nfor i = 5 to 3\nn = n + 1\nnext",
                   {{"i", "6"}, {"n", "0"}},
                   {}},
        ScriptCase{"NextWithoutFor", "next", {}, {"Error: 'next' without 'for' (700, 12)"}},
        ScriptCase{"ComparisonsChainLeftToRight",
                   "a = 1 < 2 < 3\nb = 3 > 2 > 1",
                   {{"a", "1"}, {"b", "0"}},
                   {}},
        ScriptCase{"PrecedenceAndParentheses",
                   "a = 2 + 3 * 4\nb = (2 + 3) * 4\nc = -(2 - 5)",
                   {{"a", "14"}, {"b", "20"}, {"c", "3"}},
                   {}},
        ScriptCase{"DoublesAndTexts",
                   "d = 1.5 * 2.0\ns = 'it\\'s'",
                   {{"d", "3.000000"}, {"s", "it\\'s"}},
                   {}},
        ScriptCase{"AddingTextsReports",
                   "s = 'a' + 'b'",
                   {{"s", "a"}},
                   {"Runtime Error: Cannot + or - those values (700, 12)"}},
        ScriptCase{"ComparingDoublesEndsThePass",
                   "d = 1.0 < 2.0\ne = 1",
                   {{"e", "none"}},
                   {"Error: Cannot compare those values (700, 12)"}},
        ScriptCase{"ConditionalTrueAndFalse",
                   "if (1 < 2)\na = 1\nelse\na = 2\nend if\nif (2 < 1)\nb = 1\nelse\nb = 2\nend "
                   "if",
                   {{"a", "1"}, {"b", "2"}},
                   {}},
        ScriptCase{"ConditionalWithoutElse",
                   "a = 0\nif (0)\na = 1\nend if\nb = 1",
                   {{"a", "0"}, {"b", "1"}},
                   {}},
        ScriptCase{"WhileLoop", "i = 0\nwhile (i < 5)\ni = i + 1\nend while", {{"i", "5"}}, {}},
        ScriptCase{"FalseWhileSkipsItsBody",
                   "i = 9\nwhile (i < 5)\ni = i + 1\nend while",
                   {{"i", "9"}},
                   {}},
        ScriptCase{"EndWhileWithoutWhile",
                   "end while",
                   {},
                   {"Error: 'end while' without 'while' (700, 12)"}},
        ScriptCase{"ConditionMissing", "if x", {}, {"Error: No condition (700, 12)"}},
        ScriptCase{"CommandsWithArgumentsAndParentheses",
                   "a = add(2, 3) * 2\nsay 'hi'",
                   {{"a", "10"}},
                   {}},
        ScriptCase{"TooFewArgumentsNameTheCommand",
                   "a = add(1)",
                   {{"a", "none"}},
                   {"Error: 'add': not enough arguments (700, 12)"}},
        ScriptCase{"MismatchedArgumentNamesTheCommand",
                   "a = add('x', 1)",
                   {{"a", "none"}},
                   {"Error: 'add': argument type mismatch (700, 12)"}},
        ScriptCase{"TooManyArgumentsNameTheCommand",
                   "a = add(1, 2, 3)",
                   {{"a", "none"}},
                   {"Error: 'add': too many arguments. (700, 12)"}},
        ScriptCase{"UnknownFirstToken",
                   "7 = a",
                   {},
                   {"Error: Unknown variable name, command or keyword (700, 12)"}},
        ScriptCase{"UnknownCommandGoesOn",
                   "jump\na = 1",
                   {{"a", "1"}},
                   {"Syntax Error: Unknown Command: jump (700, 12)"}},
        ScriptCase{"AssignmentWithoutValue",
                   "a = \nb = (1 + 2",
                   {{"a", "none"}, {"b", "3"}},
                   {"Syntax Error: Error in '=' (700, 12)",
                    "Syntax Error: Unknown Command:  (700, 12)",
                    "Syntax Error: ')' expected (700, 12)"}},
        ScriptCase{"ForWithoutAVariableIsAnError",
                   "for 1 to 3\nnext",
                   {},
                   {"Error: For variable expected (700, 12)"}},
        ScriptCase{"ForOverATextIsAnError",
                   "for s = 'a' to 3\nnext",
                   {},
                   {"Error: For variable must be type integer (700, 12)"}},
        ScriptCase{"ForWithATextLimitIsAnError",
                   "for i = 1 to 'z'\nnext",
                   {},
                   {"Error: Wrong type of 'to' expression (700, 12)"}},
        ScriptCase{"ForOnTheLastLineIsAnError",
                   "for i = 1 to 2",
                   {},
                   {"Error: End of source while looking for 'next' (700, 12)"}},
        ScriptCase{"FalseConditionalWithoutEndEndsThePass",
                   "if (0)\na = 1\nb = 2",
                   {{"a", "none"}, {"b", "none"}},
                   {}},
        ScriptCase{"ForWithoutToOnlyAssigns",
                   "for i = 1\nb = 2",
                   {{"i", "1"}, {"b", "2"}},
                   {"Syntax Error: Unknown Command:  (700, 12)"}},
        ScriptCase{"LoopVariableRedeclaredInItsLoop",
                   "n = 0\nfor i = 1 to 3\nif (i == 2)\ncontroller i (0, 10, 3)\nend if\nn = n + "
                   "1\nnext",
                   {{"i", "4"}, {"n", "2"}},
                   {}},
        ScriptCase{"CommentsAndCarriageReturns",
                   "a = 1 // one\r\n/* two */ b = 2\r\n",
                   {{"a", "1"}, {"b", "2"}},
                   {}},
        ScriptCase{"ControllerDeclarationErrors",
                   "controller 5\n",
                   {},
                   {"Error: Name Expected (700, 12)"}},
        ScriptCase{"ControllerWithoutParenthesis",
                   "controller arm 1",
                   {},
                   {"Error: '(' expected (700, 12)"}},
        ScriptCase{
            "ControllerWithASign", "controller arm (-1)", {}, {"Error: Number expected (700, 12)"}},
        ScriptCase{"ControllerWithASemicolon",
                   "controller arm (1; 2)",
                   {},
                   {"Error: ',' or ')' expected (700, 12)"}},
        ScriptCase{"ControllerWithAFourthNumber",
                   "controller arm (1, 2, 3, 4)",
                   {},
                   {"Error: ')' expected (700, 12)"}},
        ScriptCase{"ControllerOverAText",
                   "arm = 'x'\ncontroller arm (1)",
                   {},
                   {"Error: Controller variable exists with different type (700, 12)"}},
        ScriptCase{"DeepNestingEndsThePass",
                   "a = ((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((1",
                   {{"a", "none"}},
                   {"Error: Expression nested too deeply (700, 12)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// One controller declaration with the range and default it must produce.
struct ControllerCase {
    const char* name;
    const char* declaration;
    std::int32_t minimum, maximum, defaultValue;
};

// Shows the declaration when a case fails.
std::ostream& operator<<(std::ostream& out, const ControllerCase& c) {
    return out << c.declaration;
}

// Has the commands and console of ScriptTest, with a fresh interpreter for each declaration. No
// dialog maker is set, so variables are registered without a dialog.
class ControllerDeclaration : public ScriptTest,
                              public testing::WithParamInterface<ControllerCase> {};

// Each case declares a variable called arm, which is looked up again by that name.
TEST_P(ControllerDeclaration, SetsRangeAndDefault) {
    console.script = SString(GetParam().declaration);
    interpreter.ExecuteScript(false);
    // The message is built only when the check fails, so front() is never called on an empty list.
    ASSERT_TRUE(console.printed.empty()) << console.printed.front();
    // The cast gives null both for a missing variable and for a plain one that is no controller;
    // the check after it stops the test before the pointer is used.
    auto* arm = dynamic_cast<ControllerVariable*>(interpreter.FindVariable(SString("arm")));
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->GetMinimum(), GetParam().minimum);
    EXPECT_EQ(arm->GetMaximum(), GetParam().maximum);
    EXPECT_EQ(arm->GetDefault(), GetParam().defaultValue);
    // The variable starts at its default, after that has been fitted to the range.
    EXPECT_EQ(arm->GetInteger(), GetParam().defaultValue);
    EXPECT_EQ(interpreter.GetControllers().GetCount(), 1);
    // The target is shared by the whole class, and a declaration makes it the interpreter that ran
    // it.
    EXPECT_EQ(CommandInterpreter::GetControllerStopTarget(), &interpreter);
}

// In (100, 0, 250) the bounds are put in order as 0 to 100 and the default 250 is cut to 100.
// Equal bounds get one step of room: 5 to 5 becomes 5 to 6. At the top, 99999999999 is first cut
// to 2147483647, and as the maximum cannot grow, the minimum drops to 2147483646. A single number
// is the maximum above a minimum of 0, and a missing default falls on the minimum.
INSTANTIATE_TEST_SUITE_P(
    Declarations, ControllerDeclaration,
    testing::Values(
        ControllerCase{"DefaultClampedToTheRange", "controller arm (100, 0, 250)", 0, 100, 100},
        ControllerCase{"EqualBoundsWidenByOne", "controller arm (5, 5)", 5, 6, 5},
        ControllerCase{"EqualBoundsAtTheTop", "controller arm (2147483647, 99999999999)",
                       2147483646, 2147483647, 2147483646},
        ControllerCase{"OneNumber", "controller arm (7)", 0, 7, 0},
        ControllerCase{"TrailingComma", "controller arm (1, 9, 4,)", 1, 9, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks the limit of the slider list and what a second declaration of a listed name does to the
// order.
TEST_F(ScriptTest, ControllersStopAtTwentyAndARedeclarationReplacesTheEntry) {
    std::string script;
    // Declares c0 to c20, one more than the list takes, so c20 is the one left out.
    for (int n = 0; n < 21; ++n)
        script += "controller c" + std::to_string(n) + " (0, 10, 1)\n";
    // By now the list is full. The old c3 has to leave before the new one is added, or the new one
    // would be refused: 20 goes to 19 and back to 20.
    script += "c3 = 7\ncontroller c3 (0, 5, 2)\n";
    console.script = SString(script.c_str());
    interpreter.ExecuteScript(false);
    EXPECT_TRUE(console.printed.empty());
    EXPECT_NE(interpreter.FindVariable(SString("c20")), nullptr) << "made without a slider";
    ControllerVarList& list = interpreter.GetControllers();
    ASSERT_EQ(list.GetCount(), 20);
    // Index 19 is the last place; the variables that followed the old c3 have moved up by one.
    EXPECT_STREQ(list.GetVariable(19)->GetName().GetStr(), "c3") << "the new c3 goes last";
    // The list must point at the variable the interpreter now finds by name, not at the replaced
    // object.
    EXPECT_EQ(list.GetVariable(19), interpreter.FindVariable(SString("c3")));
    // The redeclaration starts from its own default 2 and does not keep the assigned 7.
    EXPECT_EQ(ValueOf("c3"), "2");
    // The next pass begins with an empty list and declares them again.
    interpreter.ExecuteScript(false);
    EXPECT_EQ(list.GetCount(), 20);
}

// With tracing on, each script line is echoed and followed by its result, if it has one.
TEST_F(ScriptTest, TheTraceEchoesLinesAndResults) {
    console.script = SString("a = 2 + 2\n\nadd(1, 2)\nsay 5");
    interpreter.ExecuteScript(true);
    // Echoed lines carry 400, 8 and results 400, 15. The empty second line leaves nothing, the
    // assignment shows its value 4, and say shows no result because it returns null.
    EXPECT_EQ(console.printed,
              (std::vector<std::string>{"a = 2 + 2 (400, 8)", "4 (400, 15)", "add(1, 2) (400, 8)",
                                        "3 (400, 15)", "say 5 (400, 8)"}));
    EXPECT_EQ(said, std::vector<std::string>{"5"});
}

// Run goes through the script again and again. Here n counts the passes, and the script stops
// itself in the third.
TEST_F(ScriptTest, RunRepeatsPassesUntilAStopAndKeepsTheVariables) {
    setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
    ProgramMessageManager messages(0);
    // The manager is a local of this test, so the global pointer to it is cleared again at the
    // end.
    SetProgramMessageManager(&messages);
    // Every pass counts; the third stops.
    console.script = SString("n = n + 1\nif (n == 3)\nstop\nend if\nafter = n");
    // The script reads n before it assigns it, so n needs an integer to count from.
    interpreter.GetOrCreateVariable(SString("n")).SetValue(std::make_unique<IntegerValue>(0));
    const std::unique_ptr<StringValue> answer = interpreter.Run(false);
    EXPECT_STREQ(answer->GetText().GetStr(), "Ready.");
    EXPECT_EQ(ValueOf("n"), "3");
    // Passes 1 and 2 reach the last line and set after to 1 and 2. In pass 3 the stop comes first,
    // so the 2 from pass 2 stays, which also shows that variables live on between passes.
    EXPECT_EQ(ValueOf("after"), "2") << "the stopped pass ends after its line";
    // The notice has the pair of a result line, not that of an error, and appears once for the
    // whole run.
    EXPECT_EQ(console.printed, std::vector<std::string>{"Program interrupted (400, 15)"});
    EXPECT_FALSE(interpreter.IsRunLoopActive());
    SetProgramMessageManager(nullptr);
}

// A command that asks for a run while the run loop is active gets a refusal, and the outer run is
// not disturbed.
TEST_F(ScriptTest, ANestedRunIsBlocked) {
    std::string nested;
    interpreter.AddCommand(std::make_unique<ScriptTestCommand>(
        "nested", std::vector<std::int32_t>{}, [&](InterpreterArguments&) {
            // Runs inside the outer Run, which is still executing this command's line.
            nested = interpreter.Run(false)->GetText().GetStr();
            // Without the interrupt the outer run would repeat its passes without end.
            interpreter.Interrupt();
            return nullptr;
        }));
    console.script = SString("nested");
    EXPECT_STREQ(interpreter.Run(false)->GetText().GetStr(), "Ready.");
    EXPECT_EQ(nested, "Blocked.");
}

// The same refusal applies when the outer script was started as a single pass rather than by Run.
TEST_F(ScriptTest, ARunAskedForDuringASinglePassIsBlocked) {
    std::string nested;
    interpreter.AddCommand(std::make_unique<ScriptTestCommand>(
        "nested", std::vector<std::int32_t>{}, [&](InterpreterArguments&) {
            // No interrupt is needed here, because the outer ExecuteScript ends after its one
            // pass.
            nested = interpreter.Run(false)->GetText().GetStr();
            return nullptr;
        }));
    console.script = SString("nested");
    EXPECT_STREQ(interpreter.ExecuteScript(false)->GetText().GetStr(), "Ready.");
    EXPECT_EQ(nested, "Blocked.");
    // The refused request must not leave the run loop marked as active.
    EXPECT_FALSE(interpreter.IsRunLoopActive());
}

// With no script running, the request is only noted and no interruption line is printed.
TEST_F(ScriptTest, InterruptWhileIdleOnlyRequestsAStop) {
    interpreter.Interrupt();
    EXPECT_TRUE(interpreter.IsStopRequested());
    EXPECT_TRUE(console.printed.empty());
}

} // namespace

namespace {

// The dialog as the list drives it, recording what it is told; it reads every variable it
// shows each time, so a variable deleted while shown is caught by the address sanitizer.
class RecordingControllerView : public ControllerVarView {
public:
    // Both references must outlive the view: its destructor calls the list, and Close writes to
    // the log.
    RecordingControllerView(ControllerVarList& list, std::vector<std::string>& log)
        : list(list), log(log) {}
    // Tells the list however the view goes, through Close or a plain delete. After Close the list
    // has already cleared its pointer, so the call changes nothing; after a plain delete it is
    // what makes the list forget the view.
    ~RecordingControllerView() override { list.OnDialogGone(this); }
    void AddVariable(ControllerVariable& variable) override {
        shown.push_back(&variable);
        log.push_back("add " + Describe(variable));
        ReadAll();
    }
    void DropVariable(ControllerVariable& variable) override {
        // Taken out before ReadAll, which then reads only the entries that stay.
        std::erase(shown, &variable);
        // Still reads the dropped variable, so the list has to be told while that variable exists.
        log.push_back("drop " + Describe(variable));
        ReadAll();
    }
    void Close() override {
        log.push_back("close");
        // The view was made with new by the dialog maker and ends itself here; nothing may touch
        // it after this.
        delete this;
    }

private:
    // Gives the name and current integer, such as "arm=3", so the log also shows the value at the
    // time of the call.
    static std::string Describe(const ControllerVariable& variable) {
        return std::string(variable.GetName().GetStr()) + "=" +
               std::to_string(variable.GetInteger());
    }
    void ReadAll() const {
        // The text is thrown away; the point is to touch the memory of every variable still shown.
        for (const ControllerVariable* variable : shown)
            (void)Describe(*variable);
    }

    ControllerVarList& list;
    std::vector<std::string>& log;
    // Not owned. Entries leave only through DropVariable, so a variable deleted without it would
    // still be read by the next ReadAll.
    std::vector<ControllerVariable*> shown;
};

// Adds a dialog maker to the script fixture, so declarations open a recording view and the log
// shows the order of the calls.
class ControllerDialogTest : public ScriptTest {
protected:
    ControllerDialogTest() {
        interpreter.GetControllers().SetDialogMaker([this](ControllerVarList& list) {
            // Logged on each making, so a second "open" in the log means a second dialog.
            log.push_back("open");
            view = new RecordingControllerView(list, log);
            return view;
        });
    }
    // The dialog goes while the log it writes to is still there.
    ~ControllerDialogTest() override { interpreter.GetControllers().Clear(); }
    // A member of this derived class, so it is destroyed before the interpreter in the base class.
    std::vector<std::string> log;
    // The dialog made last. It is not cleared when that dialog goes, so it may be used only while
    // the dialog is open.
    RecordingControllerView* view = nullptr;
};

// Follows one dialog through a redeclaration and then into the next pass.
TEST_F(ControllerDialogTest, ARedeclarationWhileShownDropsTheOldEntry) {
    console.script = SString("controller arm (0, 10, 3)\ncontroller leg (0, 10, 4)\narm = 8\n"
                             "controller arm (0, 20, 5)\narm = arm + 1");
    interpreter.ExecuteScript(false);
    EXPECT_TRUE(console.printed.empty());
    // The dialog opens once, at the first declaration. "drop arm=8" shows that the old variable
    // leaves with its assigned value, before the new one arrives with its default 5. The plain
    // assignments leave no entry, as the list is not told about them.
    EXPECT_EQ(log, (std::vector<std::string>{"open", "add arm=3", "add leg=4", "drop arm=8",
                                             "add arm=5"}));
    // The new arm takes the place of the old one in the count, next to leg.
    EXPECT_EQ(interpreter.GetControllers().GetCount(), 2);
    // The last line adds 1 to the new default 5, so the name already leads to the new variable.
    EXPECT_EQ(ValueOf("arm"), "6");
    // The next pass closes the dialog first.
    log.clear();
    interpreter.ExecuteScript(false);
    // The list is cleared at the start of the pass, before the first declaration opens a new
    // dialog.
    EXPECT_EQ(log.front(), "close");
    EXPECT_EQ(log[1], "open");
}

// Closing the window does not unregister anything: the variables stay in the list and return with
// the next dialog.
TEST_F(ControllerDialogTest, AfterTheUserClosesItTheNextDeclarationShowsThemAll) {
    interpreter.AddCommand(std::make_unique<ScriptTestCommand>(
        "userclose", std::vector<std::int32_t>{}, [this](InterpreterArguments&) {
            // Deletes the view directly, as a window that goes without the list asking; its
            // destructor then reports to the list.
            delete view;
            return nullptr;
        }));
    console.script = SString("controller a (0, 9)\nuserclose\ncontroller b (0, 9)");
    interpreter.ExecuteScript(false);
    // There is no "close" entry, because Close was not called. The second dialog is made when b is
    // declared and receives a again before b.
    EXPECT_EQ(log, (std::vector<std::string>{"open", "add a=0", "open", "add a=0", "add b=0"}));
    log.clear();
    { CommandInterpreter other(&console); }
    // The second interpreter shares only the console. Its end clears its own list, so the dialog
    // still open here gets no call.
    EXPECT_TRUE(log.empty()) << "another interpreter's end leaves this dialog";
}

} // namespace
