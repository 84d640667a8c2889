#pragma once
// D3Char: the animated opponent who sits at the 3-D board. A skinned mesh with a skeleton of
// named bones, loaded from one character folder ("3d/Character/<name>" under the program's
// parent folder): the model, the links of the logical bones to the model's frames, rest points
// of the hands, hand shapes, touch names, joint limits, lights and pose groups. The character
// finds its bones by name, sets their angles and records key frames through them, moves its
// mouth with the speech events, and hands the drawing to its CharAnimation.
//
// The bones call their owner through three operations: the root hands over the command keys it
// reaches (ExecuteKeyState), tells the sync token of each key it reaches (SyncKey), and a
// notifying bone reports when it starts to move after a rest (OnBoneRotates).
//
// Loading never changes the process's current directory: every file is opened by its full path
// and the model's texture folder is handed to the loader.
#include "app/core/numbers/randomgenerator.h"
#include "app/game/characters/characterfiles.h"
#include "app/game/characters/charanimation.h"
#include "app/game/characters/charposes.h"
#include "app/game/characters/d3frameex.h"
#include "app/game/characters/iksolver.h"
#include "app/game/characters/keyframe.h"
#include "app/game/d3scene/dxlight.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"
#include "framework/window/timer.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class D3CharCommands;
class D3CharQueue;
class D3CommandProcessor;
class DeviceCaps;
class HandCommand;
class ShadowVolumeChar;

// What playback hands the character at a key: the state of the root's animation step.
using AnimationEvent = FrameKeyState;

// A bone that started to move: its notification number, whether its rotation changed, and
// where it stood at the last hierarchy update.
struct BoneMotion {
    std::int32_t notifyId = 0;
    bool changed = false;
    dxmath::Vector3f position;
};

// One mesh of the character as the shadow volumes read it: position-only vertices (three
// floats each) and triangles of three 16-bit indices.
struct CharShadowMesh {
    std::uint32_t vertexCount = 0;
    std::uint32_t triangleCount = 0;
    const float* vertices = nullptr;
    const std::uint16_t* indices = nullptr;
};

// What the scene's shadow pass hands the character: the effect's state (object and three
// matrices), one further value and the pass value.
struct CharShadowPass {
    std::uint32_t flags = 0;
    plat::gl::Effect* effect = nullptr;
    dxmath::Matrix matrix0 = dxmath::Matrix::Identity();
    dxmath::Matrix view = dxmath::Matrix::Identity();
    dxmath::Matrix projection = dxmath::Matrix::Identity();
    plat::gl::Texture* cube = nullptr;
    std::int32_t pass = 0;
};

class D3Char : public LinkHdl {
public:
    // The logical bones, in the order of the bone table (Links.txt's names).
    static constexpr std::size_t kBoneCount = 50;
    static constexpr std::size_t kIkChains = 14;
    static constexpr std::size_t kLights = 8;
    static constexpr std::int32_t kEnvironmentTextureFailed = std::int32_t(0x8200000B);
    // Levelling a hand gives up after this many passes.
    static constexpr int kLevelPasses = 100;
    // The hand shapes: left open, right open, right half, right closed, left closed, left half.
    enum HandShapeIndex {
        kLeftOpen,
        kRightOpen,
        kRightHalf,
        kRightClosed,
        kLeftClosed,
        kLeftHalf,
        kHandShapes
    };

    // Clears everything; nothing is read before InitDeviceObjects.
    explicit D3Char(const SString& name = SString(), std::uint8_t queueMode = 0);
    virtual ~D3Char();
    D3Char(const D3Char&) = delete;
    D3Char& operator=(const D3Char&) = delete;

    // ---- Device objects and the frame ----
    // Loads model, skeleton, environment texture and hand shapes from the folder of the name;
    // 0 on success, kEnvironmentTextureFailed when environment.jpg exists but cannot be
    // loaded, a negative result when the model cannot be loaded (nothing then stays loaded).
    virtual std::int32_t InitDeviceObjects(plat::gl::Device* device, const SString& subfolder);
    virtual std::int32_t RestoreDeviceObjects();
    virtual std::int32_t InvalidateDeviceObjects();
    // Writes the limits back when they were marked changed.
    virtual std::int32_t DeleteDeviceObjects();
    virtual std::int32_t Render(const dxmath::Matrix& world, std::int32_t pass);
    // One frame: the command queue, the bones' animations, the mouth; true when the picture
    // changed.
    virtual bool FrameMove(double step, std::int32_t ignored = 0);
    // Moves the mouth; false here (the shipped characters move their mouth bone).
    virtual bool FrameMoveMouth();
    virtual void RenderShadowPass(CharShadowPass& pass);
    virtual void SetRenderOption(std::int32_t option);

