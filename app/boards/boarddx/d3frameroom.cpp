/*
 * Loads the meshes of the room around the board and draws them in separate passes.
 * InitDeviceObjects reads the mesh files from the object folder and tags each one by looking its
 * name up in the lists from Names(); the drawing methods then choose meshes by these tags alone,
 * so loading has to come first. RenderPlain draws the shell, while RenderScenery and RenderEffect
 * draw the rest. The Mia and Turk rooms supply their own folders and name lists, and share
 * RenderCharacterScenery.
 */
#include "app/boards/boarddx/d3frameroom.h"

#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3statevalues.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/d3physics/physicsworld.h"
#include "app/game/d3scene/scenemesh.h"
#include "app/game/d3scene/texturefile.h"
#include "app/game/direct3d/dxruntime.h"
#include "app/looks/boardsettings/d3sceneryparams.h"

#include <algorithm>
#include <cctype>

namespace {

// The lit vertex format the Mia room's textured meshes are drawn in.
constexpr std::uint32_t kRoomLitFormat = 274;
constexpr std::uint32_t kRoomBlendSourceAlpha = 5;
constexpr std::uint32_t kRoomCullCounterClockwise = 3;
constexpr std::uint32_t kRoomArgCurrent = 1;
constexpr std::uint32_t kRoomOpModulate = 4;

// Compares without regard to case, so the spelling in a mesh file needn't match the lists exactly.
bool NameIn(const std::vector<std::string>& names, const std::string& name) {
    const auto lower = [](std::string text) {
        // The lambda takes an unsigned char because std::tolower is undefined for negative values,
        // which a plain char can hold for letters outside ASCII.
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        return text;
    };
    const std::string wanted = lower(name);
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& n) { return lower(n) == wanted; });
}

// A mesh without a system copy counts as untextured.
bool HasTextureCoordinates(const CD3DMesh& mesh) {
    const SceneMesh* system = mesh.GetSystemMesh();
    return system && (system->GetFormat() & kFormatTexCountMask) != 0;
}

plat::gl::Material RoomGrey(float grey) {
    plat::gl::Material material;
    material.diffuse = {grey, grey, grey, 1};
    material.ambient = {grey, grey, grey, 1};
    return material;
}

} // namespace

D3FrameRoom::~D3FrameRoom() {
    for (RoomMesh& room : meshes)
        if (room.body)
            room.body->Destroy();
}

// A root set on the object wins over the scenery settings' design root.
std::filesystem::path D3FrameRoom::DataRoot() const {
    if (!dataRoot.empty())
        return dataRoot;
    return std::filesystem::path(D3SceneryParams::GetDesignRoot().GetFull().GetStr());
}

std::filesystem::path D3FrameRoom::ObjectFolder() const {
    return FindFileNoCase(DataRoot(), "3d/Room/Objects");
}

std::filesystem::path D3FrameRoom::TextureFolder() const {
    return FindFileNoCase(DataRoot(), "3d/Room/Textures");
}

// Builds the folder for the chosen room resolution; without a design, Mia's objects are sought
// under 3d/Character/Mia/Room/standard/Objects.
std::filesystem::path D3FrameRoom::CharacterRoomFolder(const char* character,
                                                       const char* leaf) const {
    const std::string quality =
        design ? D3DesignSettings::GetResolutionName(design->GetRoomResolution()).GetStr()
               : "standard";
    return FindFileNoCase(DataRoot(), std::string("3d/Character/") + character + "/Room/" +
                                          quality + "/" + leaf);
}

const RoomNames& D3FrameRoom::Names() const {
    // The lists are filled by position, so their order must follow the members of RoomNames. The
    // static object is built once, which keeps the returned reference valid.
    static const RoomNames names{{"room"}, {"chair", "chair2"}, {}, {}, {"rim"}};
    return names;
}

bool D3FrameRoom::LoadsFor(const D3DesignSettings& settings) const {
    return std::string(settings.GetDesignName().GetStr()) == "quarnroom";
}

bool D3FrameRoom::HasRoomFlag() const {
    return design && design->HasRoom();
}

