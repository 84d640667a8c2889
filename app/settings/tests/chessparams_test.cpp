// The chess settings: round trips in the key order, the load rules (input languages, language
// choice, the ignored satellite address), the folders on a first start and after a removed game
// root, the passwords kept out of the file, picture names and the variant helpers.
#include "app/settings/chessparams.h"

#include "app/chess/localizednotation.h"
#include "app/core/files/opticalmedium.h"
#include "app/core/system/systeminfo.h"
#include "app/core/tests/catalogtestfolder.h"
#include "app/core/texts/messagecatalog.h"
#include "app/settings/frameparams.h"
#include "app/settings/rzconfig.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "common/testing/mounttable.h"
#include "platform/system/sysinfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using settingstest::Bytes;
using settingstest::ReadWhole;
using settingstest::ScratchFolder;

// Points the home, data and configuration folders into a scratch folder and hides the session
// bus, so that passwords go to their file.
class ChessParamsTest : public ::testing::Test {
protected:
    // All five variables are cleared, then three are pointed into the scratch folder. The
    // documents folder and the session bus stay unset, so the documents path follows from HOME.
    void SetUp() override {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR",
                                 "DBUS_SESSION_BUS_ADDRESS"}) {
            // The value is copied into a string before unsetenv, because the pointer from getenv
            // need not stay valid after the environment changes.
            if (const char* value = std::getenv(name))
                saved.emplace_back(name, value);
            ::unsetenv(name);
        }
        ::setenv("HOME", (folder / "home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (folder / "home/.config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (folder / "home/.local/share").c_str(), 1);
        // Only the configuration folder is made here. The documents folder is left out so that the
        // tests can see Load create it.
        std::filesystem::create_directories(folder / "home/.config");
    }
    // The three variables set for the test go first, then the saved ones return. A variable that
    // was not set before the test therefore ends up unset again.
    void TearDown() override {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            ::unsetenv(name);
        for (const auto& [name, value] : saved)
            ::setenv(name.c_str(), value.c_str(), 1);
    }
    DirEntry Main() const { return folder.Entry("App.ini"); }
    // The settings are saved under App.ini but land in App.rzini. The bytes are taken by range, so
    // zero bytes inside the file do not cut the text short before a search.
    std::string BinaryText() const {
        const Bytes bytes = ReadWhole(folder / "App.rzini");
        return std::string(bytes.begin(), bytes.end());
    }
    // The path ends in a slash, so the tests can append the name of a subfolder directly.
    std::string Documents() const { return (folder / "home/Documents/Ardenix/").string(); }
    static std::string Full(const DirEntry& entry) { return entry.GetFull().GetStr(); }

    // GoogleTest makes a new fixture for each test, so no settings file is carried from one test
    // to the next.
    ScratchFolder folder;
    std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(ChessParamsTest, RoundTripKeepsEveryKindOfValue) {
    ChessParams params;
    params.NotaFnt = Font(SString("DejaVu Serif"), 17);
    // Colour components have 16 bits: 10u << 8 is 2560, which puts 10 into the high byte.
    params.AnnoClr = Color(10u << 8, 20u << 8, 30u << 8);
    params.Figurines = true;
    params.BandwidthCaps = 300;
    params.ThreatsTime = 1234;
    params.LastStreamingPos = 2.5F;
    params.AnnoInputPos = Point(11, 12);
    params.AnnoInputSize = Size(300, 200);
    // All three numbers are within the range that Load accepts, so they must come back unchanged;
    // the next test covers one outside it.
    params.LangChoice = {3, 4, 0};
    params.LastLogin = 20240229;
    params.NotaSymbols = "#x+";
    params.LastUCI = DirEntry(SString("/opt/engines/uci"));
    params.UseWrapper = true;
    params.StreamingLanguage = 5;
    params.DGTPort = "/dev/ttyUSB1";
    params.Save(Main());

    // The store keeps its keys sorted; every key of the set is there, the passwords are not.
    const std::string file = BinaryText();
    // The names are looked for in the raw bytes, so a key that Save leaves out is noticed even if
    // Load would hide the gap with a default.
    for (const char* key :
         {"NotaFnt",          "AdvTreeFnt",     "VarsClr",           "MaterialNota",
          "NotaType",         "NotaSymbols",    "GameRoot",          "CurrBook",
          "LastNew",          "LangChoice",     "LastLayout",        "WithGameEvents",
          "SaveToFile",       "UseWrapper",     "StreamingLanguage", "DownloadSatDataUrl",
          "PictureFTPServer", "PictureFTPUser", "PictureFTPDir",     "strPgnServer",
          "strPGNstrUser",    "strPGNstrDir",   "PgnClientIdx",      "OnlineSearches",
          "DGTPort"}) {
        EXPECT_NE(file.find(key), std::string::npos) << key;
    }
    ChessParams again;
    again.Load(Main());
    EXPECT_EQ(again.NotaFnt.GetName(), SString("DejaVu Serif"));
    // Colours are compared as their packed words, which covers all components at once.
    EXPECT_EQ(static_cast<unsigned long>(again.AnnoClr),
              static_cast<unsigned long>(params.AnnoClr));
    EXPECT_TRUE(again.Figurines);
    EXPECT_EQ(again.BandwidthCaps, 300);
    EXPECT_EQ(again.ThreatsTime, 1234);
    EXPECT_FLOAT_EQ(again.LastStreamingPos, 2.5F);
    EXPECT_EQ(again.AnnoInputPos.X(), 11);
    EXPECT_EQ(again.AnnoInputSize.Height(), 200);
    EXPECT_EQ(again.LangChoice, (std::array<std::int32_t, 3>{3, 4, 0}));
    EXPECT_EQ(again.LastLogin, 20240229u);
    EXPECT_EQ(again.NotaSymbols, SString("#x+"));
    EXPECT_EQ(again.DGTPort, SString("/dev/ttyUSB1"));
    EXPECT_EQ(Full(again.LastUCI), "/opt/engines/uci");
    EXPECT_TRUE(again.UseWrapper);
    EXPECT_EQ(again.StreamingLanguage, 5);
}

