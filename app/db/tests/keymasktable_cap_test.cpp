// The key-mask table reads at most its capacity of entries, whatever count a mask file states,
// and a mask file of a newer version is refused with the catalog's neutral text.
#include "app/core/data/rzstream.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/keymasktable.h"
#include "app/db/keys/ckoio.h"
#include "app/db/search/gamesearchmask.h"
#include "app/db/tests/testfiles.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint64_t kThemeKey = 0x200000;

// Writes a mask file that states the count and holds that many entries.
void WriteMaskFile(const SString& path, std::uint16_t version, std::uint16_t count) {
    RZFileStream stream;
    ASSERT_EQ(stream.Open(path, RZFileStream::ModeCreate), 0);
    stream.WriteShortBE(static_cast<std::int16_t>(version));
    stream.WriteShortBE(static_cast<std::int16_t>(count));
    GameSearchMask mask;
    for (std::uint16_t i = 0; i < count; ++i) {
        for (int link = 0; link < 4; ++link)
            stream.WriteShortBE(0);
        stream.WriteInt(i);
        mask.Write(stream, true);
    }
    stream.Close();
}

TEST(KeyMaskTableCap, MoreEntriesThanTheCapacityAreNotRead) {
    ScratchDir dir;
    auto key = std::make_unique<FileCko>(dir.SPath("theme.ckn"), kThemeKey);
    KeyMaskTable table(&key, kThemeKey);
    WriteMaskFile(table.GetMaskPath(), KeyMaskTable::kVersion, 3000);
    EXPECT_EQ(table.Load(), KeyMaskTable::StatusUsable);
    EXPECT_EQ(table.GetEntryCount(), KeyMaskTable::kCapacity);
}

TEST(KeyMaskTableCap, ANewerMaskFileIsRefusedWithTheCatalogText) {
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    {
        FeedBackManager feedback;
        ScratchDir dir;
        auto key = std::make_unique<FileCko>(dir.SPath("theme.ckn"), kThemeKey);
        KeyMaskTable table(&key, kThemeKey);
        WriteMaskFile(table.GetMaskPath(), KeyMaskTable::kVersion + 1, 1);
        // The error box, then No to recreating the key.
        ui.ScriptAnswers({plat::IDOK, plat::IDNO});
        table.EnsureLoaded();
        EXPECT_EQ(table.GetStatus(), KeyMaskTable::StatusNewer);
        ASSERT_FALSE(ui.boxes.empty());
        EXPECT_EQ(ui.boxes[0].text, std::string(GetMessageText(2958).GetStr()));
    }
    plat::SetUiService(previous);
}

} // namespace
