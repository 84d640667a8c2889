/*
 * Checks how a main engine and a second engine process become a pair, using fake engines started
 * from descriptors in a scratch folder. The fixture loads the main engine; a helper built over its
 * wrapper works out the thread split, PrepareMainEngine applies the threads and the options of the
 * companion file, and StartCompanion writes a description, loads it and links the two engines. The
 * pairing is kept in the engines, so a second helper over the same wrapper meets it too. The last
 * tests load no engine and cover the parsing of companion files and the replacement of parameters.
 */
#include "app/engines/enginepairhelper.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/engines/configuredengine.h"
#include "app/engines/engine64.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/tests/scratchengines.h"
#include "framework/base/config.h"
#include "platform/system/tests/systemtesting.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace ChessEngine64;

namespace {

// How long the handshake of a companion that never answers is waited for: its outcome does
// not depend on the length, so it is short.
constexpr int kSilentCompanionMs = 200;

// A main engine (the fake UCI engine) loaded into a wrapper, with its description and
// companion file in a folder of their own.
class EnginePairTest : public ::testing::Test {
protected:
    // The UI service is replaced first, so that it already stands when folders and engines come
    // into being; the earlier one is kept for TearDown.
    void SetUp() override {
        previousUi = plat::SetUiService(&ui);
        scratch.Make(enginetest::UserEngineFolder(scratch.root / "user"));
        description = enginetest::WriteUciDescriptor(scratch.root, "Main", ARDENIX_FAKE_UCI_ENGINE,
                                                     "", "Author=Tester\nParameter=normal\n");
    }
    // Order matters: both wrappers let go of their engines while the manager still exists, then
    // the manager goes, and the recording UI service is taken out last because it has to outlast
    // them.
    void TearDown() override {
        companion.SetEngine(nullptr);
        main.SetEngine(nullptr);
        scratch.manager.reset();
        plat::SetUiService(previousUi);
    }
    // The main engine with the given threads; null, with the test failed, when it did not load.
    Engine64* LoadMain(int threads) {
        EngineSpec engineSpec(SString(ARDENIX_FAKE_UCI_ENGINE), SString(description.c_str()), 1024);
        if (!engineSpec.LoadEngine(main)) {
            ADD_FAILURE() << "the main engine did not load";
            return nullptr;
        }
        Engine64* engine = main.engine->AsEngine64();
        engine->SetThreads(threads);
        return engine;
    }
    // The name is that of the main engine's description with "_b" behind the extension. The
    // temporary stream closes at the end of the statement, so the text is in the file before a
    // helper looks for it.
    void WriteCompanionFile(const std::string& text) {
        std::ofstream(scratch.root / "Main.uci_b") << text;
    }

