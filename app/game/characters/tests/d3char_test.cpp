// The character on the recording device: hand sequences and their headers, pose groups played
// by name and at random, speech queued and said, the mouth opened by phoneme events of a
// scripted voice and closed by word boundaries, looking at a target, levelling a hand, the
// bone-rotation link; and the character's shadow volumes.
#include "app/game/characters/d3char.h"
#include "app/game/characters/d3charcommands.h"
#include "app/game/characters/d3charqueue.h"
#include "app/game/characters/shadowvolumechar.h"
#include "app/game/direct3d/tests/direct3dfixture.h"
#include "platform/sound/speech.h"
#include "platform/window/gdiobject.h"
#include "platform/window/imagecodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// A voice whose events are scripted.
class ScriptedVoice : public plat::SpeechEventSource {
public:
    // The voice is the process's event source for exactly as long as it lives; the destructor
    // takes the pointer back so that no later poll reaches a dead object.
    ScriptedVoice() { plat::SetSpeechEventSource(this); }
    ~ScriptedVoice() override { plat::SetSpeechEventSource(nullptr); }
    // Posting only stores the event. The character learns of it when PollSpeechEvents asks
    // GetEvents for it.
    void Post(std::int32_t id, float opening = 0) {
        plat::SpeechEvent event;
        event.id = id;
        event.mouthOpening = opening;
        events.push_back(event);
    }
    // Events come out in the order they were posted. False means that none is waiting and leaves
    // the caller's event untouched.
    bool GetEvents(plat::SpeechEvent& event) override {
        if (events.empty())
            return false;
        event = events.front();
        events.pop_front();
        return true;
    }
    std::deque<plat::SpeechEvent> events;
};

// A character that records what it says and what the link tells.
class SpeakingChar : public D3Char {
public:
    using D3Char::D3Char;
    // Spoken texts and the start and end marks share one list, so a test can check their order as
    // well as their content.
    void Say(const SString& text) override { said.emplace_back(text.GetStr()); }
    void OnSpeechStarted() override { said.emplace_back("<start>"); }
    void OnSpeechEnded() override { said.emplace_back("<end>"); }
    void OnTouch(const SString& frame) override { touched.emplace_back(frame.GetStr()); }
    // The link passes its record as an untyped pointer, so this must only be linked where a
    // BoneMotion is sent. The record is copied, and the list does not depend on how long the
    // sender keeps it.
    long OnMotion(void* record) {
        motions.push_back(*static_cast<BoneMotion*>(record));
        return 0;
    }
    std::vector<std::string> said;
    std::vector<std::string> touched;
    std::vector<BoneMotion> motions;
};

// Each test gets a fresh character with Mia's model loaded on the recording device. Tests change
// its queue, groups and bones freely, since nothing of it is carried over to the next test.
class D3CharTest : public Direct3DTest {
protected:
    void SetUp() override {
        Direct3DTest::SetUp();
        MakeDevice(MakeRuntime());
        character = std::make_unique<SpeakingChar>(SString("Mia"));
        character->SetFolder(std::filesystem::path(ARDENIX_BUILD_DIR) / "3d" / "Character" / "Mia");
        ASSERT_EQ(character->InitDeviceObjects(device.get(), SString("Textures")), 0);
    }
    void TearDown() override {
        // The character holds objects made on the device, so it is destroyed before the base class
        // takes the device down.
        character.reset();
        Direct3DTest::TearDown();
    }

    // The result is a copy, so a list taken earlier stays as it was when the queue is cleared or
    // played on.
    std::vector<D3CharCommands> Pending() { return character->GetQueue()->Pending(); }
    std::vector<std::string> PendingTexts() {
        std::vector<std::string> texts;
        for (const D3CharCommands& command : Pending())
            texts.emplace_back(command.ToText().GetStr());
        return texts;
    }
    // A group of the category under the name, with a pose at 0 ms.
    void AddGroup(const char* name, std::int16_t category, std::int32_t speech = 0) {
        GroupPoseItem group;
        group.groupName = SString(name);
        group.flags = category;
        // A number other than 0 makes PlayGroup queue a speech command ahead of the hand sequence,
        // as group B with its 12 shows.
        group.speechNumber = speech;
        // PlayGroup hands this on as the mode of the command's header, where the test by name
        // looks for the 2.
        group.headerKind = 2;
        group.AddPose(0, 0);
        groups()[SString(name)] = group;
    }
    // The character gives its groups out as const only. The cast lets a test replace the very map
    // that PlayGroup and PlayRandomGroup search, instead of relying on the groups that come with
    // the model.
    std::map<SString, GroupPoseItem>& groups() {
        return const_cast<std::map<SString, GroupPoseItem>&>(character->GetPoseGroups());
    }

