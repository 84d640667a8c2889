/*
 * Exercises the progress levels, message pumping, operations, error boxes and message lists of a
 * feedback manager against a recording user-interface service. The fixture installs the service
 * and builds a fresh manager for each of its tests; a test then opens progress objects or posts
 * messages to its own thread's queue, and reads back what the service recorded. Progress objects
 * report to the manager that is alive, so they are locals that end before the fixture is torn
 * down. Window procedures are plain functions with no test object to reach, so they leave their
 * results in namespace-scope variables that the tests read after pumping.
 */
#include "app/core/feedback/feedbackmanager.h"

#include "app/core/feedback/feedback.h"
#include "app/core/feedback/feedbackdialog.h"
#include "app/core/feedback/feedbackobject.h"
#include "app/core/feedback/messagelist.h"
#include "app/core/system/systeminfo.h"
#include "app/core/tests/pumping.h"
#include "app/core/texts/messagecatalog.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

// A feedback manager with a recording user-interface service installed.
class FeedBackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Messages left in the thread's queue by an earlier test would otherwise be pumped, or
        // taken for a waiting key or quit, in this one.
        coretest::DrainQueue();
        previous_ = plat::SetUiService(&ui);
        manager = std::make_unique<FeedBackManager>();
    }
    void TearDown() override {
        // The manager goes while the recording service is still installed, and the previous
        // service is put back before ui, a member of this fixture, is destroyed.
        manager.reset();
        plat::SetUiService(previous_);
        coretest::DrainQueue();
    }

    // What the group's current own display shows; nothing shown, with the test failed, when
    // there is no group or no display.
    const plat::ProgressState& Shown() {
        // The function returns a reference, so the empty state has to outlive the call.
        static const plat::ProgressState nothing;
        const FeedBack* group = manager->GetGroup();
        if (group == nullptr) {
            ADD_FAILURE() << "the manager has no group";
            return nothing;
        }
        // Whatever is not the single display, an external device included, falls through to the
        // double display. When both the current and the single display are null the comparison
        // holds, dialog becomes null and the failure below is reported.
        const FeedBackDevice* current = FeedBack::GetCurrentDisplay();
        const FeedBackDialog* dialog =
            current == group->GetSingleDisplay()
                ? static_cast<const FeedBackDialog*>(group->GetSingleDisplay())
                : group->GetDoubleDisplay();
        const plat::ProgressState* shown =
            dialog ? ui.GetProgress(dialog->GetDisplayId()) : nullptr;
        if (shown == nullptr) {
            ADD_FAILURE() << "the group shows no display";
            return nothing;
        }
        return *shown;
    }

    plat::RecordingUiService ui;
    std::unique_ptr<FeedBackManager> manager;

private:
    plat::UiService* previous_ = nullptr;
};

// The body of a counted loop: counts its calls and stops or cancels at a given index.
class LoopBody : public LinkHdl {
public:
    // The loop passes its index by value inside the pointer, so data is converted and must not be
    // dereferenced. The call is counted before the index is compared: stopping at index 10
    // therefore leaves 11 calls.
    long Run(void* data) {
        const auto index = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(data));
        ++calls;
        // Without a loop object there is nothing to set, and stopAt has no effect.
        if (index == stopAt && loop)
            loop->stop = true;
        if (index == cancelAt)
            FeedBack::SetCancelFlag(true);
        return 0;
    }
    // The link refers to this object, which has to stay alive while the loop runs. The cast to the
    // base class's member pointer type is valid because LoopBody derives from LinkHdl.
    Link AsLink() { return Link(this, static_cast<Link::Function>(&LoopBody::Run)); }

    int calls = 0;
    // Indexes count up from 0, so -1 matches none and leaves the request switched off.
    std::int32_t stopAt = -1;
    std::int32_t cancelAt = -1;
    LoopObject* loop = nullptr;
};

// One step selects the single bar, whose range is then the unit given with the step's text: 200
// here, with position 50 taken over unscaled.
TEST_F(FeedBackTest, SingleStepLevelShowsTheSingleBarAndMovesWithinTheStep) {
    FeedBackObject progress(1, "Loading");
    ASSERT_NE(manager->GetGroup(), nullptr);
    EXPECT_EQ(FeedBack::GetCurrentDisplay(), manager->GetGroup()->GetSingleDisplay());
    progress.SetText("games", 200, false);
    // The result tells whether the work was cancelled, so false means carry on.
    EXPECT_FALSE(progress.SetProgress(50, 1, 0));
    const plat::ProgressState& shown = Shown();
    EXPECT_TRUE(shown.visible);
    EXPECT_EQ(shown.caption, "Loading");
    EXPECT_EQ(shown.texts.at(FeedBackControl::Status), "games");
    EXPECT_EQ(shown.range[0], 200);
    EXPECT_EQ(shown.position[0], 50);
    // Closing ends the level while the object itself still exists; its destructor later runs on a
    // closed object. As this was the outermost level, the group, the current id and the display
    // all go with it.
    progress.Close();
    EXPECT_EQ(manager->GetGroup(), nullptr);
    EXPECT_EQ(manager->GetCurrentId(), -1);
    EXPECT_EQ(FeedBack::GetCurrentDisplay(), nullptr);
}

