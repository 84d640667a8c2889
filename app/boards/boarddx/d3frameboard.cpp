/*
 * Draws the plain board and serves as the base for boards of other designs, which can replace its
 * hooks and passes. `InitDeviceObjects` loads textures and the piece set, `RestoreDeviceObjects`
 * creates buffers, geometry and label texts, and `InvalidateDeviceObjects` and
 * `DeleteDeviceObjects` undo these two steps. The vertices stay in vectors in main memory and are
 * handed to the device at each draw, while the vertex buffers are only named as streams. Sizes
 * derive from the square size setting, which is read again at each call. Pieces, their offsets and
 * their physics bodies are left to the `PieceContainer`, and picking works on plain rectangles in
 * board coordinates.
 */
#include "app/boards/boarddx/d3frameboard.h"

#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3scene.h"
#include "app/boards/boarddx/d3statevalues.h"
#include "app/boards/boarddx/designs/designfactory.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/d3scene/texturefile.h"
#include "app/game/direct3d/dxruntime.h"
#include "app/looks/boardsettings/d3sceneryparams.h"
#include "platform/gl/textureimage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

using dxmath::Vector3f;

// The square size setting 55 corresponds to 2.6 world units, and the other board measures are
// scaled from this pair.
constexpr float kFrameSquareSize = 2.6f;
constexpr float kFrameSquareSetting = 55.0f;
constexpr float kFloorHalf = 50.0f;
// Slightly below the playing surface at height 0, so that the two planes do not coincide and
// flicker.
constexpr float kFloorHeight = -0.01f;
constexpr float kRimTextureDepth = 0.03f;
constexpr float kRingHeight = 0.02f;
// Points on a rectangle's edge count as inside it, so a ray on the line between two squares
// hits both and the later square wins.
constexpr float kEdgeTolerance = 1e-5f;

