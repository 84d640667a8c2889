// The two characters at the board: their mouths with the speech events, the levelling of the
// right hand, touch reactions, idle moments (seeded), head angles and the Turk's fingertips.
#include "app/game/characters/d3charmia.h"
#include "app/game/characters/d3charturk.h"
#include "app/game/characters/tests/charfixture.h"
#include "platform/sound/speech.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace {

// A voice whose events the test scripts.
class ScriptedSpeechEvents : public plat::SpeechEventSource {
public:
    // Events wait here oldest first and are handed out once each.
    std::deque<plat::SpeechEvent> events;

    void Add(std::int32_t id) {
        plat::SpeechEvent event;
        event.id = id;
        events.push_back(event);
    }
    // False means that nothing is waiting, and the caller's event is then left untouched.
    bool GetEvents(plat::SpeechEvent& event) override {
        if (events.empty())
            return false;
        event = events.front();
        events.pop_front();
        return true;
    }
};

// The characters with a pose group and a touch of the test's own.
template <typename Base> class Staged : public Base {
public:
    using Base::Base;
    // The category goes into the group's flags, the number by which touch reactions and idle
    // moments choose a group. A single pose at time 0 is enough, since the tests look at the
    // queued commands and not at the movement.
    void AddGroup(const char* name, std::int16_t category) {
        GroupPoseItem group;
        group.groupName = SString(name);
        group.flags = category;
        group.AddPose(0, 0);
        // The this-> is required: Base is a template parameter, so a bare poseGroups would not be
        // looked up in it.
        this->poseGroups[SString(name)] = group;
    }
    // Maps a mesh name to a touch name. OnTouch is given the mesh and gets from there to the
    // reaction.
    void AddTouch(const char* frame, const char* touch) {
        this->touches[SString(frame)] = SString(touch);
    }
};

using MiaTest = CharacterTest<Staged<D3CharMia>>;
using TurkTest = CharacterTest<Staged<D3CharTurk>>;

// Matches the exact text that ToText gives a group command, so a change to that format would bring
// these counts to zero.
int CountGroupCommands(const std::vector<std::string>& texts, const std::string& group) {
    int count = 0;
    for (const std::string& text : texts)
        count += text == "SetGroup : " + group;
    return count;
}

// Speech events, then one frame of the mouth; the mouth's answer.
template <typename Character>
bool MouthAfter(Character& character, ScriptedSpeechEvents& voice,
                std::initializer_list<std::int32_t> ids) {
    for (std::int32_t id : ids)
        voice.Add(id);
    // Polling has to come first, because the mouth's frame works from the speech state the events
    // have set.
    character.PollSpeechEvents();
    return character.FrameMoveMouth();
}

// Swaps the process-wide event source for the length of a scope and puts the former one back on
// leaving it, even when a failed ASSERT returns early.
class SpeechEventsInstalled {
public:
    explicit SpeechEventsInstalled(plat::SpeechEventSource* source)
        : previous(plat::GetSpeechEventSource()) {
        plat::SetSpeechEventSource(source);
    }
    ~SpeechEventsInstalled() { plat::SetSpeechEventSource(previous); }

private:
    plat::SpeechEventSource* previous;
};

} // namespace

TEST_F(MiaTest, HerMouthReportsAChangeOnlyWhenItOpensOrCloses) {
    Load("Mia");
    ScriptedSpeechEvents voice;
    // Declared after the voice and so destroyed before it: the former source is back in place
    // before the voice is gone.
    SpeechEventsInstalled installed(&voice);
    using E = plat::SpeechEvent;
    // Each row starts from the state the row before it left. The stream start opens nothing by
    // itself but lets the next phoneme do so; a viseme on an open mouth is no change; a word
    // boundary closes it.
    const struct {
        std::initializer_list<std::int32_t> events;
        bool changed;
        bool open;
    } frames[] = {
        {{}, false, false},
        {{E::kStreamStart}, false, false},
        {{E::kPhoneme}, true, true},
        {{}, false, true},
        {{E::kViseme}, false, true},
        {{E::kWordBoundary}, true, false},
        {{E::kPhoneme}, true, true},
        {{E::kStreamEnd}, true, false},
        {{E::kPhoneme}, false, false}, // not speaking: the mouth stays closed
    };
    int frame = 0;
    for (const auto& f : frames) {
        EXPECT_EQ(MouthAfter(*character, voice, f.events), f.changed) << "frame " << frame;
        EXPECT_EQ(character->IsMouthShownOpen(), f.open) << "frame " << frame;
        ++frame;
    }
    EXPECT_NEAR(character->GetBone(D3Char::BoneIndexOf("mouth"))->angles[1], 0.0f, 1e-6);
}

