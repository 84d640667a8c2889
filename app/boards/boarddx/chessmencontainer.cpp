#include "app/boards/boarddx/chessmencontainer.h"

#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3frameboard.h"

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
constexpr PieceFile kPieceFiles[] = {{"wking.x", 1},  {"wqueen.x", 2},   {"wpawn.x", 6},
                                     {"wrook.x", 5},  {"wknight.x", 3},  {"wbishop.x", 4},
                                     {"bking.x", 9},  {"bqueen.x", 10},  {"bpawn.x", 14},
                                     {"brook.x", 13}, {"bknight.x", 11}, {"bbishop.x", 12}};

// Loads the mesh of the path into the object; false (object deleted) when it did not load.
bool LoadMesh(std::unique_ptr<D3Object>& object, plat::gl::Device* device,
              std::filesystem::path path, bool centre) {
    std::error_code error;
    if (!object || !std::filesystem::exists(path, error)) {
        object.reset();
        return false;
    }
    if (object->Create(device, path, centre) != 0 || !object->GetMesh()) {
        object.reset();
        return false;
    }
    return true;
}

plat::gl::Matrix Translated(plat::gl::Matrix m, float x, float y, float z) {
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    return m;
}

} // namespace

PieceContainer::PieceContainer(D3FrameBoard* board) : board(board) {
    pieceOffsets.fill(plat::gl::Matrix::Identity());
    squareTransforms.fill(plat::gl::Matrix::Identity());
    SetPlacementJitter(false);
}

PieceContainer::~PieceContainer() = default;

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
    for (int slot = 0; slot < kSlots; ++slot) {
        const bool piece = slot % 7 != 0;
        renderMeshes[std::size_t(slot)] = piece ? std::make_unique<D3Object>() : nullptr;
        collisionMeshes[std::size_t(slot)] = piece ? std::make_unique<D3Object>() : nullptr;
    }
}

std::int32_t PieceContainer::LoadPieceSet(plat::gl::Device* target, const D3DesignSettings& design,
                                          const std::filesystem::path& root) {
    device = target;
    const std::filesystem::path designFolder =
        root / design.GetMaterialFolder().GetStr() / design.GetDesignName().GetStr();
    pieceFolder = designFolder / design.GetPiecesResolutionName().GetStr();
    standardFolder = designFolder / "standard";
    centreOnLoad = design.GetPhysics();
    for (const PieceFile& piece : kPieceFiles)
        if (!LoadPieceMesh(piece.name, piece.code))
            return 1;
    return 0;
}

bool PieceContainer::LoadPieceMesh(const char* name, std::uint8_t code) {
    const std::size_t slot = Slot(code);
    // A missing render mesh only leaves its kind undrawn.
    LoadMesh(renderMeshes[slot], device, pieceFolder / name, centreOnLoad);
    std::filesystem::path collision = standardFolder / "collision" / name;
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::path(collision).replace_extension("rzx"),
                                 error) &&
        !std::filesystem::exists(collision, error))
        collision = standardFolder / name;
    return LoadMesh(collisionMeshes[slot], device, collision, centreOnLoad);
}

void PieceContainer::DeleteDeviceObjects() {
    for (auto* meshes : {&renderMeshes, &collisionMeshes})
        for (auto& mesh : *meshes)
            if (mesh)
                mesh->Destroy();
}

// ---- Placement ----

void PieceContainer::SetPlacementJitter(bool centred) {
    for (std::size_t i = 0; i < 64; ++i) {
        jitterX[i] = centred ? 0 : (std::rand() % 20) * 0.02 - 0.1;
        jitterZ[i] = centred ? 0 : (std::rand() % 20) * 0.02 - 0.1;
    }
}

void PieceContainer::SetBoardTransform(const plat::gl::Matrix& world) {
    const float s = SquareSize();
    for (int square = 0; square < 64; ++square) {
        const int file = square / 8, rank = square % 8;
        const plat::gl::Matrix& offset = pieceOffsets[std::size_t(rank * 8 + file)];
        const std::size_t index = std::size_t(rank * 8 + file);
        const float x = float(file - 4) * s + float(jitterX[index]) + offset.m[3][0] + s / 2;
        const float z = float(rank - 4) * s + float(jitterZ[index]) + offset.m[3][2] + s / 2;
        squareTransforms[std::size_t(square)] =
            physics ? Translated(offset, x, offset.m[3][1], z)
                    : Translated(plat::gl::Matrix::Identity(), x, offset.m[3][1] - kSink, z);
    }
    BuildRenderList(world);
}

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
            const plat::gl::Matrix turn = dxmath::MatrixRotationY(
                float((black ? blackRotation : whiteRotation) + knightAngles[std::size_t(square)]));
            const plat::gl::Matrix& place = squareTransforms[std::size_t(square)];
            const float x = place.m[3][0], z = place.m[3][2];
            PieceRenderItem item;
            item.pieceTransform = physics ? place : Translated(turn, x, place.m[3][1], z) * world;
            const float shift = decalsCentred ? 0 : kDecalShift;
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
    square &= 63;
    if (!showStartPosition)
        return shown.squares[square];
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

bool PieceContainer::IsPieceVisible(int file, int rank) const {
    const D3Object* mesh = GetPieceMesh(file, rank);
    if (!mesh)
        return false;
    const plat::gl::Matrix& place = squareTransforms[std::size_t(file * 8 + rank)];
    const float x = place.m[3][0], z = place.m[3][2];
    const Vector3& low = mesh->GetBoundsMin();
    const Vector3& high = mesh->GetBoundsMax();
    const bool inside = high[1] >= eye.y && x + low[0] <= eye.x && eye.x <= x + high[0] &&
                        z + low[2] <= eye.z && eye.z <= z + high[2];
    return !inside;
}

double PieceContainer::GetPieceHeight(std::uint8_t code) const {
    if (code >= 16)
        return 0;
    const D3Object* mesh = GetRenderMesh(std::uint8_t(code & 7));
    return mesh ? double(mesh->GetBoundsMax()[1] - mesh->GetBoundsMin()[1]) : 0;
}

Vector3 PieceContainer::GetCollisionTop(std::uint8_t code) const {
    const D3Object* mesh = GetCollisionMesh(code);
    return mesh ? mesh->GetBoundsMax() : Vector3{};
}