    std::unique_ptr<SpeakingChar> character;
};

// Whatever the call, four commands are queued, and they carry one serial number that marks them as
// a single sequence. Only the action in the third place differs from case to case.
TEST_F(D3CharTest, HandSequencesAreBeginCurrentActionEndWithOneHeader) {
    struct Case {
        const char* name;
        void (*queue)(D3Char&);
        std::uint32_t action;
        // The numbers the cases expect are 0 for the right hand and 1 for the left, 3 and 4 for
        // the same hands in a timed move, and 6 for the reset.
        std::uint32_t hand;
        double duration;
    };
    const Case cases[] = {
        {"OpenRightHand", [](D3Char& c) { c.OpenRightHand(); }, HandCommand::kOpen, 0, 0},
        {"CloseLeftHand", [](D3Char& c) { c.CloseLeftHand(); }, HandCommand::kClose, 1, 0},
        {"RightHandGoto", [](D3Char& c) { c.RightHandGoto(1, 2, 3); }, HandCommand::kGoto, 0, 0},
        {"LeftHandGotoShort", [](D3Char& c) { c.LeftHandGotoShort(1, 2, 3); },
         HandCommand::kGotoShort, 1, 0},
        {"LeftHandGotoTimed", [](D3Char& c) { c.LeftHandGotoTimed(1, 2, 3, 1.5f); },
         HandCommand::kGoto, 4, 1.5},
        {"RightHandGotoTimed", [](D3Char& c) { c.RightHandGotoTimed(1, 2, 3, 0.75f); },
         HandCommand::kGoto, 3, 0.75},
        {"HandReset", [](D3Char& c) { c.HandReset(); }, HandCommand::kReset, 6, 0.5},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty queue, so the size of 4 and the positions checked below
        // belong to this call alone.
        character->GetQueue()->Clear();
        c.queue(*character);
        const std::vector<D3CharCommands> pending = Pending();
        ASSERT_EQ(pending.size(), 4u) << c.name;
        const std::uint32_t types[] = {HandCommand::kBegin, HandCommand::kCurrent, c.action,
                                       HandCommand::kEnd};
        // The duration sits on both the action and the End, while Begin and Current take no time.
        // LeftHandGotoTimed with 1.5 gives 0, 0, 1.5, 1.5.
        const double durations[] = {0, 0, c.duration, c.duration};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(pending[i].kind, D3CharCommands::kHand) << c.name << " " << i;
            EXPECT_EQ(pending[i].hand.type, types[i]) << c.name << " " << i;
            EXPECT_DOUBLE_EQ(pending[i].header.time, durations[i]) << c.name << " " << i;
            EXPECT_EQ(pending[i].header.serial, pending[0].header.serial) << c.name;
        }
        // The hand is named on the action; Begin carries kNoHand.
        EXPECT_EQ(pending[2].hand.hand, c.hand) << c.name;
        EXPECT_EQ(pending[0].hand.hand, std::uint32_t(HandCommand::kNoHand)) << c.name;
        if (c.action == HandCommand::kGoto)
            EXPECT_FLOAT_EQ(pending[2].hand.toPoint.z, 3) << c.name;
    }
    // The four commands are those of the last case, HandReset, which nothing has cleared.
    EXPECT_EQ(std::string(character->GetQueueReport().GetStr()), "Anim Commands in Queue: 4");
}

// The left hand's numbers, 1 and 4, yield the right rest point, and the right hand's, 0 and 3, the
// left one. The reset's 6 falls to the left point too.
TEST_F(D3CharTest, RestPositionIsTheOtherHands) {
    for (const std::uint32_t hand : {0u, 1u, 3u, 4u, 6u}) {
        HandCommand command;
        command.hand = hand;
        const bool right = hand == 1 || hand == 4;
        EXPECT_EQ(character->GetRestPosition(command),
                  right ? character->GetRightRestPoint() : character->GetLeftRestPoint())
            << hand;
    }
}