TEST_F(FeedBackTest, SeveralStepsShowTheTwoBarDisplay) {
    FeedBackObject progress(3, "Saving");
    EXPECT_EQ(FeedBack::GetCurrentDisplay(), manager->GetGroup()->GetDoubleDisplay());
    // The reference is taken once and read again after later calls, which relies on the service
    // updating the same record in place.
    const plat::ProgressState& shown = Shown();
    EXPECT_EQ(shown.bars, 2);
    EXPECT_EQ(shown.range[0], 300); // steps × 100 on the step bar
    progress.SetText("index", 10, false);
    progress.SetText("games", 10, false);
    progress.SetProgress(4, 2, 0);
    EXPECT_EQ(shown.range[1], 10); // the step bar shows the outer level: one unit here
    EXPECT_EQ(shown.position[1], 4);
}

// Steps are numbered per level and positions are scaled into the whole: each finished step adds
// its unit, and the progress inside the running step is added on top.
TEST_F(FeedBackTest, NestedLevelsNumberTheirStepsAndRestoreTheOuterNumbering) {
    FeedBackObject outer(1, "Outer");
    // The last argument permits nesting: with true, an object opened during this step becomes a
    // level below it instead of being ignored.
    outer.SetText("outer", 1, true);
    {
        FeedBackObject middle(3, "Middle");
        EXPECT_EQ(manager->GetCurrentId(), middle.GetId());
        middle.SetText("first", 10, true);
        EXPECT_EQ(Shown().texts.at(FeedBackControl::Status), "1. first");
        middle.SetText("second", 10, true);
        middle.SetText("third", 10, true);
        EXPECT_EQ(Shown().range[0], 30);    // 3 steps × 1 outer step × unit 10
        EXPECT_EQ(Shown().position[0], 20); // (3 - 1) × 10
        // The two finished steps give 20, and 5 units of the third bring the bar to 25.
        middle.SetProgress(5, 1, 0);
        EXPECT_EQ(Shown().position[0], 25);
        {
            FeedBackObject inner(4, "Inner");
            inner.SetText("a", 1, false);
            inner.SetText("b", 1, false);
            // The inner level adds a letter to the number of the step it runs in: the middle
            // level's third step and the inner level's second give 3b.
            EXPECT_EQ(Shown().texts.at(FeedBackControl::Status), "3b. b");
        }
        // The level announced three steps; a fourth is still numbered on. It also shows that the
        // inner level's letter is gone once that level has ended.
        middle.SetText("fourth", 10, false);
        EXPECT_EQ(Shown().texts.at(FeedBackControl::Status), "4. fourth");
    }
    EXPECT_EQ(manager->GetCurrentId(), outer.GetId());
    EXPECT_EQ(manager->GetGroup()->GetDepth(), 0);
}

TEST_F(FeedBackTest, ASecondObjectWithoutNestingChangesNothingButSeesTheCancelFlag) {
    FeedBackObject first(1, "First");
    first.SetText("work", 1, false);
    // The first object's step was set without permission to nest, so this one gets an id that is
    // not made current, and its texts do not reach the display.
    FeedBackObject second(2, "Second");
    EXPECT_NE(manager->GetCurrentId(), second.GetId());
    second.SetText("other", 1, false);
    EXPECT_EQ(Shown().texts.at(FeedBackControl::Status), "work");
    EXPECT_EQ(Shown().caption, "First");
    EXPECT_FALSE(second.IsCancelled());
    // The cancel flag is shared, not kept per object: a press on the first object's display is
    // seen by the second as well, and one reset clears it.
    ui.PressProgressCancel(manager->GetGroup()->GetSingleDisplay()->GetDisplayId());
    EXPECT_TRUE(second.IsCancelled());
    EXPECT_TRUE(first.SetProgress(1, 1, 0));
    first.ResetCancel();
    EXPECT_FALSE(first.IsCancelled());
}

TEST_F(FeedBackTest, The21stNestedIdIsNotMadeCurrent) {
    FeedBackObject outer(1, "Outer");
    // Nesting is permitted once, on the outer object. The objects opened below it have no level of
    // their own and leave the permission in place, so each following id can still become current.
    outer.SetNesting(true);
    std::vector<std::unique_ptr<FeedBackObject>> nested;
    for (int i = 0; i < FeedBackManager::IdStackSize; ++i) {
        nested.push_back(std::make_unique<FeedBackObject>());
        EXPECT_EQ(manager->GetCurrentId(), nested.back()->GetId());
    }
    // The stack of ids is full now. The new object must still be constructed without harm, and the
    // last accepted id stays current.
    FeedBackObject refused;
    EXPECT_NE(manager->GetCurrentId(), refused.GetId());
    EXPECT_EQ(manager->GetCurrentId(), nested.back()->GetId());
}