    // ---- Hands (queued hand sequences) ----
    virtual void RightHandGoto(float x, float y, float z);
    virtual void LeftHandGoto(float x, float y, float z);
    virtual void RightHandGotoShort(float x, float y, float z);
    virtual void LeftHandGotoShort(float x, float y, float z);
    virtual void LeftHandGotoTimed(float x, float y, float z, float duration);
    virtual void RightHandGotoTimed(float x, float y, float z, float duration);
    virtual void BoardCallbackFirst(void* boardFrame, std::int32_t a, std::int32_t b,
                                    std::int32_t c, std::int32_t d);
    virtual void BoardCallbackSecond(void* boardFrame, std::int32_t a, std::int32_t b,
                                     std::int32_t c, std::int32_t d);
    virtual void OnLevelRightHand();
    virtual void OnLevelLeftHand();
    virtual void HandReset();
    virtual void RotateBoneByName(const SString& name, double x, double y, double z);

    // ---- Skeleton and shadow ----
    virtual D3FrameEx* InitSkeleton();
    virtual void UpdateShadowGeometry();
    // Appends one record per mesh container while count is below the list's size.
    virtual void GetShadowMeshes(std::vector<CharShadowMesh>& list, std::size_t& count);

    // ---- Events ----
    virtual void OnGameEvent(std::int32_t event);
    virtual bool OnKeyFrameEvent(const AnimationEvent& event);
    virtual void NoteText(void* window, const SString& text);
    virtual void OnTouch(const SString& frameName);
    // side non-zero: the rendered position of LeftPointTop, else of RightPointTop.
    virtual dxmath::Vector3f GetFingertipPosition(std::int32_t side);
    virtual void SpareHook();
    virtual void LevelRightHand();
    virtual void LevelLeftHand();
    virtual void ApplyRightHandOpen();
    virtual void ApplyRightHandHalf();
    virtual void ApplyRightHandClosed();
    virtual void ApplyLeftHandOpen();
    virtual void ApplyLeftHandHalf();
    virtual void ApplyLeftHandClosed();
    virtual dxmath::Vector3f GetHeadAngles(std::int32_t kind);
    virtual void IdleAction();
    virtual void OnSpeechStarted();
    virtual void OnSpeechEnded();
    // Copies the animated state matrices into the bones; kind 6 (speech) says the text or
    // message and answers true.
    virtual bool HandleFrame(const AnimationEvent& event);
    virtual void Say(const SString& text);

    // ---- What the bones call ----
    virtual void ExecuteKeyState(const FrameKeyState& state);
    // Calls the bone-rotation link with the record.
    virtual void OnBoneRotates(const BoneMotion& motion);
    virtual void SyncKey(const void* token);

    // ---- Bones ----
    D3FrameEx* GetRootFrame() const;
    // The frame of that model or bone name; lookups are cached.
    D3FrameEx* FindBone(const SString& name);
    // The logical bone of the index (Links.txt's order of the bone table); null when unbound.
    D3FrameEx* GetBone(std::size_t index) const;
    // The index of a Links.txt name (lower case) in the bone table; kBoneCount when unknown.
    static std::size_t BoneIndexOf(const std::string& linksName);
    // The bone name ("Hip", "LeftTumbUp" ...) of the index.
    static const char* BoneNameOf(std::size_t index);
    dxmath::Vector3f GetBonePosition(const D3FrameEx* bone) const;
    dxmath::Vector3f GetBoneRenderedPosition(const D3FrameEx* bone) const;
    dxmath::Vector3f GetRestPosition(const HandCommand& command) const;
    IkChain* GetIkChain(std::size_t index);
    IkSolver* GetIkSolver();

    // ---- Commands ----
    bool ExecuteCommand(const D3CharCommands& command);
    void OpenRightHand();
    void CloseRightHand();
    void OpenLeftHand();
    void CloseLeftHand();
    void AddKeyFrame(const CharCommandHeader& header);
    void AddCarryKeyFrame(const CharCommandHeader& header, const KeyAction& carry);
    void StartPlayback(const CharCommandHeader& header);
    void CancelBefore();
    void ResetAnimation();
    void QueueSpeech(const SString& text, std::int16_t number);
    SString GetQueueReport() const;
    D3CharQueue* GetQueue() const { return queue.get(); }
    D3CommandProcessor* GetProcessor() const { return processor.get(); }

    // ---- Settings of the board frame ----
    void SetDeviceCaps(DeviceCaps* capabilities);
    void SetCharacterTransform(const float* values);
    // Where the character stands in the scene: the parent matrix of its hierarchies.
    const dxmath::Matrix& GetCharacterTransform() const { return characterTransform; }
    void GetLight(std::size_t index, plat::gl::Light& out) const;
    void SetLookTarget(const dxmath::Vector3f* target) { lookTarget = target; }
    dxmath::Vector3f GetLookAtAngles();
    void ApplyHeadAngles(std::int32_t kind);
    void SayMessage(std::int32_t number);
    void SayText(const SString& text);
    void LevelHand(std::int32_t which);
    void SetBoneRotationLink(const Link& link) { boneRotationLink = link; }
    bool TouchAt(const dxmath::Vector3f& rayOrigin, const dxmath::Vector3f& rayDirection);
    // Reads the voice's events: stream start and end, word boundaries close the mouth,
    // phonemes and visemes open it.
    void PollSpeechEvents();
    bool IsInState(std::int32_t k) const { return stateWord == k; }
    void SetStateWord(std::int32_t word) { stateWord = word; }
    void SetCancelSerial(std::int32_t serial) { cancelSerial = serial; }
    bool IsEnabled() const { return enabled; }
    bool IsMouthOpen() const { return mouthOpen; }
    bool IsSpeaking() const { return speaking; }
    bool HasMouthChanged() const { return mouthChanged; }
    void ClearMouthChanged() { mouthChanged = false; }
    // The mouth opening of the last phoneme, 0 (closed) to 1 (wide open).
    float GetMouthOpening() const { return mouthOpening; }
    void OnIdleTimer();
    // How many levelling passes ran since construction.
    int GetLevelPasses() const { return levelPasses; }
    // Copies the animated matrices of the bones no animation plays into their local ones, then
    // updates the combined matrices under the character's placement and re-skins the meshes.
    void UpdateFrames();

