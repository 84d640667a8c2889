/*
 * Loads the meshes and shadow textures of a 3D piece set, works out where each piece stands and
 * draws the set in one of several passes. LoadPieceSet fills mesh slots that CreatePieceObjects
 * must have made beforehand. SetBoardTransform then combines board size, jitter and piece offsets
 * into one matrix per square and rebuilds the render list. Some passes draw from that list, others
 * walk the 64 squares and read the matrices directly, so a new offset shows only after the next
 * SetBoardTransform. Squares count as file * 8 + rank, while offsets and jitter are stored by rank
 * * 8 + file.
 */
#include "app/boards/boarddx/chessmencontainer.h"

#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3frameboard.h"
#include "app/boards/boarddx/d3objectair.h"
#include "app/boards/boarddx/d3statevalues.h"
#include "app/game/d3scene/texturefile.h"
#include "app/game/direct3d/dxruntime.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

// The scene's square size without a board frame.
constexpr float kSceneSquareSize = 2.0f;

// The twelve pieces in loading order.
struct PieceFile {
    const char* name;
    std::uint8_t code;
};
// The low three bits of a code give the kind and bit 8 marks black, so the black knight is 3 + 8 =
// 11. Slot and the colour tests in the drawing passes rely on this layout.
constexpr PieceFile kPieceFiles[] = {{"wking.x", 1},  {"wqueen.x", 2},   {"wpawn.x", 6},
                                     {"wrook.x", 5},  {"wknight.x", 3},  {"wbishop.x", 4},
                                     {"bking.x", 9},  {"bqueen.x", 10},  {"bpawn.x", 14},
                                     {"brook.x", 13}, {"bknight.x", 11}, {"bbishop.x", 12}};

// Loads the mesh of the path into the object; false (object deleted) when it did not load.
bool LoadMesh(std::unique_ptr<D3Object>& object, plat::gl::Device* device,
              std::filesystem::path path, bool centre) {
    std::error_code error;
    // The overload with an error code reports a failed lookup as false instead of throwing, so an
    // unreadable path is treated like a missing file.
    if (!object || !std::filesystem::exists(path, error)) {
        object.reset();
        return false;
    }
    // A zero result from Create is not enough: an object without a mesh is dropped too, so a slot
    // that is still filled after loading has something to draw.
    if (object->Create(device, path, centre) != 0 || !object->GetMesh()) {
        object.reset();
        return false;
    }
    return true;
}

// Replaces the translation row of its own copy and leaves the rotation rows alone. It sets the
// position outright and does not add to one already there, unlike a multiplication by a
// translation matrix.
plat::gl::Matrix Translated(plat::gl::Matrix m, float x, float y, float z) {
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    return m;
}

// The shadow textures in loading order with their slots (the kind, 7 the black knight's).
struct ShadowFile {
    const char* name;
    int slot;
};
// Six textures serve both colours by kind. Only the knight has a second one for black, which
// DrawDecals picks for code 11.
constexpr ShadowFile kShadowFiles[] = {{"pawn.tga", 6},       {"king.tga", 1},   {"queen.tga", 2},
                                       {"rook.tga", 5},       {"bishop.tga", 4}, {"knight.tga", 3},
                                       {"blackknight.tga", 7}};
// Gives a quad 2.46 wide, more than the 2.0 of a square without a board frame, so the decals of
// neighbouring pieces can overlap.
constexpr float kDecalHalfSide = 1.23f;

// A material whose diffuse and ambient colours are those of a 0x00BBGGRR value.
plat::gl::Material ColourMaterial(std::uint32_t colour, float specular, float power) {
    plat::gl::Material material;
    const float r = float(colour & 0xFF) / 255, g = float((colour >> 8) & 0xFF) / 255,
                b = float((colour >> 16) & 0xFF) / 255;
    material.diffuse = {r, g, b, 1};
    material.ambient = {r, g, b, 1};
    material.specular = {specular, specular, specular, 0};
    material.power = power;
    return material;
}

plat::gl::Material WhiteMaterial() {
    plat::gl::Material material;
    material.ambient = {1, 1, 1, 1};
    return material;
}

} // namespace

// The board is kept as a plain pointer and may be null, in which case SquareSize falls back to the
// scene's own size. Until SetBoardTransform runs, the identity matrices put every square at the
// origin.
PieceContainer::PieceContainer(D3FrameBoard* board) : board(board) {
    pieceOffsets.fill(plat::gl::Matrix::Identity());
    squareTransforms.fill(plat::gl::Matrix::Identity());
    SetPlacementJitter(false);
}

PieceContainer::~PieceContainer() = default;

// White kinds take slots 1 to 6 and black ones 8 to 13, so code 14 gives 6 + 7 = 13. Slot 7 is
// never returned. Slot 0 is the answer for an empty square or a kind outside 1 to 6, and
// CreatePieceObjects leaves it without an object.
std::size_t PieceContainer::Slot(std::uint8_t code) {
    const int kind = code & 7;
    if (kind < 1 || kind > 6)
        return 0;
    return std::size_t(kind + ((code & 8) ? 7 : 0));
}

float PieceContainer::SquareSize() const {
    return board ? board->GetSquareSize() : kSceneSquareSize;
}

// ---- Loading ----

void PieceContainer::CreatePieceObjects() {
    // The "air" pieces make their bump maps from their textures' alpha.
    const bool air = design && std::string(design->GetDesignName().GetStr()) == "air";
    // The render object's type depends on the design set at the time of the call; with none set,
    // plain objects are made. Slots 0 and 7 stay null because no piece maps to them. The collision
    // object is a plain one for either design.
    for (int slot = 0; slot < kSlots; ++slot) {
        const bool piece = slot % 7 != 0;
        renderMeshes[std::size_t(slot)] =
            !piece ? nullptr
            : air  ? std::unique_ptr<D3Object>(std::make_unique<D3ObjectAir>())
                   : std::make_unique<D3Object>();
        collisionMeshes[std::size_t(slot)] = piece ? std::make_unique<D3Object>() : nullptr;
    }
}