TEST_F(D3CharTest, PoseGroupsPlayByNameAndAtRandom) {
    // The model's own groups would change both the choice by name and the number of groups in
    // category 7, so they go first.
    groups().clear();
    // The map sorts by name, so the groups of category 7 stand as A, B, C although C is added
    // first. The random choice below counts on that order.
    AddGroup("C", 7);
    AddGroup("A", 7);
    AddGroup("B", 7, 12);
    AddGroup("Other", 3);
    character->PlayGroup(SString("A"));
    EXPECT_EQ(PendingTexts(), (std::vector<std::string>{"Begin", "SetGroup : A", "End"}));
    EXPECT_EQ(Pending()[1].header.mode, 2) << "the group's header kind";

    character->GetQueue()->Clear();
    character->PlayGroup(SString("B"));
    // The speech comes before Begin, outside the hand sequence. Its text after the slash is empty
    // because the group has only a number.
    EXPECT_EQ(PendingTexts(),
              (std::vector<std::string>{"Speak : 12 / ", "Begin", "SetGroup : B", "End"}));

    character->GetQueue()->Clear();
    // An unknown name and a category without groups are both passed over silently: no command is
    // queued, not even an empty Begin and End.
    character->PlayGroup(SString("Nobody"));
    character->PlayRandomGroup(5);
    EXPECT_TRUE(Pending().empty());

    // A seed whose first rand() modulo the three groups is 1 (as 4 is): B, the second by name.
    unsigned seed = 1;
    // The values rand() gives for a seed differ between C libraries, so the seed is searched for
    // and not written down. The body is empty because each step reseeds in the loop's header.
    for (std::srand(seed); std::rand() % 3 != 1; std::srand(++seed)) {
    }
    // The search has already used up the first number of this seed. Seeding again makes
    // PlayRandomGroup draw that same number, and so index 1 of the three groups.
    std::srand(seed);
    character->PlayRandomGroup(7);
    EXPECT_EQ(PendingTexts().back(), "End");
    // The group stands third, not second, because B's speech command leads the queue.
    EXPECT_EQ(PendingTexts()[2], "SetGroup : B");
}

// Either part is enough: number 3 without a text is queued, and so is a text with number -1. Only
// the empty text with number 0 is dropped.
TEST_F(D3CharTest, SpeechIsQueuedOnlyWithANumberOrAText) {
    struct Case {
        const char* text;
        std::int16_t number;
        bool queued;
    };
    for (const Case c : {Case{"", 0, false}, Case{"", 3, true}, Case{"Check!", -1, true}}) {
        character->GetQueue()->Clear();
        character->QueueSpeech(SString(c.text), c.number);
        EXPECT_EQ(Pending().size(), c.queued ? 1u : 0u) << c.text << " " << c.number;
    }
    FrameKeyState speech;
    speech.kind = 6;
    // The return value says whether the frame was a speech event, not whether anything was said.
    // Kind 6 with nothing to say is handled and stays silent, while kind 0 is refused below
    // although the text is still set.
    EXPECT_TRUE(character->HandleFrame(speech)) << "empty and 0: still a speech event";
    EXPECT_TRUE(character->said.empty());
    speech.text = SString("Your move.");
    EXPECT_TRUE(character->HandleFrame(speech));
    EXPECT_EQ(character->said, (std::vector<std::string>{"Your move."}));
    speech.kind = 0;
    EXPECT_FALSE(character->HandleFrame(speech));
}