Vector3f Sub(const Vector3f& a, const Vector3f& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vector3f Cross(const Vector3f& a, const Vector3f& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const Vector3f& a, const Vector3f& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The ray-triangle test: the ray from the origin along the direction crosses the triangle in
// front of the origin.
bool RayHitsTriangle(const Vector3f& p0, const Vector3f& p1, const Vector3f& p2,
                     const Vector3f& origin, const Vector3f& direction) {
    // The Möller-Trumbore method: `u` and `v` are the hit point's barycentric coordinates, found
    // without computing the triangle's plane first.
    const Vector3f edge1 = Sub(p1, p0);
    const Vector3f edge2 = Sub(p2, p0);
    const Vector3f p = Cross(direction, edge2);
    const float det = Dot(edge1, p);
    // A determinant near zero means that the ray runs parallel to the triangle or that the
    // triangle has no area. Testing the absolute value accepts hits from both faces, so the
    // winding of the corners does not matter to callers.
    if (std::fabs(det) < 1e-12f)
        return false;
    const float inverse = 1.0f / det;
    const Vector3f t = Sub(origin, p0);
    const float u = Dot(t, p) * inverse;
    if (u < -kEdgeTolerance || u > 1 + kEdgeTolerance)
        return false;
    const Vector3f q = Cross(t, edge1);
    const float v = Dot(direction, q) * inverse;
    if (v < -kEdgeTolerance || u + v > 1 + kEdgeTolerance)
        return false;
    // The value compared is the distance along the ray in units of the direction's length; a
    // negative one lies behind the origin.
    return Dot(edge2, q) * inverse >= 0;
}

plat::gl::SceneVertex Lit(float x, float y, float z, float nx, float ny, float nz, float u,
                          float v) {
    return {x, y, z, nx, ny, nz, u, v};
}

// The two triangles (top a, top b, bottom a) and (bottom a, top b, bottom b) of a wall.
void AddWall(std::vector<Vector3f>& out, Vector3f a, Vector3f b, float top, float bottom,
             bool reversed) {
    // Only x and z of the two ends are used; the heights come from `top` and `bottom`.
    const Vector3f ta{a.x, top, a.z}, tb{b.x, top, b.z};
    const Vector3f ba{a.x, bottom, a.z}, bb{b.x, bottom, b.z};
    // Both branches cover the same rectangle with the same diagonal, but the reversed one has the
    // opposite winding and so faces the other way.
    if (reversed)
        out.insert(out.end(), {tb, ta, ba, tb, ba, bb});
    else
        out.insert(out.end(), {ta, tb, ba, ba, tb, bb});
}

// The ends of the four sides in the order front, right, back, left at half width w.
std::array<std::array<Vector3f, 2>, 4> Sides(float w) {
    // Each side starts where the one before it ended, so the four walls close into a loop and
    // share one winding direction.
    return {{{{{-w, 0, -w}, {w, 0, -w}}},
             {{{w, 0, -w}, {w, 0, w}}},
             {{{w, 0, w}, {-w, 0, w}}},
             {{{-w, 0, w}, {-w, 0, -w}}}}};
}

} // namespace

float D3FrameBoard::GetSquareSize() const {
    // Setting 55 gives 2.6 and 110 gives 5.2; without settings the board has the size for 55.
    // Picking follows a changed setting at once, but the drawn geometry keeps the old size until
    // `BuildGeometry` and `BuildRing` run again.
    const float setting = settings ? float(settings->GetSquareSize()) : kFrameSquareSetting;
    return setting / kFrameSquareSetting * kFrameSquareSize;
}

float D3FrameBoard::GetHalfExtent() const {
    // The extent factor is the half edge at the standard square size. A factor of 11.4 yields 11.4
    // at setting 55 and 22.8 at 110.
    return GetSquareSize() * extentFactor / kFrameSquareSize;
}

float D3FrameBoard::GetRimDepth() const {
    // Half a unit at setting 55, growing with the squares like the half extent.
    return GetSquareSize() * 0.5f / kFrameSquareSize;
}

Vector3f D3FrameBoard::GetSquareCentre(int square) const {
    const float s = GetSquareSize();
    // The square number is file times 8 plus rank, with files along x and ranks along z. At square
    // size 2.6, square 0 lies at (-9.1, 0, -9.1) and square 8, one file on, at (-6.5, 0, -9.1).
    Vector3f centre{s * float(square / 8 - 4) + s / 2, 0, s * float(square % 8 - 4) + s / 2};
    // Negating x and z turns the board half a circle about its centre, so square 0 lands where
    // square 63 was.
    if (turned)
        centre = {-centre.x, -centre.y, -centre.z};
    return centre;
}

// The container receives `this` while the frame is still being constructed, so its constructor
// must not rely on the frame's remaining members or on a derived class.
D3FrameBoard::D3FrameBoard(D3Scene* scene, D3DesignSettings* settings)
    : D3Frame(scene), settings(settings), pieces(std::make_unique<PieceContainer>(this)),
      smallFont(std::make_unique<TextureFont>(SString("Arial"), kSmallFontHeight, 0)),
      largeFont(std::make_unique<TextureFont>(SString("Arial"), 22, TextureFont::kBold)) {
    pieces->SetDesign(settings);
    // Read once here, unlike the square size; a later change of design name does not alter the
    // factor by itself.
    if (settings)
        extentFactor = float(settings->GetBoardHalfExtent());
}

D3FrameBoard::~D3FrameBoard() {
    // The body is destroyed explicitly before the member's own destructor releases the object.
    if (physicsBody)
        physicsBody->Destroy();
}

plat::gl::Result D3FrameBoard::InitDeviceObjects() {
    // The runtime gets the device before the hooks and loaders below run, as they may draw on
    // either.
    if (DXRuntime* runtime = GetDXRuntime(); runtime && device)
        runtime->SetDevice(device);
    PreInitFirst();
    PreInitSecond();
    PreInitThird();
    LoadBoardTexture();
    plat::gl::Result result = LoadPieceSet();
    if (device) {
        smallFont->InitDeviceObjects(device);
        largeFont->InitDeviceObjects(device);
    }
    whiteSide = true;
    static constexpr const char* kArrowFiles[] = {"ArrowRed.tga", "ArrowGreen.tga",
                                                  "ArrowYellow.tga"};
    for (std::size_t i = 0; i < 3; ++i) {
        arrowTextures[i].reset();
        // The arrow pictures are optional here: a missing file leaves its slot empty and shows no
        // message, in contrast to `LoadDesignTexture`.
        const std::filesystem::path path = DesignFile(kArrowFiles[i]);
        std::error_code error;
        if (std::filesystem::exists(path, error))
            result = LoadTextureFile(device, path, arrowTextures[i]);
    }
    return result;
}

std::int32_t D3FrameBoard::LoadPieceSet() {
    pieces->SetDesign(settings);
    // Without settings or device there is nothing to load, and this counts as success. The
    // container has been given the settings pointer by then in either case.
    if (!settings || !device)
        return 0;
    return pieces->LoadPieceSet(device, *settings, GetDataRoot());
}

std::filesystem::path D3FrameBoard::GetDataRoot() const {
    // An explicitly set root takes precedence over the one of the scenery parameters.
    if (!dataRoot.empty())
        return dataRoot;
    return std::filesystem::path(D3SceneryParams::GetDesignRoot().GetFull().GetStr());
}

std::filesystem::path D3FrameBoard::GetDesignFolder() const {
    // The name is copied into a `std::string` within this statement, since the temporary `SString`
    // that owns the characters ends with it.
    const std::string design = settings ? settings->GetDesignName().GetStr() : "";
    // This stays in "3d/MATERIAL" for all designs. Only the board texture follows
    // `GetMaterialFolder`, so a character design takes its board picture from "3d/MATERIAL9" and
    // the files found through `DesignFile` from here.
    return FindFileNoCase(GetDataRoot(), std::string("3d/MATERIAL/") + design);
}

std::filesystem::path D3FrameBoard::GetBoardTextureFolder() const {
    if (!settings)
        return GetDesignFolder();
    return FindFileNoCase(GetDataRoot(), std::string(settings->GetMaterialFolder().GetStr()) + "/" +
                                             settings->GetDesignName().GetStr());
}

std::filesystem::path D3FrameBoard::DesignFile(const std::string& name) const {
    return FindFileNoCase(GetDesignFolder(), name);
}

namespace {

bool FrameFileExists(const std::filesystem::path& path) {
    // The error code overload keeps an unreadable path from throwing; it then counts as not
    // existing.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Whether the picture is wider or higher than the device's largest texture (no larger than the
// largest the texture loader makes); a file that cannot be read has no size and passes.
bool FrameTooLarge(const std::filesystem::path& path, plat::gl::Device* device) {
    plat::gl::DeviceCapsRecord caps;
    // Without a device or its capabilities no limit is known, so no picture is rejected.
    if (!device || device->GetDeviceCaps(caps) < 0)
        return false;
    std::uint32_t width = 0, height = 0;
    if (!ReadTextureFileSize(path, width, height))
        return false;
    // A picture exactly at the limit still passes; one side above it is enough to fail.
    return width > std::min(caps.maxTextureWidth, plat::gl::kMaxTextureSide) ||
           height > std::min(caps.maxTextureHeight, plat::gl::kMaxTextureSide);
}

} // namespace

// Picks one file by design, resolution and what exists, then loads it. The "simple" design uses
// bitmaps, the others try several formats in a fixed order.
plat::gl::Result D3FrameBoard::LoadBoardTexture() {
    const std::filesystem::path folder = GetBoardTextureFolder();
    const auto file = [&](const char* name) { return FindFileNoCase(folder, name); };
    std::filesystem::path chosen = file("board.bmp");
    const bool simple = settings && settings->GetDesignName() == SString("simple");
    if (simple) {
        // The large bitmap is replaced by the low one only when the device cannot hold it.
        if (FrameTooLarge(chosen, device))
            chosen = file("boardlow.bmp");
    } else {
        // The low picture is chosen first, in the order dds, jpg, tga, and stays chosen unless the
        // resolution is 1.
        chosen = file("boardlow.dds");
        if (!FrameFileExists(chosen))
            chosen = file("boardlow.jpg");
        if (!FrameFileExists(chosen))
            chosen.replace_extension("tga");
        // Only the value 1 selects the full picture, searched as dds, tga, jpg. The size check
        // applies to the jpg alone. A missing jpg has no size and remains chosen, so the load
        // below reports the failure.
        if (settings && settings->GetBoardResolution() == 1) {
            chosen = file("board.dds");
            if (!FrameFileExists(chosen))
                chosen = file("board.tga");
            if (!FrameFileExists(chosen)) {
                chosen = file("board.jpg");
                if (FrameTooLarge(chosen, device))
                    chosen = file("boardlow.jpg");
            }
        }
    }
    // The old texture goes first, so a failed load does not leave the previous design's board on
    // screen.
    boardTexture.reset();
    const plat::gl::Result result = LoadTextureFile(device, chosen, boardTexture);
    // The message is for files that exist but could not be loaded; a missing file is reported
    // through the result alone.
    if (result < 0 && FrameFileExists(chosen))
        ShowMessage(SString("LoadBoard texture ") + SString(chosen.string().c_str()) +
                    SString(" failed :") + SString(std::to_string(result).c_str()));
    return result;
}

void D3FrameBoard::ShowMessage(const SString& text) const {
    // A message sink, when set, takes the text instead of the feedback manager; with neither, the
    // text is dropped.
    if (messageSink)
        messageSink(text);
    else if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(text);
}

// Has a side effect on failure: it shows the missing file's path to the user. Use
// `FrameFileExists` for files that may be absent.
bool D3FrameBoard::CheckFileExists(const std::filesystem::path& path) const {
    if (FrameFileExists(path))
        return true;
    ShowMessage(GetMessageText(kMissingFileMessage) + SString(": ") +
                SString(path.string().c_str()));
    return false;
}

bool D3FrameBoard::LoadDesignMesh(std::unique_ptr<D3Object>& object, const std::string& name,
                                  bool keepFormat) {
    std::filesystem::path path = DesignFile(name);
    if (!object)
        object = std::make_unique<D3Object>();
    // On failure the object is released, so a non-null pointer after this call means a loaded
    // mesh. An object passed in is reused for loading, and it too is lost when the load fails.
    if (!FrameFileExists(path) || !D3Scene::CreateObject(device, *object, path)) {
        object.reset();
        return false;
    }
    // Meshes are converted to the lit vertex format, with position, normal and texture
    // coordinates, unless the caller wants the format of the file.
    if (!keepFormat)
        object->SetVertexFormat(d3state::kFormatLit);
    return true;
}

plat::gl::Result D3FrameBoard::LoadDesignTexture(std::unique_ptr<plat::gl::Texture>& texture,
                                                 const std::string& name) {
    // Emptied before the file check, so each failure leaves a null texture.
    texture.reset();
    const std::filesystem::path path = DesignFile(name);
    if (!CheckFileExists(path))
        return plat::gl::kFileNotFound;
    return LoadTextureFile(device, path, texture);
}

plat::gl::Result
D3FrameBoard::LoadArrowCopies(std::array<std::unique_ptr<plat::gl::Texture>, 3>& copies,
                              plat::gl::Result start) {
    static constexpr const char* kArrowCopies[] = {"ArrowRed.tga", "ArrowGreen.tga",
                                                   "ArrowYellow.tga"};
    plat::gl::Result result = start;
    for (std::size_t i = 0; i < 3; ++i) {
        const plat::gl::Result loaded = LoadDesignTexture(copies[i], kArrowCopies[i]);
        // Missing files are skipped, so the result is that of the last arrow file present, or
        // `start` when none of the three exists.
        if (loaded != plat::gl::kFileNotFound)
            result = loaded;
    }
    return result;
}

void D3FrameBoard::DrawEffectSubsets(D3Object* mesh, const char* textureParameter) const {
    DXRuntime* runtime = GetDXRuntime();
    if (!mesh || !runtime)
        return;
    for (std::uint32_t subset = 0; subset < mesh->GetSubsetCount(); ++subset) {
        // A parameter set between `BeginPass` and `EndPass` takes effect only after a commit, so
        // each subset sets its texture, commits and then draws.
        runtime->SetEffectTexture(SString(textureParameter), mesh->GetTexture(subset));
        runtime->CommitEffectChanges();
        mesh->DrawSubset(subset);
    }
}

void D3FrameBoard::RunEffectPasses(plat::gl::Effect& effect, const std::function<void()>& body) {
    std::uint32_t passes = 0;
    // `Begin` fills in the number of passes. The body runs once per pass, and must commit the
    // parameters it sets before it draws.
    effect.Begin(passes);
    for (std::uint32_t pass = 0; pass < passes; ++pass) {
        effect.BeginPass(pass);
        body();
        effect.EndPass();
    }
    effect.End();
}

plat::gl::Result D3FrameBoard::RenderMeshBoard(D3Object* mesh, const BoardPassRecord& record,
                                               std::uint32_t source, std::uint32_t destination,
                                               bool whiteMaterial) {
    DXRuntime* runtime = DrawingRuntime();
    if (!runtime)
        return 0;
    // Blending is enabled only for translucent boards but switched off below in both cases, so
    // later passes start opaque.
    if (record.translucent)
        runtime->SetAlphaBlend(true, source, destination);
    runtime->SetTextureStageMode(8);
    // Alpha is taken from the texture alone, without the material's share.
    runtime->SetAlphaOp(0, d3state::kOpSelectArg1);
    runtime->SetAlphaArg1(0, d3state::kArgTexture);
    runtime->SetTransform(plat::gl::kWorld, record.world);
    if (whiteMaterial)
        SetPlainMaterial(1, 1, 1, 1);
    if (mesh)
        mesh->Render(nullptr);
    runtime->SetAlphaBlend(false, source, destination);
    return 0;
}

void D3FrameBoard::RenderMeshEffect(D3Object* mesh, const EffectPassRecord& record, float lift) {
    DXRuntime* runtime = DrawingRuntime();
    if (!runtime || !record.effect)
        return;
    runtime->SetEffect(record.effect);
    runtime->SetEffectTechnique(SString(record.shadowPass ? "RenderShadow" : "RenderScene"));
    runtime->SetEffectMatrix(SString("g_mWorldView"),
                             dxmath::MatrixTranslation(0, lift, 0) * record.view);
    RunEffectPasses(*record.effect, [&] {
        // These values need no commit of their own, because `DrawEffectSubsets` commits before
        // each subset.
        runtime->SetEffectVector(SString("g_vMaterial"), {0.8f, 0.8f, 0.8f, 0});
        runtime->SetEffectSecondTexture(SString("g_txCube"), nullptr);
        DrawEffectSubsets(mesh);
    });
}

void D3FrameBoard::CreatePieceObjects() {
    // The pieces come first, then the board's own body, and the hook last, so that a derived class
    // finds both in place.
    pieces->CreatePieceObjects();
    CreatePhysicsBody();
    AfterPieceObjects();
}

bool D3FrameBoard::ForEachPlacedPiece() {
    bool answer = false;
    for (int square = 0; square < 64; ++square) {
        plat::gl::Matrix expected, actual;
        answer = pieces->GetBodyDeviation(square, expected, actual) &&
                 StraightenPiece(square, expected, actual);
    }
    return answer;
}

void D3FrameBoard::CreatePhysicsBody() {
    if (!settings || !settings->GetPhysics())
        return;
    physicsBody = std::make_unique<PhysicsBody>();
    // With a room the body has a fixed size, independent of the square setting. Otherwise it
    // follows the board: for "wood" at setting 55 the arguments are 11.18, 0.5 and 11.18.
    if (settings->HasRoom())
        physicsBody->CreateBox(physicsWorld, 35.672f, 0.5f, 17.15f);
    else
        physicsBody->CreateBox(physicsWorld, GetHalfExtent(), GetRimDepth(), GetHalfExtent());
}

// Fonts must be restored before the labels at the end, since `CreateTextMesh` refuses to work
// without a font texture.
plat::gl::Result D3FrameBoard::RestoreDeviceObjects() {
    pieces->RestoreDeviceObjects();
    if (device) {
        smallFont->RestoreDeviceObjects();
        largeFont->RestoreDeviceObjects();
    }
    CreateBuffers();
    const plat::gl::Result result = BuildGeometry();
    BuildRing();
    // Lets `DeleteDeviceObjects` know that there is geometry to clear.
    built = true;
    // The coordinate labels, letters then digits, in the labels' font.
    for (int i = 0; i < 8; ++i) {
        float width = 0;
        const char letter[2] = {char('A' + i), 0}, digit[2] = {char('1' + i), 0};
        // Letters take slots 0 to 7 and digits 8 to 15, the same order as in `GetLabelPlacements`.
        // The measured width is not needed for them.
        CreateTextMesh(*largeFont, labelMeshes[std::size_t(i)], SString(letter), width);
        CreateTextMesh(*largeFont, labelMeshes[std::size_t(8 + i)], SString(digit), width);
    }
    return result;
}

// The buffers the passes name as their streams, in the sizes of their vertices.
void D3FrameBoard::CreateBuffers() {
    if (!device)
        return;
    const auto make = [this](std::unique_ptr<plat::gl::VertexBuffer>& buffer, std::uint32_t bytes) {
        buffer.reset();
        // A buffer that could not be created stays null, and the passes that test it then skip
        // their drawing.
        if (device->CreateVertexBuffer(bytes, buffer) < 0)
            buffer.reset();
    };
    // A lit vertex has eight floats, 32 bytes, and a bare position three, 12 bytes. The counts
    // must match the builders: 6 for the floor, 24 for four walls and 30 for four walls plus a
    // bottom.
    make(floorBuffer, 6 * 32);
    make(surfaceBuffer, kSurfaceVertices * 32);
    make(sideBuffer, 24 * 12);
    make(blockBuffer, 30 * 12);
    make(ringBuffer, kRingSegments * 6 * 12);
}

plat::gl::Result D3FrameBoard::InvalidateDeviceObjects() {
    smallFont->InvalidateDeviceObjects();
    largeFont->InvalidateDeviceObjects();
    pieces->InvalidateDeviceObjects();
    // Clearing the cached line together with its mesh makes the next `ShowClockTexts` measure the
    // text anew with the restored font.
    lastClockText = SString();
    clockTextMesh.reset();
    for (auto& label : labelMeshes)
        label.reset();
    // The vertex vectors survive this step; only `DeleteDeviceObjects` clears them.
    floorBuffer.reset();
    surfaceBuffer.reset();
    sideBuffer.reset();
    blockBuffer.reset();
    ringBuffer.reset();
    return 0;
}

plat::gl::Result D3FrameBoard::DeleteDeviceObjects() {
    for (auto& texture : arrowTextures)
        texture.reset();
    boardTexture.reset();
    floorTexture.reset();
    if (device) {
        smallFont->DeleteDeviceObjects();
        largeFont->DeleteDeviceObjects();
        pieces->DeleteDeviceObjects();
    }
    // A second call without a restore in between ends here, so `releases` counts one per built
    // geometry.
    if (!built)
        return 0;
    floorVertices.clear();
    surfaceVertices.clear();
    sideVertices.clear();
    blockVertices.clear();
    ringVertices.clear();
    built = false;
    ++releases;
    return 0;
}

plat::gl::Result D3FrameBoard::BuildGeometry() {
    BuildFloor();
    BuildSurface();
    BuildWalls();
    return 0;
}

void D3FrameBoard::BuildFloor() {
    const float h = kFloorHalf, y = kFloorHeight;
    // A square of 100 by 100 units centred under the board, its normals pointing up. Its size is
    // fixed and does not follow the square setting.
    floorVertices = {Lit(-h, y, -h, 0, 1, 0, 0, 1), Lit(-h, y, h, 0, 1, 0, 1, 1),
                     Lit(h, y, h, 0, 1, 0, 1, 0),   Lit(-h, y, -h, 0, 1, 0, 0, 1),
                     Lit(h, y, h, 0, 1, 0, 1, 0),   Lit(h, y, -h, 0, 1, 0, 0, 0)};
}

void D3FrameBoard::BuildSurface() {
    const float k = GetHalfExtent();
    const float d = GetRimDepth();
    // The surface is divided into a grid of equal cells instead of two large triangles, which
    // gives lighting computed per vertex more points to work with.
    const float cell = 2 * k / kGridCells;
    surfaceVertices.clear();
    surfaceVertices.reserve(kSurfaceVertices);
    const auto at = [&](float x, float z) {
        // The first texture coordinate grows with z and the second falls as x grows: the corner
        // (-k, -k) maps to (0, 1) and (k, k) to (1, 0).
        return Lit(x, 0, z, 0, 1, 0, (z + k) / (2 * k), 1 - (x + k) / (2 * k));
    };
    for (int i = 0; i < kGridCells; ++i)
        for (int c = 0; c < kGridCells; ++c) {
            const float x0 = 2 * k * float(c) / kGridCells - k, x1 = x0 + cell;
            const float z0 = 2 * k * float(i) / kGridCells - k, z1 = z0 + cell;
            surfaceVertices.insert(surfaceVertices.end(), {at(x0, z0), at(x0, z1), at(x1, z1),
                                                           at(x0, z0), at(x1, z1), at(x1, z0)});
        }
    // The four rim strips go into the same vector, so they are drawn with the surface and its
    // texture. They have zero normals and stretch the texture's top 3 percent over the rim's
    // depth.
    for (const auto& [a, b] : Sides(k)) {
        const auto rim = [&](const Vector3f& p, float y, float u, float v) {
            return Lit(p.x, y, p.z, 0, 0, 0, u, v);
        };
        surfaceVertices.insert(surfaceVertices.end(),
                               {rim(a, 0, 0, 0), rim(b, 0, 1, 0), rim(a, -d, 0, kRimTextureDepth),
                                rim(a, -d, 0, kRimTextureDepth), rim(b, 0, 1, 0),
                                rim(b, -d, 1, kRimTextureDepth)});
    }
}

void D3FrameBoard::BuildWalls() {
    const float k = GetHalfExtent();
    const bool glass = settings && settings->GetDesignName() == SString("glass");
    // For most designs both shells sit just inside the board's edge, the block a little further in
    // than the sides, so that their faces do not coincide. The "glass" design insets both to nine
    // tenths.
    const float w1 = glass ? k * 0.9f : k * 0.9999f;
    const float w2 = glass ? k * 0.9f : k * 0.999f;
    sideVertices.clear();
    for (const auto& [a, b] : Sides(w1))
        AddWall(sideVertices, a, b, -0.001f, kBlockBottom, false);
    blockVertices.clear();
    for (const auto& [a, b] : Sides(w2))
        AddWall(blockVertices, a, b, -0.001f, kBlockBottom, true);
    const float y = kBlockBottom;
    // Closes the block underneath with two triangles, which brings it to the 30 vertices its
    // buffer is sized for.
    blockVertices.insert(
        blockVertices.end(),
        {{-w2, y, -w2}, {-w2, y, w2}, {w2, y, w2}, {-w2, y, -w2}, {w2, y, w2}, {w2, y, -w2}});
}

void D3FrameBoard::BuildRing() {
    const float s = GetSquareSize();
    ringVertices.clear();
    // The angle starts at the positive z axis and turns towards positive x.
    const auto ring = [&](double angle, float radius) {
        return Vector3f{float(std::sin(angle)) * radius, kRingHeight,
                        float(std::cos(angle)) * radius};
    };
    for (int j = 0; j < kRingSegments; ++j) {
        const double a = 2 * std::numbers::pi * j / kRingSegments;
        const double b = 2 * std::numbers::pi * (j + 1) / kRingSegments;
        // Each segment is a quad of two triangles between the radii of a third and a half square.
        // At square size 2.6 the ring runs from 0.87 to 1.3, so it just touches the edges of a
        // square centred on it.
        ringVertices.insert(ringVertices.end(), {ring(a, s / 3), ring(a, s / 2), ring(b, s / 3),
                                                 ring(b, s / 3), ring(a, s / 2), ring(b, s / 2)});
    }
}

bool D3FrameBoard::HitRectangle(const Vector3f& a, const Vector3f& b, const Vector3f& origin,
                                const Vector3f& direction) {
    // The corners `a` and `b` are opposite ends of a level rectangle and must have the same
    // height, since the other two corners borrow the height of `a`. The two triangles share the
    // diagonal from `a` to `b`.
    return RayHitsTriangle(a, {a.x, a.y, b.z}, b, origin, direction) ||
           RayHitsTriangle(a, {b.x, a.y, a.z}, b, origin, direction);
}

int D3FrameBoard::PickSquare(const Vector3f& origin, const Vector3f& direction) const {
    const float s = GetSquareSize();
    const float h = surfaceHeight;
    // The quadrants of 4 by 4 squares: files a-d ranks 1-4, a-d 5-8, e-h 1-4, e-h 5-8.
    static constexpr int kQuadrants[4][2] = {{0, 0}, {0, 4}, {4, 0}, {4, 4}};
    for (const auto& [firstFile, firstRank] : kQuadrants) {
        const Vector3f a{s * float(firstFile - 4), h, s * float(firstRank - 4)};
        const Vector3f b{a.x + 4 * s, h, a.z + 4 * s};
        // Testing four quadrants first limits the work to 16 of the 64 squares. The first quadrant
        // hit decides, so a ray on the line between quadrants belongs to the earlier one.
        if (!HitRectangle(a, b, origin, direction))
            continue;
        int result = -1;
        for (int file = firstFile; file < firstFile + 4; ++file)
            for (int rank = firstRank; rank < firstRank + 4; ++rank) {
                const Vector3f from{s * float(file - 4), h, s * float(rank - 4)};
                const Vector3f to{s * float(file - 3), h, s * float(rank - 3)};
                // The loop does not stop at a hit, so on a shared edge the later square wins. At
                // square size 2.6 and height 0, a ray straight down at x -7.8, z -9.1 touches
                // squares 0 and 8 and yields 8.
                if (HitRectangle(from, to, origin, direction))
                    result = file * 8 + rank;
            }
        return result;
    }
    return -1;
}

bool D3FrameBoard::IsOverBorder(const Vector3f& origin, const Vector3f& direction) const {
    const float s = GetSquareSize();
    const float outer = 4 * s * kBorderFactor;
    const float inner = 4 * s;
    // Over the border means inside the outer square but outside the 64 squares, at height 0. The
    // inner edge itself counts as part of the squares because of the tolerance.
    return HitRectangle({-outer, 0, -outer}, {outer, 0, outer}, origin, direction) &&
           !HitRectangle({-inner, 0, -inner}, {inner, 0, inner}, origin, direction);
}

DXRuntime* D3FrameBoard::DrawingRuntime() const {
    DXRuntime* runtime = GetDXRuntime();
    // Drawing needs both the runtime and a device. Passes obtain the runtime here and leave when
    // it is null, which is what allows them to use `device` without a further check.
    return device && runtime ? runtime : nullptr;
}

void D3FrameBoard::SetPlainMaterial(float r, float g, float b, float a) const {
    plat::gl::Material material;
    // Diffuse and ambient get the same colour, so a surface keeps its hue under either kind of
    // light. The caller must have made sure of the device.
    material.diffuse = {r, g, b, a};
    material.ambient = {r, g, b, a};
    device->SetMaterial(material);
}

plat::gl::Result D3FrameBoard::DrawLit(plat::gl::VertexBuffer* buffer,
                                       const std::vector<plat::gl::SceneVertex>& vertices) const {
    // The runtime and device are dereferenced directly, so a pass has to go through
    // `DrawingRuntime` before it draws.
    DXRuntime& runtime = *GetDXRuntime();
    runtime.SetFVF(d3state::kFormatLit);
    runtime.SetStreamSource0(buffer, 32);
    return device->DrawSceneTriangles(vertices.data(), std::uint32_t(vertices.size()));
}

// Position-only vertices go to the device as scene vertices without normals.
plat::gl::Result D3FrameBoard::DrawPositions(plat::gl::VertexBuffer* buffer,
                                             const std::vector<Vector3f>& positions) const {
    DXRuntime& runtime = *GetDXRuntime();
    runtime.SetFVF(d3state::kFormatPosition);
    runtime.SetStreamSource0(buffer, 12);
    // The device call takes full scene vertices only, so the positions are copied into a temporary
    // vector on each call, with normals and texture coordinates at zero.
    std::vector<plat::gl::SceneVertex> vertices;
    vertices.reserve(positions.size());
    for (const Vector3f& p : positions)
        vertices.push_back(Lit(p.x, p.y, p.z, 0, 0, 0, 0, 0));
    return device->DrawSceneTriangles(vertices.data(), std::uint32_t(vertices.size()));
}

plat::gl::Result D3FrameBoard::DrawSurface() const {
    // Without the buffer this draws nothing and reports success.
    return surfaceBuffer ? DrawLit(surfaceBuffer.get(), surfaceVertices) : 0;
}

void D3FrameBoard::DrawBoardMesh() const {
    // Depends on the built vertices, not on the buffer. The effect passes use it between setting
    // their parameters and ending the pass.
    if (!surfaceVertices.empty())
        DrawLit(surfaceBuffer.get(), surfaceVertices);
}

plat::gl::Result D3FrameBoard::RenderBoard(BoardPassRecord record) {
    DXRuntime* runtime = DrawingRuntime();
    if (!runtime)
        return 0;
    // The board's own placement acts first, then that of the pass, for instance a reflection.
    const plat::gl::Matrix placed = world * record.world;
    runtime->SetTransform(plat::gl::kWorld, placed);
    plat::gl::Result result = 0;
    // The floor is drawn before blending is switched on, so it stays opaque even in a translucent
    // pass.
    if (floorTexture && floorBuffer) {
        runtime->SetTextureStageMode(6);
        runtime->SetTexture(0, floorTexture.get());
        result = DrawLit(floorBuffer.get(), floorVertices);
    }
    if (record.translucent)
        runtime->SetAlphaBlend(true, d3state::kBlendOne, d3state::kBlendDestColor);
    if (surfaceBuffer) {
        runtime->SetDevice(device);
        runtime->SetTextureStageMode(6);
        runtime->SetTexture(0, boardTexture.get());
        result = DrawLit(surfaceBuffer.get(), surfaceVertices);
    }
    runtime->SetAlphaBlend(false, d3state::kBlendOne, d3state::kBlendDestColor);
    runtime->SetTransform(plat::gl::kWorld, placed);
    return result;
}

plat::gl::Result D3FrameBoard::RenderBoardBlock(BlockPassRecord record) {
    DXRuntime* runtime = DrawingRuntime();
    if (!runtime)
        return 0;
    // With a room the block is not drawn, but the material and texture stage are still set for
    // whatever is drawn next.
    if (settings && settings->HasRoom()) {
        SetPlainMaterial(1, 1, 1, 1);
        runtime->SetTextureStageMode(6);
        return 0;
    }
    runtime->SetTransform(plat::gl::kWorld, world * record.world);
    plat::gl::Result result = 0;
    if (blockBuffer) {
        runtime->SetTextureStageMode(7);
        // The block is plain black; the white material below is restored whether or not it was
        // drawn.
        SetPlainMaterial(0, 0, 0, 1);
        result = DrawPositions(blockBuffer.get(), blockVertices);
    }
    SetPlainMaterial(1, 1, 1, 1);
    return result;
}

std::int32_t D3FrameBoard::RenderBoardSides(BlockPassRecord record) {
    DXRuntime* runtime = DrawingRuntime();
    if (!runtime)
        return 0;
    runtime->SetTransform(plat::gl::kWorld, world * record.world);
    if (sideBuffer) {
        runtime->SetTextureStageMode(7);
        const std::uint32_t colour = settings ? settings->GetBackgroundColor() : 0;
        // The lowest byte is red, then green, then blue. The colour 0x00FF8000 becomes red 0,
        // green 0.5 and blue 1.
        SetPlainMaterial(float(colour & 0xFF) / 255, float((colour >> 8) & 0xFF) / 255,
                         float((colour >> 16) & 0xFF) / 255, 1);
        // The side vertices have no normals to catch directional light, so ambient light is raised
        // to full white and the background colour shows at full strength.
        device->SetRenderState(d3state::kAmbient, 0xFFFFFFFFu);
        DrawPositions(sideBuffer.get(), sideVertices);
        const std::int32_t ambient = settings ? settings->GetAmbientLight() : 0;
        // Puts back the design's ambient grey, which would otherwise stay at white for the passes
        // that follow. It is taken from the settings, not from the previous device state.
        device->SetRenderState(d3state::kAmbient,
                               DXRuntime::MakeGrey(std::uint8_t(std::clamp(ambient, 0, 255))));
    }
    return 0;
}

std::int32_t D3FrameBoard::RenderPieces(PiecePassRecord record) {
    // The shown board is handed over before drawing, so a move made since the last frame is
    // visible in this one and the captures are recounted if needed.
    ShowPosition(GetShownBoard());
    const std::int32_t result =
        pieces->RenderPieces(record.whiteTexture, record.blackTexture, record.mirrored);
    RenderArrows(record.world);
    // Arrows or pieces may leave blending on, so it is reset for the next pass.
    if (DXRuntime* runtime = DrawingRuntime())
        runtime->SetAlphaBlend(false, 0, 0);
    return result;
}

std::int32_t D3FrameBoard::RenderCapturedPieces(PiecePassRecord record) {
    RecordHook("RenderCapturedPieces");
    return pieces->RenderCapturedPieces(record);
}

std::int32_t D3FrameBoard::RenderPiecesShader(PiecePassRecord record, bool white) {
    return pieces->RenderPiecesShader(record, white);
}

std::int32_t D3FrameBoard::RenderPiecesEffect(EffectPassRecord record) {
    return pieces->RenderPiecesEffect(record);
}

std::int32_t D3FrameBoard::RenderBoardEffect(EffectPassRecord record) {
    DXRuntime* runtime = DrawingRuntime();
    if (runtime && record.effect) {
        plat::gl::Effect& effect = *record.effect;
        runtime->SetEffect(&effect);
        runtime->SetEffectTechnique(SString(record.shadowPass ? "RenderShadow" : "RenderScene"));
        runtime->SetEffectMatrix(SString("g_mWorldView"),
                                 dxmath::MatrixTranslation(0, 0.1f, 0) * record.view);
        std::uint32_t passes = 0;
        effect.Begin(passes);
        for (std::uint32_t pass = 0; pass < passes; ++pass) {
            effect.BeginPass(pass);
            runtime->SetEffectVector(SString("g_vMaterial"), {0.8f, 0.8f, 0.8f, 0});
            runtime->SetEffectTexture(SString("g_txScene"), boardTexture.get());
            runtime->SetEffectSecondTexture(SString("g_txCube"), nullptr);
            // The three parameters above are set inside the pass and reach the draw only through
            // this commit.
            runtime->CommitEffectChanges();
            DrawBoardMesh();
            effect.EndPass();
        }
        effect.End();
    }
    // Runs even when there is no effect or runtime, so an override has to check the record itself.
    RenderArrowsEffect(record);
    return 0;
}

void D3FrameBoard::RenderDecorationsEffect(EffectPassRecord) {
    RecordHook("RenderDecorationsEffect");
}

std::int32_t D3FrameBoard::RenderPiecesMeshEffect(EffectPassRecord record) {
    return pieces->RenderPiecesMeshEffect(record);
}

std::int32_t D3FrameBoard::RenderBoardMeshEffect(EffectPassRecord record) {
    DXRuntime* runtime = DrawingRuntime();
    if (runtime && record.effect) {
        plat::gl::Effect& effect = *record.effect;
        runtime->SetEffect(&effect);
        const plat::gl::Matrix raised = dxmath::MatrixTranslation(0, 0.1f, 0);
        // The matrices are the same for all passes, so they are set once before `Begin`; only the
        // texture is set and committed within each pass.
        runtime->SetEffectMatrix(SString("mWorld"), raised);
        runtime->SetEffectMatrix(SString("mWorldView"), raised * record.view);
        runtime->SetEffectMatrix(SString("mWorldViewProjection"),
                                 raised * record.view * record.projection);
        std::uint32_t passes = 0;
        effect.Begin(passes);
        for (std::uint32_t pass = 0; pass < passes; ++pass) {
            effect.BeginPass(pass);
            runtime->SetEffectTexture(SString("MeshTexture"), boardTexture.get());
            runtime->CommitEffectChanges();
            DrawBoardMesh();
            effect.EndPass();
        }
        effect.End();
    }
    RenderArrowsMeshEffect(record);
    return 0;
}

void D3FrameBoard::RenderDecorationsMeshEffect(EffectPassRecord) {
    RecordHook("RenderDecorationsMeshEffect");
}

void D3FrameBoard::RenderArrows(const plat::gl::Matrix&) {
    RecordHook("RenderArrows");
}

namespace {

// The rotation of yaw about y, pitch about x and roll about z, roll first (row vectors).
plat::gl::Matrix FrameYawPitchRoll(float yaw, float pitch, float roll) {
    const float cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch),
                cr = std::cos(roll), sr = std::sin(roll);
    plat::gl::Matrix z = plat::gl::Matrix::Identity(), x = z, y = z;
    z.m[0][0] = cr, z.m[0][1] = sr, z.m[1][0] = -sr, z.m[1][1] = cr;
    x.m[1][1] = cp, x.m[1][2] = sp, x.m[2][1] = -sp, x.m[2][2] = cp;
    y.m[0][0] = cy, y.m[0][2] = -sy, y.m[2][0] = sy, y.m[2][2] = cy;
    // A pitch of a quarter turn takes the up axis (0, 1, 0) to (0, 0, 1): upright text then lies
    // flat with its top towards positive z. A further yaw of half a turn points the top to
    // negative z.
    return z * x * y;
}

// A material of a 0x00BBGGRR colour, alpha 1.
plat::gl::Material FrameColourMaterial(std::uint32_t colour) {
    plat::gl::Material material;
    const float r = float(colour & 0xFF) / 255, g = float((colour >> 8) & 0xFF) / 255,
                b = float((colour >> 16) & 0xFF) / 255;
    material.diffuse = {r, g, b, 1};
    material.ambient = {r, g, b, 1};
    return material;
}

// The literal parts of the clock line, eight characters each.
constexpr const char* kClockMarkAfter = " +      ";
// All three parts must have equal length, so that the line keeps its length when the mark changes
// sides.
constexpr const char* kClockBlanks = "        ";
constexpr const char* kClockMarkBefore = "      + ";
constexpr std::uint32_t kStatisticsColour = 0xFF00C8FF;

} // namespace

std::array<BoardLabel, 16> D3FrameBoard::GetLabelPlacements() const {
    const float s = GetSquareSize(), k = GetHalfExtent();
    // The middle of the strip between the squares and the board's edge. With square size 2.6 and
    // half extent 11.4 it is (11.4 + 10.4) / 2 = 10.9.
    const float border = (k + 4 * s) / 2;
    std::array<BoardLabel, 16> labels;
    for (int i = 0; i < 8; ++i) {
        // The centre of the i-th file or rank, from -9.1 for i = 0 to 9.1 for i = 7 at square size
        // 2.6.
        const float c = s * (float(i) - 3.5f);
        BoardLabel& letter = labels[std::size_t(i)];
        BoardLabel& digit = labels[std::size_t(8 + i)];
        letter.text = char('A' + i);
        digit.text = char('1' + i);
        // Seen from negative z the labels lie along the near and left edges; from the other side
        // they move to the opposite edges and turn by half a circle to stay readable. The small
        // offsets are fixed and do not scale with the squares.
        if (whiteSide) {
            letter.position = {c - 0.2f, 0.1f, -border - 0.3f};
            digit.position = {-border - 0.3f, 0.1f, c - 0.2f};
        } else {
            letter.position = {c, 0.1f, border + 0.4f};
            digit.position = {border + 0.3f, 0.1f, c + 0.2f};
            letter.yaw = digit.yaw = 3.14f;
        }
    }
    return labels;
}

std::int32_t D3FrameBoard::RenderCoordinates() {
    // The side follows the camera and is set before the early return, so it replaces a value from
    // `SetSide` or `ToggleSide` at each call. `GetLabelPlacements` reads it below.
    whiteSide = cameraEye.z < 0;
    DXRuntime* runtime = DrawingRuntime();
    if (!runtime || !largeFont->GetTexture())
        return 0;
    runtime->SetTextureStageMode(7);
    device->SetMaterial(FrameColourMaterial(settings ? settings->GetCoordinatesColor() : 0));
    const std::array<BoardLabel, 16> labels = GetLabelPlacements();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const BoardLabel& label = labels[i];
        runtime->SetTransform(
            plat::gl::kWorld,
            FrameYawPitchRoll(label.yaw, 1.57f, 0) *
                dxmath::MatrixTranslation(label.position.x, label.position.y, label.position.z));
        const char text[2] = {label.text, 0};
        largeFont->Render3DText(labelMeshes[i] ? labelMeshes[i]->text.GetStr() : text);
    }
    // Texture stage and material go back to the textured, white state.
    runtime->SetTextureStageMode(6);
    SetPlainMaterial(1, 1, 1, 1);
    return 0;
}