// Returns 0 on success and 1 as soon as a piece lacks its collision mesh, which leaves the later
// pieces in the table unloaded. The mesh objects must exist already, since LoadMesh fails on a
// null slot. The design is remembered by address for the drawing passes, so it has to outlive its
// use here.
std::int32_t PieceContainer::LoadPieceSet(plat::gl::Device* target, const D3DesignSettings& design,
                                          const std::filesystem::path& root) {
    // The device, the folders and the centring flag have to be set before the loads below, which
    // read them from the members.
    device = target;
    // The data folders' names are found whatever their case ("3D" and "3d" alike).
    const std::filesystem::path designFolder =
        FindFileNoCase(root, std::string(design.GetMaterialFolder().GetStr()) + "/" +
                                 design.GetDesignName().GetStr());
    pieceFolder = FindFileNoCase(designFolder, design.GetPiecesResolutionName().GetStr());
    standardFolder = FindFileNoCase(designFolder, "standard");
    centreOnLoad = design.GetPhysics();
    physics = design.GetPhysics();
    this->design = &design;
    LoadShadowTextures();
    for (const PieceFile& piece : kPieceFiles)
        if (!LoadPieceMesh(piece.name, piece.code))
            return 1;
    return 0;
}

void PieceContainer::LoadShadowTextures() {
    if (!device)
        return;
    // A texture that is missing or fails to load is skipped without failing the set, and its slot
    // keeps what it held before.
    for (const ShadowFile& file : kShadowFiles) {
        const std::filesystem::path path = FindFileNoCase(pieceFolder, file.name);
        std::error_code error;
        if (path.empty() || !std::filesystem::exists(path, error))
            continue;
        std::unique_ptr<plat::gl::Texture> texture;
        if (LoadTextureFile(device, path, texture) >= 0)
            shadowTextures[std::size_t(file.slot)] = std::move(texture);
    }
}

// The format is remembered even when it is 0, because RenderMetalPieces reads it to choose between
// bump mapping and the plain pass. The meshes must be loaded first, as slots without a mesh are
// passed over.
void PieceContainer::CreateBumpMaps(std::uint32_t format) {
    bumpFormat = format;
    if (format == 0)
        return;
    for (auto& mesh : renderMeshes)
        if (mesh && mesh->GetMesh())
            mesh->CreateBumpMaps(format);
}

void PieceContainer::RestoreDeviceObjects() {
    // Centred decals cover exactly one square of the board. Otherwise, or without a board, the
    // fixed half side applies.
    const float h = decalsCentred && board ? board->GetSquareSize() / 2 : kDecalHalfSide;
    const auto at = [](float x, float z, float u, float v) {
        return plat::gl::SceneVertex{x, 0, z, 0, 1, 0, u, v};
    };
    // Two triangles lying flat at height 0 with normals pointing up; the decal's transform
    // supplies place and height. The texture runs from (0, 0) at the low corner to (1, 1) at the
    // high one.
    decalVertices = {at(-h, -h, 0, 0), at(-h, h, 0, 1), at(h, h, 1, 1),
                     at(-h, -h, 0, 0), at(h, h, 1, 1),  at(h, -h, 1, 0)};
    decalQuad.reset();
    // The 192 bytes are six vertices of 32 bytes, the same stride DrawDecals sets. If the buffer
    // can't be made, decalQuad stays null and DrawDecals draws nothing.
    if (device && device->CreateVertexBuffer(192, decalQuad) < 0)
        decalQuad.reset();
}

// Only the collision mesh decides the result, since it is the one the loader can't do without.
// Both meshes share the slot and the centring flag, so their origins are treated alike.
bool PieceContainer::LoadPieceMesh(const char* name, std::uint8_t code) {
    const std::size_t slot = Slot(code);
    // A missing render mesh only leaves its kind undrawn.
    LoadMesh(renderMeshes[slot], device, FindFileNoCase(pieceFolder, name), centreOnLoad);
    std::filesystem::path collision =
        FindFileNoCase(standardFolder, std::string("collision/") + name);
    std::error_code error;
    // The collision folder is preferred when it holds the file under either extension. When it has
    // neither, the file of the same name directly in the standard folder is used.
    if (!std::filesystem::exists(std::filesystem::path(collision).replace_extension("rzx"),
                                 error) &&
        !std::filesystem::exists(collision, error))
        collision = FindFileNoCase(standardFolder, name);
    return LoadMesh(collisionMeshes[slot], device, collision, centreOnLoad);
}

// Destroys what the mesh objects hold but keeps the objects themselves in their slots. A slot
// emptied by a failed load stays empty until CreatePieceObjects runs again.
void PieceContainer::DeleteDeviceObjects() {
    for (auto* meshes : {&renderMeshes, &collisionMeshes})
        for (auto& mesh : *meshes)
            if (mesh)
                mesh->Destroy();
    for (auto& texture : shadowTextures)
        texture.reset();
}

// ---- Placement ----

void PieceContainer::SetPlacementJitter(bool centred) {
    for (std::size_t i = 0; i < 64; ++i) {
        // The remainder runs from 0 to 19, so a piece is moved by -0.1 to 19 * 0.02 - 0.1 = 0.28
        // on each axis. New values reach the pieces with the next SetBoardTransform.
        jitterX[i] = centred ? 0 : (std::rand() % 20) * 0.02 - 0.1;
        jitterZ[i] = centred ? 0 : (std::rand() % 20) * 0.02 - 0.1;
    }
}

// Rebuilds all 64 square matrices in board space, without the world matrix, and only then the
// render list, which reads them. It has to run after a change of offsets, jitter or physics for
// the change to be seen.
void PieceContainer::SetBoardTransform(const plat::gl::Matrix& world) {
    const float s = SquareSize();
    for (int square = 0; square < 64; ++square) {
        const int file = square / 8, rank = square % 8;
        const plat::gl::Matrix& offset = pieceOffsets[std::size_t(rank * 8 + file)];
        // The two numberings differ here: square 12 is file 1, rank 4, so its offset and jitter
        // are at 4 * 8 + 1 = 33 while its matrix goes to squareTransforms[12].
        const std::size_t index = std::size_t(rank * 8 + file);
        // The board's centre is the origin and the half square moves the piece to the middle of
        // its field. With a size of 2 and no jitter or offset, file 0 gives -4 * 2 + 1 = -7 and
        // file 7 gives 3 * 2 + 1 = 7.
        const float x = float(file - 4) * s + float(jitterX[index]) + offset.m[3][0] + s / 2;
        const float z = float(rank - 4) * s + float(jitterZ[index]) + offset.m[3][2] + s / 2;
        // With physics the offset matrix keeps its rotation, so a toppled piece stays toppled, and
        // its height is taken as it is. Without physics the piece stands upright and is lowered by
        // kSink.
        squareTransforms[std::size_t(square)] =
            physics ? Translated(offset, x, offset.m[3][1], z)
                    : Translated(plat::gl::Matrix::Identity(), x, offset.m[3][1] - kSink, z);
    }
    BuildRenderList(world);
}

