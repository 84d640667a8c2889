/*
 * Runs the drag loop of DoDragDrop without a mouse. A test lays out a path of pointer readings,
 * Drag runs the loop over it, and the recording target shows which calls arrived, in which order
 * and with what effect. The pointer input, the window finder and the target's registration outlive
 * a single drag, so whoever sets one takes it back. The last two tests need no fixture: one
 * follows the real pointer, the other checks the drag image.
 */
#include "platform/window/dragdrop.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The handles only serve to tell the windows apart: WindowB has the registered target, WindowA has
// none.
const auto WindowA = reinterpret_cast<plat::HWND>(0xA0);
const auto WindowB = reinterpret_cast<plat::HWND>(0xB0);

// Records what the drag loop tells it and answers a fixed effect.
struct RecordingTarget : plat::IDropTarget {
    // The answer is what entering and moving return, and it decides whether a drop comes at all;
    // the performed effect is what Drop itself returns.
    plat::DWORD answer = plat::DROPEFFECT_COPY;
    plat::DWORD performed = plat::DROPEFFECT_COPY;
    std::vector<std::string> calls;
    std::string droppedText;
    std::vector<std::string> droppedFiles;

    plat::DWORD DragEnter(plat::DataObject&, plat::DWORD, plat::POINT, plat::DWORD) override {
        calls.push_back("enter");
        return answer;
    }
    plat::DWORD DragOver(plat::DWORD, plat::POINT p, plat::DWORD) override {
        calls.push_back("over " + std::to_string(p.x));
        return answer;
    }
    void DragLeave() override { calls.push_back("leave"); }
    plat::DWORD Drop(plat::DataObject& data, plat::DWORD, plat::POINT,
                     plat::DWORD effect) override {
        // The number is the effect the loop passes to the drop; 1 is DROPEFFECT_COPY.
        calls.push_back("drop " + std::to_string(effect));
        plat::ByteBlock text;
        // The text arrives with its closing zero, which is cut off: the 6 bytes of "1. e4" give 5
        // characters.
        if (data.GetData(plat::CF_TEXT, text))
            droppedText.assign(text.begin(), text.end() - 1);
        data.GetFileNames(droppedFiles);
        return performed;
    }
};

// Feeds the drag loop a scripted pointer path.
class DragDropTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(plat::RegisterDragDrop(WindowB, &target));
        // Each reading takes one step of the path, and the last step repeats if the loop reads on.
        // The path needs at least one step before a drag starts, as at() throws on an empty one.
        plat::SetDragInput([this] {
            const plat::DragPointer step = path.at(next);
            next = std::min(next + 1, path.size() - 1);
            return step;
        });
    }
    void TearDown() override {
        // The input function refers to this fixture and the registration to its target, so both
        // must go before the fixture does.
        plat::SetDragInput(nullptr);
        plat::RevokeDragDrop(WindowB);
    }
    static plat::DragPointer At(plat::HWND window, int x, bool down = true, bool escape = false) {
        plat::DragPointer p;
        p.screen = {x, 5};
        p.window = window;
        p.buttonDown = down;
        p.escape = escape;
        return p;
    }
    long Drag(plat::DWORD allowed, plat::DWORD* effect) {
        auto data = std::make_shared<plat::DataObject>();
        data->SetData(plat::CF_TEXT, "1. e4", 6);
        return plat::DoDragDrop(data, allowed, effect);
    }

    RecordingTarget target;
    std::vector<plat::DragPointer> path;
    std::size_t next = 0;
};

TEST_F(DragDropTest, DropOnATargetHandsItTheDataWithTheLastEffect) {
    // WindowA has no target and causes no call. The first reading over WindowB gives only "enter",
    // the next "over 3". The release at 4 is still reported as a move before the drop follows.
    path = {At(WindowA, 1), At(WindowB, 2), At(WindowB, 3), At(WindowB, 4, false)};
    // 99 is no effect the loop would give, so the check below shows that the drag wrote its
    // result.
    plat::DWORD effect = 99;
    EXPECT_EQ(Drag(plat::DROPEFFECT_COPY | plat::DROPEFFECT_MOVE, &effect), plat::DRAGDROP_S_DROP);
    EXPECT_EQ(effect, plat::DROPEFFECT_COPY);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"enter", "over 3", "over 4", "drop 1"}));
    EXPECT_EQ(target.droppedText, "1. e4");
}