TEST_F(ChessParamsTest, LoadRulesForLanguagesAndTheSatelliteAddress) {
    {
        ChessParams params;
        params.Save(Main());
        RZConfig config(Main());
        // The group that Save wrote is removed and begun again, so the file holds just the three
        // keys written below. That is what makes InpAnnoLang a missing key for the load.
        config.ContinueGroup(SString("ChessGeneral"));
        config.DeleteGroup(SString("ChessGeneral"));
        config.OpenGroup(SString("ChessGeneral"));
        config.WriteLanguageChoice(SString("LangChoice"), {20, 3, 1});
        config.WriteString(SString("DownloadSatDataUrl"), SString("http://elsewhere.invalid/"));
        config.WriteInt(SString("InpTrainingLang"), 4);
        // The changes must be in the file before the second set loads it.
        config.Flush();
    }
    // The interface language is shared by all sets and gives a new set its default input language.
    // Setting it to 2 lets the test tell that default from the 0 a missing key gives on loading.
    ChessParams::SetInterfaceLanguage(2);
    ChessParams params;
    EXPECT_EQ(params.InpAnnoLang, 2);
    const SString address = params.DownloadSatDataUrl;
    params.Load(Main());
    // The language is put back right after the load, because the shared value would otherwise
    // reach later tests.
    ChessParams::SetInterfaceLanguage(0);
    // The 20 is brought to 7, one past the last language 6, and GetAnnotationLanguage passes over
    // a 7. The 3 and the 1 are within range and stay.
    EXPECT_EQ(params.LangChoice, (std::array<std::int32_t, 3>{7, 3, 1}));
    EXPECT_EQ(params.InpTrainingLang, 4);
    EXPECT_EQ(params.InpAnnoLang, 0); // missing: 0, not the default
    // The address in the file is ignored and the built-in one stays. The save then writes the
    // built-in one, so the foreign address is gone from the file as well.
    EXPECT_EQ(params.DownloadSatDataUrl, address);
    params.Save(Main());
    EXPECT_EQ(BinaryText().find("elsewhere.invalid"), std::string::npos);
}