TEST_F(FeedBackTest, ProgressWithTotalZeroUpdatesNothing) {
    FeedBackObject progress(1, "Work");
    progress.SetText("step", 100, false);
    progress.SetProgress(30, 1, 0);
    // The second argument is the interval between updates: a position that is not a multiple of it
    // is skipped. An interval of zero has no multiples to test for and must update nothing, so the
    // bar stays at 30.
    EXPECT_FALSE(progress.SetProgress(5, 0, 0));
    EXPECT_EQ(Shown().position[0], 30);
    progress.SetProgress(7, 2, 0); // not a multiple: no update
    EXPECT_EQ(Shown().position[0], 30);
    // 8 is a multiple of 2, so this call gets through, and the third argument appears as the found
    // count.
    progress.SetProgress(8, 2, 12);
    EXPECT_EQ(Shown().position[0], 8);
    EXPECT_EQ(Shown().texts.at(FeedBackControl::FoundCount), "f=12");
}

TEST_F(FeedBackTest, CountedLoopRunsItsBodyAndStopsOnRequestOrCancel) {
    FeedBackObject progress(1, "Loop");
    LoopBody body;
    // A loop over nothing counts as completed: it returns true without calling the body.
    EXPECT_TRUE(progress.RunCountedLoop(0, body.AsLink(), nullptr));
    EXPECT_EQ(body.calls, 0);
    EXPECT_TRUE(progress.RunCountedLoop(3000, body.AsLink(), nullptr));
    EXPECT_EQ(body.calls, 3000);
    // The counts cover both loops so far, so the empty one did not touch the wait cursor, and the
    // long one switched it on and off just once.
    EXPECT_EQ(ui.waitCursorOn, 1);
    EXPECT_EQ(ui.waitCursorOff, 1);

    LoopObject loop;
    body = LoopBody{};
    body.loop = &loop;
    body.stopAt = 10;
    // A stop asked for by the body is a regular end and returns true, unlike a cancel, which
    // returns false. The loop object keeps the index at which it stopped.
    EXPECT_TRUE(progress.RunCountedLoop(100, body.AsLink(), &loop));
    EXPECT_EQ(body.calls, 11);
    EXPECT_EQ(loop.index, 10);

    body = LoopBody{};
    body.cancelAt = 1500; // the loop sees the cancel flag before the next index
    EXPECT_FALSE(progress.RunCountedLoop(5000, body.AsLink(), nullptr));
    EXPECT_LT(body.calls, 5000);
    EXPECT_TRUE(progress.IsCancelled());
}

TEST_F(FeedBackTest, RuntimeErrorTexts) {
    struct Case {
        std::int32_t code;
        std::int32_t number;
        const char* text;
    };
    // The largest 32-bit number stands for no number and is left out of the text, while negative
    // numbers are printed. Code 1000 selects the memory wording, which drops the code itself; 1130
    // keeps the general wording.
    const Case cases[] = {
        {7, std::numeric_limits<std::int32_t>::max(), "Runtime Error in 7"},
        {7, 12, "Runtime Error in 7, 12"},
        {1000, 5, "Memory problem in 5"},
        {1130, -3, "Runtime Error in 1130, -3"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(FeedBackManager::RuntimeErrorText(c.code, c.number).GetStr(), c.text);
    EXPECT_STREQ(FeedBackManager::RuntimeErrorText(8, SString()).GetStr(), "Runtime Error in 8");
    EXPECT_STREQ(FeedBackManager::RuntimeErrorText(8, SString("Sort")).GetStr(),
                 "Runtime Error in 8, Sort");
    EXPECT_STREQ(FeedBackManager::RuntimeErrorText(1000, SString("Sort")).GetStr(),
                 "Memory problem in Sort");
}

TEST_F(FeedBackTest, FatalErrorOffersARestartAndClosesTheProgram) {
    // The answers are consumed in order: OK for the error box, No for the question after it.
    ui.ScriptAnswers({plat::IDOK, plat::IDNO});
    manager->ReportRuntimeError(7, 3);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, "Runtime Error in 7, 3");
    EXPECT_EQ(ui.boxes[0].type & plat::MB_ICONMASK, plat::MB_ICONERROR);
    EXPECT_EQ(ui.boxes[1].type, plat::MB_YESNO | plat::MB_ICONQUESTION | plat::MB_DEFBUTTON1);
    // After the answer No the manager still counts as restarting, but its request holds no valid
    // program. The quit message below is what ends the program.
    EXPECT_TRUE(manager->IsRestarting());
    EXPECT_FALSE(manager->GetRestartRequest().program.IsValid());
    plat::MSG msg;
    ASSERT_TRUE(plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE));
    EXPECT_EQ(msg.message, plat::WM_QUIT);
}