SString D3FrameBoard::ComposeClockLine(const SString& left, const SString& right,
                                       bool markLeft) const {
    const SString move = centreText;
    if (markLeft)
        return left + SString(kClockMarkAfter) + move + SString(kClockBlanks) + right;
    return left + SString(kClockBlanks) + move + SString(kClockMarkBefore) + right;
}

plat::gl::Result D3FrameBoard::CreateTextMesh(const TextureFont& font,
                                              std::optional<TextMesh>& slot, const SString& text,
                                              float& width) const {
    // Without a font texture the slot is left empty and `width` unchanged, so callers must test
    // the slot before they use the width.
    slot.reset();
    if (!font.GetTexture())
        return plat::gl::kInvalidCall;
    TextureFont::Size size;
    font.GetTextExtent(text.GetStr(), &size);
    width = float(size.width) * font.GetTextScale();
    slot = TextMesh{text, width};
    return 0;
}

std::int32_t D3FrameBoard::ShowClockTexts(const SString& left, const SString& right,
                                          bool markLeft) {
    const SString line = ComposeClockLine(left, right, markLeft);
    // The text is measured again only when it changed. The second test covers a mesh that was
    // dropped or could not be made, for the same line then has to be tried again.
    if (!(line == lastClockText) || !clockTextMesh)
        CreateTextMesh(*largeFont, clockTextMesh, line, clockTextWidth);
    lastClockText = line;
    DXRuntime* runtime = DrawingRuntime();
    if (!runtime || !clockTextMesh)
        return 0;
    const float width = clockTextWidth;
    device->SetMaterial(FrameColourMaterial(settings ? settings->GetTimeColor() : 0xFFFFFF));
    runtime->SetTextureStageMode(7);
    // The line is drawn twice, once for each side of the board. Text starts at its origin and runs
    // right, so a width of 6 starts at x -3; the copy turned by half a circle starts at 3 and runs
    // back to -3.
    runtime->SetTransform(plat::gl::kWorld, dxmath::MatrixTranslation(-width / 2, -1.4f, -11.4f));
    largeFont->Render3DText(clockTextMesh->text.GetStr());
    runtime->SetTransform(plat::gl::kWorld, dxmath::MatrixRotationY(3.1415927f) *
                                                dxmath::MatrixTranslation(width / 2, -1.4f, 11.4f));
    largeFont->Render3DText(clockTextMesh->text.GetStr());
    SetPlainMaterial(1, 1, 1, 1);
    return 0;
}