TEST_F(ChessParamsTest, FirstStartMakesTheFoldersBelowTheDocumentsRoot) {
    ChessParams params;
    // The constructor already names the root; the folders themselves are checked after Load.
    EXPECT_EQ(Full(params.GameRoot), Documents());
    params.Load(Main());
    EXPECT_EQ(Full(params.GetGameRoot()), Documents());
    EXPECT_EQ(Full(params.NonGameRoot), Documents() + "NoGames/");
    // The empty name stands for the root itself.
    for (const char* sub : {"", "NoGames", "Books", "CompBase", "Bases"})
        EXPECT_TRUE(std::filesystem::is_directory(Documents() + sub)) << sub;
    // Despite its name, StreamingFile holds a folder, and it has to exist after the load.
    EXPECT_TRUE(std::filesystem::is_directory(Full(params.StreamingFile)));
}

TEST_F(ChessParamsTest, AnExistingGameRootIsKept) {
    // The folder is made before the load, because a root that does not exist is replaced by the
    // documents root, as the next test shows.
    std::filesystem::create_directories(folder / "my games");
    ChessParams params;
    params.GameRoot = DirEntry(SString((folder / "my games/").c_str()));
    params.Save(Main());
    ChessParams again;
    again.Load(Main());
    EXPECT_EQ(Full(again.GameRoot), (folder / "my games/").string());
}

TEST_F(ChessParamsTest, ARemovedGameRootFallsBackAndNonGameRootFollows) {
    ChessParams params;
    // Neither folder is ever created, so the file names two places that are not there.
    params.GameRoot = DirEntry(SString((folder / "gone/").c_str()));
    params.NonGameRoot = DirEntry(SString((folder / "elsewhere/").c_str()));
    params.Save(Main());
    ChessParams again;
    again.Load(Main());
    EXPECT_EQ(Full(again.GameRoot), Documents());
    EXPECT_EQ(Full(again.NonGameRoot), Documents() + "NoGames/");

    // Without a documents folder that can be made, the data folder holds the games.
    std::filesystem::remove_all(folder / "home/Documents");
    // A plain file with the folder's name makes creating the documents folder fail. The settings
    // file still names the missing root, so Load has to go on to the data folder.
    std::ofstream(folder / "home/Documents") << "a file in the way";
    ChessParams third;
    third.Load(Main());
    EXPECT_EQ(Full(third.GameRoot), (folder / "home/.local/share/Ardenix/").string());
    // The subfolders are made below the replacement root too, not just the root itself.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "home/.local/share/Ardenix/Books"));
}

TEST_F(ChessParamsTest, UploadPasswordsStayOutOfTheSettingsFile) {
    ChessParams params;
    params.PictureFTPPassword.Set("Pic-7secret");
    params.strPGNPassword.Set("Pgn-9secret");
    params.Save(Main());
    // Both passwords contain the word secret, so one search covers both values; the next one
    // covers the names of their keys.
    EXPECT_EQ(BinaryText().find("secret"), std::string::npos);
    EXPECT_EQ(BinaryText().find("Password"), std::string::npos);
    ChessParams again;
    again.Load(Main());
    EXPECT_EQ(again.PictureFTPPassword.Get(), SString("Pic-7secret"));
    EXPECT_EQ(again.strPGNPassword.Get(), SString("Pgn-9secret"));
    // Setting an empty password counts as a change: the save has to clear the stored one, while
    // the picture password beside it stays.
    again.strPGNPassword.Set(SString());
    again.Save(Main());
    ChessParams third;
    third.Load(Main());
    EXPECT_EQ(third.strPGNPassword.Get(), SString());
    EXPECT_EQ(third.PictureFTPPassword.Get(), SString("Pic-7secret"));
}