TEST_F(FeedBackTest, SecondOperationIsRefusedLoudlyOrSilently) {
    EXPECT_TRUE(manager->BeginOperation(SString("Copy")));
    EXPECT_TRUE(manager->IsOperationRunning());
    OperationRequest silent(SString("Move"));
    // The flag is added to the request's default flags, which stay as they were.
    silent.flags |= OperationRequest::RefuseSilently;
    EXPECT_FALSE(manager->BeginOperation(silent));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_FALSE(manager->BeginOperation(SString("Move")));
    ASSERT_EQ(ui.boxes.size(), 1u);
    // The box names the operation that is running, not the one that was refused.
    EXPECT_EQ(ui.boxes[0].text, "NOTEXT\nCopy"); // no message catalog in this test
    manager->EndOperation();
    EXPECT_TRUE(manager->BeginOperation(SString("Move")));
    manager->EndOperation();
}

TEST_F(FeedBackTest, OperationWindowsAndAbortRequests) {
    // Invented handles that name no window: they serve to be compared with the operation's owner.
    const plat::HWND owner = reinterpret_cast<plat::HWND>(0x10);
    const plat::HWND other = reinterpret_cast<plat::HWND>(0x20);
    EXPECT_FALSE(manager->IsOperationWindow(owner));
    manager->BeginOperation(SString("Search"), owner);
    EXPECT_TRUE(manager->IsOperationWindow(owner));
    EXPECT_FALSE(manager->IsOperationWindow(other));

    class Callback : public LinkHdl {
    public:
        long Aborted(void*) {
            ++calls;
            return 0;
        }
        int calls = 0;
    } callback;
    manager->SetOperationCallback(Link(&callback, static_cast<Link::Function>(&Callback::Aborted)));
    manager->RequestAbort();
    // The first request is still pending, so the second must not call the callback again.
    manager->RequestAbort();
    EXPECT_EQ(callback.calls, 1);
    // Reading the request also clears it, so one abort is acted on once.
    EXPECT_TRUE(manager->TestAndClearAbort());
    EXPECT_FALSE(manager->TestAndClearAbort());
    manager->EndOperation();
    manager->RequestAbort(); // no operation: nothing
    EXPECT_FALSE(manager->IsAbortRequested());
    coretest::DrainQueue();
}

TEST_F(FeedBackTest, CancelButtonRequestsTheAbortOfTheRunningOperation) {
    // The operation has to be running before the button is pressed, as an abort request without
    // one is ignored. The press then does two things: it cancels the progress object and requests
    // the operation's abort.
    manager->BeginOperation(SString("Import"));
    FeedBackObject progress(1, "Import");
    progress.SetText("file", 10, false);
    ui.PressProgressCancel(manager->GetGroup()->GetSingleDisplay()->GetDisplayId());
    EXPECT_TRUE(manager->IsAbortRequested());
    EXPECT_TRUE(progress.SetProgress(1, 1, 0));
    // The single display stays until its level ends, now allowed to close, and the main
    // window's title says the operation was cancelled.
    EXPECT_TRUE(Shown().visible);
    EXPECT_TRUE(Shown().closeAllowed);
    EXPECT_EQ(manager->GetMainWindowTitle(), GetMessageText(388));
    manager->EndOperation();
    coretest::DrainQueue();
}

TEST_F(FeedBackTest, PumpingLeavesAWaitingQuitForTheMainLoop) {
    // Without a window the message goes to the thread's own queue, ahead of the quit.
    plat::PostMessage(nullptr, plat::WM_USER, 0, 0);
    plat::PostQuitMessage(4);
    EXPECT_TRUE(manager->ProcessPendingMessages()); // returns although the quit stays
    plat::MSG msg;
    ASSERT_TRUE(plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE));
    EXPECT_EQ(msg.message, plat::WM_QUIT);
    // The exit code travels in wParam and must reach the main loop unchanged.
    EXPECT_EQ(msg.wParam, 4u);
    EXPECT_FALSE(manager->HasPendingMessage());
    EXPECT_FALSE(manager->ProcessPendingMessages());
}

std::atomic<int> arrivedFromAnotherThread{0};

plat::LRESULT CountArrivalProc(plat::HWND, plat::UINT, plat::WPARAM, plat::LPARAM) {
    ++arrivedFromAnotherThread;
    return 0;
}