TEST_F(D3CharTest, PhonemesOpenTheMouthAndWordBoundariesCloseIt) {
    ScriptedVoice voice;
    // The two flags are the state expected after the event, which builds on the steps before it.
    // The order of the table therefore matters.
    struct Step {
        std::int32_t id;
        float opening;
        bool open;
        bool speaking;
    };
    // The unknown id 42 comes right after a viseme has opened the mouth. It has to leave
    // everything alone, so the mouth is still open and the character still speaking after it.
    const Step steps[] = {
        {plat::SpeechEvent::kStreamStart, 0, false, true},
        {plat::SpeechEvent::kPhoneme, 0.8f, true, true},
        {plat::SpeechEvent::kWordBoundary, 0, false, true},
        {plat::SpeechEvent::kViseme, 0.4f, true, true},
        {42, 0, true, true},
        {plat::SpeechEvent::kStreamEnd, 0, false, false},
    };
    for (const Step& step : steps) {
        // The flag is cleared before every event, so that it tells of this event only. It is set
        // even when the mouth stays as it was: the stream start finds the mouth closed and leaves
        // it closed.
        character->ClearMouthChanged();
        voice.Post(step.id, step.opening);
        character->PollSpeechEvents();
        EXPECT_EQ(character->IsMouthOpen(), step.open) << step.id;
        EXPECT_EQ(character->IsSpeaking(), step.speaking) << step.id;
        EXPECT_EQ(character->HasMouthChanged(), step.id != 42) << step.id;
        // The unknown event is posted with an opening of 0 while the mouth keeps the viseme's 0.4,
        // so there is nothing to compare in that step.
        if (step.open && step.id != 42)
            EXPECT_FLOAT_EQ(character->GetMouthOpening(), step.opening);
    }
    // Six events lead to just one start and one end; the phonemes and word boundaries between them
    // call neither.
    EXPECT_EQ(character->said, (std::vector<std::string>{"<start>", "<end>"}));
    // Two events wait for a single poll. Both are taken, and the later opening of 0.5 replaces the
    // 1.
    voice.Post(plat::SpeechEvent::kPhoneme, 1);
    voice.Post(plat::SpeechEvent::kPhoneme, 0.5f);
    character->PollSpeechEvents();
    EXPECT_TRUE(voice.events.empty()) << "every waiting event is fetched";
    EXPECT_FLOAT_EQ(character->GetMouthOpening(), 0.5f);
}

TEST_F(D3CharTest, LookingAtATargetNeedsMoreThanOneUnitOfDepth) {
    // The targets are given relative to the head, so the angles depend on the offsets alone and
    // not on where the model stands.
    const dxmath::Vector3f head = character->GetBonePosition(character->FindBone(SString("Head")));
    struct Case {
        float dx, dy, dz;
        bool turns;
    };
    // A depth of exactly 1, in front or behind, still counts as too near and gives no turn. At
    // depth 4 the offsets 2 and 1 give atan(2 / 4) = 0.464 sideways and -atan(1 / 4) = -0.245 for
    // the height, negative for a target above the head.
    for (const Case c : {Case{2, 1, 1.0f, false}, Case{2, 1, -1.0f, false}, Case{2, 1, 4, true}}) {
        const dxmath::Vector3f target{head.x + c.dx, head.y + c.dy, head.z + c.dz};
        character->SetLookTarget(&target);
        const dxmath::Vector3f angles = character->GetLookAtAngles();
        if (c.turns) {
            EXPECT_NEAR(angles.x, std::atan(c.dx / c.dz), 1e-5) << c.dz;
            EXPECT_NEAR(angles.y, -std::atan(c.dy / c.dz), 1e-5) << c.dz;
        } else {
            EXPECT_EQ(angles, dxmath::Vector3f{}) << c.dz;
        }
    }
    // Taking the target away also brings the angles back to zero, where the last case had left
    // them turned.
    character->SetLookTarget(nullptr);
    EXPECT_EQ(character->GetLookAtAngles(), dxmath::Vector3f{});
}

TEST_F(D3CharTest, LevellingTheLeftHandStopsAfterAHundredPasses) {
    // The little finger far above the index finger: the hand never comes level.
    D3FrameEx* little = character->FindBone(SString("LeftLittleUp"));
    ASSERT_NE(little, nullptr);
    // Row 3 of the matrix holds the translation, so this lifts the joint by 50 units. The animated
    // matrix is set to match, so the bone's two matrices agree on the raised place.
    little->restMatrix.m[3][1] += 50;
    little->animatedLocalMatrix = little->restMatrix;
    D3FrameEx* hand = character->FindBone(SString("LeftHand"));
    // With a tenth of a radian either way the hand cannot make up for 50 units, so the levelling
    // can only end by its count of passes.
    hand->lowerLimit[0] = -0.1f;
    hand->upperLimit[0] = 0.1f;
    character->LevelHand(1);
    // The count reaching its limit shows that the loop ended by giving up, not by finding the hand
    // level.
    EXPECT_EQ(character->GetLevelPasses(), D3Char::kLevelPasses);
    EXPECT_FLOAT_EQ(hand->angles[0], 0.1f) << "clamped to its limit";
}

// The closed shape turns the checked joint by 1.2 and the half-open one by 0.6. The left hand's
// joint staying at 0 shows that a right-hand shape leaves the other hand alone.
TEST_F(D3CharTest, HandShapesTurnTheFingerJoints) {
    character->ApplyRightHandClosed();
    EXPECT_FLOAT_EQ(character->FindBone(SString("RightPointMiddle"))->angles[0], 1.2f);
    EXPECT_FLOAT_EQ(character->FindBone(SString("LeftPointMiddle"))->angles[0], 0);
    character->ApplyRightHandHalf();
    EXPECT_FLOAT_EQ(character->FindBone(SString("RightLittleTop"))->angles[0], 0.6f);
}