// Loading the settings reads no password (with a session bus that would load the keyring's
// library at every start): a password is read when an upload first asks for it, and a save
// writes only a password that was set, leaving an unread one where it is.
TEST_F(ChessParamsTest, UploadPasswordsAreReadWhenFirstAskedForAndSavedOnlyWhenSet) {
    ChessParams params;
    params.PictureFTPPassword.Set("Pic-7secret");
    params.strPGNPassword.Set("Pgn-9secret");
    params.Save(Main());
    // Each password has a file of its own, named after the common file name, a dot and the key.
    // The hidden session bus is what sends them to files.
    const auto pictureFile =
        folder / (std::string(ChessParams::PasswordFileName) + ".PictureFTPPassword");
    const auto pgnFile = folder / (std::string(ChessParams::PasswordFileName) + ".strPGNPassword");
    ASSERT_TRUE(std::filesystem::exists(pictureFile));
    ASSERT_TRUE(std::filesystem::exists(pgnFile));
    const auto text = [](const std::filesystem::path& file) {
        const Bytes bytes = ReadWhole(file);
        return std::string(bytes.begin(), bytes.end());
    };

    ChessParams again;
    again.Load(Main());
    // Changed behind the loaded settings: the first question reads the store as it is now.
    std::ofstream(pictureFile, std::ios::trunc) << "Pic-8later";
    EXPECT_EQ(again.PictureFTPPassword.Get(), SString("Pic-8later"));
    // Confirming the value that was read changes nothing; an unread password is not written.
    again.PictureFTPPassword.Set("Pic-8later");
    // The file is changed again after the read. Had the repeated Set counted as a change, the save
    // would put Pic-8later over this text.
    std::ofstream(pictureFile, std::ios::trunc) << "Pic-9outside";
    // The second password has not been asked for, so a save that wrote it would replace this text
    // with something never read.
    std::ofstream(pgnFile, std::ios::trunc) << "Pgn-9outside";
    again.Save(Main());
    EXPECT_EQ(text(pictureFile), "Pic-9outside");
    EXPECT_EQ(text(pgnFile), "Pgn-9outside");

    // A reset forgets the passwords: the save removes them.
    again.SetDefaults();
    // The removal also covers the second password, which this set never read: after a reset both
    // count as set to nothing.
    again.Save(Main());
    EXPECT_FALSE(std::filesystem::exists(pictureFile));
    EXPECT_FALSE(std::filesystem::exists(pgnFile));
}

TEST_F(ChessParamsTest, ResetKeepsThePlayerBaseAndThePieceBitmap) {
    ChessParams params;
    params.PlayerBase = DirEntry(SString("/data/players.plh"));
    params.LastPieceBMP = DirEntry(SString("/data/pieces.bmp"));
    // SetDefaults leaves these two paths alone, unlike the other values it resets.
    params.SetDefaults();
    EXPECT_EQ(Full(params.GetPlayerBase()), "/data/players.plh");
    EXPECT_EQ(Full(params.LastPieceBMP), "/data/pieces.bmp");
    ChessParams fresh;
    // A new set has an empty path, and GetPlayerBase supplies the default file name in its place.
    EXPECT_EQ(fresh.PlayerBase.GetFull().Len(), 0u);
    EXPECT_EQ(std::string(fresh.GetPlayerBase().GetName().GetStr()), "kelvora.plh");
}