// A wait that pumps while the quit waits for the main loop (a game window closing after the
// main window was destroyed) receives every message another thread posts meanwhile: the end
// of an engine's search arrives so, and the wait is for it.
TEST_F(FeedBackTest, PumpingBesideAWaitingQuitLosesNoMessagePostedFromAnotherThread) {
    constexpr int kPosted = 3000;
    const plat::HWND window = plat::CreateMessageWindow(&CountArrivalProc);
    arrivedFromAnotherThread = 0;
    plat::PostQuitMessage(0);
    std::thread poster([window] {
        for (int i = 0; i < kPosted; ++i) {
            plat::PostMessage(window, plat::WM_USER, 0, 0);
            // Yielding spreads the posts out, so that they arrive between and during the pumping
            // calls instead of all beforehand.
            std::this_thread::yield();
        }
    });
    // A lost message would keep the count below its target forever. The time limit turns that
    // endless wait into a failed comparison.
    const auto ceiling = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (arrivedFromAnotherThread < kPosted && std::chrono::steady_clock::now() < ceiling)
        manager->PumpMessage();
    // Once the thread has ended no further post can arrive, so the pumping after it takes whatever
    // is left and the count is final.
    poster.join();
    manager->ProcessPendingMessages();
    EXPECT_EQ(arrivedFromAnotherThread, kPosted);
    plat::MSG msg;
    ASSERT_TRUE(plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE));
    EXPECT_EQ(msg.message, plat::WM_QUIT);
    plat::DestroyWindow(window);
}

TEST_F(FeedBackTest, KeyWaitingIgnoresModifierKeys) {
    plat::PostMessage(nullptr, plat::WM_KEYDOWN, plat::VK_SHIFT, 0);
    EXPECT_FALSE(manager->IsKeyWaiting());
    // The Shift message was looked at but may still be queued; it is removed so that the next
    // check sees the letter alone.
    coretest::DrainQueue();
    plat::PostMessage(nullptr, plat::WM_KEYDOWN, 'A', 0);
    EXPECT_TRUE(manager->IsKeyWaiting());
}

TEST_F(FeedBackTest, InfoAndErrorBoxes) {
    manager->ShowInfo(SString("Done"));
    manager->ShowError(SString("Failed"), 7u);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].caption, "Info");
    EXPECT_EQ(ui.boxes[0].type, plat::MB_OK | plat::MB_ICONINFORMATION);
    EXPECT_EQ(ui.boxes[1].text, "Failed");
    EXPECT_EQ(ui.boxes[1].type, plat::MB_OK | plat::MB_ICONERROR);
    EXPECT_FALSE(manager->IsMessageBoxShowing());
    const std::string system = GetSystemErrorText(2).GetStr();
    EXPECT_NE(system.find(" (errcode=2)"), std::string::npos);
    // The system's wording varies, so the test asks just for some text in front of the code.
    EXPECT_GT(system.size(), std::string(" (errcode=2)").size());
}

// A window of a message list that records what it was told.
class RecordedListView : public MessageListView {
public:
    // The list makes its view through a plain function pointer, so the newest view records itself
    // where the test can find it.
    explicit RecordedListView(BasicMessageList& list) : list(&list) { Last() = this; }
    static RecordedListView*& Last() {
        static RecordedListView* last = nullptr;
        return last;
    }
    static MessageListView* Make(BasicMessageList& list) { return new RecordedListView(list); }
    void Show() override { ++shows; }
    void AddLine(const SString& text) override { lines.emplace_back(text.GetStr()); }
    // Needs at least one line: the list has to add a line before it replaces the last.
    void ReplaceLastLine(const SString& text) override { lines.back() = text.GetStr(); }
    void ClearLines() override { lines.clear(); }
    void SetTitle(const SString& text) override { title = text.GetStr(); }
    void BringToTop() override { ++raised; }
    void Close() override {
        list = nullptr;
        closed = true;
    }
    // Detaching and closing both drop the list, but only closing sets the flag. That lets a test
    // tell a window left open with its result from one that was shut.
    void Detach() override { list = nullptr; }

    BasicMessageList* list;
    std::vector<std::string> lines;
    std::string title;
    int shows = 0;
    int raised = 0;
    bool closed = false;
};

