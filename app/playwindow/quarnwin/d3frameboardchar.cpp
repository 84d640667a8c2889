#include "app/playwindow/quarnwin/d3frameboardchar.h"

#include "app/boards/boarddx/designs/designfactory.h"
#include "app/game/characters/d3charmia.h"
#include "app/game/characters/d3charturk.h"
#include "app/game/direct3d/dxruntime.h"
#include "app/playwindow/quarnwin/d3commandinterpreter.h"
#include "app/sound/speechvoice.h"

namespace {

// The folder of the character's textures below its "Model" folder.
constexpr const char* kCharacterTextures = "Textures";

} // namespace

D3FrameBoardChar::~D3FrameBoardChar() = default;

void D3FrameBoardChar::Deactivate() {
    D3FrameBoard::Deactivate();
    if (character)
        character->Interrupt();
}

void D3FrameBoardChar::CreateCharacter() {
    if (!chessCharacter)
        chessCharacter = MakeCharacter();
}

plat::gl::Result D3FrameBoardChar::InitDeviceObjects() {
    const plat::gl::Result result = D3FrameBoard::InitDeviceObjects();
    CreateCharacter();
    DXRuntime* runtime = GetDXRuntime();
    if (chessCharacter && runtime &&
        chessCharacter->InitDeviceObjects(runtime->Device(), SString(kCharacterTextures)) < 0)
        chessCharacter.reset();
    return result;
}

plat::gl::Result D3FrameBoardChar::DeleteDeviceObjects() {
    if (chessCharacter)
        chessCharacter->DeleteDeviceObjects();
    return D3FrameBoard::DeleteDeviceObjects();
}

void D3FrameBoardChar::RenderCharacter(const plat::gl::Matrix& world, bool flag) {
    D3FrameBoard::RenderCharacter(world, flag);
    if (chessCharacter)
        chessCharacter->Render(world, flag ? 1 : 0);
}

bool D3FrameBoardChar::FrameMove(double seconds) {
    return chessCharacter && chessCharacter->FrameMove(seconds);
}

void D3FrameBoardChar::OnGameEvent(std::int32_t event) {
    if (chessCharacter)
        chessCharacter->OnGameEvent(event);
}

// Mia moves the pieces and takes captured ones with her right hand.
std::unique_ptr<D3CharChess> D3FrameBoardMia::MakeCharacter() const {
    auto mia = std::make_unique<D3CharMia>(SString("Mia"));
    mia->SetMoveHand(HandCommand::kRightHand);
    mia->SetCaptureHand(HandCommand::kRightHand);
    return mia;
}

void D3FrameBoardMia::CreateCharacter() {
    const bool made = GetChessCharacter() != nullptr;
    D3FrameBoardChar::CreateCharacter();
    if (auto* mia = dynamic_cast<D3CharMia*>(GetChessCharacter()); mia && !made)
        mia->SetSayLink(Link(this, static_cast<Link::Function>(&D3FrameBoardMia::OnSay)));
}

long D3FrameBoardMia::OnSay(void* text) {
    SpeechVoice* voice = SpeechVoice::Get();
    if (!voice || !text)
        return 0;
    return voice->Speak(static_cast<const SString*>(text)->GetStr());
}

// The Turk moves the pieces and takes captured ones with his left hand.
std::unique_ptr<D3CharChess> D3FrameBoardTurk::MakeCharacter() const {
    auto turk = std::make_unique<D3CharTurk>(SString("Turk"));
    turk->SetMoveHand(HandCommand::kLeftHand);
    turk->SetCaptureHand(HandCommand::kLeftHand);
    return turk;
}

std::unique_ptr<D3FrameBoard> CreateQuarnBoardFrame(const SString& designName) {
    SString design = designName;
    design.ToLower();
    if (design == SString("mia"))
        return std::make_unique<D3FrameBoardMia>();
    if (design == SString("turk"))
        return std::make_unique<D3FrameBoardTurk>();
    return CreateBoardFrameForKey(designName, nullptr, nullptr);
}