// The player base and the media folder are looked for on the first two mounted optical media,
// in the order of the mount table; without a medium the drive-less default and the game root's
// folder stay.
TEST_F(ChessParamsTest, OpticalMediaHoldThePlayerBaseAndTheMediaFolder) {
    // The first disc starts out empty, the second has both a media folder and a player base. The
    // third has both too but must not be chosen, as only two media are searched.
    for (const char* made : {"disc1/", "disc2/Media/", "disc2/kelvora/", "disc3/Media/"})
        std::filesystem::create_directories(folder / made);
    std::ofstream(folder / "disc2/kelvora.plh") << "x";
    std::ofstream(folder / "disc3/kelvora.plh") << "x";
    const std::string table = (folder / "mounts").string();
    // The hard disk's line comes first and must not count as one of the two media. The paths go
    // through MountTableField because blanks separate the fields of a mount table.
    std::ofstream(table) << "/dev/sda1 / ext4 rw 0 0\n"
                         << "/dev/sr0 " << MountTableField((folder / "disc1").string())
                         << " iso9660 ro 0 0\n"
                         << "/dev/sr1 " << MountTableField((folder / "disc2").string())
                         << " udf ro 0 0\n"
                         << "/dev/sr2 " << MountTableField((folder / "disc3").string())
                         << " udf ro 0 0\n";
    SetMountTableFile(table);
    ChessParams params;
    // The first disc has no player base yet, so the search goes on to the second.
    params.FindPlayerBase();
    EXPECT_EQ(Full(params.PlayerBase), (folder / "disc2/kelvora.plh").string());
    // The first disc now has the file at its top and in the subfolder. The one in the subfolder
    // wins, and the first disc goes before the second.
    std::ofstream(folder / "disc1/kelvora.plh") << "x";
    std::filesystem::create_directories(folder / "disc1/kelvora");
    std::ofstream(folder / "disc1/kelvora/kelvora.plh") << "x";
    params.FindPlayerBase();
    EXPECT_EQ(Full(params.PlayerBase), (folder / "disc1/kelvora/kelvora.plh").string());
    // The media folder is searched for separately: the first disc still has none, so the second
    // supplies it although the player base comes from the first.
    EXPECT_EQ(Full(params.GetDefaultMediaFolder()), (folder / "disc2/Media/").string());

    // Opening the stream again empties the table, which leaves the hard disk alone. The next
    // search must drop the path found on the disc.
    std::ofstream(table) << "/dev/sda1 / ext4 rw 0 0\n";
    params.FindPlayerBase();
    EXPECT_EQ(std::string(params.PlayerBase.GetName().GetStr()), "kelvora.plh");
    EXPECT_EQ(Full(params.GetDefaultMediaFolder()), Full(params.GameRoot) + "Media Files/");
    // The mount table setting outlives this test while the scratch table does not, so it is given
    // up here.
    SetMountTableFile(std::string());
}

// The width of the screen the fake measure reports.
std::int32_t clockScreenWidth = 0;

// The signature has no room for a width, so it comes from the variable above. The work area equals
// the screen, and true reports that the measure succeeded.
bool MeasureClockScreen(plat::ScreenRect& screen, plat::ScreenRect& workArea) {
    screen = plat::ScreenRect{0, 0, clockScreenWidth, 900};
    workArea = screen;
    return true;
}

// The clock goes to the side on a large screen (wider than 1000 pixels) only; without the
// machine's information it stays where a small screen has it.
TEST_F(ChessParamsTest, TheClockGoesToTheSideOnALargeScreenOnly) {
    // The first check needs a process without system information, so one left over from elsewhere
    // stops the test.
    ASSERT_EQ(GetSystemInfo(), nullptr);
    EXPECT_FALSE(ChessParams().ClockSide);
    plat::SetScreenMeasure(&MeasureClockScreen);
    // The two widths stand on either side of the limit: 1000 is still small, 1001 is large.
    for (const auto& [width, side] : {std::pair{1000, false}, std::pair{1001, true}}) {
        clockScreenWidth = width;
        // The information is made after the width is set and lives for one pass, so each new
        // ChessParams takes its default from the width of that pass.
        SystemInfo info((folder / "bin" / "Ardenix11").c_str());
        EXPECT_EQ(ChessParams().ClockSide, side) << "screen width " << width;
    }
    // The measure is shared by the process, so the fake must not stay for later tests.
    plat::SetScreenMeasure(nullptr);
}