TEST_F(D3CharTest, TheBoneRotationLinkGetsTheRecord) {
    character->OnBoneRotates(BoneMotion{3, true, {1, 2, 3}});
    EXPECT_TRUE(character->motions.empty()) << "no link set";
    // OnMotion belongs to the derived class and is cast to a member of the base class that the
    // link expects. The call works because the object handed over with it really is a
    // SpeakingChar.
    character->SetBoneRotationLink(Link(static_cast<D3Char*>(character.get()),
                                        static_cast<Link::Function>(&SpeakingChar::OnMotion)));
    character->OnBoneRotates(BoneMotion{3, true, {1, 2, 3}});
    ASSERT_EQ(character->motions.size(), 1u);
    EXPECT_EQ(character->motions[0].notifyId, 3);
    EXPECT_FLOAT_EQ(character->motions[0].position.z, 3);
}

// Of the turning bones only those with a number tell the link where they are: the left upper
// arm is number 3, the head has none.
TEST_F(D3CharTest, AnAnimatedBoneWithANumberTellsTheLinkAndOneWithoutStaysSilent) {
    character->SetBoneRotationLink(Link(static_cast<D3Char*>(character.get()),
                                        static_cast<Link::Function>(&SpeakingChar::OnMotion)));
    // Both bones are turned in the same way, so a difference in what the link hears can only come
    // from the bones' numbers.
    character->RotateBoneByName(SString("Head"), 0, 0.5, 0);
    character->RotateBoneByName(SString("LeftUpperArm"), 0, 0.5, 0);
    // Twenty steps of 0.05 make one second. A turn takes 0.2 seconds, so both are over even when
    // one waits for the other.
    for (int i = 0; i < 20; ++i)
        character->FrameMove(0.05);
    std::vector<std::int32_t> ids;
    for (const BoneMotion& motion : character->motions)
        ids.push_back(motion.notifyId);
    EXPECT_NE(std::find(ids.begin(), ids.end(), 3), ids.end()) << ::testing::PrintToString(ids);
    // Number 0 would be a record sent for a bone without a number, such as the head.
    EXPECT_EQ(std::find(ids.begin(), ids.end(), 0), ids.end()) << ::testing::PrintToString(ids);
}

TEST_F(D3CharTest, ATouchNamesThePartOfTheBodyItHits) {
    // The touch is aimed at rendered positions, so the frames are brought up to date before any
    // position is read.
    character->UpdateFrames();
    struct Case {
        const char* bone;
        float above;
        const char* touched;
    };
    // The names reported are those of the touched parts, which can differ from the bones': Brest
    // answers as Chest and LeftUpperArm as LeftArm. The height moves the ray off the joint and
    // onto the part, one unit down for the arm because it hangs from its joint.
    for (const Case c : {Case{"Head", 0.9f, "Head"}, Case{"Brest", 1.0f, "Chest"},
                         Case{"LeftUpperArm", -1.0f, "LeftArm"}}) {
        character->touched.clear();
        const dxmath::Vector3f at =
            character->GetBoneRenderedPosition(character->FindBone(SString(c.bone)));
        // The ray starts 20 units in front of the bone and runs straight along +z, so it meets the
        // side of the body that faces the board.
        EXPECT_TRUE(character->TouchAt({at.x, at.y + c.above, at.z - 20}, {0, 0, 1})) << c.bone;
        EXPECT_EQ(character->touched, (std::vector<std::string>{c.touched})) << c.bone;
        EXPECT_EQ(character->GetTouches().count(SString(c.touched)), 1u) << c.bone;
    }
    character->touched.clear();
    // At x = 40 the ray passes beside the figure: the answer is false and OnTouch is not called.
    EXPECT_FALSE(character->TouchAt({40, 8, -20}, {0, 0, 1}));
    EXPECT_TRUE(character->touched.empty());
}

