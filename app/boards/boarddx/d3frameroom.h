#pragma once
// D3FrameRoom: the scenery around the board (walls, table, chairs), a scene node made of the
// meshes of one folder. Each mesh takes its roles from its name (the walls drawn only in the
// plain pass, reflecting objects with the scenery texture, glass in the blended pass, objects
// drawn in the scenery-texture pass, static physics obstacles), and the room draws them in the
// passes the scene calls. D3FrameRoom is the room of the design "quarnroom" (empty for any
// other design); D3FrameRoomMia and D3FrameRoomTurk are the character designs' rooms.
#include "app/game/d3physics/physicsbody.h"
#include "app/game/d3scene/cd3dmesh.h"
#include "app/game/d3scene/d3frame.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class D3DesignSettings;
class DXRuntime;
class PhysicsWorld;

// What the scenery pass draws with: the world matrix, the scenery texture (may be null), the
// blended pass (flag A) and the scenery-texture pass (flag B).
struct RoomSceneryRecord {
    plat::gl::Matrix world = plat::gl::Matrix::Identity();
    plat::gl::Texture* sceneryTexture = nullptr;
    bool blended = false;
    bool sceneryOnly = false;
};

// The effect pass: the effect (may be null), the matrices, the cube texture and whether only
// the depth is drawn (no textures or materials set).
struct RoomEffectRecord {
    plat::gl::Effect* effect = nullptr;
    plat::gl::Matrix world = plat::gl::Matrix::Identity();
    plat::gl::Matrix view = plat::gl::Matrix::Identity();
    plat::gl::Matrix projection = plat::gl::Matrix::Identity();
    plat::gl::Texture* cubeTexture = nullptr;
    bool depthOnly = false;
};

// One mesh of a room with its roles and, for a physics obstacle, its static body.
struct RoomMesh {
    std::unique_ptr<CD3DMesh> mesh;
    bool shell = false;
    bool environment = false;
    bool glass = false;
    bool always = false;
    std::unique_ptr<PhysicsBody> body;
};

// The roles the names of a room's meshes give.
struct RoomNames {
    std::vector<std::string> shell, environment, glass, always, physics;
};

class D3FrameRoom : public D3Frame {
public:
    // Shown when a room's folder is missing or one of its meshes is damaged (the board is
    // drawn without them).
    static constexpr const char* kIncompleteRoomText =
        "Some meshes of the room are missing or damaged; the board is drawn without them.";

    explicit D3FrameRoom(D3Scene* scene = nullptr) : D3Frame(scene) {}
    ~D3FrameRoom() override;

    plat::gl::Result RestoreDeviceObjects() override;
    plat::gl::Result InvalidateDeviceObjects() override;
    plat::gl::Result DeleteDeviceObjects() override;
    void SetWorldMatrix(plat::gl::Matrix) override {}
    // Loads the meshes when the design has this room (see LoadsFor); 0.
    plat::gl::Result InitDeviceObjects() override;
    // The walls (shells), only when the design has its room flag.
    virtual void RenderPlain(const plat::gl::Matrix& world);
    // The furniture that is not a shell.
    virtual void RenderScenery(const RoomSceneryRecord& record);
    // The furniture through the effect (shadow map and effect drawing).
    virtual void RenderEffect(const RoomEffectRecord& record);

    // The device (not owned), the design settings (not owned), the physics world of the
    // obstacles (not owned; null: none) and the folder holding "3d" (until set: the scenery
    // settings' design root).
    void SetDevice(plat::gl::Device* value) { device = value; }
    void SetDesign(const D3DesignSettings* value) { design = value; }
    void SetPhysicsWorld(PhysicsWorld* value) { physicsWorld = value; }
    void SetDataRoot(const std::filesystem::path& folder) { dataRoot = folder; }
    // Where the incomplete room's text goes (until set: the feedback manager's information).
    void SetMessageSink(std::function<void(const char*)> sink) { messageSink = std::move(sink); }

    const std::vector<RoomMesh>& GetMeshes() const { return meshes; }
    // The loaded mesh of the name; null when there is none.
    const RoomMesh* FindMesh(const std::string& name) const;

protected:
    // Whether the design has this room.
    virtual bool LoadsFor(const D3DesignSettings& settings) const;
    // The room's folders below the data root: its meshes and its textures.
    virtual std::filesystem::path ObjectFolder() const;
    virtual std::filesystem::path TextureFolder() const;
    virtual const RoomNames& Names() const;
    // A mesh just loaded, before its roles are read (the Mia room converts its format).
    virtual void PrepareMesh(CD3DMesh&) {}
    // A static obstacle of the mesh in the physics world.
    void CreatePhysicsBody(RoomMesh& mesh);
    bool HasRoomFlag() const;
    // The folder of a character room of the design's room quality.
    std::filesystem::path CharacterRoomFolder(const char* character, const char* leaf) const;
    std::filesystem::path DataRoot() const;
    void DrawMesh(CD3DMesh& mesh) const;
    void ReportIncomplete() const;
    // The scenery pass of the character rooms.
    void RenderCharacterScenery(const RoomSceneryRecord& record);
    // The start of a scenery pass: the grey material, the record's world and, in the blended
    // pass, blending by the source alpha; the run-time object, null when nothing is drawn.
    DXRuntime* BeginScenery(const RoomSceneryRecord& record, float grey) const;
    // Whether the effect pass leaves out the glass (the Turk's room).
    virtual bool SkipsGlassInEffect() const { return false; }

    const D3DesignSettings* design = nullptr;
    std::vector<RoomMesh> meshes;

private:
    PhysicsWorld* physicsWorld = nullptr;
    std::filesystem::path dataRoot;
    std::function<void(const char*)> messageSink;
};

class D3FrameRoomMia : public D3FrameRoom {
public:
    using D3FrameRoom::D3FrameRoom;
    void RenderScenery(const RoomSceneryRecord& record) override;

protected:
    bool LoadsFor(const D3DesignSettings& settings) const override;
    std::filesystem::path ObjectFolder() const override;
    std::filesystem::path TextureFolder() const override;
    const RoomNames& Names() const override;
    void PrepareMesh(CD3DMesh& mesh) override;
};

class D3FrameRoomTurk : public D3FrameRoom {
public:
    using D3FrameRoom::D3FrameRoom;
    void RenderPlain(const plat::gl::Matrix& world) override;
    void RenderScenery(const RoomSceneryRecord& record) override;

protected:
    bool LoadsFor(const D3DesignSettings&) const override { return true; }
    bool SkipsGlassInEffect() const override { return true; }
    std::filesystem::path ObjectFolder() const override;
    std::filesystem::path TextureFolder() const override;
    const RoomNames& Names() const override;
};