// Collects one item per visible piece with its transforms already worked out. The position, the
// knight angles and the colour rotations are read now, so later changes to them don't reach the
// list passes until it is rebuilt. The items hold bare mesh pointers owned by renderMeshes, so
// replacing those objects calls for a rebuild as well.
void PieceContainer::BuildRenderList(const plat::gl::Matrix& world) {
    renderList.clear();
    const bool turned = board && board->IsTurned();
    for (int rank = 0; rank < 8; ++rank)
        for (int file = 0; file < 8; ++file) {
            const int square = file * 8 + rank;
            const std::uint8_t code = GetPieceAt(square);
            D3Object* mesh = GetPieceMesh(file, rank);
            if (code == 0 || !mesh || !IsPieceVisible(file, rank))
                continue;
            const bool black = (code & 8) != 0;
            // The turn combines the rotation of the piece's colour with the knight angle of this
            // square, which UpdateKnightAngles must have set before. That angle is 0 for other
            // kinds.
            const plat::gl::Matrix turn = dxmath::MatrixRotationY(
                float((black ? blackRotation : whiteRotation) + knightAngles[std::size_t(square)]));
            const plat::gl::Matrix& place = squareTransforms[std::size_t(square)];
            const float x = place.m[3][0], z = place.m[3][2];
            // Negating x and z together moves a piece to the opposite square, as a half turn of
            // the board would. It is done here only when the board is turned and reports that it
            // turns the pieces itself.
            const float side = turned && board->TurnsPiecesItself() ? -1.0f : 1.0f;
            PieceRenderItem item;
            // With physics the square's matrix is used alone, without the turn or the world
            // matrix. Otherwise the piece is turned about its own axis, then moved to its square,
            // then taken into the world.
            item.pieceTransform =
                physics ? place : Translated(turn, side * x, place.m[3][1], side * z) * world;
            const float shift = decalsCentred ? 0 : kDecalShift;
            // Each square's decal lies 0.001 above that of the square before, up to 0.063 for
            // square 63. Overlapping decals therefore don't share one plane and flicker against
            // each other.
            const float height = decalHeight + float(square) * 0.001f;
            item.decalTransform = (turned ? Translated(turn, shift - x, height, -z)
                                          : Translated(turn, x + shift, height, z)) *
                                  world;
            item.mesh = mesh;
            item.colourBit = black ? 8 : 0;
            item.code = std::int8_t(code);
            renderList.push_back(item);
        }
}

// Stores an angle in radians for each square according to the knight standing there, so it has to
// run again when the position changes. Black angles have the opposite sign to white ones, and the
// mirror setting flips the sign on files 0 to 3. With 30 degrees and mirroring, a white knight on
// square 8 gets -0.52 and one on square 48 gets 0.52.
void PieceContainer::UpdateKnightAngles(const D3DesignSettings& design) {
    const float white = float(design.GetWhiteKnightAngle() * std::numbers::pi / 180);
    const float black = float(design.GetBlackKnightAngle() * std::numbers::pi / 180);
    for (int square = 0; square < 64; ++square) {
        const bool queenSide = square / 8 < 4;
        float angle = 0;
        if (GetPieceAt(square) == 3)
            angle = design.GetWhiteKnightMirror() && queenSide ? -white : white;
        else if (GetPieceAt(square) == 11)
            angle = design.GetBlackKnightMirror() && queenSide ? black : -black;
        knightAngles[std::size_t(square)] = angle;
    }
}

// ---- Position ----

std::uint8_t PieceContainer::GetPieceAt(int square) const {
    // Wraps the index into the board, so 64 reads square 0 and no value leaves the array.
    square &= 63;
    if (!showStartPosition)
        return shown.squares[square];
    // The start position is built on first use and then shared by all containers.
    static const Board start = [] {
        Board board;
        board.SetStart(0);
        return board;
    }();
    return start.squares[square];
}

D3Object* PieceContainer::GetPieceMesh(int file, int rank) const {
    const std::uint8_t code = GetPieceAtFileRank(file, rank);
    return code == 0 ? nullptr : GetRenderMesh(code);
}

// Hides a piece that the camera has moved into, which would otherwise fill the view from inside.
// The test uses the mesh's bounds around the square's place, without the world matrix or the
// piece's turn.
bool PieceContainer::IsPieceVisible(int file, int rank) const {
    const D3Object* mesh = GetPieceMesh(file, rank);
    if (!mesh)
        return false;
    const plat::gl::Matrix& place = squareTransforms[std::size_t(file * 8 + rank)];
    const float x = place.m[3][0], z = place.m[3][2];
    const Vector3& low = mesh->GetBoundsMin();
    const Vector3& high = mesh->GetBoundsMax();
    // Only the top is compared in height, so an eye below the piece counts as inside too. For a
    // piece at x = -7 whose bounds run from -0.8 to 0.8, eye.x has to lie between -7.8 and -6.2,
    // and z must match in the same way.
    const bool inside = high[1] >= eye.y && x + low[0] <= eye.x && eye.x <= x + high[0] &&
                        z + low[2] <= eye.z && eye.z <= z + high[2];
    return !inside;
}

double PieceContainer::GetPieceHeight(std::uint8_t code) const {
    if (code >= 16)
        return 0;
    // Dropping the colour bit measures the white mesh for both colours: code 9 gives the height of
    // code 1. Codes from 16 up, or a kind without a mesh, give 0.
    const D3Object* mesh = GetRenderMesh(std::uint8_t(code & 7));
    return mesh ? double(mesh->GetBoundsMax()[1] - mesh->GetBoundsMin()[1]) : 0;
}

// Returns the upper corner of the collision mesh's bounds, relative to the mesh's own origin, or a
// default vector when there is no mesh.
Vector3 PieceContainer::GetCollisionTop(std::uint8_t code) const {
    const D3Object* mesh = GetCollisionMesh(code);
    return mesh ? mesh->GetBoundsMax() : Vector3{};
}

// ---- Drawing passes ----

void PieceContainer::SortRenderList() {
    // White codes 1 to 6 come before black ones 9 to 14, with equal kinds side by side, so a pass
    // changes the colour texture at most once after the first. Equal codes keep their board order.
    std::stable_sort(renderList.begin(), renderList.end(),
                     [](const PieceRenderItem& a, const PieceRenderItem& b) {
                         return std::uint8_t(a.code) < std::uint8_t(b.code);
                     });
}