std::vector<SString> D3FrameBoard::GetStatisticsLines() const {
    std::vector<SString> lines;
    if (!scenery || !scenery->ShowFrameRate)
        return lines;
    lines.push_back(SString("Cur = ") + SString(std::to_string(currentCount).c_str()));
    lines.push_back(SString("Max = ") + SString(std::to_string(maximumCount).c_str()));
    lines.push_back(SString("Avail TextMem = ") +
                    SString(std::to_string(availableTextureMemory / 1048576).c_str()) +
                    SString(" MB"));
    // The status is always the fourth line when present, which `RenderStatistics` relies on to
    // recognise it.
    if (const SString status = GetStatusText(); status.Len() > 0)
        lines.push_back(status);
    return lines;
}

void D3FrameBoard::RenderStatistics() {
    DXRuntime* runtime = DrawingRuntime();
    if (!runtime)
        return;
    // Blending and both texture stages are cleared even if the font is not ready and no text
    // follows.
    runtime->SetAlphaBlend(false, 0, 0);
    runtime->SetTexture(0, nullptr);
    runtime->SetTexture(1, nullptr);
    if (!smallFont->GetTexture())
        return;
    const float top = scenery && scenery->Eye ? 175.0f : 0.0f;
    static constexpr float kRows[] = {20, 45, 75};
    const std::vector<SString> lines = GetStatisticsLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The row table covers the three counters only; the fourth line has its own fixed
        // position, which the shift by `top` does not affect.
        const bool status = i == 3;
        smallFont->DrawText(status ? 20.0f : 50.0f, status ? 105.0f : top + kRows[i],
                            kStatisticsColour, lines[i].GetStr());
    }
}