// The pointer leads into the meshes vector, so loading more meshes can leave it dangling. An
// unknown name gives null.
const RoomMesh* D3FrameRoom::FindMesh(const std::string& name) const {
    for (const RoomMesh& room : meshes)
        if (NameIn({name}, room.mesh->GetName()))
            return &room;
    return nullptr;
}

// A message sink, when set, replaces the feedback manager; the text never goes to both.
void D3FrameRoom::ReportIncomplete() const {
    if (messageSink) {
        messageSink(kIncompleteRoomText);
        return;
    }
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(SString(kIncompleteRoomText));
}

// A missing folder or a mesh that fails to load is reported but still returns 0, so the board can
// go on with part of the room or none of it.
plat::gl::Result D3FrameRoom::InitDeviceObjects() {
    if (!design || !LoadsFor(*design))
        return 0;
    const std::filesystem::path objects = ObjectFolder(), textures = TextureFolder();
    std::error_code error;
    if (!std::filesystem::is_directory(objects, error)) {
        ReportIncomplete();
        return 0;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(objects, error))
        if (entry.path().extension() == ".x")
            files.push_back(entry.path());
    // Directory order is unspecified. Sorting fixes the order in which meshes are loaded, and so
    // the order in which every pass draws them.
    std::sort(files.begin(), files.end());
    const RoomNames& names = Names();
    bool complete = true;
    for (const std::filesystem::path& file : files) {
        RoomMesh room;
        room.mesh = std::make_unique<CD3DMesh>("CD3DFile_Mesh");
        if (room.mesh->Create(device, file.c_str(), textures.c_str()) != 0) {
            complete = false;
            continue;
        }
        PrepareMesh(*room.mesh);
        // The tags go by the name the loaded mesh reports, not by the file's name. One mesh can
        // carry several tags, as the Turk's lists repeat some names.
        const std::string& name = room.mesh->GetName();
        room.shell = NameIn(names.shell, name);
        room.environment = NameIn(names.environment, name);
        room.glass = NameIn(names.glass, name);
        room.always = NameIn(names.always, name);
        if (design->GetPhysics() && NameIn(names.physics, name))
            CreatePhysicsBody(room);
        // Mesh and body are held through pointers, so moving the entry doesn't change the address
        // of the mesh the body was made from.
        meshes.push_back(std::move(room));
    }
    // Reported once after the loop, however many meshes failed.
    if (!complete)
        ReportIncomplete();
    return 0;
}

// Does nothing without a physics world, so the body pointer can stay empty and has to be tested
// before use, as the destructor does.
void D3FrameRoom::CreatePhysicsBody(RoomMesh& room) {
    if (!physicsWorld)
        return;
    room.mesh->ExtractGeometry(device);
    room.body = std::make_unique<PhysicsBody>();
    room.body->CreateFromMesh(*room.mesh, physicsWorld);
    room.body->MakeStatic();
}

plat::gl::Result D3FrameRoom::RestoreDeviceObjects() {
    for (RoomMesh& room : meshes)
        room.mesh->RestoreDeviceObjects(device);
    return 0;
}

plat::gl::Result D3FrameRoom::InvalidateDeviceObjects() {
    for (RoomMesh& room : meshes)
        room.mesh->InvalidateDeviceObjects();
    return 0;
}

// Only the meshes' contents are destroyed; the entries stay in the list with their tags and
// physics bodies.
plat::gl::Result D3FrameRoom::DeleteDeviceObjects() {
    for (RoomMesh& room : meshes)
        room.mesh->Destroy();
    return 0;
}

void D3FrameRoom::DrawMesh(CD3DMesh& mesh) const {
    mesh.Render(device, true, true);
}

void D3FrameRoom::RenderPlain(const plat::gl::Matrix& world) {
    DXRuntime* runtime = GetDXRuntime();
    if (!device || !runtime)
        return;
    device->SetMaterial(RoomGrey(1));
    runtime->SetTransform(plat::gl::kWorld, world);
    if (HasRoomFlag())
        for (RoomMesh& room : meshes) {
            if (!room.shell)
                continue;
            runtime->SetTextureStageMode(8);
            runtime->SetColorArg1(0, d3state::kArgTexture);
            runtime->SetColorArg2(0, kRoomArgCurrent);
            // Selecting the first argument shows the texture's colour as it is, without lighting;
            // the second argument then has no effect.
            runtime->SetColorOp(0, d3state::kOpSelectArg1);
            DrawMesh(*room.mesh);
        }
    runtime->SetAlphaBlend(false, 0, 0);
}