// The interface's piece letters: the catalogue's six piece names (king to pawn), cut to two
// letters; English letters when a name is empty or missing, or without a catalogue.
TEST_F(ChessParamsTest, InterfaceLettersComeFromTheCataloguesPieceNames) {
    // This refers to the program's shared letters, so a copy is kept and put back at the end.
    LocalizedNotation& letters = GetInterfaceLetters();
    const LocalizedNotation saved = letters;
    // Runs one catalogue text through ApplyInterfaceLetters and returns the letters. They are set
    // to figurines first, so a call that changed nothing could not pass for one that chose English
    // letters.
    const auto applied = [&](const std::string& pieceTexts) {
        CatalogTestFolder catalogues;
        catalogues.Write("Frame.inc", CatalogTestFolder::Symbols(130));
        catalogues.Write("English/Frame.strings", pieceTexts);
        ProgramMessageManager manager(0);
        ProgramMessageManager* const before = GetProgramMessageManager();
        SetProgramMessageManager(&manager);
        letters.SetFigurines();
        ChessParams::ApplyInterfaceLetters();
        // The manager is local, so the former one is put back before it is destroyed.
        SetProgramMessageManager(before);
        return std::string(letters.GetPieceLetters().GetStr());
    };
    const std::string names = "S122, \"koenig\"; S123, \"dame\"; S124, \"springer\"; "
                              "S125, \"laeufer\"; S126, \"turm\"; ";
    // Each name gives its first two letters with a capital in front: koenig gives Ko, dame gives
    // Da, and the six pairs are joined in the order king to pawn.
    EXPECT_EQ(applied(names + "S127, \"bauer\";"), "KoDaSpLaTuBa");
    // One empty name is enough to turn the whole set English; the five good names are not mixed
    // with an English pawn.
    EXPECT_EQ(applied(names + "S127, \"\";"), "KQNBRP") << "the pawn's name empty";
    EXPECT_EQ(applied(names), "KQNBRP") << "the pawn's name missing";
    ASSERT_EQ(GetProgramMessageManager(), nullptr);
    letters.SetFigurines();
    ChessParams::ApplyInterfaceLetters();
    EXPECT_EQ(std::string(letters.GetPieceLetters().GetStr()), "KQNBRP") << "no catalogue";
    letters = saved;
}

TEST(IncrementTrailingNumber, CountsOnTheDigitText) {
    // Without digits at the end a 1 is appended. Leading zeros are lost, so 0099 becomes 100, and
    // a carry lengthens the number. The long row of nines does not fit a 64-bit integer, and
    // 4294967295 is the largest 32-bit one, so the count must work on the text.
    const std::pair<const char*, const char*> cases[] = {
        {"Pos0", "Pos1"},
        {"Pos9", "Pos10"},
        {"Pos10", "Pos11"},
        {"Board", "Board1"},
        {"", "1"},
        {"Pos0099", "Pos100"},
        {"x99999999999999999999999", "x100000000000000000000000"},
        {"4294967295", "4294967296"}};
    for (const auto& [text, next] : cases)
        EXPECT_EQ(std::string(IncrementTrailingNumber(SString(text)).GetStr()), next) << text;
}

TEST_F(ChessParamsTest, PictureNamesCountUp) {
    ChessParams params;
    // Asking for the next name does not use it up: the loop below starts from Pos1 again and
    // reaches Pos10 after ten rounds.
    EXPECT_EQ(std::string(params.NextBitmapName().GetName().GetStr()), "Pos1.jpg");
    for (int i = 0; i < 10; ++i)
        params.LastBitmapName = params.NextBitmapName();
    EXPECT_EQ(std::string(params.LastBitmapName.GetName().GetStr()), "Pos10.jpg");
    EXPECT_EQ(std::string(params.NextBitmapName().GetName().GetStr()), "Pos11.jpg");
}