void D3FrameBoard::RenderCharacter(const plat::gl::Matrix&, bool) {
    RecordHook("RenderCharacter");
}

void D3FrameBoard::SetEnvironmentTexture(plat::gl::Texture* texture) {
    pieces->SetStageOneTexture(texture);
}

void D3FrameBoard::GetMirrorPlanePoints(Vector3f& p1, Vector3f& p2, Vector3f& p3,
                                        Vector3f& p4) const {
    const float k = GetHalfExtent();
    // The points lie in the plane just below the surface, ordered by z first and then x.
    // `GetViewFramePoints` orders its corners differently, so the two sets are not
    // interchangeable.
    p1 = {-k, -0.01f, k};
    p2 = {k, -0.01f, k};
    p3 = {-k, -0.01f, -k};
    p4 = {k, -0.01f, -k};
}

// The plain board keeps the flat square of half size 11.7 in view.
void D3FrameBoard::GetViewFramePoints(Vector3f& p1, Vector3f& p2, Vector3f& p3,
                                      Vector3f& p4) const {
    constexpr float half = 11.7f;
    p1 = {-half, 0, half};
    p2 = {-half, 0, -half};
    p3 = {half, 0, half};
    p4 = {half, 0, -half};
}

bool D3FrameBoard::ToggleSide() {
    whiteSide = !whiteSide;
    return whiteSide;
}