TEST_F(TurkTest, HisMouthReportsEveryFrameAndOpensWithTheMouthFlag) {
    Load("Turk");
    ScriptedSpeechEvents voice;
    SpeechEventsInstalled installed(&voice);
    D3FrameEx* mouth = character->GetBone(D3Char::BoneIndexOf("mouth"));
    ASSERT_NE(mouth, nullptr);
    EXPECT_TRUE(MouthAfter(*character, voice, {}));
    // He opens on a phoneme without a stream start before it, whereas Mia's mouth stays closed
    // while she is not speaking. His answer is true even on frames without events, so it does not
    // signal a change.
    EXPECT_TRUE(MouthAfter(*character, voice, {plat::SpeechEvent::kPhoneme}));
    EXPECT_NEAR(mouth->angles[1], -0.04f, 1e-6);
    EXPECT_TRUE(MouthAfter(*character, voice, {}));
    EXPECT_TRUE(MouthAfter(*character, voice, {plat::SpeechEvent::kWordBoundary}));
    EXPECT_NEAR(mouth->angles[1], 0.0f, 1e-6);
}

TEST_F(MiaTest, LevellingTheRightHandStopsAfterAHundredPasses) {
    Load("Mia");
    // The hand cannot turn and its little finger hangs far below the index finger.
    D3FrameEx* hand = character->GetBone(D3Char::BoneIndexOf("righthand"));
    D3FrameEx* little = character->GetBone(D3Char::BoneIndexOf("rightlittlefingerup"));
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(little, nullptr);
    // With both limits at zero no pass can turn the hand, so the fingers never come level and only
    // the limit on passes ends the loop.
    hand->lowerLimit = hand->upperLimit = {0, 0, 0};
    // Row 3 of the matrix holds the translation, so this lowers the finger by two units.
    // ApplyRotation then has to run for the frame to take up the changed rest matrix.
    little->restMatrix.m[3][1] -= 2.0f;
    little->ApplyRotation();
    // The counter keeps running over the character's life, so the test compares differences and
    // not totals.
    const int before = character->GetLevelPasses();
    character->LevelRightHand();
    EXPECT_EQ(character->GetLevelPasses() - before, D3Char::kLevelPasses);
    EXPECT_EQ(hand->angles, (PoseAngles{0, 0, 0}));
}

TEST_F(TurkTest, LevellingTurnsTheRightHandUntilItsFingersStandLevel) {
    Load("Turk");
    D3FrameEx* hand = character->GetBone(D3Char::BoneIndexOf("righthand"));
    ASSERT_NE(hand, nullptr);
    const int before = character->GetLevelPasses();
    character->LevelRightHand();
    // The hand is free to turn here. The number of passes depends on the model's pose, so only its
    // bounds are checked.
    EXPECT_GE(character->GetLevelPasses() - before, 1);
    EXPECT_LE(character->GetLevelPasses() - before, D3Char::kLevelPasses);
}

