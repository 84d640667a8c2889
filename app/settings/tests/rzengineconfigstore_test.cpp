// Engine options saved through the settings store survive saving the store to its file and
// loading it again; values of another type or another group are not read.
#include "app/settings/rzengineconfigstore.h"

#include "app/engines/engineoption.h"
#include "app/settings/rzconfig.h"
#include "app/settings/tests/settingstesthelpers.h"

#include <gtest/gtest.h>

using namespace ChessEngine64;

TEST(RZEngineConfigStoreTest, EngineOptionsRoundTripThroughTheSettingsFile) {
    settingstest::ScratchFolder folder;
    const DirEntry path = folder.Entry("Engines.ini");
    EngineOptionBool ponder(SString("Ponder"), false);
    EngineOptionInt threads(SString("Threads"), 1, 1, 64);
    EngineOptionString book(SString("BookFile"), SString());
    EngineOptionStringList style(SString("Style"), 1,
                                 {SString("Solid"), SString("Normal"), SString("Risky")});
    ponder.SetBool(true);
    threads.SetInt(6);
    book.SetString(SString("/books/main.bin"));
    style.SetInt(2);
    {
        RZConfig config(path);
        ASSERT_TRUE(config.ResetGroup(SString("Stockfish")));
        RZEngineConfigStore store(config);
        ponder.SaveToConfig(store, SString("0_0"));
        threads.SaveToConfig(store, SString("1_0"));
        book.SaveToConfig(store, SString("2_0"));
        style.SaveToConfig(store, SString("3_0"));
        ASSERT_TRUE(config.Save());
    }

    RZConfig config(path);
    ASSERT_TRUE(config.OpenGroup(SString("Stockfish")));
    const RZEngineConfigStore store(config);
    EngineOptionBool ponderLoaded(SString("Ponder"), false);
    EngineOptionInt threadsLoaded(SString("Threads"), 1, 1, 64);
    EngineOptionString bookLoaded(SString("BookFile"), SString());
    EngineOptionStringList styleLoaded(SString("Style"), 1,
                                       {SString("Solid"), SString("Normal"), SString("Risky")});
    EXPECT_TRUE(ponderLoaded.LoadFromConfig(store, SString("0_0")));
    EXPECT_TRUE(threadsLoaded.LoadFromConfig(store, SString("1_0")));
    EXPECT_TRUE(bookLoaded.LoadFromConfig(store, SString("2_0")));
    EXPECT_TRUE(styleLoaded.LoadFromConfig(store, SString("3_0")));
    EXPECT_TRUE(ponderLoaded.GetBool());
    EXPECT_EQ(threadsLoaded.GetInt(), 6);
    EXPECT_EQ(bookLoaded.GetString(), SString("/books/main.bin"));
    EXPECT_EQ(styleLoaded.GetInt(), 2);

    // The value under "Threads1_0" is a whole number: read as another type it is missing.
    bool asBool = false;
    SString asText;
    EXPECT_FALSE(store.ReadBool(SString("Threads1_0"), asBool));
    EXPECT_FALSE(store.ReadString(SString("Threads1_0"), asText));
    EngineOptionInt absent(SString("Threads"), 1, 1, 64);
    EXPECT_FALSE(absent.LoadFromConfig(store, SString("9_0")));
    EXPECT_EQ(absent.GetInt(), 1);
    EXPECT_FALSE(config.OpenGroup(SString("Fruit")));
}

// Paths and colours come back as stored; a key the group lacks reads as missing and leaves the
// value as it was.
TEST(RZEngineConfigStoreTest, PathsAndColoursRoundTripAndMissingOnesLeaveTheValue) {
    settingstest::ScratchFolder folder;
    const DirEntry path = folder.Entry("Engines.ini");
    {
        RZConfig config(path);
        ASSERT_TRUE(config.ResetGroup(SString("Stockfish")));
        RZEngineConfigStore store(config);
        store.WritePath(SString("Engine0"), SString("/opt/engines/stockfish"));
        store.WriteColor(SString("Arrow0"), EngineColor{0x1100, 0x2200, 0x3300});
        ASSERT_TRUE(config.Save());
    }
    RZConfig config(path);
    ASSERT_TRUE(config.OpenGroup(SString("Stockfish")));
    const RZEngineConfigStore store(config);
    SString engine;
    ASSERT_TRUE(store.ReadPath(SString("Engine0"), engine));
    EXPECT_EQ(engine, SString("/opt/engines/stockfish"));
    EngineColor arrow{};
    ASSERT_TRUE(store.ReadColor(SString("Arrow0"), arrow));
    EXPECT_EQ(arrow, (EngineColor{0x1100, 0x2200, 0x3300}));

    SString kept("/kept");
    EXPECT_FALSE(store.ReadPath(SString("Engine9"), kept));
    EXPECT_EQ(kept, SString("/kept"));
    EngineColor keptColour{1, 2, 3};
    EXPECT_FALSE(store.ReadColor(SString("Arrow9"), keptColour));
    EXPECT_EQ(keptColour, (EngineColor{1, 2, 3}));
}

// After an upgrade an engine's group is kept only in the older text file: the store finds it
// there and reads its keys; a group neither file has is missing.
TEST(RZEngineConfigStoreTest, AGroupKeptOnlyInTheOlderTextFileIsFound) {
    settingstest::ScratchFolder folder;
    const std::string text = "[Stockfish]\nThreads=6\n";
    settingstest::WriteWhole(folder / "Engines.ini", settingstest::Bytes(text.begin(), text.end()));
    RZConfig config(folder.Entry("Engines.ini"));
    RZEngineConfigStore store(config);
    ASSERT_TRUE(store.OpenGroup(SString("Stockfish")));
    int threads = 1;
    EXPECT_TRUE(store.ReadInt(SString("Threads"), threads));
    EXPECT_EQ(threads, 6);
    EXPECT_FALSE(store.OpenGroup(SString("Komodo")));
}