void D3FrameBoard::SetSide(bool white) {
    whiteSide = white;
}

void D3FrameBoard::ShowPosition(const Board& board) {
    pieces->SetShownBoard(board);
    UpdateCapturedIfChanged(board);
}

// ---- Captured pieces and the pieces' physics ----

// The captured pieces are recounted only when the shown position changed: the pieces pass
// shows the position every frame. Each frame keeps its own last position, so that two boards
// of the program count their own captures.
void D3FrameBoard::UpdateCapturedIfChanged(const Board& board) {
    // The flag forces the first count, since the first position could equal the initial
    // `lastCountedBoard`.
    if (capturedCounted && !board.FindDifference(lastCountedBoard))
        return;
    pieces->UpdateCapturedPieces(board);
    lastCountedBoard = board;
    capturedCounted = true;
}

void D3FrameBoard::SyncPhysics() {
    // Without physics there are no bodies to bring in line with the offsets.
    if (settings && settings->GetPhysics())
        pieces->SyncBodies();
}

void D3FrameBoard::RefreshPhysics(bool all) {
    pieces->RefreshPhysics(all);
}

void D3FrameBoard::KnockOverWhiteKing() {
    pieces->SetWhiteKingFalls();
}

void D3FrameBoard::KnockOverBlackKing() {
    pieces->SetBlackKingFalls();
}