TEST_F(FeedBackTest, MessageListsCollectAndShow) {
    // Set before the first line is added, because the view is made when the list is first shown.
    SetMessageListViewMaker(&RecordedListView::Make);
    manager->AddToMessageList(SString("one"));
    manager->AddToMessageList(SString("two"));
    // The test takes ownership of the view. This works because ending the list detaches the view
    // without deleting it.
    std::unique_ptr<RecordedListView> view(RecordedListView::Last());
    ASSERT_NE(view, nullptr);
    // Ending the list adds a closing line, message 4, and raises the window once.
    manager->CloseMessageList();
    SetMessageListViewMaker(nullptr);
    // The result stays in the window, which no longer knows the list.
    EXPECT_EQ(view->lines, (std::vector<std::string>{"one", "two", GetMessageText(4).GetStr()}));
    EXPECT_EQ(view->list, nullptr);
    EXPECT_FALSE(view->closed);
    EXPECT_EQ(view->raised, 1);
    EXPECT_TRUE(ui.boxes.empty());
    const BasicMessageList& basic = manager->GetBasicMessageList();
    std::int32_t width = 0;
    std::int32_t height = 0;
    GetScreenSize(width, height);
    // The order of the integer divisions matters. A width of 1366 gives x = 341 and a list width
    // of 4098 / 4 = 1024; a height of 1078 gives y = 3 × 269 = 807, not 808.
    EXPECT_EQ(basic.GetX(), width / 4);
    EXPECT_EQ(basic.GetY(), 3 * (height / 4));
    EXPECT_EQ(basic.GetWidth(), width * 3 / 4);
    EXPECT_EQ(basic.GetHeight(), height / 4);
}

TEST(BasicMessageListLines, AppendToLastAndClosing) {
    BasicMessageList list(0, 0, 100, 50);
    list.AppendToLast(SString("first")); // an empty list gains a line
    list.AppendToLast(SString(" done"));
    // The empty line is itself a last line, so the text appended next fills it instead of joining
    // "first done".
    list.AddEmptyLine();
    list.AppendToLast(SString("x"));
    ASSERT_EQ(list.GetTexts().size(), 2u);
    EXPECT_STREQ(list.GetTexts()[0].GetStr(), "first done");
    EXPECT_STREQ(list.GetTexts()[1].GetStr(), "x");
    EXPECT_FALSE(list.IsClosed());
    list.OnDialogClosed();
    EXPECT_TRUE(list.IsClosed());
    list.Add(SString("again")); // showing the list again opens it
    EXPECT_FALSE(list.IsClosed());
    list.OnDialogClosed();
    // Clearing opens a closed list again, just as adding does.
    list.Clear();
    EXPECT_FALSE(list.IsClosed());
    EXPECT_TRUE(list.GetTexts().empty());
}

TEST_F(FeedBackTest, CancelButtonAndLoopDisplay) {
    FeedBackObject progress(1, "Work");
    ShowCancelButton(false);
    EXPECT_FALSE(Shown().cancelButton);
    progress.SetNesting(true);
    manager->BeginLoopDisplay();
    // The loop display hides the bar but keeps its record, so the state can still be read while
    // nothing is visible.
    EXPECT_FALSE(Shown().visible);
    manager->EndLoopDisplay();
    EXPECT_TRUE(Shown().visible);
}

// A display hidden for a loop waits for its one-second timer; the test fires the timer itself.
TEST_F(FeedBackTest, LoopDisplayShowsAgainWhenItsTimerFires) {
    FeedBackObject progress(1, "Work");
    progress.SetNesting(true);
    manager->BeginLoopDisplay();
    EXPECT_FALSE(Shown().visible);
    FeedBackDialog* display = manager->GetGroup()->GetSingleDisplay();
    // A nonzero timer id marks a hidden display that is waiting to be shown again.
    ASSERT_NE(display->GetShowTimer(), 0u);
    EXPECT_EQ(FeedBackDialog::ShowDelay, 1000u);
    // Calling the timer's procedure directly spares the test the one-second wait. The id must be
    // read before the call, since firing resets it to 0.
    FeedBackDialog::OnShowTimer(nullptr, plat::WM_TIMER, display->GetShowTimer(), 0);
    EXPECT_TRUE(Shown().visible);
    EXPECT_EQ(display->GetShowTimer(), 0u);
}

TEST_F(FeedBackTest, ExternalDisplayIsUsedAndDeletedWhenOwned) {
    struct Display : FeedBackDevice {
        // The flag is held by reference, so it has to outlive the display; the test declares it
        // outside the block in which the display is deleted.
        explicit Display(bool& deleted) : deleted_(deleted) {}
        ~Display() override { deleted_ = true; }
        void Start(std::int64_t range, std::int64_t) override { lastRange = range; }
        void SetPosition(std::int64_t position) override { lastPosition = position; }
        void Step(std::int64_t, std::int32_t) override {}
        void Refresh() override {}
        std::int64_t lastRange = 0;
        std::int64_t lastPosition = 0;

    private:
        bool& deleted_;
    };
    bool deleted = false;
    auto* display = new Display(deleted);
    {
        FeedBackObject progress;
        // Passing true hands the display over to the progress object, which deletes it when the
        // level ends. The test must not delete it or use it afterwards.
        progress.OpenWithOwner(2, display, true);
        EXPECT_EQ(FeedBack::GetCurrentDisplay(), display);
        progress.SetText("a", 5, false);
        progress.SetText("b", 5, false);
        // Two steps of unit 5 make a range of 10. Progress 2 in the second step then gives (2 - 1)
        // × 5 + 2 = 7.
        EXPECT_EQ(display->lastRange, 10);
        progress.SetProgress(2, 1, 0);
        EXPECT_EQ(display->lastPosition, 7);
        EXPECT_FALSE(deleted);
    }
    EXPECT_TRUE(deleted);
}

