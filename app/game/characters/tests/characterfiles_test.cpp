// The character folder: its text files parsed line by line (rest points, hand shapes, links,
// touches, limits, lights, pose files), CR LF read like LF, damaged files stopped at the damage
// with what came before kept; and the humanoid loaded from its folder by full paths, with its
// bones bound, its reach chains built and the process's current directory left alone.
#include "app/game/characters/characterfiles.h"
#include "app/game/characters/d3char.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Passes no line limit, so SplitLines works with its default. Tests that need the shorter limit of
// link files, or a zero byte inside the text, call SplitLines themselves.
charfiles::TextLines LinesOf(const std::string& text) {
    return charfiles::SplitLines(text);
}

// Binary mode keeps every CR and LF as the test spelled it, and truncation makes a second call on
// the same path replace the file. The stream closes on return, so the text is on disk before the
// caller loads the folder.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A copy of the generated humanoid's folder, one per test, that a test may change.
class HumanoidFolder : public ::testing::Test {
protected:
    // The test's name plus a counter gives each test in the process a folder of its own. If the
    // generated model is absent, the ASSERT ends SetUp and googletest skips the test body, so no
    // test runs on an empty folder.
    void SetUp() override {
        static std::atomic<int> serial{0};
        const fs::path source = fs::path(ARDENIX_BUILD_DIR) / "3d" / "Character" / "Mia";
        ASSERT_TRUE(fs::exists(source / "Model" / "Mia.x")) << "make-characters.py did not run";
        root = fs::path(ARDENIX_BUILD_DIR) / "test-characters" /
               (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(serial++));
        // A run that ended before TearDown may have left this folder behind. fs::copy without an
        // overwrite option reports an error on files that already exist, so the old ones go first.
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(source, root / "Mia", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root); }

    // The tests change files under this path, and Load reads from the same path. A change
    // therefore has to be written before the Load that should see it.
    fs::path Folder() const { return root / "Mia"; }
    // Loads without a graphics device: the null pointer stands in its place, and 0 means success.
    // The check is an EXPECT because ASSERT needs a function returning void, so a failed load is
    // reported and the character is still handed back.
    std::unique_ptr<D3Char> Load() {
        auto character = std::make_unique<D3Char>(SString("Mia"));
        character->SetFolder(Folder());
        EXPECT_EQ(character->InitDeviceObjects(nullptr, SString("Textures")), 0);
        return character;
    }

    fs::path root;
};

// The first line is a title and is skipped; the next three are x, y and z. With fewer than three
// number lines the read returns false and the point stays zero. A line that is no number counts as
// 0 without failing the read, and text after a number is ignored: "left", "  2x", "3" gives {0, 2,
// 3}.
TEST(CharacterFiles, RestPointsNeedAllThreeNumberLines) {
    struct Case {
        const char* name;
        std::string text;
        dxmath::Vector3f expected;
    };
    const Case cases[] = {
        {"three numbers", "Rest\n1.5\n6.0\n-2.25\n", {1.5f, 6.0f, -2.25f}},
        {"CR LF", "Rest\r\n1.5\r\n6.0\r\n-2.25\r\n", {1.5f, 6.0f, -2.25f}},
        {"last line without a line break", "Rest\n1.5\n6.0\n-2.25", {1.5f, 6.0f, -2.25f}},
        {"two number lines", "Rest\n1.5\n6.0\n", {0, 0, 0}},
        {"no number in a line", "Rest\nleft\n  2x\n3\n", {0, 2, 3}},
    };
    for (const Case& c : cases) {
        dxmath::Vector3f point;
        const bool read = charfiles::ReadVectorFile(LinesOf(c.text), point);
        EXPECT_EQ(point, c.expected) << c.name;
        // The expected result hangs on the row's name: only "two number lines" should return
        // false. Renaming that row, or adding another one that fails, means changing this
        // comparison too.
        EXPECT_EQ(read, std::string(c.name) != "two number lines") << c.name;
    }
}