// With a texture, stage mode 2 is set and the texture goes to stage 1. Without one, stage 0
// multiplies its texture by the current colour, and its alpha and the whole of stage 1 are
// switched off.
void PieceContainer::SetStageOneTexture(plat::gl::Texture* texture) {
    DXRuntime* runtime = GetDXRuntime();
    if (!runtime)
        return;
    if (texture) {
        runtime->SetTextureStageMode(2);
        runtime->SetTexture(1, texture);
        return;
    }
    runtime->SetColorArg1(0, d3state::kArgTexture);
    runtime->SetColorArg2(0, d3state::kArgCurrent);
    runtime->SetColorOp(0, d3state::kOpModulate);
    runtime->SetAlphaOp(0, d3state::kOpDisable);
    runtime->SetColorOp(1, d3state::kOpDisable);
}

// Draws the list as it stands and assumes that the caller has checked the runtime. With
// physicsMirror set, a mirrored pass reflects the pieces only when physics is on.
void PieceContainer::DrawListPieces(plat::gl::Texture* white, plat::gl::Texture* black,
                                    bool mirrored, bool physicsMirror) {
    DXRuntime& runtime = *GetDXRuntime();
    // No colour bit equals -1, so the first item always binds its texture.
    int lastColour = -1;
    for (const PieceRenderItem& item : renderList) {
        if (item.colourBit != lastColour) {
            runtime.SetTexture(1, item.colourBit ? black : white);
            lastColour = item.colourBit;
        }
        plat::gl::Matrix transform = item.pieceTransform;
        if (mirrored && (!physicsMirror || physics)) {
            // Reflects the piece in the plane y = 0 by flipping its vertical axis and its height:
            // a piece at height 0.5 is drawn head down at -0.5. The change is made on a copy, so
            // the list stays usable for the upright pass.
            transform.m[1][1] = -1;
            transform.m[3][1] = -transform.m[3][1];
        }
        runtime.SetTransform(plat::gl::kWorld, transform);
        item.mesh->Render(nullptr);
    }
}

std::int32_t PieceContainer::RenderPieces(plat::gl::Texture* white, plat::gl::Texture* black,
                                          bool mirrored) {
    DXRuntime* runtime = GetDXRuntime();
    SortRenderList();
    // The list is sorted even when nothing is drawn. A vertexSize of 0 skips the pieces and their
    // decals alike.
    if (vertexSize == 0 || !runtime || !device)
        return 0;
    // Here the white texture only selects the stage setup. Both stages are cleared below, and
    // DrawListPieces binds the texture of each colour.
    SetStageOneTexture(white);
    device->SetMaterial(WhiteMaterial());
    runtime->SetTexture(0, nullptr);
    runtime->SetTexture(1, nullptr);
    DrawListPieces(white, black, mirrored, false);
    DrawShadowDecals();
    return 0;
}

std::int32_t PieceContainer::RenderGlassPieces(plat::gl::Texture* white, plat::gl::Texture* black,
                                               bool mirrored) {
    DXRuntime* runtime = GetDXRuntime();
    SortRenderList();
    if (!runtime || !device)
        return 0;
    // Source and background are both multiplied by the source colour and added: a source of 0.5
    // over a background of 0.8 gives 0.25 + 0.4 = 0.65. Dark texels thus darken what lies behind
    // the piece.
    runtime->SetAlphaBlend(true, d3state::kBlendSrcColor, d3state::kBlendSrcColor);
    runtime->SetTextureStageMode(2);
    DrawListPieces(white, black, mirrored, false);
    DrawShadowDecals();
    return 0;
}

std::int32_t PieceContainer::RenderMetalPieces(const PiecePassRecord& record) {
    DXRuntime* runtime = GetDXRuntime();
    if (!runtime || !device)
        return 0;
    // Bump mapping needs a format from CreateBumpMaps and a design with environment mapping.
    // Failing either, the pieces go through the plain pass, unmirrored.
    if (bumpFormat == 0 || !design || !design->GetEnvMapping()) {
        runtime->SetTextureStageMode(6);
        return RenderPieces(record.whiteTexture, record.blackTexture, false);
    }
    SortRenderList();
    if (vertexSize == 0)
        return 0;
    device->SetMaterial(WhiteMaterial());
    runtime->SetTextureStageMode(3);
    // Stage 1 carries the bump map, and its operation must suit the format, with or without
    // luminance. The colour's texture therefore moves up to stage 2 in the loop below.
    runtime->SetColorOp(1, bumpFormat == D3Object::kV8U8 ? d3state::kOpBumpEnvMap
                                                         : d3state::kOpBumpEnvMapLuminance);
    int lastColour = -1;
    for (const PieceRenderItem& item : renderList) {
        if (item.colourBit != lastColour) {
            runtime->SetTexture(2, item.colourBit ? record.blackTexture : record.whiteTexture);
            lastColour = item.colourBit;
        }
        plat::gl::Matrix transform = item.pieceTransform;
        // The vertical axis is flipped in either case, but the height changes sign only with
        // physics; otherwise the piece keeps its height.
        if (record.mirrored) {
            transform.m[1][1] = -1;
            if (physics)
                transform.m[3][1] = -transform.m[3][1];
        }
        runtime->SetTransform(plat::gl::kWorld, transform);
        item.mesh->Render(nullptr);
    }
    DrawShadowDecals();
    return 0;
}

void PieceContainer::DrawShadowDecals() {
    DXRuntime* runtime = GetDXRuntime();
    if (!runtime)
        return;
    // The mode is set before shadowMode is tested, so callers end in stage mode 6 even when no
    // decals are drawn.
    runtime->SetTextureStageMode(6);
    if (shadowMode != 1)
        return;
    DrawDecals(d3state::kBlendSrcAlpha, d3state::kBlendInvSrcAlpha);
}

// Draws one quad per item of the render list, so squares changed since the last rebuild still show
// their earlier shadow. Callers must have checked the runtime. Blending is switched off again at
// the end.
void PieceContainer::DrawDecals(std::uint32_t source, std::uint32_t destination) {
    DXRuntime& runtime = *GetDXRuntime();
    if (!decalQuad || !device)
        return;
    runtime.SetAlphaBlend(true, source, destination);
    runtime.SetAlphaArg1(0, d3state::kArgTexture);
    runtime.SetAlphaOp(0, d3state::kOpSelectArg1);
    runtime.SetFVF(d3state::kFormatLit);
    runtime.SetStreamSource0(decalQuad.get(), 32);
    for (const PieceRenderItem& item : renderList) {
        runtime.SetTransform(plat::gl::kWorld, item.decalTransform);
        // The black knight, code 11, has its own texture in slot 7. Other pieces use their kind,
        // so the black pawn, 14, shares slot 6 with the white one.
        const int slot = item.code == 11 ? 7 : item.code & 7;
        runtime.SetTexture(0, shadowTextures[std::size_t(slot)].get());
        device->DrawSceneTriangles(decalVertices.data(), std::uint32_t(decalVertices.size()));
    }
    runtime.SetAlphaBlend(false, source, destination);
}