std::int32_t nestingSeen = -1;

plat::LRESULT NestingProc(plat::HWND, plat::UINT, plat::WPARAM, plat::LPARAM) {
    // The depth has to be read during the dispatch, because it is back to 0 by the time the pump
    // returns.
    nestingSeen = GetFeedBackManager()->GetPumpNesting();
    return 0;
}

std::int32_t chainedHandled = 0;
constexpr std::int32_t kChainLength = 1000000;

// Each message handled posts the next, as a stream does that posts faster than the program
// handles it; the chain ends after a million, so that the old endless pumping ends too.
plat::LRESULT PostNextProc(plat::HWND window, plat::UINT, plat::WPARAM, plat::LPARAM) {
    if (++chainedHandled < kChainLength)
        plat::PostMessage(window, plat::WM_USER, 0, 0);
    return 0;
}

TEST_F(FeedBackTest, PumpingEndsWhileAStreamKeepsTheQueueFull) {
    const plat::HWND window = plat::CreateMessageWindow(&PostNextProc);
    chainedHandled = 0;
    plat::PostMessage(window, plat::WM_USER, 0, 0);
    // The queue is never empty while the chain runs, so what ends this call is the limit on
    // messages per call, not an empty queue.
    EXPECT_TRUE(manager->ProcessPendingMessages());
    EXPECT_EQ(chainedHandled, FeedBackManager::kMostPumpedAtOnce);
    EXPECT_TRUE(manager->HasPendingMessage()); // the stream's next message is left for later
    // With the count at its end, the waiting message is handled without posting another, and the
    // queue can run empty.
    chainedHandled = kChainLength;
    manager->ProcessPendingMessages();
    EXPECT_FALSE(manager->HasPendingMessage());
    plat::DestroyWindow(window);
}

TEST_F(FeedBackTest, PumpMessageDispatchesOneMessageInsideItsNesting) {
    const plat::HWND window = plat::CreateMessageWindow(&NestingProc);
    plat::PostMessage(window, plat::WM_USER, 0, 0);
    plat::PostMessage(window, plat::WM_USER, 0, 0);
    manager->PumpMessage();
    EXPECT_EQ(nestingSeen, 1);
    EXPECT_EQ(manager->GetPumpNesting(), 0);
    EXPECT_TRUE(manager->HasPendingMessage()); // one message per pump
    // While pumping is disabled the same call must leave the second message in the queue.
    manager->EnablePumping(false);
    manager->PumpMessage();
    EXPECT_TRUE(manager->HasPendingMessage());
    manager->EnablePumping(true);
    plat::DestroyWindow(window);
}

// A job that an event starts while another job's progress pumps the messages: the copy that a
// menu command starts while a wait shows its display.
struct StartedJob {
    bool current = false;
    std::string caption;
    bool cancelledByItsButton = false;
};
StartedJob startedJob;

plat::LRESULT StartJobProc(plat::HWND, plat::UINT, plat::WPARAM, plat::LPARAM) {
    FeedBackObject copy(100, 0, "Copying games");
    // Recorded here because the copy's level ends with this function, and its id is no longer
    // current afterwards.
    startedJob.current = GetFeedBackManager()->GetCurrentId() == copy.GetId();
    const FeedBack* group = GetFeedBackManager()->GetGroup();
    if (group != nullptr && group->GetSingleDisplay() != nullptr) {
        const std::int32_t display = group->GetSingleDisplay()->GetDisplayId();
        // The cast is valid because the fixture has installed a recording service.
        auto& ui = static_cast<plat::RecordingUiService&>(plat::GetUiService());
        if (const plat::ProgressState* shown = ui.GetProgress(display))
            startedJob.caption = shown->caption;
        // The press comes before the progress call, whose result then shows whether the cancel
        // reached this job.
        ui.PressProgressCancel(display);
    }
    startedJob.cancelledByItsButton = copy.SetProgress(10, 1, 0);
    return 0;
}