TEST_F(DragDropTest, TargetThatRefusesGetsNoDrop) {
    target.answer = plat::DROPEFFECT_NONE;
    // The release over a target that answers no effect ends in DragLeave instead of Drop, and the
    // drag counts as cancelled.
    path = {At(WindowB, 1), At(WindowB, 2, false)};
    plat::DWORD effect = 99;
    EXPECT_EQ(Drag(plat::DROPEFFECT_COPY, &effect), plat::DRAGDROP_S_CANCEL);
    EXPECT_EQ(effect, plat::DROPEFFECT_NONE);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"enter", "over 2", "leave"}));
}

TEST_F(DragDropTest, LeavingAndEscapeEndTheDragWithoutADrop) {
    // Moving on to WindowA already tells the target that the pointer left, so Escape there, with
    // the button still down, brings no second "leave".
    path = {At(WindowB, 1), At(WindowA, 2), At(WindowA, 3, true, true)};
    plat::DWORD effect = 99;
    EXPECT_EQ(Drag(plat::DROPEFFECT_COPY, &effect), plat::DRAGDROP_S_CANCEL);
    EXPECT_EQ(effect, plat::DROPEFFECT_NONE);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"enter", "leave"}));
}

TEST_F(DragDropTest, EffectsOutsideTheAllowedOnesAreMasked) {
    // The target answers move where only copy is allowed, so no effect remains and the release
    // becomes a leave. The button is up at the first reading, so there are just two calls.
    target.answer = plat::DROPEFFECT_MOVE;
    path = {At(WindowB, 1, false)};
    plat::DWORD effect = 99;
    EXPECT_EQ(Drag(plat::DROPEFFECT_COPY, &effect), plat::DRAGDROP_S_CANCEL);
    EXPECT_TRUE(target.calls.size() == 2 && target.calls[1] == "leave");
}

TEST_F(DragDropTest, RegistrationOncePerWindow) {
    RecordingTarget other;
    // SetUp has already registered a target for WindowB, so a second one is refused, as is a null
    // window. WindowA has no registration to take back.
    EXPECT_FALSE(plat::RegisterDragDrop(WindowB, &other));
    EXPECT_FALSE(plat::RegisterDragDrop(nullptr, &other));
    EXPECT_FALSE(plat::RevokeDragDrop(WindowA));
}

TEST_F(DragDropTest, DroppedFilesReachTheTargetAsAFileList) {
    const std::vector<std::string> files = {"/tmp/one.pgn", "/tmp/two.pgn"};
    // This drop comes without a pointer path: the files go straight to the window's target, whose
    // performed effect is returned. A window without a target gives DROPEFFECT_NONE.
    EXPECT_EQ(plat::DropFilesOnWindow(WindowB, {7, 8}, files), plat::DROPEFFECT_COPY);
    EXPECT_EQ(target.droppedFiles, files);
    EXPECT_EQ(plat::DropFilesOnWindow(WindowA, {7, 8}, files), plat::DROPEFFECT_NONE);
}

// Without a scripted pointer the drag follows the real one; its left button is up in the
// tests, so the drag ends over no window at the first reading. A second reading would mean the
// drag took the released button for a pressed one: the finder then ends the loop by throwing.
TEST(RealPointerDrag, EndsWhenTheButtonIsUp) {
    int readings = 0;
    plat::SetDragWindowFinder([&readings](plat::POINT) -> plat::HWND {
        if (++readings > 1)
            throw std::runtime_error("the drag went on with the button up");
        return nullptr;
    });
    auto data = std::make_shared<plat::DataObject>();
    plat::DWORD effect = 99;
    long result = 0;
    EXPECT_NO_THROW(result = plat::DoDragDrop(data, plat::DROPEFFECT_COPY, &effect));
    // The finder refers to the local counter and must be gone before the test ends.
    plat::SetDragWindowFinder(nullptr);
    EXPECT_EQ(result, plat::DRAGDROP_S_CANCEL);
    EXPECT_EQ(effect, plat::DROPEFFECT_NONE);
    EXPECT_EQ(readings, 1);
}

TEST(DragImage, ShownMovedAndEnded) {
    plat::POINT at;
    plat::ImageList_DragEnter(nullptr, 3, 4);
    plat::ImageList_DragMove(10, 20);
    EXPECT_TRUE(plat::IsDragImageShown(&at));
    // The position is that of the last move, not the one given on entering.
    EXPECT_EQ(at.x, 10);
    // Hiding and ending are checked apart: first the image is hidden while its drag still lasts,
    // then a newly entered drag is ended.
    plat::ImageList_DragShowNolock(false);
    EXPECT_FALSE(plat::IsDragImageShown(nullptr));
    plat::ImageList_DragEnter(nullptr, 1, 1);
    plat::ImageList_EndDrag();
    EXPECT_FALSE(plat::IsDragImageShown(nullptr));
}

} // namespace