TEST_F(D3CharTest, TurningABoneByNamePlaysOverAFifthOfASecond) {
    character->RotateBoneByName(SString("Head"), 0, 0.5, 0);
    // The hand sequence holds no command for the turn itself. The postures go straight to the
    // skeleton as key frames, and the End carries the 0.2 seconds they take.
    EXPECT_EQ(PendingTexts(), (std::vector<std::string>{"Begin", "End"}));
    EXPECT_DOUBLE_EQ(Pending()[1].header.time, 0.2);
    D3FrameEx* root = character->GetRootFrame();
    EXPECT_GT(root->PendingAnimationCount(), 0u) << "the two postures as key frames";
}

TEST_F(D3CharTest, TheModelsTexturesComeFromItsTextureFolder) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(ARDENIX_BUILD_DIR) / "test-characters" / "Textured";
    // A failed ASSERT leaves the test before the removal at its end, so a folder from an earlier
    // run may still be there.
    fs::remove_all(folder);
    fs::create_directories(folder / "Model" / "Skin");
    // The file is read and written in binary so that its line ends stay as they are.
    std::ifstream in(fs::path(ARDENIX_BUILD_DIR) / "3d" / "Character" / "Skeleton3.x",
                     std::ios::binary);
    std::string model((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t material = model.find("Material {");
    ASSERT_NE(material, std::string::npos);
    // The first closing brace after the material's name ends its block, provided the block has no
    // inner one. The texture's entry goes in just before it.
    const std::size_t end = model.find("}", material);
    model.insert(end, "TextureFilename { \"bark.png\"; }\r\n");
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // model is complete on disk before it is loaded.
    std::ofstream(folder / "Model" / "Textured.x", std::ios::binary) << model;
    // Sixteen pixels of 32 bits fill the 4 by 4 bitmap exactly.
    const std::vector<std::uint32_t> pixels(16, 0xFF804020);
    const plat::HBITMAP bitmap = plat::CreateBitmap(4, 4, 1, 32, pixels.data());
    ASSERT_TRUE(plat::SavePngFile(bitmap, (folder / "Model" / "Skin" / "bark.png").c_str()));
    plat::DeleteObject(bitmap);

    // The working directory belongs to the whole process. It is noted here because the load has to
    // leave it unchanged, or relative paths elsewhere would break.
    const fs::path before = fs::current_path();
    D3Char textured(SString("Textured"));
    textured.SetFolder(folder);
    // The model names only "bark.png"; the folder comes from this argument, here Skin in place of
    // the Textures that the other tests pass.
    ASSERT_EQ(textured.InitDeviceObjects(device.get(), SString("Skin")), 0);
    EXPECT_EQ(fs::current_path(), before);
    const CharMeshContainer* container = textured.GetRootFrame()->meshContainer;
    ASSERT_NE(container, nullptr);
    ASSERT_FALSE(container->textures.empty());
    EXPECT_NE(container->textures[0], nullptr) << "found in Model/Skin";
    fs::remove_all(folder);
}

TEST_F(D3CharTest, AnEnvironmentPictureThatCannotBeLoadedEndsTheLoad) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(ARDENIX_BUILD_DIR) / "test-characters" / "Environment";
    fs::remove_all(folder);
    // The recursive copy creates the target folder but not the folders above it, so the parent has
    // to exist first.
    fs::create_directories(folder.parent_path());
    fs::copy(fs::path(ARDENIX_BUILD_DIR) / "3d" / "Character" / "Mia", folder,
             fs::copy_options::recursive);
    // The text goes into the copy, replacing any picture of that name, and Mia's own files stay as
    // they are for the other tests.
    std::ofstream(folder / "Model" / "environment.jpg", std::ios::binary) << "not a picture";
    D3Char broken(SString("Mia"));
    broken.SetFolder(folder);
    // The checks trace the order of the load: the skeleton is in place, the picture fails with its
    // own code, and the hand shapes that come after it are still at zero.
    EXPECT_EQ(broken.InitDeviceObjects(device.get(), SString("Textures")),
              D3Char::kEnvironmentTextureFailed);
    EXPECT_NE(broken.GetRootFrame(), nullptr) << "the skeleton was built before";
    EXPECT_FLOAT_EQ(broken.GetHandShape(D3Char::kRightClosed)[0], 0) << "the hands are not read";
    fs::remove_all(folder);
}