// A hand is stored flat, as 9 * finger + 3 * joint + axis, which makes 45 numbers. The file has a
// title line before each finger and each joint, then x, y and z. The reader stores a joint when
// its z line arrives, so a joint cut off after y keeps all three old values.
TEST(CharacterFiles, AHandJointIsStoredOnlyWithItsZLine) {
    std::string text;
    for (int finger = 0; finger < 5; ++finger) {
        text += "finger\n";
        for (int joint = 0; joint < 3; ++joint) {
            text += "joint\n";
            // Makes every number tell where it belongs: finger 2, joint 1 has base 21, so its y is
            // 21.25 and must land at index 22. The quarters survive to_string's six decimals
            // exactly.
            const float base = float(10 * finger + joint);
            text += std::to_string(base) + "\n" + std::to_string(base + 0.25f) + "\n";
            // The little finger's top joint lacks its z line.
            if (finger < 4 || joint < 2)
                text += std::to_string(base + 0.5f) + "\n";
        }
    }
    HandShape shape;
    // No number in the text is negative, so a -7 found afterwards can only be a slot the reader
    // did not write.
    shape.fill(-7);
    charfiles::ReadHandShapeFile(LinesOf(text), shape);
    EXPECT_FLOAT_EQ(shape[0], 0);
    EXPECT_FLOAT_EQ(shape[9 * 2 + 3 * 1 + 1], 21.25f) << "middle finger, middle joint, y";
    EXPECT_FLOAT_EQ(shape[9 * 4 + 3 * 1 + 2], 41.5f) << "little finger, middle joint, z";
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_FLOAT_EQ(shape[std::size_t(9 * 4 + 3 * 2 + axis)], -7) << "kept, axis " << axis;
}

// After the title line a links file alternates bone name and frame name. The bone name is lowered
// ("HIP" becomes "hip") while the frame name keeps its case. A touches file has no title, so its
// first line already belongs to a pair. In both, a last name without its partner is dropped.
TEST(CharacterFiles, LinksAndTouchesComeInPairsWithCarriageReturnsStripped) {
    EXPECT_TRUE(charfiles::ParseLinks(LinesOf("Links\n")).empty()) << "a title only";
    const auto links =
        charfiles::ParseLinks(LinesOf("Links\r\nHIP\r\nPelvis\r\nHead\r\nHead\r\nmouth"));
    ASSERT_EQ(links.size(), 2u) << "a name without its frame line is left out";
    EXPECT_EQ(links[0], (std::pair<std::string, std::string>("hip", "Pelvis")));
    EXPECT_EQ(links[1], (std::pair<std::string, std::string>("head", "Head")));
    const auto touches = charfiles::ParseTouches(LinesOf("Head\r\npsUserTouchesHead\r\nChest\r\n"));
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].second, "psUserTouchesHead");
}

// Every line of a record holds the light's number plus one, so a value shows which record it came
// from. The sixth record ends after 13 lines, the last of which fills ambient[3]; position[0]
// comes later in the record and stays zero.
TEST(CharacterFiles, FiveAndAHalfLightRecordsKeepTheLastTwoLights) {
    std::string text;
    for (int light = 0; light < 6; ++light)
        for (std::size_t line = 0; line < charfiles::kLightLines; ++line)
            if (light < 5 || line < 13)
                text += std::to_string(light + 1) + "\r\n";
    std::array<plat::gl::Light, 8> lights{};
    // Marks fields the text does not reach: phi lies beyond the sixth record's 13 lines, and
    // lights 6 and 7 have no record at all. A parser that cleared the array first would lose these
    // nines.
    lights[5].phi = 9;
    lights[6].type = 9;
    lights[7].range = 9;
    charfiles::ParseLights(LinesOf(text), lights);
    EXPECT_EQ(lights[4].type, 5u);
    EXPECT_FLOAT_EQ(lights[4].phi, 5);
    EXPECT_EQ(lights[5].type, 6u);
    EXPECT_FLOAT_EQ(lights[5].ambient[3], 6) << "light 5 as far as its lines go";
    EXPECT_FLOAT_EQ(lights[5].position[0], 0);
    EXPECT_FLOAT_EQ(lights[5].phi, 9);
    EXPECT_EQ(lights[6].type, 9u);
    EXPECT_FLOAT_EQ(lights[7].range, 9);
}

