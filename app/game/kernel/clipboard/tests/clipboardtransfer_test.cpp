// The clipboard transfers without a clipboard bound: a kernel of a window that gave it none
// copies nothing, reads no settings for it and keeps its game on every paste.
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/kernel/clipboard/clipboardtransfer.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The program's clipboard settings, counting the reads and changing nothing.
class CountedSettings final : public GameDocument::ClipboardSettingsSource {
public:
    explicit CountedSettings(int& reads) : reads(reads) {}
    void ReadClipboardSettings(KernelSettings&) override { ++reads; }

private:
    int& reads;
};

TEST(ClipboardTransferTest, WithoutAClipboardNothingIsCopiedOrPasted) {
    FeedBackManager feedback;
    GameKernelWinLink link;
    GameDocument::MiniGameKernel kernel(new RZGame, true, &link);
    kernel.PlayMove(MoveOf("e2e4"), GameCursor::kModeOverwrite);
    kernel.SetModified(false);
    GameDocument::ClipboardTransfer& transfer = kernel.GetClipboardTransfer();
    int settingsRead = 0;
    transfer.SetSettingsSource(std::make_unique<CountedSettings>(settingsRead));

    EXPECT_EQ(transfer.CopyGame(), 0);
    transfer.CopyPosition();
    EXPECT_EQ(settingsRead, 0) << "no copy was made";
    transfer.PasteGame();
    transfer.PastePosition();
    EXPECT_EQ(kernel.GetCurrentPly(), 1);
    EXPECT_EQ(kernel.GetCursor().GetLineLength(), 1);
    EXPECT_FALSE(kernel.IsModified());
}

} // namespace