    fs::path description;
    FeedBackManager feedback;
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    enginetest::ScratchEngineFolders scratch{"pairs"};
    EngineWrapper main;
    EngineWrapper companion;
};

// The expected count fits the smaller of processors and threads less one, but at least one: 4 and
// 4 give 3, 4 and 1 give 1 rather than 0, and 2 and 4 give 1.
struct ThreadCase {
    const char* name;
    int processors;
    int threadOption;
    int mainThreads;
};

class PairThreadsTest : public EnginePairTest, public ::testing::WithParamInterface<ThreadCase> {};

TEST_P(PairThreadsTest, MainEngineGivesOneThreadToItsCompanion) {
    const ThreadCase& c = GetParam();
    ASSERT_NE(LoadMain(c.threadOption), nullptr);
    EnginePairHelper helper(main, c.processors);
    EXPECT_EQ(helper.mainThreads, c.mainThreads);
    EXPECT_EQ(helper.companionCpus, 1);
}

INSTANTIATE_TEST_SUITE_P(Processors, PairThreadsTest,
                         ::testing::Values(ThreadCase{"FourOfFour", 4, 4, 3},
                                           ThreadCase{"OneThread", 4, 1, 1},
                                           ThreadCase{"MoreThreadsThanProcessors", 2, 4, 1}),
                         [](const ::testing::TestParamInfo<ThreadCase>& info) {
                             return info.param.name;
                         });

TEST_F(EnginePairTest, CompanionStartsWithItsParametersAndTheTwoArePaired) {
    Engine64* loaded = LoadMain(4);
    ASSERT_NE(loaded, nullptr);
    Engine64& engine = *loaded;
    // The [OPTIONSA] group is applied to the main engine, the [ENGINE] group goes into the
    // companion's description. %PID stands there twice to show that each occurrence is replaced.
    WriteCompanionFile("[OPTIONSA]\nLog File=pair.log\n"
                       "[ENGINE]\nParameter=normal %PID --cpus %CPUS --main %PID\n");
    EnginePairHelper helper(main, 4);
    ASSERT_TRUE(helper.PrepareMainEngine());
    EXPECT_EQ(engine.GetThreads(), 3);
    const EngineOption* logFile = engine.Description().options.Find(SString("Log File"));
    ASSERT_NE(logFile, nullptr);
    EXPECT_EQ(logFile->GetString(), SString("pair.log"));
    ASSERT_TRUE(helper.StartCompanion(&companion));

    // The written description exists only while the companion is loaded, so it is read here,
    // before the wrapper lets go at the end.
    Config written(helper.companionDescription);
    written.SetGroup("ENGINE");
    // %PID is the process of the main engine, not of the companion, which has not started yet when
    // its description is written.
    const std::string pid = std::to_string(engine.GetProcessId());
    EXPECT_EQ(std::string(written.ReadKey("Parameter").GetStr()),
              "normal " + pid + " --cpus 1 --main " + pid);
    EXPECT_EQ(written.ReadKey("Name"), engine.GetName() + " B");
    EXPECT_EQ(written.ReadKey("Author"), engine.GetAuthor());
    EXPECT_EQ(written.ReadKey("Filename"), engine.path);

    ASSERT_NE(companion.engine, nullptr);
    Engine64& partner = *companion.engine->AsEngine64();
    EXPECT_TRUE(partner.IsCompanion());
    // The link runs both ways: each engine knows the process id of the other. Once paired, the
    // main engine no longer allows its options to be edited.
    EXPECT_EQ(partner.GetPartnerProcessId(), engine.GetProcessId());
    EXPECT_TRUE(engine.IsPairMain());
    EXPECT_EQ(engine.GetPartnerProcessId(), partner.GetProcessId());
    EXPECT_FALSE(engine.CanEditOptions());

    EnginePairHelper again(main, 4);
    EXPECT_FALSE(again.PrepareMainEngine()) << "a paired engine is not paired twice";
    EXPECT_FALSE(again.StartCompanion(&companion));
    // The companion is no main engine either: a helper over its wrapper leaves its threads.
    const int companionThreads = partner.GetThreads();
    EnginePairHelper onCompanion(companion, 4);
    EXPECT_FALSE(onCompanion.PrepareMainEngine());
    EXPECT_EQ(partner.GetThreads(), companionThreads);
    // A helper can be built over an empty wrapper; its two methods then answer false instead of
    // reaching for an engine.
    EngineWrapper none;
    EnginePairHelper withoutEngine(none, 4);
    EXPECT_FALSE(withoutEngine.PrepareMainEngine());
    EXPECT_FALSE(withoutEngine.StartCompanion(&companion));

    const SString writtenPath = helper.companionDescription;
    companion.SetEngine(nullptr); // the last wrapper lets go: the manager unloads it
    EXPECT_FALSE(fs::exists(writtenPath.GetStr())) << "the companion deletes its description";
}

TEST_F(EnginePairTest, NoCompanionFileOrNoParameterStartsNoCompanion) {
    Engine64* loaded = LoadMain(4);
    ASSERT_NE(loaded, nullptr);
    Engine64& engine = *loaded;
    EnginePairHelper withoutFile(main, 4);
    EXPECT_FALSE(withoutFile.PrepareMainEngine());
    EXPECT_EQ(engine.GetThreads(), 3) << "the threads are set before the file is looked for";
    EXPECT_FALSE(withoutFile.StartCompanion(&companion));

    // With a file but no Parameter key, preparing succeeds and starting stops before a description
    // is written, which the empty companionDescription shows.
    WriteCompanionFile("[OPTIONSA]\nStyle=Solid\n[ENGINE]\nName=x\n");
    EnginePairHelper withoutParameter(main, 4);
    EXPECT_TRUE(withoutParameter.PrepareMainEngine());
    EXPECT_FALSE(withoutParameter.StartCompanion(&companion));
    EXPECT_EQ(withoutParameter.companionDescription, SString()) << "no description written";
    EXPECT_EQ(companion.engine, nullptr);
    EXPECT_FALSE(withoutParameter.StartCompanion(nullptr));
}

TEST_F(EnginePairTest, CompanionThatDoesNotLoadIsDeleted) {
    ASSERT_NE(LoadMain(1), nullptr);
    // The companion's wrapper holds another engine, which a failed load leaves there unpaired.
    const std::string other = enginetest::WriteUciDescriptor(
        scratch.root, "Other", ARDENIX_FAKE_UCI_ENGINE, "", "Author=Tester\nParameter=normal\n");
    ASSERT_TRUE(EngineSpec(SString(ARDENIX_FAKE_UCI_ENGINE), SString(other.c_str()), 1024)
                    .LoadEngine(companion));
    Engine64* held = companion.engine->AsEngine64();
    // The companion never answers "uci": its handshake fails at the time-out, however long.
    scratch.manager->uciTimeouts.uciOk = kSilentCompanionMs;
    WriteCompanionFile("[ENGINE]\nParameter=nouciok %PID\n");
    // The companion's description goes to a temporary folder of this test's own: other test
    // programs running beside it pair engines of the same name.
    const fs::path temporary = scratch.root / "temp";
    // The folder must exist before the helper writes into it and before directory_iterator walks
    // it, which throws on a missing folder.
    fs::create_directories(temporary);
    const ScopedEnvironmentVariable temporaryFolder("TMPDIR", temporary.string());
    EnginePairHelper helper(main, 4);
    EXPECT_FALSE(helper.StartCompanion(&companion));
    EXPECT_EQ(helper.companionDescription, SString());
    // A companion is named after the main engine with " B" behind it, so this prefix finds a
    // leftover description whatever its ending.
    for (const auto& entry : fs::directory_iterator(temporary))
        EXPECT_FALSE(entry.path().filename().string().starts_with("Main B"))
            << entry.path() << " was left behind";
    EXPECT_FALSE(main.engine->AsEngine64()->IsPairMain());
    EXPECT_EQ(companion.engine, held);
    EXPECT_FALSE(held->IsCompanion());
}

// A companion file as a user or another program may leave it: what options and parameter
// the pairing takes from it.
TEST(CompanionFileRead, TakesTheOptionsGroupInOrderAndTheEnginesParameter) {
    // The options are a vector of pairs, not a map, so their order is compared too. A key counts
    // only inside its group: "Parameter" under [OPTIONSA] is an option, "Hash" before any group is
    // dropped, and "[ENGI" without its closing bracket opens no group and leaves the parameter
    // empty.
    const struct {
        const char* name;
        const char* text;
        std::vector<std::pair<std::string, std::string>> options;
        const char* parameter;
    } cases[] = {
        {"Sound",
         "[OPTIONSA]\nHash=64\nLog File=pair.log\n[ENGINE]\nParameter=-p %PID\n",
         {{"Hash", "64"}, {"Log File", "pair.log"}},
         "-p %PID"},
        {"Empty", "", {}, ""},
        {"NoEngineGroup", "[OPTIONSA]\nHash=64\n", {{"Hash", "64"}}, ""},
        {"ParameterAmongTheOptions", "[OPTIONSA]\nParameter=-p\n", {{"Parameter", "-p"}}, ""},
        {"LinesBeforeAnyGroup", "Parameter=-x\nHash=1\n[ENGINE]\nParameter=-p\n", {}, "-p"},
        {"GroupNamesInSmallLetters",
         "[optionsa]\nHash=64\n[engine]\nParameter=-p\n",
         {{"Hash", "64"}},
         "-p"},
        {"EqualSignsInTheValue", "[ENGINE]\nParameter=--set a=b\n", {}, "--set a=b"},
        {"CutInsideTheGroupLine", "[OPTIONSA]\nHash=64\n[ENGI", {{"Hash", "64"}}, ""},
        {"CutBeforeTheValue", "[ENGINE]\nParameter=", {}, ""},
        {"OtherGroupsBeside", "[OPTIONSB]\nHash=8\n[ENGINE]\nParameter=-p\n", {}, "-p"},
    };
    // mkdtemp replaces the six X in place, so it needs a writable buffer, and it creates a folder
    // with a unique name; runs side by side do not share the file.
    std::string pattern = (fs::temp_directory_path() / "companion-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    const fs::path file = folder / "Main.uci_b";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(file, std::ios::trunc) << c.text;
        const auto settings = EnginePairHelper::ReadCompanionFile(SString(file.c_str()));
        std::vector<std::pair<std::string, std::string>> options;
        for (const auto& [key, value] : settings.options)
            options.emplace_back(key.GetStr(), value.GetStr());
        EXPECT_EQ(options, c.options);
        EXPECT_EQ(std::string(settings.parameter.GetStr()), c.parameter);
    }
    // Removing the folder first turns the same path into a missing file, which reads as empty
    // settings rather than as an error.
    fs::remove_all(folder);
    const auto missing = EnginePairHelper::ReadCompanionFile(SString(file.c_str()));
    EXPECT_TRUE(missing.options.empty());
    EXPECT_EQ(missing.parameter, SString());
}

TEST(EnginePairParameters, ReplacedEveryTime) {
    // The numbers are the process id and the processor count, in that order: %PID becomes 77 both
    // times and %CPUS becomes 2. Text without either token passes through unchanged.
    EXPECT_EQ(EnginePairHelper::ReplaceParameters(SString("-p %PID -q %PID -c %CPUS"), 77, 2),
              SString("-p 77 -q 77 -c 2"));
    EXPECT_EQ(EnginePairHelper::ReplaceParameters(SString("plain"), 77, 2), SString("plain"));
    EXPECT_EQ(EnginePairHelper::CompanionFile(SString("/a/Engine.uci")),
              SString("/a/Engine.uci_b"));
}

} // namespace