TEST_F(FeedBackTest, AJobStartedByAnEventDuringAnotherJobsProgressShowsItsOwnAndCancels) {
    startedJob = StartedJob{};
    FeedBackObject wait(1, "Waiting");
    // Nesting is not permitted here, yet the copy becomes current: a job started by a message
    // dispatched from this one's progress call gets its own display, unlike a second object opened
    // in plain sequence.
    wait.SetText("players", 1, false);
    const plat::HWND window = plat::CreateMessageWindow(&StartJobProc);
    plat::PostMessage(window, plat::WM_USER, 0, 0);
    // The copy was cancelled while this call was pumping. The result false shows that its cancel
    // did not carry over to the waiting job.
    EXPECT_FALSE(wait.SetProgress(0, 1, 0)); // pumps: the event starts the copy
    EXPECT_TRUE(startedJob.current);
    EXPECT_EQ(startedJob.caption, "Copying games");
    EXPECT_TRUE(startedJob.cancelledByItsButton);
    // The copy's end gives the display back to the wait, uncancelled.
    EXPECT_EQ(manager->GetCurrentId(), wait.GetId());
    EXPECT_EQ(Shown().caption, "Waiting");
    EXPECT_FALSE(wait.IsCancelled());
    plat::DestroyWindow(window);
}

// A message whose handling brings an Escape key: the window system's key read while the job
// pumps, behind the messages already waiting.
plat::LRESULT EscapeArrivesProc(plat::HWND window, plat::UINT message, plat::WPARAM, plat::LPARAM) {
    // The key message comes back to this same procedure, so posting for it as well would go on
    // without end.
    if (message == plat::WM_USER)
        plat::PostMessage(window, plat::WM_KEYDOWN, 0x1B, 0);
    return 0;
}

// The job's pumping dispatches keys without any dialog handling: Escape anywhere cancels the
// work while the display shows its cancel button, and is left to the windows otherwise.
TEST_F(FeedBackTest, EscapeCancelsTheWorkWhileTheDisplayShowsItsCancelButton) {
    const plat::HWND window = plat::CreateMessageWindow(&NestingProc);
    constexpr plat::WPARAM escape = 0x1B;
    {
        // Each block ends its level before the next begins, so a cancel in one case does not carry
        // over to the next.
        FeedBackObject copy(100, 0, "Copying games");
        plat::PostMessage(window, plat::WM_KEYDOWN, 'A', 0);
        EXPECT_FALSE(copy.SetProgress(1, 1, 0)) << "another key cancels nothing";
        plat::PostMessage(window, plat::WM_KEYDOWN, escape, 0);
        EXPECT_TRUE(copy.SetProgress(2, 1, 0));
    }
    {
        const plat::HWND keyed = plat::CreateMessageWindow(&EscapeArrivesProc);
        FeedBackObject copy(100, 0, "Copying games");
        // The queue holds no Escape when the progress call starts; it arrives only while this
        // message is handled. The pumping therefore has to check the messages as it reads them,
        // not just those waiting at the start.
        plat::PostMessage(keyed, plat::WM_USER, 0, 0);
        EXPECT_TRUE(copy.SetProgress(1, 1, 0)) << "an Escape read while pumping cancels too";
        plat::DestroyWindow(keyed);
    }
    {
        FeedBackObject uncancellable(100, 0, "Saving");
        manager->ShowCancelButton(false);
        plat::PostMessage(window, plat::WM_KEYDOWN, escape, 0);
        EXPECT_FALSE(uncancellable.SetProgress(1, 1, 0));
    }
    plat::DestroyWindow(window);
}

TEST_F(FeedBackTest, AnOuterLevelClosedBeforeItsInnerOneLeavesNoStaleId) {
    // Held by pointers so that the levels can be ended in the wrong order, the outer one first.
    auto outer = std::make_unique<FeedBackObject>(1, "Outer");
    outer->SetNesting(true);
    auto inner = std::make_unique<FeedBackObject>(1, "Inner");
    ASSERT_EQ(manager->GetCurrentId(), inner->GetId());
    outer.reset();
    // The inner level's end must not bring back the outer id, which is already closed. A stale id
    // left current would keep the next object from becoming current and showing its caption.
    inner.reset();
    EXPECT_EQ(manager->GetCurrentId(), -1);
    EXPECT_EQ(manager->GetGroup(), nullptr);
    FeedBackObject next(1, "Export");
    EXPECT_EQ(manager->GetCurrentId(), next.GetId());
    EXPECT_EQ(Shown().caption, "Export");
}

TEST_F(FeedBackTest, ANestedLevelThatMadeTheDisplayClosesItWhenItEnds) {
    FeedBackObject silent; // an id without a level: inner steps show nothing
    silent.SetNesting(true);
    {
        FeedBackObject inner(1, "Inner");
        ASSERT_NE(FeedBack::GetCurrentDisplay(), nullptr);
    }
    // The current id goes back to the object without a level, but the display does not stay with
    // it: the level that made the display takes it down.
    EXPECT_EQ(manager->GetCurrentId(), silent.GetId());
    EXPECT_EQ(manager->GetGroup(), nullptr);
    EXPECT_EQ(FeedBack::GetCurrentDisplay(), nullptr);
}

} // namespace
