// The product play frame's bars and menus: the six product tool bars with their buttons, the
// bars a screen of 1100 or 1000 pixels starts without, the only-modes' bars hidden in normal
// play, and the Open popup that offers the default database once a disc holding it arrives.
#include "app/playwindow/quarnframe/playquarnframewnd.h"

#include "app/core/files/opticalmedium.h"
#include "app/playwindow/quarnframe/playquarnfirstchildwin.h"
#include "app/playwindow/quarnframe/tests/quarnframetesthelpers.h"
#include "app/shell/shellversion.h"
#include "platform/controls/menu.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// An edition that names its training database on the disc (or none).
class DiscEdition : public GUI10ShellVersion {
public:
    explicit DiscEdition(const char* database) : database(database) {}
    SString GetTrainingDatabase() const override { return SString(database); }

private:
    const char* database;
};

struct WidthCase {
    int width;
    std::set<int> hidden;
};

void PrintTo(const WidthCase& c, std::ostream* out) {
    *out << c.width << " pixels";
}

class QuarnToolBarWidth : public QuarnFrameTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(QuarnToolBarWidth, StartsWithoutTheBarsTheScreenHasNoRoomFor) {
    const plat::RECT screen{0, 0, GetParam().width, 800};
    plat::SetScreenOverride(&screen, &screen);
    TestQuarnFrame frame;
    frame.InitToolBarVisibility();
    for (int index = 0; index < 6; ++index)
        EXPECT_EQ(frame.IsToolBarChosen(index), !GetParam().hidden.contains(index)) << index;
    // The only-modes' bars never take part.
    EXPECT_FALSE(frame.IsToolBarChosen(PlayQuarnFrameWnd::kSeriousToolBar));
    EXPECT_FALSE(frame.IsToolBarChosen(PlayQuarnFrameWnd::kOperatorToolBar));
}

INSTANTIATE_TEST_SUITE_P(Screens, QuarnToolBarWidth,
                         ::testing::Values(WidthCase{1600, {}}, WidthCase{1300, {3}},
                                           WidthCase{1100, {3, 5}}, WidthCase{1000, {0, 3, 4, 5}}),
                         [](const auto& info) { return std::to_string(info.param.width); });

TEST_F(QuarnFrameTest, TheClientWindowIsTheProductsAndAModeShowsItsToolBarAlone) {
    TestQuarnFrame frame;
    std::unique_ptr<GameFirstChildWin> client = frame.CreateGameFirstChild(host.get());
    auto* product = dynamic_cast<PlayQuarnFirstChildWin*>(client.get());
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->GetPlayQuarnGameWin(), nullptr);
    // The frame's play window reaches the frame's tool bars for its modes.
    std::unique_ptr<PlayGameWin> window = frame.CreatePlayGameWin(host.get());
    auto* quarn = dynamic_cast<PlayQuarnGameWin*>(window.get());
    ASSERT_NE(quarn, nullptr);
    EXPECT_TRUE(quarn->toolBarModeLink.IsSet());
}

TEST_F(QuarnFrameTest, TheSixProductToolBarsCarryTheirButtons) {
    const auto& bars = PlayQuarnFrameWnd::GetProductToolBars();
    ASSERT_EQ(bars.size(), 6u);
    const std::vector<std::size_t> counts = {7, 6, 8, 6, 5, 3};
    for (std::size_t i = 0; i < bars.size(); ++i) {
        EXPECT_EQ(bars[i].index, static_cast<int>(i) + 2);
        EXPECT_EQ(bars[i].buttons.size(), counts[i]) << bars[i].index;
        for (unsigned picture : {bars[i].smallBitmap, bars[i].largeBitmap})
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(ARDENIX_RESOURCE_FOLDER) /
                                                "bitmaps" / (std::to_string(picture) + ".bmp")))
                << picture;
        EXPECT_NE(GetMessageText(bars[i].nameMessage), SString("NOTEXT")) << bars[i].index;
    }
    // The rated game's bar: cancel, offer draw, resign, double, j'adoube.
    EXPECT_EQ(bars[4].buttons, (std::vector<unsigned>{40309, 32826, 32827, 40312, 40313}));
}

class QuarnOpenPopupTest : public QuarnFrameTest {
protected:
    void SetUp() override {
        QuarnFrameTest::SetUp();
        previousEdition = GetShellVersion();
        ShellVersion::SetGlobal(&edition);
        table = (folder.Path() / "mounts").string();
        disc = folder.Path() / "disc";
        std::filesystem::create_directories(disc / "Multimedia");
        std::ofstream(disc / "Multimedia" / "Multimedia.rzh") << "database";
        Mount(false);
        SetMountTableFile(table);
    }
    void TearDown() override {
        SetMountTableFile(std::string());
        ShellVersion::SetGlobal(previousEdition);
        QuarnFrameTest::TearDown();
    }
    // Writes the mount table with or without the disc.
    void Mount(bool withDisc) {
        std::ofstream out(table);
        out << "/dev/sda1 / ext4 rw 0 0\n";
        if (withDisc)
            out << "/dev/sr0 " << disc.string() << " iso9660 ro 0 0\n";
    }
    // The File menu's Open popup of the play frame's menu resource.
    static plat::CMenu* OpenPopup(plat::CMenu& menus) {
        plat::CMenu* file = menus.GetSubMenu(0);
        return file ? file->GetSubMenu(2) : nullptr;
    }
    static int Position(plat::CMenu& menu, unsigned id) {
        for (int position = 0; position < menu.GetMenuItemCount(); ++position)
            if (menu.GetMenuItemID(position) == static_cast<int>(id))
                return position;
        return -1;
    }