// Shared start of the scenery passes. A null result means nothing was set and the caller must
// stop; otherwise the caller has to end the blending and restore the white material itself.
DXRuntime* D3FrameRoom::BeginScenery(const RoomSceneryRecord& record, float grey) const {
    DXRuntime* runtime = GetDXRuntime();
    if (!device || !runtime)
        return nullptr;
    device->SetMaterial(RoomGrey(grey));
    runtime->SetTransform(plat::gl::kWorld, record.world);
    if (record.blended)
        runtime->SetAlphaBlend(true, kRoomBlendSourceAlpha, kRoomBlendSourceAlpha);
    return runtime;
}

void D3FrameRoom::RenderScenery(const RoomSceneryRecord& record) {
    DXRuntime* runtime = BeginScenery(record, 0.5f);
    if (!runtime)
        return;
    if (HasRoomFlag())
        for (RoomMesh& room : meshes) {
            if (room.shell)
                continue;
            if (room.environment) {
                runtime->SetTextureStageMode(2, 2);
                runtime->SetTexture(1, record.sceneryTexture);
            } else {
                // Clears the second stage, so that the scenery texture of a reflecting mesh drawn
                // earlier doesn't carry over to this one.
                runtime->SetTexture(1, nullptr);
                runtime->SetColorArg1(0, d3state::kArgTexture);
                runtime->SetColorArg2(0, kRoomArgCurrent);
            }
            DrawMesh(*room.mesh);
        }
    runtime->SetAlphaBlend(false, 0, 0);
    runtime->SetCullMode(kRoomCullCounterClockwise);
    runtime->SetZWriteEnable(true);
    device->SetMaterial(RoomGrey(1));
}

void D3FrameRoom::RenderEffect(const RoomEffectRecord& record) {
    DXRuntime* runtime = GetDXRuntime();
    if (!record.effect || !runtime || !device)
        return;
    runtime->SetEffect(record.effect);
    for (RoomMesh& room : meshes) {
        // The shell never goes through the effect; glass is left out only where the room's
        // SkipsGlassInEffect says so.
        if (room.shell || (room.glass && SkipsGlassInEffect()))
            continue;
        // In a depth-only pass the technique stays as it was set before the call, and no textures
        // are bound here or in the loop below.
        if (!record.depthOnly) {
            const bool textured = HasTextureCoordinates(*room.mesh);
            // Without texture coordinates a mesh takes the diffuse technique, even if it is tagged
            // as reflecting; only textured meshes are split between RenderScene and
            // RenderScenePlane.
            runtime->SetEffectTechnique(
                SString(textured ? (room.environment ? "RenderScene" : "RenderScenePlane")
                                 : "RenderSceneDiffuse"));
            runtime->SetEffectSecondTexture(SString("g_txCube"),
                                            room.environment ? record.cubeTexture : nullptr);
        }
        runtime->SetEffectMatrix(SString("g_mWorldView"), record.world * record.view);
        std::uint32_t passes = 0;
        record.effect->Begin(passes);
        for (std::uint32_t pass = 0; pass < passes; ++pass) {
            record.effect->BeginPass(pass);
            for (std::uint32_t subset = 0; subset < room.mesh->GetSubsetCount(); ++subset) {
                if (!record.depthOnly)
                    runtime->SetEffectTexture(SString("g_txScene"), room.mesh->GetTexture(subset));
                // The subset's texture is set inside an open pass, so it must be committed before
                // the draw, or the subset would be drawn with the previous one's.
                runtime->CommitEffectChanges();
                if (const SceneMesh* mesh = room.mesh->GetDeviceMesh())
                    mesh->DrawSubset(device, subset);
            }
            record.effect->EndPass();
        }
        record.effect->End();
    }
}

// ---- The Mia room ----