TEST_F(ChessParamsTest, VariantFoldersAndSuffixes) {
    DirEntry tactics(SString((folder / "root/").c_str()));
    // The folder is added, and created on disk, while the entry still has no file name. The suffix
    // comes after ChangeName, since it goes between the name and its extension.
    AddVariantFolder(tactics, 3);
    tactics.ChangeName(SString("MyInternetTactics.rzh"));
    AddVariantSuffix(tactics, 3);
    EXPECT_EQ(Full(tactics), (folder / "root/Ouk Chatrang/MyInternetTactics-Ouk.rzh").string());
    EXPECT_TRUE(std::filesystem::is_directory(folder / "root/Ouk Chatrang"));
    DirEntry plain(SString("/games/AutoSave.rzh"));
    // Variant 7 adds no folder and variant 0 adds no suffix, so the path stays as it was.
    AddVariantFolder(plain, 7);
    AddVariantSuffix(plain, 0);
    EXPECT_EQ(Full(plain), "/games/AutoSave.rzh");
    EXPECT_EQ(VariantFileSuffix(2), SString("-960"));
    EXPECT_EQ(VariantFolderName(1), SString("Giveaway Chess"));
}

TEST_F(ChessParamsTest, AnnotationLanguageComesFromTheLanguageChoice) {
    ChessParams params;
    // The first entry is used if it is a language. Otherwise the second is used, provided the
    // third is not 0; failing that, the result is 0. So 12, 1, 1 gives 1, while 12, 1, 0 gives 0.
    params.LangChoice = {2, 1, 1};
    EXPECT_EQ(params.GetAnnotationLanguage(), 2);
    params.LangChoice = {12, 1, 1};
    EXPECT_EQ(params.GetAnnotationLanguage(), 1);
    params.LangChoice = {12, 1, 0};
    EXPECT_EQ(params.GetAnnotationLanguage(), 0);
    // The languages run from 0 to 6: each end of either choice, and one past it.
    struct Case {
        std::array<std::int32_t, 3> choice;
        std::int32_t language;
    };
    // With 7, 6, 1 the first entry is past the end and the second gives 6. With 7, 7, 1 neither is
    // a language, so the result is 0.
    for (const Case& c :
         {Case{{6, 1, 1}, 6}, Case{{0, 1, 1}, 0}, Case{{7, 1, 1}, 1}, Case{{-1, 1, 1}, 1},
          Case{{7, 6, 1}, 6}, Case{{7, 7, 1}, 0}, Case{{-1, -1, 1}, 0}}) {
        params.LangChoice = c.choice;
        EXPECT_EQ(params.GetAnnotationLanguage(), c.language)
            << c.choice[0] << " " << c.choice[1] << " " << c.choice[2];
    }
}

TEST_F(ChessParamsTest, TheUserPlayerFollowsTheBoundFrameSettings) {
    ChessParams params;
    EXPECT_EQ(params.GetUserPlayer(), RZPlayer()) << "no frame settings bound";
    FrameParams frame;
    frame.UserLast = "Lindqvist";
    frame.UserFirst = "Maja";
    // The set keeps the address of frame and does not copy the names, so the later change to Maria
    // is seen without binding again.
    ChessParams::SetUserSource(&frame);
    EXPECT_EQ(params.GetUserPlayer(), RZPlayer(SString("Lindqvist"), SString("Maja")));
    frame.UserFirst = "Maria";
    const RZPlayer& user = params.GetUserPlayer();
    EXPECT_STREQ(user.GetFirstName().GetStr(), "Maria");
    // GetUserPlayer refreshes the UserPlayer field and returns a reference to it, so the next call
    // can change what an earlier caller holds.
    EXPECT_EQ(&user, &params.UserPlayer);
    // The source is shared by all sets and frame is local, so it is unbound before frame is
    // destroyed.
    ChessParams::SetUserSource(nullptr);
}