// A character whose one mesh the test gives.
class MeshChar : public D3Char {
public:
    // The count comes in as the number of entries already filled and goes up by one. A full list
    // is left as it is. The entry points into the two vectors, so they must not be resized while a
    // volume is being built from it.
    void GetShadowMeshes(std::vector<CharShadowMesh>& list, std::size_t& count) override {
        if (count < list.size())
            list[count++] = {declared ? declared : std::uint32_t(vertices.size() / 3),
                             std::uint32_t(indices.size() / 3), vertices.data(), indices.data()};
    }
    std::vector<float> vertices;
    std::vector<std::uint16_t> indices;
    // The vertex count the mesh gives (0: all of them).
    std::uint32_t declared = 0;
};

// The volume's edges as "i-j" pairs of the mesh's vertex numbers, each pair in ascending
// order, sorted.
std::vector<std::string> VolumeEdges(const ShadowVolumeChar& volume, const MeshChar& mesh) {
    // The mesh's corners go into the volume unchanged, so they can be found again by exact
    // comparison of the floats. A corner that is none of the mesh's becomes -1 and shows up in the
    // edge's name.
    const std::vector<float>& corners = volume.GetSlotVertices(0);
    const auto vertexAt = [&](std::size_t at) {
        for (std::size_t v = 0; v * 3 < mesh.vertices.size(); ++v)
            if (std::equal(corners.begin() + std::ptrdiff_t(at),
                           corners.begin() + std::ptrdiff_t(at) + 3,
                           mesh.vertices.begin() + std::ptrdiff_t(v * 3)))
                return int(v);
        return -1;
    };
    std::vector<std::string> edges;
    // Each silhouette edge yields one quad of two triangles: 6 vertices of 3 floats, 18 in all.
    // Its first two vertices are the ends of the edge on the mesh itself.
    for (std::size_t quad = 0; quad + 18 <= corners.size(); quad += 18) {
        const int p = vertexAt(quad), q = vertexAt(quad + 3);
        edges.push_back(std::to_string(std::min(p, q)) + "-" + std::to_string(std::max(p, q)));
    }
    // Sorting makes the comparison independent of the order in which the volume lists its edges.
    std::sort(edges.begin(), edges.end());
    return edges;
}

// Two facing triangles of a square share their diagonal, listed once each way: the diagonal
// lies inside the lit side and leaves the silhouette, the four sides stay.
TEST_F(D3CharTest, ShadowVolumesDropTheEdgeTwoFacingTrianglesShare) {
    MeshChar mesh;
    mesh.vertices = {0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0};
    // Both triangles have the normal (0, 0, 1) and face the light. The first runs along the
    // diagonal from 1 to 2 and the second from 2 to 1.
    mesh.indices = {0, 1, 2, 2, 1, 3};
    ShadowVolumeChar volume;
    volume.BuildCharacterVolume(device.get(), &mesh, 0, 0, 1);
    EXPECT_EQ(VolumeEdges(volume, mesh), (std::vector<std::string>{"0-1", "0-2", "1-3", "2-3"}));
}

// A triangle with a corner beyond the mesh's vertices (first, middle or last) casts nothing;
// its three corners within them cast the triangle's silhouette.
TEST_F(D3CharTest, ShadowVolumesSkipATriangleWithACornerBeyondTheVertices) {
    MeshChar mesh;
    mesh.vertices = {0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0};
    // Four vertices are stored but only three are declared. Index 3 is thus beyond the mesh by its
    // own count, while the memory behind it still belongs to the test.
    mesh.declared = 3;
    for (const auto& [name, corners] : {std::pair{"first", std::vector<std::uint16_t>{3, 0, 1}},
                                        {"middle", {1, 3, 0}},
                                        {"last", {0, 1, 3}},
                                        {"none", {0, 1, 2}}}) {
        mesh.indices = corners;
        ShadowVolumeChar volume;
        volume.BuildCharacterVolume(device.get(), &mesh, 0, 0, 1);
        // A lone triangle has three silhouette edges of 6 vertices each, which makes 18.
        EXPECT_EQ(volume.GetSlotVertexCount(0), std::string(name) == "none" ? 18u : 0u) << name;
    }
}