// Five header lines come first, then six for the root's offset and rotation, then four per bone:
// its name and three angles. The root counts only when all six of its lines are there, so eleven
// lines give a root and ten do not, though both parse. Empty text is refused.
TEST(CharacterFiles, PoseFilesReadTheirHeaderRootAndBoneRecords) {
    charfiles::PoseFile pose;
    ASSERT_TRUE(charfiles::ParsePoseFile(
        LinesOf("7\n12\n3\n44\n1\n0.1\n0.2\n0.3\n0.4\n0.5\n0.6\nHead\n1\n2\n3\nJaw\n0.5\n0.75"),
        pose));
    EXPECT_EQ(pose.category, 7);
    EXPECT_EQ(pose.speechNumber, 12);
    EXPECT_EQ(pose.keyFrameValue, 44);
    EXPECT_EQ(pose.headerKind, 2) << "a stored 1 is read as 2";
    EXPECT_TRUE(pose.hasRoot);
    EXPECT_FLOAT_EQ(pose.rootRotation[2], 0.6f);
    ASSERT_EQ(pose.bones.size(), 2u);
    EXPECT_EQ(pose.bones[1].name, "Jaw");
    EXPECT_FLOAT_EQ(pose.bones[1].angles[2], 0.75f) << "the last line is the z line";
    EXPECT_FLOAT_EQ(pose.bones[1].angles[0], 0.5f);
    // When the file ends inside a bone record, the last line is taken as z. Jaw has two numbers
    // left, 0.5 and 0.75, which become x and z, and y stays 0.
    EXPECT_FLOAT_EQ(pose.bones[1].angles[1], 0.0f) << "the y line is missing";
    // Eleven lines hold the root: its offset and rotation, no bone.
    charfiles::PoseFile rootOnly;
    ASSERT_TRUE(charfiles::ParsePoseFile(LinesOf("7\n12\n3\n44\n0\n1\n2\n3\n4\n5\n6\n"), rootOnly));
    EXPECT_TRUE(rootOnly.hasRoot);
    EXPECT_FLOAT_EQ(rootOnly.rootRotation[2], 6.0f);
    EXPECT_TRUE(rootOnly.bones.empty());
    charfiles::PoseFile noRoot;
    ASSERT_TRUE(charfiles::ParsePoseFile(LinesOf("7\n12\n3\n44\n0\n1\n2\n3\n4\n5\n"), noRoot));
    EXPECT_FALSE(noRoot.hasRoot) << "ten lines";
    EXPECT_FALSE(charfiles::ParsePoseFile(LinesOf(""), pose));

    struct Name {
        const char* file;
        bool valid;
        const char* group;
        std::int32_t number;
    };
    // The group is the text before the first hyphen and the number comes from the digits after it,
    // with a further hyphen passed over: "Wave-1-5.h" gives 15. A name without a number, or with
    // an ending other than .h, is refused, and its outputs are not checked here.
    for (const Name n :
         {Name{"Idle-1500.h", true, "Idle", 1500}, Name{"Wave-1-5.h", true, "Wave", 15},
          Name{"Idle.h", false, "", 0}, Name{"Idle-0.txt", false, "", 0}}) {
        std::string group;
        std::int32_t number = -1;
        EXPECT_EQ(charfiles::SplitPoseFileName(n.file, group, number), n.valid) << n.file;
        if (n.valid) {
            EXPECT_EQ(group, n.group) << n.file;
            EXPECT_EQ(number, n.number) << n.file;
        }
    }
}