// A current book still to be put in place is put there by the first read, once; a preparation
// that reads the book itself (or changes it) does not run again.
TEST_F(ChessParamsTest, TheFirstReadOfTheCurrentBookRunsItsPreparationOnce) {
    ChessParams params;
    params.CurrBook = DirEntry(SString("/books/Pending.rtg"));
    EXPECT_STREQ(params.GetReadyCurrBook().GetFull().GetStr(), "/books/Pending.rtg")
        << "no preparation set";
    int runs = 0;
    params.SetCurrBookPreparation([&] {
        ++runs;
        // This read happens inside the preparation. It must return the book as it stands instead
        // of starting the preparation again, which would recurse without end.
        EXPECT_STREQ(params.GetReadyCurrBook().GetFull().GetStr(), "/books/Pending.rtg");
        // The outer read returns the field as it is after the preparation, so its caller gets the
        // fallback and not the pending book.
        params.CurrBook = DirEntry(SString("/books/Fallback.rtg")); // the copy failed
    });
    EXPECT_STREQ(params.GetReadyCurrBook().GetFull().GetStr(), "/books/Fallback.rtg");
    EXPECT_STREQ(params.GetReadyCurrBook().GetFull().GetStr(), "/books/Fallback.rtg");
    EXPECT_EQ(runs, 1);
}

// Notation symbols and the signs the move writer takes from them.
struct NotationSignCase {
    const char* name;
    // The place in the text decides the meaning: first the sign after the move number, then the
    // capture sign, then the check sign.
    const char* symbols;
    // In this and the next two fields 0 means that no sign is written.
    char moveNumber;
    char capture;
    char check;
};

class NotationSigns : public ::testing::TestWithParam<NotationSignCase> {};

TEST_P(NotationSigns, TheMoveWriterTakesTheSignsAndTheStyle) {
    ChessParams chess;
    chess.NotaSymbols = SString(GetParam().symbols);
    // Only the low part of the type reaches the style: 0x10004 gives 4, and the bit 0x10000 is
    // left out.
    chess.NotaType = 0x10004;
    chess.ApplyNotation(false);
    const NotationSettings& notation = GetNotationSettings();
    EXPECT_EQ(notation.style, 4);
    EXPECT_EQ(notation.moveNumberSuffix, GetParam().moveNumber);
    EXPECT_EQ(notation.captureSign, GetParam().capture);
    EXPECT_EQ(notation.checkSign, GetParam().check);
    // The notation settings are shared by the program, so the usual signs and style 0 are put back
    // for later tests.
    chess.NotaSymbols = SString(".x+");
    chess.NotaType = 0;
    chess.ApplyNotation(false);
}

// A blank capture or check sign becomes 0, and so does a sign missing from a text that is too
// short. An empty text gives no signs at all and must not be read past its end.
INSTANTIATE_TEST_SUITE_P(ChessParams, NotationSigns,
                         ::testing::Values(NotationSignCase{"Usual", ".x+", '.', 'x', '+'},
                                           NotationSignCase{"DotAndBlank", "_:#", '_', ':', '#'},
                                           NotationSignCase{"BlanksGiveNone", ".  ", '.', 0, 0},
                                           NotationSignCase{"Short", ".", '.', 0, 0},
                                           NotationSignCase{"Empty", "", 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChessParamsNotation, ARefreshWithFigurinesMakesTheLettersFigurines) {
    ChessParams chess;
    // Starting from English letters shows that the figurines come from the refresh.
    GetNotationLetters().SetEnglish();
    chess.Figurines = true;
    chess.ApplyNotation(true);
    // The language -1 marks figurines, and the first piece is then the single byte 0xA2 instead of
    // a letter.
    EXPECT_EQ(GetNotationLetters().language, -1);
    EXPECT_EQ(GetNotationLetters().Get(1), SString(static_cast<char>(0xA2)));
    // Without a refresh the letters stay as they are.
    GetNotationLetters().SetEnglish();
    chess.ApplyNotation(false);
    EXPECT_EQ(GetNotationLetters().language, 0);
    // The letters are shared, so the test leaves them as figurines and not in the English state of
    // its last check.
    GetNotationLetters().SetFigurines();
}

} // namespace