// With no turn the square's whole matrix is used, including a rotation from physics. With a turn
// only its position is kept and the rotation about the vertical axis takes the place of any other.
plat::gl::Matrix PieceContainer::SquareWorld(int square, float turn,
                                             const plat::gl::Matrix& world) const {
    const plat::gl::Matrix& place = squareTransforms[std::size_t(square & 63)];
    if (turn == 0)
        return place * world;
    return dxmath::MatrixRotationY(turn) *
           dxmath::MatrixTranslation(place.m[3][0], place.m[3][1], place.m[3][2]) * world;
}

// Gives the design's angle in radians as it is, without the change of sign for black or the
// mirroring that UpdateKnightAngles applies. Pieces other than knights get 0.
float PieceContainer::DesignKnightAngle(std::uint8_t code) const {
    if (!design || (code & 7) != 3)
        return 0;
    const double degrees =
        (code & 8) ? design->GetBlackKnightAngle() : design->GetWhiteKnightAngle();
    return float(degrees * std::numbers::pi / 180);
}

// Calls draw for each piece of one colour with its finished world matrix. It reads the live
// position and skips neither hidden pieces nor those missing from the render list. Going colour by
// colour lets a caller set textures and materials once per colour. knightsByDesign chooses between
// the design's angle and the one stored for the square.
template <typename Draw>
void PieceContainer::ForEachPiece(bool black, const plat::gl::Matrix& world, bool knightsByDesign,
                                  Draw draw) {
    for (int square = 0; square < 64; ++square) {
        const std::uint8_t code = GetPieceAt(square);
        if (code == 0 || ((code & 8) != 0) != black)
            continue;
        D3Object* mesh = GetRenderMesh(code);
        if (!mesh)
            continue;
        const float turn =
            knightsByDesign ? DesignKnightAngle(code) : knightAngles[std::size_t(square)];
        draw(square, code, *mesh, SquareWorld(square, turn, world));
    }
}

std::int32_t PieceContainer::RenderIcePieces(const PiecePassRecord& record) {
    DXRuntime* runtime = GetDXRuntime();
    if (!runtime || !device)
        return 0;
    runtime->SetTextureStageMode(8);
    runtime->SetAlphaBlend(true, d3state::kBlendSrcAlpha, d3state::kBlendInvSrcAlpha);
    runtime->SetAlphaArg1(0, d3state::kArgTexture);
    runtime->SetAlphaOp(0, d3state::kOpSelectArg1);
    const bool mapped =
        design && design->GetEnvMapping() && record.whiteTexture && record.blackTexture;
    // Both textures have to be present, so that one colour isn't mapped while the other is plain.
    // Mode 2 replaces mode 8 here, and the white texture is bound before the loop because white is
    // drawn first.
    if (mapped) {
        runtime->SetTextureStageMode(2);
        runtime->SetTexture(1, record.whiteTexture);
    }
    for (bool black : {false, true}) {
        if (mapped && black)
            runtime->SetTexture(1, record.blackTexture);
        ForEachPiece(black, record.world, true,
                     [&](int, std::uint8_t, D3Object& mesh, const plat::gl::Matrix& at) {
                         runtime->SetTransform(plat::gl::kWorld, at);
                         mesh.Render(nullptr);
                     });
    }
    DrawShadowDecals();
    return 0;
}

std::int32_t PieceContainer::RenderAirPieces(const PiecePassRecord& record) {
    DXRuntime* runtime = GetDXRuntime();
    if (!runtime || !device)
        return 0;
    // Both colours share this one texture; they differ only in the material built from the
    // design's colour, which carries a strong highlight.
    runtime->SetTexture(1, record.whiteTexture);
    for (bool black : {false, true}) {
        const std::uint32_t colour =
            design ? (black ? design->GetBlackColor() : design->GetWhiteColor()) : 0xFFFFFF;
        plat::gl::Material last = ColourMaterial(colour, 0.9f, 10);
        ForEachPiece(black, record.world, false,
                     [&](int, std::uint8_t, D3Object& mesh, const plat::gl::Matrix& at) {
                         runtime->SetTransform(plat::gl::kWorld, at);
                         mesh.RenderWithMaterial(last);
                     });
    }
    DrawShadowDecals();
    return 0;
}

std::int32_t PieceContainer::RenderSimplePieces(const PiecePassRecord& record) {
    DXRuntime* runtime = GetDXRuntime();
    if (!runtime || !device)
        return 0;
    runtime->SetTransform(plat::gl::kWorld, plat::gl::Matrix::Identity() * record.world);
    device->SetRenderState(d3state::kDitherEnable, 1);
    device->SetRenderState(d3state::kColorVertex, 1);
    // Diffuse and ambient now come from the colours stored in the vertices instead of the device's
    // material, which is why this pass sets no material.
    device->SetRenderState(d3state::kDiffuseMaterialSource, d3state::kMaterialFromColour1);
    device->SetRenderState(d3state::kAmbientMaterialSource, d3state::kMaterialFromColour1);
    runtime->SetTextureStageMode(6);
    runtime->SetTextureStageMode(7);
    for (bool black : {false, true}) {
        if (black && design && design->GetEnvMapping() && record.blackTexture)
            runtime->SetTexture(1, record.blackTexture);
        ForEachPiece(black, record.world, true,
                     [&](int, std::uint8_t, D3Object& mesh, const plat::gl::Matrix& at) {
                         runtime->SetTransform(plat::gl::kWorld, at);
                         mesh.Render(nullptr);
                     });
    }
    return 0;
}