    DiscEdition edition{"Multimedia\\Multimedia.rzh"};
    ShellVersion* previousEdition = nullptr;
    std::string table;
    std::filesystem::path disc;
};

TEST_F(QuarnOpenPopupTest, ADiscArrivingMakesTheOpenPopupOfferTheDefaultDatabase) {
    TestQuarnFrame frame;
    plat::CMenu menus;
    ASSERT_TRUE(menus.LoadMenu(130));
    plat::CMenu* open = OpenPopup(menus);
    ASSERT_NE(open, nullptr);
    ASSERT_GE(Position(*open, PlayQuarnFrameWnd::kMediaFileItem), 0);

    frame.PrepareSubMenu(open);
    EXPECT_EQ(Position(*open, PlayQuarnFrameWnd::kDefaultDatabaseItem), -1) << "no disc yet";
    EXPECT_EQ(frame.GetDefaultDatabasePath(), SString());

    Mount(true);
    frame.PrepareSubMenu(open);
    const int item = Position(*open, PlayQuarnFrameWnd::kDefaultDatabaseItem);
    ASSERT_GE(item, 0) << "the arrived disc holds the database";
    EXPECT_EQ(item + 1, Position(*open, PlayQuarnFrameWnd::kMediaFileItem));
    EXPECT_EQ(open->GetMenuString(static_cast<plat::UINT>(item), plat::MF_BYPOSITION),
              std::string(GetUiMessageText(PlayQuarnFrameWnd::kDefaultDatabaseMessage).GetStr()));
    EXPECT_EQ(std::string(frame.GetDefaultDatabasePath().GetStr()),
              (disc / "Multimedia" / "Multimedia.rzh").string());
    // Prepared once: opening again adds nothing.
    frame.PrepareSubMenu(open);
    int offered = 0;
    for (int position = 0; position < open->GetMenuItemCount(); ++position)
        offered += open->GetMenuItemID(position) ==
                   static_cast<int>(PlayQuarnFrameWnd::kDefaultDatabaseItem);
    EXPECT_EQ(offered, 1);
}

// The edition's database is looked for on each disc in the mount table's order: the first
// disc that holds it gives the path; when none does, the path names it on the first disc;
// without a disc there is no path, though the edition names a database. The edition's path
// keeps its folders and takes the extension "rzh".
TEST_F(QuarnOpenPopupTest, TheDefaultDatabaseIsLookedForOnEachDiscInTurn) {
    struct Case {
        const char* label;
        const char* editionPath;
        std::vector<bool> holding; // per disc, whether it holds the database
        int chosen;                // the disc of the path; -1 for no path
    };
    const Case cases[] = {
        {"no disc", "Multimedia\\Multimedia.rzh", {}, -1},
        {"the only disc", "Multimedia\\Multimedia.rzh", {true}, 0},
        {"the second disc", "Multimedia\\Multimedia.rzh", {false, true}, 1},
        {"both discs", "Multimedia\\Multimedia.rzh", {true, true}, 0},
        {"no disc holds it", "Multimedia\\Multimedia.rzh", {false, false, false}, 0},
        {"another extension", "\\Multimedia\\Multimedia.dat", {false, true}, 1},
    };
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(c.label);
        DiscEdition named{c.editionPath};
        ShellVersion::SetGlobal(&named);
        std::vector<std::filesystem::path> discs;
        {
            std::ofstream out(table);
            out << "/dev/sda1 / ext4 rw 0 0\n";
            for (std::size_t i = 0; i < c.holding.size(); ++i) {
                const std::filesystem::path disc =
                    folder.Path() / ("case" + std::to_string(n)) / ("disc" + std::to_string(i));
                std::filesystem::create_directories(disc / "Multimedia");
                if (c.holding[i])
                    std::ofstream(disc / "Multimedia" / "Multimedia.rzh") << "database";
                out << "/dev/sr" << i << " " << disc.string() << " udf ro 0 0\n";
                discs.push_back(disc);
            }
        }
        TestQuarnFrame frame;
        EXPECT_TRUE(frame.FindDefaultDatabase());
        const std::string expected =
            c.chosen < 0
                ? std::string()
                : (discs[std::size_t(c.chosen)] / "Multimedia" / "Multimedia.rzh").string();
        EXPECT_EQ(std::string(frame.GetDefaultDatabasePath().GetStr()), expected);
        ShellVersion::SetGlobal(&edition);
    }
}

TEST_F(QuarnOpenPopupTest, WithoutAnEditionDatabaseNothingIsOffered) {
    DiscEdition plain{""};
    ShellVersion::SetGlobal(&plain);
    Mount(true);
    TestQuarnFrame frame;
    EXPECT_FALSE(frame.FindDefaultDatabase());
    EXPECT_EQ(frame.GetDefaultDatabasePath(), SString());
}

} // namespace