void D3FrameBoard::PlayNewGameSetup() {
    pieces->PlaceBodiesOnSquares();
}

void D3FrameBoard::FrameMovePhysics(double seconds) {
    pieces->StepPhysics(seconds);
}

const VariantStartRecord& D3FrameBoard::SetStartRecord(const VariantStartRecord& record) {
    pieces->SetStartRecord(record);
    return pieces->GetStartRecord();
}

void D3FrameBoard::SetPieceColours(bool flat) {
    pieces->SetPieceColours(flat);
}

void D3FrameBoard::RecordHook(const std::string& name) const {
    if (hookRecorder)
        hookRecorder(name);
}

std::unique_ptr<D3FrameBoard> CreateBoardFrame(const SString&, D3DesignSettings* settings) {
    // Without settings there is no design to choose a class by, so the plain frame is made; the
    // name argument is not used.
    if (!settings)
        return std::make_unique<D3FrameBoard>(nullptr, nullptr);
    return CreateBoardFrameForDesign(settings, nullptr);
}

// ---- Drag and move animation: the pieces' displacements ----

void D3FrameBoard::ResetDisplacements() {
    // The flag asks the container to keep the pieces' heights when physics is on. The bodies are
    // synchronised afterwards, once the offsets are final.
    pieces->ResetPieceOffsets(settings && settings->GetPhysics());
    SyncPhysics();
}