std::int32_t PieceContainer::RenderVexmorPieces(const PiecePassRecord& record) {
    DXRuntime* runtime = GetDXRuntime();
    if (!runtime || !device)
        return 0;
    runtime->SetTransform(plat::gl::kWorld, plat::gl::Matrix::Identity() * record.world);
    const bool env = design && design->GetEnvMapping();
    runtime->SetTextureStageMode(env && record.whiteTexture && record.blackTexture ? 2 : 7);
    if (env)
        runtime->SetTexture(1, record.whiteTexture);
    // One walk draws one subset of one colour. Material and texture are set outside it, so each of
    // the four calls below depends on the state set just before it.
    const auto walk = [&](bool black, bool byDesign, std::uint32_t subset) {
        ForEachPiece(black, record.world, byDesign,
                     [&](int, std::uint8_t, D3Object& mesh, const plat::gl::Matrix& at) {
                         runtime->SetTransform(plat::gl::kWorld, at);
                         runtime->SetFVF(vertexFormat ? vertexFormat : d3state::kFormatLit);
                         mesh.RenderSubset(subset);
                     });
    };
    const std::uint32_t white = design ? design->GetWhiteColor() : 0xFFFFFF;
    const std::uint32_t blackColour = design ? design->GetBlackColor() : 0;
    device->SetMaterial(ColourMaterial(white, 0, 0));
    walk(false, false, 0);
    device->SetMaterial(ColourMaterial(blackColour, 0, 0));
    runtime->SetTexture(1, record.blackTexture);
    walk(true, false, 0);
    // Subset 1 of both colours is drawn with a black material and has textures of its own, the
    // third for white and the fourth for black. White is put back as the material at the end.
    device->SetMaterial(ColourMaterial(0, 0, 0));
    runtime->SetTexture(1, record.thirdTexture);
    walk(false, true, 1);
    runtime->SetTexture(1, record.fourthTexture);
    walk(true, true, 1);
    device->SetMaterial(WhiteMaterial());
    return 0;
}

// Shared body of the plain and the diffuse effect pass. With diffuse set, each piece takes its
// design colour; otherwise each subset uses its texture or, lacking one, its material's ambient
// colour. The technique is left alone during a shadow pass, so the one already chosen by the
// caller stays in force.
std::int32_t PieceContainer::RunEffect(const EffectPassRecord& record, bool diffuse) {
    DXRuntime* runtime = GetDXRuntime();
    if (!runtime || !record.effect)
        return 0;
    plat::gl::Effect& effect = *record.effect;
    runtime->SetEffect(&effect);
    plat::gl::Texture* whiteCube = record.cubeTexture;
    if (diffuse && !record.shadowPass) {
        runtime->SetEffectTechnique(SString("RenderSceneDiffuse"));
        runtime->SetEffectTexture(SString("g_txScene"), nullptr);
        runtime->SetEffectSecondTexture(SString("g_txCube"), whiteCube);
    }
    for (int square = 0; square < 64; ++square) {
        const std::uint8_t code = GetPieceAt(square);
        D3Object* mesh = code ? GetRenderMesh(code) : nullptr;
        if (!mesh)
            continue;
        const bool black = (code & 8) != 0;
        const plat::gl::Matrix& place = squareTransforms[std::size_t(square)];
        const plat::gl::Matrix at =
            physics ? place
                    : dxmath::MatrixTranslation(place.m[3][0], place.m[3][1], place.m[3][2]);
        runtime->SetEffectMatrix(SString("g_mWorldView"), at * record.view);
        std::uint32_t passes = 0;
        effect.Begin(passes);
        for (std::uint32_t pass = 0; pass < passes; ++pass) {
            effect.BeginPass(pass);
            // The vector is shared by all pieces, so it goes back to white at the start of each
            // pass; a colour left by the previous piece would tint this one.
            runtime->SetEffectVector(SString("g_vMaterial"), {1, 1, 1, 0});
            if (diffuse) {
                runtime->SetEffectSecondTexture(SString("g_txCube"), whiteCube);
                runtime->SetEffectTexture(SString("g_txScene"), nullptr);
            }
            for (std::uint32_t subset = 0; subset < mesh->GetSubsetCount(); ++subset) {
                plat::gl::Material* material = mesh->GetMaterial(subset);
                if (diffuse) {
                    const std::uint32_t colour =
                        design ? (black ? design->GetBlackColor() : design->GetWhiteColor())
                               : 0xFFFFFF;
                    const plat::gl::Material plain = ColourMaterial(colour, 0, 0);
                    runtime->SetEffectVector(
                        SString("g_vMaterial"),
                        {plain.diffuse[0], plain.diffuse[1], plain.diffuse[2], 0});
                    if (device)
                        device->SetMaterial(plain);
                } else if (plat::gl::Texture* texture = mesh->GetTexture(subset)) {
                    runtime->SetEffectTexture(SString("g_txScene"), texture);
                    // Black falls back to the common cube texture when the record has none for it.
                    runtime->SetEffectSecondTexture(
                        SString("g_txCube"),
                        black && record.blackCubeTexture ? record.blackCubeTexture : whiteCube);
                } else if (material) {
                    runtime->SetEffectVector(SString("g_vMaterial"), material->ambient);
                }
                // Values changed between BeginPass and EndPass reach the device only once they are
                // committed, so this has to come before the draw.
                runtime->CommitEffectChanges();
                mesh->DrawSubset(subset);
            }
            effect.EndPass();
        }
        effect.End();
    }
    return 0;
}

std::int32_t PieceContainer::RenderPiecesEffect(const EffectPassRecord& record) {
    return RunEffect(record, false);
}

std::int32_t PieceContainer::RenderPiecesEffectDiffuse(const EffectPassRecord& record) {
    return RunEffect(record, true);
}

