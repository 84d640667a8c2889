/*
 * Checks pasting a game from the clipboard by a full round trip: a generated game is stored in a
 * scratch database, packed into an archive, wrapped as a clipboard block and pasted back. Empty
 * and too short blocks must be refused, and so must a paste while another window has the clipboard
 * open. The steps share one clipboard, so their order matters.
 */
#include "app/shell/commands/dbgeneralfunctions.h"

#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/maintenance/packdatabase.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "platform/system/uiservice.h"
#include "platform/window/clipboard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>

namespace {

// Puts the bytes on the clipboard in the pasted-game format (nothing for none).
void PutOnClipboard(const std::vector<std::uint8_t>& bytes) {
    ASSERT_TRUE(plat::OpenClipboard(nullptr));
    // Emptying comes before the size check, so an empty vector leaves no earlier block behind.
    plat::EmptyClipboard();
    if (!bytes.empty())
        plat::SetClipboardData(plat::RegisterClipboardFormat(DBGeneralFunctions::kPasteFormat),
                               bytes.data(), bytes.size());
    plat::CloseClipboard();
}

TEST(PasteGameFromClipboard, LoadsGameOneOfAPastedDatabaseAndIgnoresShortBlocks) {
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    FeedBackManager feedback;
    ScratchDir dir;
    {
        // The inner scope closes the database before it is packed.
        RzgDatabase db(dir.SPath("Pasted.rzh"), true, false);
        RZGame game = rzgtest::MakeGame(5, 9);
        db.AppendGame(&game);
    }
    ASSERT_EQ(PackDatabaseArchive(dir.SPath("Pasted.rzh"), dir.SPath("Pasted.rzv"), false), 0);
    std::ifstream in(dir.Path("Pasted.rzv"), std::ios::binary);
    // The block is four leading bytes, the whole archive and one closing zero byte.
    std::vector<std::uint8_t> block = {4, 0, 0, 0};
    block.insert(block.end(), std::istreambuf_iterator<char>(in), {});
    block.push_back(0);

    RZGame game;
    PutOnClipboard({});
    EXPECT_FALSE(DBGeneralFunctions::PasteGameFromClipboard(game));
    PutOnClipboard({4, 0, 0, 0}); // exactly four bytes: ignored
    EXPECT_FALSE(DBGeneralFunctions::PasteGameFromClipboard(game));
    PutOnClipboard(block);
    EXPECT_TRUE(DBGeneralFunctions::PasteGameFromClipboard(game));
    // Compares with a second game made from the same arguments, 5 and 9, so equal bytes mean the
    // moves through archive and clipboard lost nothing.
    EXPECT_EQ(rzgtest::BodyBytes(game), rzgtest::BodyBytes(rzgtest::MakeGame(5, 9)));
    // While another window holds the clipboard open nothing is pasted, and its hold stays.
    const auto holder = reinterpret_cast<plat::HWND>(std::uintptr_t{0x5a});
    ASSERT_TRUE(plat::OpenClipboard(holder));
    RZGame held;
    EXPECT_FALSE(DBGeneralFunctions::PasteGameFromClipboard(held));
    // This open must fail. Had the refused paste closed a clipboard it never opened, it would
    // succeed.
    EXPECT_FALSE(plat::OpenClipboard(nullptr)) << "the holder's clipboard was closed";
    EXPECT_TRUE(plat::CloseClipboard());
    // The block put there earlier is still on the clipboard, so the same call now works once the
    // holder has let go.
    EXPECT_TRUE(DBGeneralFunctions::PasteGameFromClipboard(held));
    PutOnClipboard({});
    plat::SetUiService(previous);
}

} // namespace