bool D3FrameRoomMia::LoadsFor(const D3DesignSettings& settings) const {
    return settings.IsMiaDesign();
}

std::filesystem::path D3FrameRoomMia::ObjectFolder() const {
    return CharacterRoomFolder("Mia", "Objects");
}

std::filesystem::path D3FrameRoomMia::TextureFolder() const {
    return CharacterRoomFolder("Mia", "Textures");
}

const RoomNames& D3FrameRoomMia::Names() const {
    static const RoomNames names{
        {"nonreflecting"}, {"objects", "table"}, {}, {"objects", "sticks1"}, {}};
    return names;
}

void D3FrameRoomMia::PrepareMesh(CD3DMesh& mesh) {
    // Meshes without texture coordinates keep their format, which leaves HasTextureCoordinates
    // false for them when RenderEffect picks a technique.
    if (HasTextureCoordinates(mesh))
        mesh.SetFVF(device, kRoomLitFormat);
}

void D3FrameRoomMia::RenderScenery(const RoomSceneryRecord& record) {
    RenderCharacterScenery(record);
}

// The character rooms' scenery: the reflecting objects in the scenery texture, the glass only
// in the blended pass, the others only in the plain one.
void D3FrameRoom::RenderCharacterScenery(const RoomSceneryRecord& record) {
    DXRuntime* runtime = BeginScenery(record, 1);
    if (!runtime)
        return;
    for (RoomMesh& room : meshes) {
        if (room.shell)
            continue;
        // This pass goes by the always tag alone: glass isn't sorted out, and each mesh drawn gets
        // the scenery texture.
        if (record.sceneryOnly) {
            if (!room.always)
                continue;
            runtime->SetTextureStageMode(2, 2);
            runtime->SetTexture(1, record.sceneryTexture);
        } else {
            // Lets glass through only when blended and the rest only when not, so two calls, one
            // of each kind, draw every mesh but the shell exactly once.
            if (record.blended != room.glass)
                continue;
            if (room.environment) {
                runtime->SetTextureStageMode(2, 2);
                runtime->SetColorArg1(0, d3state::kArgTexture);
                runtime->SetColorArg2(0, kRoomArgCurrent);
                // Multiplies the mesh's own texture by the current colour, so lighting still
                // shades it.
                runtime->SetColorOp(0, kRoomOpModulate);
                runtime->SetTexture(1, record.sceneryTexture);
            } else {
                runtime->SetTextureStageMode(record.blended ? 6 : 8);
            }
        }
        DrawMesh(*room.mesh);
    }
    if (record.blended)
        runtime->SetAlphaBlend(false, 0, 0);
    device->SetMaterial(RoomGrey(1));
}

// ---- The Turk's room ----

std::filesystem::path D3FrameRoomTurk::ObjectFolder() const {
    return CharacterRoomFolder("Turk", "Objects");
}

std::filesystem::path D3FrameRoomTurk::TextureFolder() const {
    return CharacterRoomFolder("Turk", "Textures");
}

const RoomNames& D3FrameRoomTurk::Names() const {
    static const RoomNames names{{"oem1x", "oem2x"},
                                 {"em1x", "em2x"},
                                 {"glass"},
                                 {"oem2x", "em2x", "piecebox"},
                                 {"piecebox"}};
    return names;
}

// Unlike the base's pass, this one draws the shell in the two-stage mode that reflecting meshes
// use. It binds nothing to the second stage itself.
void D3FrameRoomTurk::RenderPlain(const plat::gl::Matrix& world) {
    DXRuntime* runtime = GetDXRuntime();
    if (!device || !runtime)
        return;
    device->SetMaterial(RoomGrey(1));
    runtime->SetTransform(plat::gl::kWorld, world);
    if (HasRoomFlag())
        for (RoomMesh& room : meshes)
            if (room.shell) {
                runtime->SetTextureStageMode(2, 2);
                DrawMesh(*room.mesh);
            }
    runtime->SetAlphaBlend(false, 0, 0);
}

void D3FrameRoomTurk::RenderScenery(const RoomSceneryRecord& record) {
    RenderCharacterScenery(record);
}