std::int32_t PieceContainer::RenderPiecesMeshEffect(const EffectPassRecord& record) {
    DXRuntime* runtime = GetDXRuntime();
    if (!runtime || !record.effect)
        return 0;
    plat::gl::Effect& effect = *record.effect;
    runtime->SetEffect(&effect);
    for (int square = 0; square < 64; ++square) {
        const std::uint8_t code = GetPieceAt(square);
        D3Object* mesh = code ? GetRenderMesh(code) : nullptr;
        if (!mesh)
            continue;
        const bool black = (code & 8) != 0;
        // Each colour takes its own cube texture from the record, with no fallback for black as in
        // RunEffect.
        runtime->SetEffectSecondTexture(SString("g_txCube"),
                                        black ? record.blackCubeTexture : record.cubeTexture);
        const plat::gl::Matrix& place = squareTransforms[std::size_t(square)];
        const plat::gl::Matrix at =
            physics ? place
                    : dxmath::MatrixTranslation(place.m[3][0], place.m[3][1] + 0.1f, place.m[3][2]);
        // The effect takes the world matrix alone, with the view, and with view and projection.
        // Without physics the piece is raised by 0.1 above its square's stored height.
        runtime->SetEffectMatrix(SString("mWorld"), at);
        runtime->SetEffectMatrix(SString("mWorldView"), at * record.view);
        runtime->SetEffectMatrix(SString("mWorldViewProjection"),
                                 at * record.view * record.projection);
        std::uint32_t passes = 0;
        effect.Begin(passes);
        for (std::uint32_t pass = 0; pass < passes; ++pass) {
            effect.BeginPass(pass);
            runtime->SetEffectVector(SString("g_vMaterial"), {1, 1, 1, 0});
            for (std::uint32_t subset = 0; subset < mesh->GetSubsetCount(); ++subset) {
                if (plat::gl::Texture* texture = mesh->GetTexture(subset))
                    runtime->SetEffectTexture(SString("MeshTexture"), texture);
                runtime->CommitEffectChanges();
                mesh->DrawSubset(subset);
            }
            effect.EndPass();
        }
        effect.End();
    }
    // This blend can only darken: the decal's colour is dropped and the background is multiplied
    // by 1 - alpha, so an alpha of 0.4 leaves 60 percent. DrawDecals is called directly, so
    // shadowMode doesn't matter here.
    DrawDecals(d3state::kBlendZero, d3state::kBlendInvSrcAlpha);
    return 0;
}

// Draws a single colour per call, so a full set takes two calls.
std::int32_t PieceContainer::RenderPiecesShader(const PiecePassRecord& record, bool white) {
    DXRuntime* runtime = GetDXRuntime();
    if (!runtime || !device)
        return 0;
    // The device draws through its own program: the view and projection stand in for the
    // shader's constants.
    runtime->SetTransform(plat::gl::kView, record.view);
    runtime->SetTransform(plat::gl::kProjection, record.projection);
    for (int square = 0; square < 64; ++square) {
        const std::uint8_t code = GetPieceAt(square);
        D3Object* mesh = code ? GetRenderMesh(code) : nullptr;
        if (!mesh || ((code & 8) == 0) != white)
            continue;
        const plat::gl::Matrix& place = squareTransforms[std::size_t(square)];
        // Only x and z of the square are used: the pieces stand upright at height 0, whatever
        // their offset or rotation.
        runtime->SetTransform(plat::gl::kWorld,
                              dxmath::MatrixTranslation(place.m[3][0], 0, place.m[3][2]));
        runtime->SetStreamSource0(nullptr, vertexSize);
        for (std::uint32_t subset = 0; subset < mesh->GetSubsetCount(); ++subset)
            mesh->DrawSubset(subset);
    }
    return 0;
}

// ---- The character boards' passes ----

plat::gl::Matrix PieceContainer::CharacterWorld(int square, float turn,
                                                bool wholeWithPhysics) const {
    // On a turned board x and z change sign, so a piece at (-7, -7) stands at (7, 7) while its own
    // facing comes from turn alone. When wholeWithPhysics is set and physics is on, the stored
    // matrix is returned and turn is ignored. No world matrix is included; callers multiply by
    // world or view.
    const plat::gl::Matrix& place = squareTransforms[std::size_t(square & 63)];
    if (wholeWithPhysics && physics)
        return place;
    const bool turned = board && board->IsTurned();
    const float sign = turned ? -1.0f : 1.0f;
    return dxmath::MatrixRotationY(turn) *
           dxmath::MatrixTranslation(sign * place.m[3][0], place.m[3][1], sign * place.m[3][2]);
}

std::int32_t PieceContainer::RenderMiaPieces(const PiecePassRecord& record) {
    DXRuntime* runtime = GetDXRuntime();
    if (!runtime || !device)
        return 0;
    const bool env =
        design && design->GetEnvMapping() && record.whiteTexture && record.blackTexture;
    runtime->SetTextureStageMode(env ? 2 : 7);
    bool formatSet = false;
    for (const bool black : {false, true}) {
        const std::uint32_t colour =
            design ? (black ? design->GetBlackColor() : design->GetWhiteColor()) : 0xFFFFFF;
        const plat::gl::Material material = ColourMaterial(colour, 0, 0);
        device->SetMaterial(material);
        for (int square = 0; square < 64; ++square) {
            const std::uint8_t code = GetPieceAt(square);
            D3Object* mesh = code ? GetRenderMesh(code) : nullptr;
            if (!mesh || ((code & 8) != 0) != black)
                continue;
            // The vertex format is the same for all pieces, so it is set once, just before the
            // first one drawn.
            if (!formatSet) {
                runtime->SetFVF(vertexFormat ? vertexFormat : d3state::kFormatLit);
                formatSet = true;
            }
            runtime->SetTransform(
                plat::gl::kWorld,
                CharacterWorld(square, knightAngles[std::size_t(square)] + capturedTurnAngle,
                               false) *
                    record.world);
            // The marked piece is drawn as a blue wireframe, 0xFF0000 having its blue byte full.
            // Fill mode and material are put back right after it, since the next pieces of this
            // colour depend on them.
            const bool highlighted = square == highlightSquare;
            if (highlighted) {
                device->SetRenderState(plat::gl::kFillMode, d3state::kFillWireframe);
                device->SetMaterial(ColourMaterial(0xFF0000, 0, 0));
            }
            mesh->RenderSubset(0);
            if (highlighted) {
                device->SetRenderState(plat::gl::kFillMode, d3state::kFillSolid);
                device->SetMaterial(material);
            }
        }
    }
    return 0;
}

std::int32_t PieceContainer::RenderTurkPieces(const PiecePassRecord& record) {
    DXRuntime* runtime = GetDXRuntime();
    if (!runtime || !device)
        return 0;
    runtime->SetTexture(0, nullptr);
    runtime->SetTexture(1, nullptr);
    runtime->SetTextureStageMode(2);
    for (const bool black : {false, true}) {
        runtime->SetTexture(1, black ? record.blackTexture : record.whiteTexture);
        const float rotation = float(black ? blackRotation : whiteRotation);
        for (int square = 0; square < 64; ++square) {
            const std::uint8_t code = GetPieceAt(square);
            D3Object* mesh = code ? GetRenderMesh(code) : nullptr;
            if (!mesh || ((code & 8) != 0) != black)
                continue;
            // The turn adds up the colour's rotation, the knight angle and capturedTurnAngle. With
            // physics it has no effect, as the stored matrix is taken whole.
            runtime->SetTransform(
                plat::gl::kWorld,
                CharacterWorld(square,
                               rotation + knightAngles[std::size_t(square)] + capturedTurnAngle,
                               true) *
                    record.world);
            mesh->Render(nullptr);
        }
    }
    // The pieces above were drawn from the squares; the list is needed only for the decals, and
    // sorting it puts equal shadow textures next to each other.
    SortRenderList();
    DrawShadowDecals();
    return 0;
}