TEST_F(MiaTest, TouchingTheLeftUpperArmPlaysOneReactionOfKindThirty) {
    Load("Mia");
    character->AddGroup("ArmTouched", 30);
    // A second group of another category, which the arm's touch must not pick.
    character->AddGroup("HeadTouched", 41);
    character->AddTouch("UpperArmMesh", "psUserTouchesLeftUpperArm");
    character->AddTouch("ChestMesh", "psUserTouchesChest");
    // Empties the queue so that the texts below come from the touch alone.
    Queue().Clear();
    // The mesh name leads to the left upper arm's touch, that to kind 30, and that to the one
    // group with category 30. The group command is queued between a Begin and an End.
    character->OnTouch(SString("UpperArmMesh"));
    EXPECT_EQ(PendingTexts(), (std::vector<std::string>{"Begin", "SetGroup : ArmTouched", "End"}));
    Queue().Clear();
    character->OnTouch(SString("ChestMesh"));
    // A touch without a reaction and a mesh without a touch both leave the queue empty, without
    // even a Begin and End pair.
    character->OnTouch(SString("NoSuchMesh"));
    EXPECT_EQ(Queue().Count(), 0u);

    // Kind 0 stands for no reaction. The two arms are not treated alike: the left upper arm has
    // kind 30, the right one has none.
    const struct {
        const char* touch;
        int kind;
    } kinds[] = {{"psUserTouchesLeftHand", 29},      {"psUserTouchesRightHand", 32},
                 {"psUserTouchesRightLowerArm", 34}, {"psUserTouchesFace", 42},
                 {"psUserTouchesBack", 44},          {"psUserTouchesRightUpperArm", 0},
                 {"psUserTouchesChest", 0}};
    for (const auto& k : kinds)
        EXPECT_EQ(D3CharMia::TouchReactionKind(SString(k.touch)), k.kind) << k.touch;
}

TEST_F(TurkTest, TheTurkPlaysHisIdleGroupOnce) {
    Load("Turk");
    character->AddGroup("Waiting", 46);
    Queue().Clear();
    EXPECT_TRUE(character->IsIdlePending());
    // The first idle action uses up the pending flag, so the further calls queue no second group.
    for (int i = 0; i < 5; ++i)
        character->IdleAction();
    EXPECT_EQ(CountGroupCommands(PendingTexts(), "Waiting"), 1);
    EXPECT_FALSE(character->IsIdlePending());
}

TEST_F(MiaTest, MiaPlaysAnIdleGroupOnAboutFourInFiveIdleMoments) {
    Load("Mia");
    character->AddGroup("Waiting", 46);
    Queue().Clear();
    // A fixed seed makes the run repeatable, but std::rand may differ between C libraries. The
    // bounds are therefore wide: more than 140 and fewer than 180 groups in 200 calls, around the
    // expected 160.
    std::srand(126);
    const int calls = 200;
    for (int i = 0; i < calls; ++i)
        character->IdleAction();
    const std::vector<std::string> texts = PendingTexts();
    const int groups = CountGroupCommands(texts, "Waiting");
    int looks = 0;
    for (const std::string& text : texts)
        looks += text == "HeadCamera";
    // Each idle moment gives either a group or a look at the camera, so the two counts add up to
    // the number of calls.
    EXPECT_EQ(groups + looks, calls);
    EXPECT_GT(groups, calls * 7 / 10);
    EXPECT_LT(groups, calls * 9 / 10);
}

TEST_F(MiaTest, SpeechTurnsHerHeadToTheUserAndUpAgain) {
    Load("Mia");
    Queue().Clear();
    character->OnSpeechStarted();
    character->OnSpeechEnded();
    EXPECT_EQ(PendingTexts(), (std::vector<std::string>{"Begin", "Current", "HeadCamera", "End",
                                                        "Begin", "Current", "HeadUp", "End"}));
    const std::vector<D3CharCommands> pending = Queue().Pending();
    // Index 4 is the Begin of the second sequence, after the four commands of the first. The mode
    // and the extra value travel in its header.
    EXPECT_EQ(pending[4].header.mode, 2);
    EXPECT_EQ(pending[4].header.extra, 4.0);
}