void D3FrameBoard::ResetDisplacementsIfIdle() {
    // Either flag blocks the reset, and the dragged square is then kept as well.
    if (holdFlagA || holdFlagB)
        return;
    dragSquare = -1;
    ResetDisplacements();
}

std::int32_t D3FrameBoard::ResetDisplacementsExceptDragged() {
    // For the character designs the offsets are left as they are; only the drag is forgotten and
    // the bodies are synchronised.
    if (!settings || !settings->UsesMaterial9Folder()) {
        const bool keepHeights = settings && settings->GetPhysics();
        // The offset has to be saved before the reset clears it. If square 12 is dragged by (0.5,
        // 1, 0), all other pieces return to their squares and 12 gets exactly that offset back.
        const std::array<float, 3> dragged =
            dragSquare >= 0 ? pieces->GetPieceOffset(dragSquare) : std::array<float, 3>{};
        pieces->ResetPieceOffsets(keepHeights);
        if (dragSquare >= 0)
            pieces->SetPieceOffset(dragSquare, dragged[0], dragged[1], dragged[2]);
    }
    // The piece keeps its place, but it no longer counts as dragged, so the next call resets it
    // like the others.
    dragSquare = -1;
    SyncPhysics();
    return 0;
}

bool D3FrameBoard::MovePieceBody(int square, float dx, float dy, float dz) {
    return pieces->MoveBodyOnSquare(square, dx, dy, dz);
}

void D3FrameBoard::UpdateKnightAngles() {
    if (settings)
        pieces->UpdateKnightAngles(*settings);
}