// Draws one colour inside a pass the caller has begun, so Begin and BeginPass must come first and
// EndPass after. The turk variant sets no cube texture or material colour, leaving those to its
// caller, and skips the scene texture during a shadow pass.
void PieceContainer::RunCharacterEffect(const EffectPassRecord& record, bool black, bool turk) {
    DXRuntime& runtime = *GetDXRuntime();
    const bool turned = board && board->IsTurned();
    for (int square = 0; square < 64; ++square) {
        const std::uint8_t code = GetPieceAt(square);
        D3Object* mesh = code ? GetRenderMesh(code) : nullptr;
        if (!mesh || ((code & 8) != 0) != black)
            continue;
        float turn = knightAngles[std::size_t(square)] + capturedTurnAngle;
        // In this variant pieces face straight ahead with an angle of 0. Only knights on a turned
        // board get their stored angle plus a half turn.
        if (turk)
            turn = (code & 7) == 3 && turned ? knightAngles[std::size_t(square)] +
                                                   capturedTurnAngle + float(std::numbers::pi)
                                             : 0;
        runtime.SetEffectMatrix(SString("g_mWorldView"),
                                CharacterWorld(square, turn, turk) * record.view);
        for (std::uint32_t subset = 0; subset < mesh->GetSubsetCount(); ++subset) {
            if (plat::gl::Texture* texture = mesh->GetTexture(subset)) {
                if (!turk || !record.shadowPass)
                    runtime.SetEffectTexture(SString("g_txScene"), texture);
                if (!turk)
                    runtime.SetEffectSecondTexture(SString("g_txCube"), record.cubeTexture);
            } else if (plat::gl::Material* material = mesh->GetMaterial(subset);
                       material && !turk) {
                runtime.SetEffectVector(SString("g_vMaterial"), material->diffuse);
            }
            runtime.CommitEffectChanges();
            mesh->DrawSubset(subset);
        }
    }
}

std::int32_t PieceContainer::RenderMiaPiecesEffect(const EffectPassRecord& record) {
    DXRuntime* runtime = GetDXRuntime();
    if (!runtime || !record.effect)
        return 0;
    runtime->SetEffect(record.effect);
    // The colours read blue byte first, as the character boards' effect takes them.
    const auto reversed = [](std::uint32_t c) {
        return std::array<float, 4>{float((c >> 16) & 0xFF) / 255, float((c >> 8) & 0xFF) / 255,
                                    float(c & 0xFF) / 255, 0};
    };
    if (!record.shadowPass) {
        runtime->SetEffectTechnique(SString("RenderSceneDiffuse"));
        runtime->SetEffectTexture(SString("g_txScene"), nullptr);
        runtime->SetEffectSecondTexture(SString("g_txCube"), record.cubeTexture);
        runtime->SetEffectVector(SString("g_vMaterial"),
                                 reversed(design ? design->GetWhiteColor() : 0xFFFFFF));
    }
    std::uint32_t passes = 0;
    record.effect->Begin(passes);
    for (std::uint32_t pass = 0; pass < passes; ++pass) {
        record.effect->BeginPass(pass);
        RunCharacterEffect(record, false, false);
        // The colour is one shared effect value, so it has to change between the white and the
        // black pieces. A shadow pass needs no colours and leaves it alone.
        if (!record.shadowPass)
            runtime->SetEffectVector(SString("g_vMaterial"),
                                     reversed(design ? design->GetBlackColor() : 0));
        RunCharacterEffect(record, true, false);
        record.effect->EndPass();
    }
    record.effect->End();
    return 0;
}

std::int32_t PieceContainer::RenderTurkPiecesEffect(const EffectPassRecord& record) {
    DXRuntime* runtime = GetDXRuntime();
    if (!runtime || !record.effect)
        return 0;
    runtime->SetEffect(record.effect);
    if (!record.shadowPass) {
        runtime->SetEffectTechnique(SString("RenderScene"));
        runtime->SetEffectSecondTexture(SString("g_txCube"), record.cubeTexture);
    }
    // Set once before the passes, because RunCharacterEffect doesn't touch this vector in its turk
    // variant.
    runtime->SetEffectVector(SString("g_vMaterial"), {1, 1, 1, 0});
    std::uint32_t passes = 0;
    record.effect->Begin(passes);
    for (std::uint32_t pass = 0; pass < passes; ++pass) {
        record.effect->BeginPass(pass);
        RunCharacterEffect(record, false, true);
        RunCharacterEffect(record, true, true);
        record.effect->EndPass();
    }
    record.effect->End();
    return 0;
}

// ---- Offsets of the drag and the glide ----

void PieceContainer::SetPieceOffset(int square, float x, float y, float z) {
    // Converts to the storage order SetBoardTransform reads: square 12 is file 1, rank 4, and so
    // index 33. Only the translation is written, so a rotation in the matrix survives, and the
    // piece moves on screen after the next SetBoardTransform.
    const int q = square & 63, file = q / 8, rank = q % 8;
    plat::gl::Matrix& offset = pieceOffsets[std::size_t(rank * 8 + file)];
    offset.m[3][0] = x;
    offset.m[3][1] = y;
    offset.m[3][2] = z;
}

std::array<float, 3> PieceContainer::GetPieceOffset(int square) const {
    // Must use the same conversion as SetPieceOffset, or the values read back would belong to
    // another square.
    const int q = square & 63, file = q / 8, rank = q % 8;
    const plat::gl::Matrix& offset = pieceOffsets[std::size_t(rank * 8 + file)];
    return {offset.m[3][0], offset.m[3][1], offset.m[3][2]};
}

void PieceContainer::ResetPieceOffsets(bool keepHeights) {
    // Clears the shifts along the board for all squares, and the heights too unless keepHeights is
    // set. Rotations in the matrices remain, which matters with physics, where SetBoardTransform
    // copies them.
    for (plat::gl::Matrix& offset : pieceOffsets) {
        offset.m[3][0] = 0;
        offset.m[3][2] = 0;
        if (!keepHeights)
            offset.m[3][1] = 0;
    }
}