TEST(CharHeadAngles, EachCharacterTurnsItsHeadByItsOwnTable) {
    // The angles come from the classes themselves, so neither character needs a model loaded.
    D3CharMia mia(SString("Mia"));
    D3CharTurk turk(SString("Turk"));
    const struct {
        int kind;
        float mia;
        float turk;
    } cases[] = {{0, -0.75f, -0.35f}, {1, -0.35f, 0}, {3, 0.1f, 0.2f}, {4, 0, 0}};
    // Kind 2 is left out of the table because Mia's answer to it depends on a look target, while
    // the Turk's is fixed.
    for (const auto& c : cases) {
        EXPECT_EQ(mia.GetHeadAngles(c.kind), (dxmath::Vector3f{0, c.mia, 0})) << c.kind;
        EXPECT_EQ(turk.GetHeadAngles(c.kind), (dxmath::Vector3f{0, c.turk, 0})) << c.kind;
    }
    EXPECT_EQ(turk.GetHeadAngles(2), (dxmath::Vector3f{0, -0.35f, 0}));
    // Without a look target Mia's head camera angles are none.
    EXPECT_EQ(mia.GetHeadAngles(2), (dxmath::Vector3f{}));
}

// The Turk draws only with both his model and the run-time object: without either (the 3-D
// view closing, or before his model is loaded) he leaves the device alone.
TEST_F(TurkTest, HeDrawsOnlyWithHisModelAndTheRunTimeObject) {
    Load("Turk");
    // Loading may write to the device log as well, so it is cleared before each drawing that is
    // checked.
    log->Clear();
    character->Render(dxmath::Matrix::Identity(), 0);
    EXPECT_EQ(log->Count("DrawSceneTriangles"), 10u) << "the loaded Turk draws his ten meshes";

    // Here the run-time object is still set and only the model is absent. The last case turns this
    // round, so each condition is tested by itself.
    D3CharTurk unloaded(SString("Turk"));
    log->Clear();
    unloaded.Render(dxmath::Matrix::Identity(), 0);
    EXPECT_EQ(log->Text(), "") << "no model";

    SetDXRuntime(nullptr);
    log->Clear();
    character->Render(dxmath::Matrix::Identity(), 0);
    EXPECT_EQ(log->Text(), "") << "no run-time object";
}

TEST_F(TurkTest, HisFingertipsAreTheMiddleOnes) {
    Load("Turk");
    // Brings the frames' matrices up to date before positions are read from them.
    character->UpdateFrames();
    // Side 0 is the right hand and side 1 the left. Each fingertip is checked in two forms, the
    // rendered position and the bone position.
    for (int side : {0, 1}) {
        D3FrameEx* middle = character->GetBone(
            D3Char::BoneIndexOf(side ? "leftmiddlefingertop" : "rightmiddlefingertop"));
        ASSERT_NE(middle, nullptr);
        EXPECT_EQ(character->GetFingertipPosition(side),
                  character->GetBoneRenderedPosition(middle));
        EXPECT_EQ(character->GetFingertipWorldPosition(side), character->GetBonePosition(middle));
    }
    // Guards against a side argument that is ignored, which would give the same fingertip twice.
    EXPECT_NE(character->GetFingertipPosition(0), character->GetFingertipPosition(1));
}

namespace {

class SpokenTexts : public LinkHdl {
public:
    std::vector<std::string> texts;
    // The link passes its argument as a void pointer, so the cast holds only as long as Say hands
    // over an SString.
    long OnSay(void* text) {
        texts.emplace_back(static_cast<SString*>(text)->GetStr());
        return 1;
    }
};

} // namespace

TEST(MiaSpeech, SheSpeaksInTheProgramsFirstLanguageOnly) {
    D3CharMia mia(SString("Mia"));
    SpokenTexts voice;
    // No link is set yet, so this text goes nowhere and is not kept for later either: it does not
    // appear once the voice is connected.
    mia.Say(SString("Without a voice nothing is said"));
    // The cast turns a member of SpokenTexts into the link's general function type. That is valid
    // because the class derives from LinkHdl and the link is given a SpokenTexts object.
    mia.SetSayLink(Link(&voice, static_cast<Link::Function>(&SpokenTexts::OnSay)));
    mia.Say(SString("Good move"));
    // From here on the link is still set but the language is no longer the first, so the next text
    // is dropped for that reason alone.
    mia.SetLanguage(1);
    mia.Say(SString("Said in another language"));
    EXPECT_EQ(voice.texts, (std::vector<std::string>{"Good move"}));
}