TEST_F(D3CharTest, ShadowVolumesExtrudeTheSilhouetteOfTheFacingTriangles) {
    MeshChar mesh;
    // N = (C - B) x (B - A) of this triangle is (0, 0, 1).
    mesh.vertices = {0, 0, 0, 0, 1, 0, 1, 0, 0};
    mesh.indices = {0, 1, 2};
    struct Case {
        const char* name;
        // The light's z comes before its x, so {"edge-on", 0, 1, 18} means the light (1, 0, 0).
        float lightZ;
        float lightX;
        std::uint32_t vertices;
    };
    // Edge-on to the light (at a right angle to it) the triangle still counts as facing it.
    for (const Case c : {Case{"facing away", -1, 0, 0}, Case{"edge-on", 0, 1, 18},
                         Case{"facing the light", 1, 0, 18}}) {
        ShadowVolumeChar volume;
        volume.BuildCharacterVolume(device.get(), &mesh, c.lightX, 0, c.lightZ);
        EXPECT_EQ(volume.GetSlotVertexCount(0), c.vertices) << c.name;
        // A slot without vertices has no buffer at all, not an empty one, so a buffer's presence
        // can be read as something to draw.
        EXPECT_EQ(volume.GetSlotBuffer(0) != nullptr, c.vertices > 0) << c.name;
    }
    ShadowVolumeChar volume;
    volume.BuildCharacterVolume(device.get(), &mesh, 0, 0, 1);
    const std::vector<float> first = volume.GetSlotVertices(0);
    // Float 8 is the z of the quad's third vertex, the first one pushed away from the light: 0 -
    // 10 * 1 = -10.
    EXPECT_FLOAT_EQ(first[3 * 2 + 2], -10) << "P - 10 L";
    // The light differs from the last call, yet the volume stays the same: only a change of the
    // mesh leads to a new one. Turning the light alone does not move the shadow.
    volume.BuildCharacterVolume(device.get(), &mesh, 0, 0.5f, 1);
    EXPECT_EQ(volume.GetSlotVertices(0), first) << "an unmoved mesh keeps its volume";
    mesh.vertices[0] = 0.25f;
    volume.BuildCharacterVolume(device.get(), &mesh, 0, 0, 1);
    EXPECT_NE(volume.GetSlotVertices(0), first) << "a moved mesh is rebuilt";
    // The release has to forget the remembered mesh along with the buffers. Otherwise the next
    // build would take the unmoved mesh for one already done and leave the slot empty.
    volume.ReleaseAllBuffers();
    EXPECT_EQ(volume.GetSlotVertexCount(0), 0u);
    volume.BuildCharacterVolume(device.get(), &mesh, 0, 0, 1);
    EXPECT_EQ(volume.GetSlotVertexCount(0), 18u) << "after a release the volume comes back";
    // The log is emptied so that the draw call found in it can only come from the rendering of the
    // volume.
    log->Clear();
    volume.RenderCharacterVolume(device.get());
    EXPECT_NE(log->Text().find("DrawSceneTriangles"), std::string::npos) << log->Text();
}

// The character draws only with both its model and the run-time object: without the run-time
// object (the 3-D view closing) or before its model is loaded, both passes leave the device alone.
TEST_F(D3CharTest, ThePassesDrawNothingWithoutTheRunTimeObjectOrTheModel) {
    CharShadowPass pass;
    log->Clear();
    character->Render(dxmath::Matrix::Identity(), 0);
    // Without this check the empty logs below would prove nothing, since a character that never
    // draws would pass them too.
    ASSERT_GT(log->Count("DrawSceneTriangles"), 0) << "the loaded character draws";

    // This one never goes through InitDeviceObjects, so the run-time object is there and only the
    // model is lacking.
    SpeakingChar unloaded(SString("Mia"));
    log->Clear();
    unloaded.Render(dxmath::Matrix::Identity(), 0);
    unloaded.RenderShadowPass(pass);
    EXPECT_EQ(log->Text(), "") << "no model";

    // Now the other half: the character keeps its model and the run-time object goes. The log is
    // cleared afterwards, so it covers the two passes alone.
    SetDXRuntime(nullptr);
    log->Clear();
    character->Render(dxmath::Matrix::Identity(), 0);
    character->RenderShadowPass(pass);
    EXPECT_EQ(log->Text(), "") << "no run-time object";
}

TEST_F(D3CharTest, TheHumanoidCastsAShadowFromItsSkinnedMesh) {
    // The shadow's geometry is brought up to date before the character is asked for its meshes.
    character->UpdateShadowGeometry();
    ShadowVolumeChar volume;
    volume.BuildCharacterVolume(device.get(), character.get(), 0.3f, -1, 0.4f);
    EXPECT_GT(volume.GetSlotVertexCount(0), 0u);
    // The silhouette's size depends on the model, so only its form is checked: whole quads of 6
    // vertices, with no edge left half built.
    EXPECT_EQ(volume.GetSlotVertexCount(0) % 6, 0u);
}

} // namespace