TEST(CharacterFiles, ADamagedFileStopsAtTheDamageAndKeepsTheLinesBefore) {
    // The length is given because a string built from the bare literal would end at the zero byte.
    // The damaged line is dropped whole, "c" included, and the lines after it are not read. Line
    // numbers in the message count from 1.
    const charfiles::TextLines zero = charfiles::SplitLines(std::string("a\nb\n\0c\nd\n", 10));
    EXPECT_EQ(zero.lines, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(zero.problem, "line 3 holds a zero byte");
    const charfiles::TextLines longLine = charfiles::SplitLines(
        "Links\nhip\n" + std::string(5000, 'x') + "\n", charfiles::kMaxLinkLine);
    EXPECT_EQ(longLine.lines.size(), 2u);
    EXPECT_EQ(longLine.problem, "line 3 is longer than 4094 characters");
    // A line of the longest length is read; nothing after a longer one is.
    const charfiles::TextLines longest =
        charfiles::SplitLines("a\n" + std::string(4094, 'x') + "\nb\n", charfiles::kMaxLinkLine);
    // The three lines are "a", the long one and "b". The final line feed ends "b" and does not add
    // an empty fourth line.
    EXPECT_EQ(longest.lines.size(), 3u);
    EXPECT_EQ(longest.problem, "");
    const charfiles::TextLines after =
        charfiles::SplitLines("a\n" + std::string(4095, 'x') + "\nb\nc\n", charfiles::kMaxLinkLine);
    EXPECT_EQ(after.lines, (std::vector<std::string>{"a"}));
    EXPECT_EQ(after.problem, "line 2 is longer than 4094 characters");
}

// A file is read whole up to its limit: one of exactly the limit is not cut, one a byte longer
// is, and a missing file is no read at all.
TEST(CharacterFiles, WholeFilesUpToTheirLimit) {
    // The process id in the name keeps test runs going on at the same time from writing to each
    // other's files.
    const fs::path folder =
        fs::temp_directory_path() / ("ardenix-charfiles-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const std::size_t size : {charfiles::kMaxFileBytes, charfiles::kMaxFileBytes + 1}) {
        WriteText(folder / "big.txt", std::string(size, 'a'));
        std::string bytes;
        bool cut = false;
        ASSERT_TRUE(charfiles::ReadWholeFile((folder / "big.txt").string(), bytes, &cut));
        // Both passes return exactly the limit's worth of bytes, so the size alone does not show
        // that something was lost. Only the cut flag tells the two apart.
        EXPECT_EQ(bytes.size(), charfiles::kMaxFileBytes);
        EXPECT_EQ(cut, size > charfiles::kMaxFileBytes) << size;
    }
    std::string bytes = "kept";
    EXPECT_FALSE(charfiles::ReadWholeFile((folder / "missing.txt").string(), bytes, nullptr));
    fs::remove_all(folder);
}

TEST_F(HumanoidFolder, TheHumanoidLoadsByFullPathsAndLeavesTheCurrentDirectory) {
    const fs::path before = fs::current_path();
    const std::unique_ptr<D3Char> character = Load();
    // The current directory belongs to the whole process, so a loader that changed it would
    // disturb every other user of relative paths.
    EXPECT_EQ(fs::current_path(), before);
    ASSERT_NE(character->GetRootFrame(), nullptr);
    EXPECT_EQ(character->GetRootFrame()->animationName, SString("Root"));
    for (std::size_t i = 0; i < D3Char::kBoneCount; ++i) {
        const D3FrameEx* bone = character->GetBone(i);
        // Stops the test at an unbound bone, because the next line, and the callback checks
        // further down, use the pointer without asking.
        ASSERT_NE(bone, nullptr) << D3Char::BoneNameOf(i);
        EXPECT_EQ(bone->animationName, SString(D3Char::BoneNameOf(i)));
    }
    struct Callback {
        const char* bone;
        std::int32_t id;
    };
    // An id of 0 marks a bone without a callback, which keeps the default interval. The four with
    // an id are notified at 300.
    for (const Callback c : {Callback{"hip", 1}, Callback{"brest", 2}, Callback{"leftupperarm", 3},
                             Callback{"rightupperarm", 4}, Callback{"head", 0}}) {
        const D3FrameEx* bone = character->GetBone(D3Char::BoneIndexOf(c.bone));
        EXPECT_EQ(bone->notifyId, c.id) << c.bone;
        EXPECT_EQ(bone->notifyInterval, c.id ? 300u : FrameEx::kDefaultNotifyInterval) << c.bone;
    }
    ASSERT_NE(character->GetIkChain(13), nullptr);
    // Chain 13 is the last one; an index past it yields null, so a loop over the chains can end
    // there.
    EXPECT_EQ(character->GetIkChain(14), nullptr);
    EXPECT_DOUBLE_EQ(character->GetIkChain(0)->tolerance, 0.06);
    EXPECT_DOUBLE_EQ(character->GetIkChain(1)->tolerance, 0.2);
    EXPECT_EQ(character->GetIkChain(0)->bones.size(), 5u);
    EXPECT_EQ(character->GetIkChain(0)->endEffector, character->FindBone(SString("RightPointUp")));
    // These numbers, like the hand shapes and the light below, come from the generated folder's
    // files. A change to what the generator writes has to be made here as well.
    EXPECT_FLOAT_EQ(character->GetRightRestPoint().x, -12.5f);
    EXPECT_FLOAT_EQ(character->GetLeftRestPoint().y, 2.0f);
    EXPECT_FLOAT_EQ(character->GetHandShape(D3Char::kRightClosed)[0], 1.2f);
    EXPECT_FLOAT_EQ(character->GetHandShape(D3Char::kRightHalf)[0], 0.6f);
    EXPECT_EQ(character->GetTouches().at(SString("Head")), SString("psUserTouchesHead"));
    plat::gl::Light light;
    character->GetLight(0, light);
    EXPECT_EQ(light.type, 3u);
    plat::gl::Light untouched;
    untouched.range = 42;
    // Indexes run from 0 to 7. For 8 the getter leaves the caller's light as it was, so the 42 is
    // still there.
    character->GetLight(8, untouched);
    EXPECT_FLOAT_EQ(untouched.range, 42);
    EXPECT_TRUE(character->GetFileProblems().empty());
}

// Binding depends on the links file alone: a bone it does not name stays null, and the load still
// succeeds. Code that uses GetBone must therefore expect null even on a loaded character.
TEST_F(HumanoidFolder, LinksWrittenWithLineFeedsOrCapitalsBindLikeTheGeneratedOnes) {
    WriteText(Folder() / "Link" / "Links.txt", "Links\nHIP\nPelvis\nHead\nHead\n");
    const std::unique_ptr<D3Char> character = Load();
    EXPECT_EQ(character->GetBone(D3Char::BoneIndexOf("hip")),
              character->FindBone(SString("Pelvis")));
    EXPECT_NE(character->GetBone(D3Char::BoneIndexOf("head")), nullptr);
    EXPECT_EQ(character->GetBone(D3Char::BoneIndexOf("mouth")), nullptr);

    WriteText(Folder() / "Link" / "Links.txt", "Links\r\n");
    const std::unique_ptr<D3Char> unbound = Load();
    for (std::size_t i = 0; i < D3Char::kBoneCount; ++i)
        EXPECT_EQ(unbound->GetBone(i), nullptr) << D3Char::BoneNameOf(i);
    ASSERT_NE(unbound->GetRootFrame(), nullptr);
    EXPECT_EQ(unbound->GetRootFrame()->animationName, SString("Root"));
    EXPECT_NE(unbound->GetIkChain(13), nullptr) << "the chains are built all the same";
    EXPECT_EQ(unbound->GetPoseGroups().size(), 1u) << "and the poses loaded";
}

// A full record is ten lines: the name, a lower and an upper limit for each of three axes, and
// three steps. After an unknown name the reader does not jump over nine lines but tries each one
// as a name, so it passes "-1", "1" and the rest until "Head" matches.
TEST_F(HumanoidFolder, ConstraintsSkipUnknownNamesAndTryTheNumbersAsNames) {
    WriteText(Folder() / "Constraints" / "constraints.h",
              "Nobody\r\n-1\r\n1\r\n-1\r\n1\r\n-1\r\n1\r\n0.1\r\n0.1\r\n0.1\r\n"
              "Head\r\n-0.5\r\n0.5\r\n-0.25\r\n0.25\r\n-0.125\r\n0.125\r\n0.01\r\n0.02\r\n");
    const std::unique_ptr<D3Char> character = Load();
    character->ReadConstraints();
    const D3FrameEx* head = character->FindBone(SString("Head"));
    EXPECT_FLOAT_EQ(head->lowerLimit[0], -0.5f);
    EXPECT_FLOAT_EQ(head->upperLimit[2], 0.125f);
    // Head's record ends after two steps, 0.01 and 0.02. What was read is kept, and only the third
    // step stays at its default.
    EXPECT_FLOAT_EQ(head->limitStep[1], 0.02f);
    EXPECT_FLOAT_EQ(head->limitStep[2], FrameEx::kDefaultLimitStep) << "its line is missing";
    EXPECT_FLOAT_EQ(character->FindBone(SString("Jaw"))->upperLimit[0], 3.14159265f)
        << "not in the file: the default";
}

// The part of the file name before the hyphen picks the group and the number picks the pose. Each
// file also carries a header for the group, and the one read last wins: Wave-0 says speech number
// 12, Wave-1500 says 0, and the group ends with 0.
TEST_F(HumanoidFolder, PoseFilesOfOneGroupFormOneGroup) {
    WriteText(Folder() / "Poses" / "Wave-0.h",
              "7\r\n12\r\n5\r\n3\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"
              "Head\r\n0.1\r\n0.2\r\n0.3\r\n");
    WriteText(Folder() / "Poses" / "Wave-1500.h",
              "7\r\n0\r\n5\r\n4\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"
              "Head\r\n0.4\r\n0.5\r\n0.6");
    const std::unique_ptr<D3Char> character = Load();
    const GroupPoseItem& wave = character->GetPoseGroups().at(SString("Wave"));
    EXPECT_EQ(wave.PoseCount(), 2u);
    EXPECT_EQ(wave.GetPoseNumber(0), 0);
    EXPECT_EQ(wave.GetPoseNumber(1), 1500);
    // Pose 0 has the number 0 too, so this result does not prove that a pose exists. Compare the
    // index with PoseCount first.
    EXPECT_EQ(wave.GetPoseNumber(2), 0) << "past the end";
    EXPECT_EQ(wave.headerKind, 2);
    EXPECT_EQ(wave.flags, 7);
    EXPECT_EQ(wave.speechNumber, 0) << "the header of the last file read";
    EXPECT_EQ(wave.GetPose(1).keyFrameValue, 4);
    const D3FrameEx* head = character->FindBone(SString("Head"));
    // Angles live on the bone, keyed by group name and then by pose number, while the group itself
    // holds the pose list and header.
    EXPECT_FLOAT_EQ(head->poseTable.at(SString("Wave")).at(1500)[2], 0.6f)
        << "a last line without a line break is read";
    EXPECT_EQ(character->CountGroups(7), 1u);
    EXPECT_EQ(character->CountGroups(1), 1u) << "the generated idle group";

    WriteText(Folder() / "Poses" / "Wave-0.h", "7\r\n12\r\n5\r\n9\r\n1\r\n");
    // LoadPose takes the pose's number, unlike GetPose, which takes its place in the list. The
    // file now holds just the five header lines, which is enough to parse. As the latest file
    // read, it also sets the group's header, so the speech number is 12 again.
    character->LoadPose(SString("Wave"), 0);
    const GroupPoseItem& again = character->GetPoseGroups().at(SString("Wave"));
    EXPECT_EQ(again.PoseCount(), 2u);
    EXPECT_EQ(again.GetPose(0).keyFrameValue, 9) << "the second reading replaces the pose";
    EXPECT_EQ(again.speechNumber, 12);
}

TEST_F(HumanoidFolder, WrittenFilesReadBackAsTheyWereWritten) {
    const std::unique_ptr<D3Char> character = Load();
    // A pose: the group's header, the root and the bones' angles at the pose.
    D3FrameEx* head = character->FindBone(SString("Head"));
    head->poseTable[SString("Idle")][1500] = {0.25f, -0.5f, 0.125f};
    // A copy, not a reference, so the later LoadPose cannot change the values being saved.
    const GroupPoseItem idle = character->GetPoseGroups().at(SString("Idle"));
    // With the old file gone, the one read back below can only come from SavePose.
    fs::remove(Folder() / "Poses" / "Idle-1500.h");
    character->SavePose(idle, idle.GetPose(1));
    std::string text;
    ASSERT_TRUE(charfiles::ReadWholeFile((Folder() / "Poses" / "Idle-1500.h").string(), text));
    // Five header lines of three bytes each make the 15. The kind is written as 2, the value held
    // in memory, not as the 1 a file may also contain.
    EXPECT_EQ(text.substr(0, 15), "1\r\n0\r\n0\r\n0\r\n2\r\n");
    EXPECT_NE(text.find("Head\r\n0.25000\r\n-0.50000\r\n0.12500\r\n"), std::string::npos);
    // Empties the table so that the angles compared next must come from the file. 0.25, -0.5 and
    // 0.125 are exact both in binary and in the writer's five decimals, which is why an exact
    // comparison holds.
    head->poseTable.clear();
    character->LoadPose(SString("Idle"), 1500);
    EXPECT_EQ(head->poseTable.at(SString("Idle")).at(1500), (PoseAngles{0.25f, -0.5f, 0.125f}));

    // The lights and the limits, with the writers' rounding.
    character->WriteLights();
    character->FindBone(SString("Jaw"))->upperLimit[0] = 0.5f;
    character->WriteConstraints();
    const std::unique_ptr<D3Char> again = Load();
    again->ReadConstraints();
    plat::gl::Light before, after;
    character->GetLight(1, before);
    again->GetLight(1, after);
    EXPECT_EQ(after, before);
    EXPECT_FLOAT_EQ(again->FindBone(SString("Jaw"))->upperLimit[0], 0.5f);
    // Limits are written with fewer digits than pose angles, so saving can change them: 0.5 comes
    // back as it was, but 3.14159 comes back as 3.14.
    EXPECT_FLOAT_EQ(again->FindBone(SString("Head"))->upperLimit[0], 3.14f) << "two decimals";
}

TEST(PoseGroups, AssignHeaderKeepsThePoses) {
    GroupPoseItem group;
    group.AddPose(0, 1);
    group.AddPose(200, 2);
    GroupPoseItem other;
    other.groupName = SString("Other");
    other.speechNumber = 5;
    other.changed = true;
    // Takes over the name, the speech number and the changed flag, and leaves the receiver's own
    // pose list alone: two poses before, two after, though the other group has none.
    group.AssignHeader(other);
    EXPECT_EQ(group.PoseCount(), 2u);
    EXPECT_EQ(group.groupName, SString("Other"));
    EXPECT_TRUE(group.changed);
    group.AssignHeader(group);
    EXPECT_EQ(group.GetPose(5).number, 0) << "an empty pose past the end";
}

TEST_F(HumanoidFolder, ADamagedFileIsReportedAndTheLinesBeforeItKept) {
    WriteText(Folder() / "Touches" / "Touches.h",
              std::string("Head\r\npsUserTouchesHead\r\nCh\0est\r\npsUserTouchesChest\r\n", 46));
    const std::unique_ptr<D3Char> character = Load();
    EXPECT_EQ(character->GetTouches().size(), 1u);
    ASSERT_EQ(character->GetFileProblems().size(), 1u);
    EXPECT_NE(
        character->GetFileProblems()[0].find("Touches.h is damaged (line 3 holds a zero byte)"),
        std::string::npos)
        << character->GetFileProblems()[0];
}

TEST_F(HumanoidFolder, AnOverlongFileIsReadOnlyToItsLimit) {
    std::string text;
    // Runs until the text is at least one byte over the limit. Every frame name is different, so
    // the number of touches equals the number of pairs read.
    for (int i = 0; text.size() <= charfiles::kMaxFileBytes; ++i)
        text += "Frame" + std::to_string(i) + "\r\npsUserTouches" + std::to_string(i) + "\r\n";
    WriteText(Folder() / "Touches" / "Touches.h", text);
    const std::unique_ptr<D3Char> character = Load();
    // A pair takes at most 32 bytes while its number has up to five digits, so the first 100000
    // pairs fill no more than 3200000 bytes and lie well inside the 4194304 that are read.
    EXPECT_GT(character->GetTouches().size(), 100000u);
    EXPECT_EQ(character->GetTouches().at(SString("Frame0")), SString("psUserTouches0"));
    ASSERT_EQ(character->GetFileProblems().size(), 1u);
    EXPECT_NE(character->GetFileProblems()[0].find("longer than 4194304 bytes"), std::string::npos)
        << character->GetFileProblems()[0];
}

TEST_F(HumanoidFolder, ACharacterWithoutAReadableModelRefusesWhole) {
    const fs::path model = Folder() / "Model" / "Mia.x";
    std::string text;
    ASSERT_TRUE(charfiles::ReadWholeFile(model.string(), text));
    // A second, intact copy made before the loop spoils the model. It lies under root, so TearDown
    // removes it, but beside Folder() and not inside it, so the recursive copy does not meet its
    // own output.
    const fs::path whole = root / "whole" / "Mia";
    fs::create_directories(whole.parent_path());
    fs::copy(Folder(), whole, fs::copy_options::recursive);
    struct Case {
        const char* name;
        std::string model;
    };
    // An empty text stands for no file at all: the loop then removes the model and writes nothing
    // in its place.
    for (const Case& c : {Case{"missing", ""}, Case{"cut short", text.substr(0, text.size() / 2)},
                          Case{"not a model", "Links\r\nhip\r\n"}}) {
        fs::remove(model);
        if (!c.model.empty())
            WriteText(model, c.model);
        // Loaded whole first, the character keeps nothing of that load.
        D3Char character(SString("Mia"));
        character.SetFolder(whole);
        ASSERT_EQ(character.InitDeviceObjects(nullptr, SString("Textures")), 0) << c.name;
        character.SetFolder(Folder());
        // A negative result means failure. The same object loaded the whole folder just before, so
        // the checks below show that a failed load drops the earlier bones, root frame, poses,
        // touches and rest point instead of leaving a mixture of two folders.
        EXPECT_LT(character.InitDeviceObjects(nullptr, SString("Textures")), 0) << c.name;
        for (std::size_t i = 0; i < D3Char::kBoneCount; ++i)
            EXPECT_EQ(character.GetBone(i), nullptr) << c.name;
        EXPECT_EQ(character.GetRootFrame(), nullptr) << c.name;
        EXPECT_TRUE(character.GetPoseGroups().empty()) << c.name;
        EXPECT_TRUE(character.GetTouches().empty()) << c.name;
        EXPECT_EQ(character.GetLeftRestPoint(), dxmath::Vector3f{}) << c.name;
        // Without a model there is nothing to move, and FrameMove says so by returning false, so a
        // caller may go on calling it after a failed load.
        EXPECT_FALSE(character.FrameMove(0.1)) << c.name;
    }
}

} // namespace