    // ---- Character files ----
    // The character's folder: <program parent>/3d/Character/<name>.
    std::filesystem::path GetFolder() const;
    // Overrides the folder the program's parent folder gives (tests, tools).
    void SetFolder(const std::filesystem::path& folder) { folderOverride = folder; }
    void ReadRestVectors();
    void ReadHandShape(HandShapeIndex shape, bool left, bool closed);
    void ReadLinks();
    void ReadTouches();
    void ReadConstraints();
    void WriteConstraints();
    void ReadLights();
    void WriteLights();
    const HandShape& GetHandShape(HandShapeIndex shape) const { return hands[shape]; }
    const dxmath::Vector3f& GetRightRestPoint() const { return rightRest; }
    const dxmath::Vector3f& GetLeftRestPoint() const { return leftRest; }
    const std::map<SString, SString>& GetTouches() const { return touches; }
    // What the readers reported about damaged files since the last load (one line each).
    const std::vector<std::string>& GetFileProblems() const { return fileProblems; }

    // ---- Pose groups ----
    void LoadPoses();
    void LoadPose(const SString& group, std::int32_t number);
    void SavePose(const GroupPoseItem& group, const PoseItem& pose);
    void SaveGroup(const GroupPoseItem& group);
    void SaveChangedGroups();
    std::size_t CountGroups(std::int16_t category) const;
    void PlayGroup(const SString& name);
    // The first form does nothing while the character is not enabled.
    void PlayRandomGroup(std::int16_t category);
    void PlayRandomGroupAlways(std::int16_t category);
    const std::map<SString, GroupPoseItem>& GetPoseGroups() const { return poseGroups; }

    const SString& GetName() const { return name; }
    CharAnimation& GetAnimation() { return *animation; }
    plat::gl::Device* GetDevice() const { return device; }

protected:
    // Pushes Begin, Current, the action and End with one header; the duration holds from the
    // action on. A point of null: an action without a target.
    void PushHandSequence(std::uint32_t action, std::uint32_t hand, const float* point,
                          double duration);
    // The command queue's step of a frame and its switch to accepting commands.
    bool ProcessQueue();
    void AcceptCommands();
    // The file's lines (none when it is missing); a damaged file is reported.
    charfiles::TextLines ReadCharacterFile(const std::filesystem::path& relative,
                                           std::size_t maxLine = std::string::npos);
    std::filesystem::path PoseFilePath(const SString& group, std::int32_t number) const;
    long OnIdleTimeout(void*);
    void ApplyHandShape(const HandShape& shape, bool left);
    void LevelHandBones(std::size_t hand, std::size_t littleUp, std::size_t pointUp);
    void ReportFileProblem(const std::string& problem);

    std::unique_ptr<CharAnimation> animation;
    plat::gl::Device* device = nullptr;
    bool mouthOpen = false;
    bool speaking = false;
    const dxmath::Vector3f* lookTarget = nullptr;
    std::vector<IkChain> ikChains;
    std::unique_ptr<IkSolver> ikSolver;
    std::array<D3FrameEx*, kBoneCount> bones{};
    DeviceCaps* deviceCaps = nullptr;
    SString name;
    std::map<SString, D3FrameEx*> boneCache;
    std::map<SString, GroupPoseItem> poseGroups;
    std::array<DXLight, kLights> lights;
    bool lightsChanged = false;
    std::int32_t stateWord = 0;
    // Shared pointers, so that this header needs only the names of the command layer.
    std::shared_ptr<D3CharQueue> queue;
    Link boneRotationLink;
    bool mouthChanged = false;
    float mouthOpening = 0;
    bool limitsChanged = false;
    bool enabled = true;
    std::int32_t renderOption = 0;
    plat::gl::Texture* environmentTexture = nullptr;
    std::array<HandShape, kHandShapes> hands{};
    std::shared_ptr<D3CommandProcessor> processor;
    std::uint8_t queueMode = 0;
    std::int32_t cancelSerial = 0;
    std::map<SString, SString> touches;
    dxmath::Vector3f rightRest;
    dxmath::Vector3f leftRest;
    bool destroying = false;
    std::filesystem::path folderOverride;
    std::vector<std::string> fileProblems;
    dxmath::Matrix characterTransform = dxmath::Matrix::Identity();
    Timer idleTimer;
    RandomGenerator idleRandom;
    int levelPasses = 0;
};
