// The physics and captured-piece side of PieceContainer: the bodies of the pieces on the board,
// kept in step with the shown position, the losing king's push, and the captured pieces
// counted from the start set-up and shown beside the board.
#include "app/boards/boarddx/chessmencontainer.h"
#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3frameboard.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/game/direct3d/dxruntime.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Where captured bodies are dropped: 9 units above a point beside the board.
constexpr float kCapturedDropX = 27;
constexpr float kCapturedDropY = 9;
// The height of the captured pieces beside the board without physics.
constexpr float kCapturedFloor = -0.6f;
// How far a body may stray from its square before it is rebuilt.
constexpr float kStrayLimit = 0.5f;
// The least time between two physics steps.
constexpr double kLeastStepSeconds = 0.01;
// The code of a square whose body is to be rebuilt (no piece has it).
constexpr std::uint8_t kRebuildMark = 0x80;
// The pushes on the kings stay within what the engine handles without blowing up.
constexpr double kMostKingForce = 100000;
// The start height above the resting place, in thousandths, stays below a square.
constexpr double kMostDropThousandths = 2000;

// The low three bits are the kind and bit 3 the colour, so 1 to 6 and 9 to 14 pass. Codes 0, 7, 8
// and 15 fail, as does everything from 16 up, which keeps kRebuildMark from being taken for a
// piece.
bool IsPieceCode(std::uint8_t code) {
    const int kind = code & 7;
    return code < 16 && kind >= 1 && kind <= 6;
}

plat::gl::Matrix PlacedAt(float x, float y, float z) {
    return dxmath::MatrixTranslation(x, y, z);
}

// The character boards' rows: x0 (white), z0 and the step in z by kind (1 king ... 6 pawn).
struct CapturedRow {
    float x0, z0, step;
};
// Indexed by kind; entry 0 only fills the gap. A piece's z is z0 plus index times step: the third
// white pawn (index 2) stands at x 12.4 and z 4.4 - 2 * 1.6 = 1.2. Black uses the same row with x
// negated.
constexpr CapturedRow kCapturedRows[7] = {
    {0, 0, 0},           {12.4f, 6.0f, -1.7f}, {14.1f, -2.0f, 1.7f}, {14.1f, -0.3f, 1.8f},
    {14.1f, 3.3f, 1.7f}, {14.1f, -5.4f, 1.7f}, {12.4f, 4.4f, -1.6f}};

// The kinds in the order they are drawn beside the board: pawn, rook, bishop, knight, queen,
// king.
constexpr std::uint8_t kCapturedDrawOrder[] = {6, 5, 4, 3, 2, 1};

} // namespace

// ---- Start set-up and colours ----

void PieceContainer::SetPieceColours(bool flat) {
    // Without a design the meshes keep the colours they have.
    if (!design)
        return;
    for (const bool black : {false, true}) {
        const std::uint32_t colour = black ? design->GetBlackColor() : design->GetWhiteColor();
        // Each byte is scaled to 0 to 1, so 0xFF0000FF gives red 1, green 0, blue 0 and alpha 1.
        const float c[4] = {float(colour & 0xFF) / 255, float((colour >> 8) & 0xFF) / 255,
                            float((colour >> 16) & 0xFF) / 255, float((colour >> 24) & 0xFF) / 255};
        for (std::uint8_t kind = 1; kind <= 6; ++kind) {
            D3Object* mesh = GetRenderMesh(std::uint8_t(kind | (black ? 8 : 0)));
            // A kind whose mesh is not loaded is passed over; the others still get their colour.
            if (!mesh)
                continue;
            if (flat)
                mesh->SetSubsetColour(0, c[0], c[1], c[2], c[3]);
            else
                mesh->SetSubsetColourShaded(0, c[0], c[1], c[2], c[3]);
        }
    }
}

void PieceContainer::ResetPieceMaterials() {
    for (std::uint8_t kind = 1; kind <= 6; ++kind) {
        if (D3Object* white = GetRenderMesh(kind)) {
            white->ShadeSubsetByX(1, 0, 0, 0, 0);
            white->ShadeSubsetByX(0, 0.85f, 0.85f, 1.0f, 0);
        }
        if (D3Object* black = GetRenderMesh(std::uint8_t(kind | 8))) {
            black->ShadeSubsetByX(1, 0, 0, 0, 0);
            black->ShadeSubsetByX(0, 0, 0, 0.1f, 0);
        }
    }
}

// ---- Captured pieces ----

void PieceContainer::UpdateCapturedPieces(const Board& position) {
    // Both colours start from the same full count and the loop below takes off what is still on
    // the board. With 8 pawns in the set-up and 6 white ones left, 2 are captured; with 1 queen in
    // the set-up and 2 on the board the count is -1.
    for (auto& colour : capturedCounts)
        for (int kind = 1; kind <= 6; ++kind)
            colour[std::size_t(kind)] = startRecord.CountOf(kind);
    for (int square = 0; square < 64; ++square) {
        const std::uint8_t code = position[square];
        if (IsPieceCode(code))
            --capturedCounts[(code & 8) ? 1 : 0][std::size_t(code & 7)];
    }
    // The counts are complete here and serve the drawing without physics too; the rest only deals
    // with bodies.
    if (!physics)
        return;
    // The piece taken from the named square starts where it stood.
    std::uint8_t takenCode = 0;
    // The pose can be read only while the square still has its body, so this must run before
    // SyncBodies or ReleaseCapturedBody destroys it. Without a body takenCode stays 0 and the new
    // captured piece drops beside the board instead.
    if (captureSquare >= 0 && captureSquare < 64 && squareBodies[std::size_t(captureSquare)]) {
        squareBodies[std::size_t(captureSquare)]->GetWorldMatrix(lastCapturedPose);
        // bodyBoard names the piece the body was built for, which may differ from what the square
        // shows by now.
        takenCode = bodyBoard[std::size_t(captureSquare)];
    }
    // Cleared even when the square had no body, so that a later update cannot take its pose from
    // an old capture.
    captureSquare = -1;
    for (int kind = 1; kind <= 6; ++kind) {
        // The body arrays hold kMaxCapturedOfKind entries, so a set-up with more of a kind gets no
        // bodies beyond that.
        const int slots = std::min(startRecord.CountOf(kind), kMaxCapturedOfKind);
        for (int j = 0; j < slots; ++j)
            for (int colour = 0; colour < 2; ++colour) {
                auto& body = capturedBodies[std::size_t(colour)][std::size_t(kind)][std::size_t(j)];
                const std::uint8_t code = std::uint8_t(kind | (colour ? 8 : 0));
                // Slot j holds a body exactly while j is below the count, as far as MakeBody
                // succeeds. When the count goes from 2 to 3, slots 0 and 1 keep their bodies where
                // they lie and only slot 2 is made. A zero or negative count empties every slot.
                if (j < capturedCounts[std::size_t(colour)][std::size_t(kind)] && !body) {
                    const bool taken = IsPieceCode(takenCode) && takenCode == code;
                    body = MakeBody(code, taken ? lastCapturedPose : NewCapturedPose(colour != 0));
                    // One capture gives its pose to one body; further missing bodies of the same
                    // code use the drop point.
                    if (taken && body)
                        takenCode = 0;
                } else if (j >= capturedCounts[std::size_t(colour)][std::size_t(kind)] && body) {
                    // Reached when a count falls, for instance after a move is taken back. The
                    // highest slots go first.
                    body->Destroy();
                    body.reset();
                }
            }
    }
}

// Black pieces all get the same upright pose at the drop point; only white ones are disturbed.
plat::gl::Matrix PieceContainer::NewCapturedPose(bool black) {
    plat::gl::Matrix pose = PlacedAt(kCapturedDropX, kCapturedDropY, 0);
    if (black)
        return pose;
    // White pieces fall a little tilted and up to 0.9 further out, so they do not stack.
    const float r1 = float(DrawRandom(10)) / 10, r2 = float(DrawRandom(10)) / 10;
    const float r3 = float(DrawRandom(10)) / 10, r4 = float(DrawRandom(10)) / 10;
    // The upper part is the identity before this, and these two terms lean the axes: with r1 = 0.5
    // the y axis row becomes (0.5, 1, 0).
    pose.m[1][0] += r1;
    pose.m[0][1] += r2;
    // Row 3 holds the translation, so x ends between 27 and 27.9 and z between 0 and 0.9.
    pose.m[3][0] += r3;
    pose.m[3][2] += r4;
    return pose;
}

// The generator set on the container comes first, then the global one, then a local one. The local
// one is static so that successive calls continue one sequence, shared by all containers, instead
// of starting anew each time.
std::uint32_t PieceContainer::DrawRandom(std::uint32_t n) {
    if (random)
        return random->GetRandom(n);
    if (RandomGenerator* global = RandomGenerator::GetGlobal())
        return global->GetRandom(n);
    static RandomGenerator own;
    return own.GetRandom(n);
}

std::int32_t PieceContainer::GetCapturedCount(int colour, int kind) const {
    if (colour < 0 || colour > 1 || kind < 1 || kind > 6)
        return 0;
    // May be negative after promotions; the drawing loops compare an index from 0 with it and then
    // draw nothing.
    return capturedCounts[std::size_t(colour)][std::size_t(kind)];
}

void PieceContainer::ClearCapturedCounts() {
    for (auto& colour : capturedCounts)
        colour.fill(0);
}

void PieceContainer::ClearCapturedBodySlots() {
    for (auto& colour : capturedBodies)
        for (int kind = 1; kind <= 6; ++kind) {
            // The same limit as in UpdateCapturedPieces, so under an unchanged start record these
            // are the slots it can have filled.
            const int slots = std::min(startRecord.CountOf(kind), kMaxCapturedOfKind);
            for (int j = 0; j < slots; ++j)
                // The world that held them is gone: the records go without touching it.
                colour[std::size_t(kind)][std::size_t(j)].reset();
        }
}

void PieceContainer::DeleteCapturedBodies() {
    // Walks every slot whatever the start record says, so bodies made under another set-up go as
    // well.
    for (auto& colour : capturedBodies)
        for (auto& kind : colour)
            for (auto& body : kind)
                if (body) {
                    body->Destroy();
                    body.reset();
                }
}

const PhysicsBody* PieceContainer::GetCapturedBody(int colour, int kind, int index) const {
    if (colour < 0 || colour > 1 || kind < 1 || kind > 6 || index < 0 ||
        index >= kMaxCapturedOfKind)
        return nullptr;
    // The container keeps ownership: the pointer is good only until the body is removed by a later
    // update or by one of the clearing methods.
    return capturedBodies[std::size_t(colour)][std::size_t(kind)][std::size_t(index)].get();
}

dxmath::Vector3f PieceContainer::GetCapturedPlace(std::uint8_t code, int index) {
    const float k = float(index);
    const float quarter = float(std::numbers::pi / 4);
    const bool black = (code & 8) != 0;
    // The pieces stand on circles around one point per colour, pawns on the outer one and rooks,
    // bishops and knights on the inner one of radius 2; a is the angle on the circle.
    float a = 0, rx = 2, rz = 2;
    switch (code & 7) {
    case 6:
        // Each pawn is about 0.685 radians (39 degrees) after the last. Nine pawns span about 314
        // degrees, so the ninth still does not reach the first.
        a = k * (quarter - 0.1f);
        rx = black ? 3.4f : 3.5f;
        rz = 3.6f;
        break;
    case 5:
        // The inner angles interleave. With two of each captured, white rooks stand at 0 and 45
        // degrees, bishops at 90 and 225, knights at 135 and 270; black swaps the angles of rooks
        // and bishops. No two share a place, so a change to one formula must be checked against
        // the others.
        a = black ? (2 + 3 * k) * quarter : k * quarter;
        break;
    case 4:
        a = black ? k * quarter : (2 + 3 * k) * quarter;
        break;
    case 3:
        a = (3 + 3 * k) * quarter;
        break;
    default: // queen and king stand at the centre of their circle
        // With no radius the index has no effect on the place.
        rx = rz = 0;
        break;
    }
    // Black's circle runs the other way in z. The first knight, at 135 degrees, stands at about x
    // 16.59, z -9.41 for black and x 17.59, z 9.41 for white.
    if (black)
        return {18 + rx * std::cos(a), kCapturedFloor, -8 - rz * std::sin(a)};
    return {19 + rx * std::cos(a), kCapturedFloor, 8 + rz * std::sin(a)};
}

dxmath::Vector3f PieceContainer::GetCapturedBase(bool black, std::uint8_t code) const {
    const int kind = code & 7;
    if (kind < 1 || kind > 6)
        return {};
    // With physics both colours and all kinds share the drop point, and GetCapturedStep returns
    // zero to match. A captured piece that has no body therefore gets this point whatever its
    // index.
    if (physics)
        return {kCapturedDropX, kCapturedDropY, 0};
    const CapturedRow& row = kCapturedRows[kind];
    return {black ? -row.x0 : row.x0, 0, row.z0};
}

dxmath::Vector3f PieceContainer::GetCapturedStep(std::uint8_t code) const {
    const int kind = code & 7;
    if (physics || kind < 1 || kind > 6)
        return {};
    return {0, 0, kCapturedRows[kind].step};
}

std::int32_t PieceContainer::RenderCapturedPieces(const PiecePassRecord& record) {
    DXRuntime* runtime = GetDXRuntime();
    // A vertex size of 0 means the scene has not yet chosen the format, so nothing is drawn.
    if (!runtime || !device || vertexSize == 0)
        return 0;
    plat::gl::Material white;
    white.ambient = {1, 1, 1, 1};
    device->SetMaterial(white);
    for (const bool black : {false, true}) {
        SetStageOneTexture(black ? record.blackTexture : record.whiteTexture);
        for (const std::uint8_t kind : kCapturedDrawOrder) {
            const std::uint8_t code = std::uint8_t(kind | (black ? 8 : 0));
            D3Object* mesh = GetRenderMesh(code);
            // The cap keeps the index inside the body slots; a negative count passes through and
            // ends the loop at once.
            const int count = std::min(GetCapturedCount(black ? 1 : 0, kind), kMaxCapturedOfKind);
            for (int k = 0; mesh && k < count; ++k) {
                plat::gl::Matrix place;
                const PhysicsBody* body = GetCapturedBody(black ? 1 : 0, kind, k);
                // A piece without a body, because its mesh or the world was missing, falls back to
                // its fixed place.
                if (physics && body) {
                    body->GetWorldMatrix(place);
                } else {
                    const dxmath::Vector3f at = GetCapturedPlace(code, k);
                    place = PlacedAt(at.x, at.y, at.z);
                }
                // The piece's own matrix is on the left because vectors are rows here: it is
                // applied first, then the board's world matrix.
                runtime->SetTransform(plat::gl::kWorld, place * record.world);
                mesh->Render(nullptr);
            }
        }
    }
    runtime->SetAlphaBlend(false, 0, 0);
    return 0;
}

plat::gl::Matrix PieceContainer::CapturedRowTransform(bool black, std::uint8_t kind,
                                                      int index) const {
    const std::uint8_t code = std::uint8_t(kind | (black ? 8 : 0));
    // A body's pose is returned as it stands; the turn angle and the turned board below affect
    // only the fixed rows.
    if (const PhysicsBody* body = GetCapturedBody(black ? 1 : 0, kind, index); physics && body) {
        plat::gl::Matrix pose;
        body->GetWorldMatrix(pose);
        return pose;
    }
    dxmath::Vector3f base = GetCapturedBase(black, code);
    const dxmath::Vector3f step = GetCapturedStep(code);
    base.x += step.x * float(index);
    base.z += step.z * float(index);
    const plat::gl::Matrix turn = dxmath::MatrixRotationY(capturedTurnAngle);
    dxmath::Vector3f place = base;
    if (capturedTurnAbout) {
        // The row turns with the board about its centre.
        place.x = base.x * turn.m[0][0] + base.z * turn.m[2][0];
        place.z = base.x * turn.m[0][2] + base.z * turn.m[2][2];
    }
    // Without a board frame the board counts as unturned.
    if (board && board->IsTurned()) {
        place.x = -place.x;
        place.y = -place.y;
        place.z = -place.z;
    }
    // The translation is written into row 3 after the turn is copied, so the turn never moves the
    // place a second time.
    plat::gl::Matrix transform = turn;
    transform.m[3][0] = place.x;
    transform.m[3][1] = place.y;
    transform.m[3][2] = place.z;
    return transform;
}

void PieceContainer::RenderCapturedRow(const PiecePassRecord& record, bool black) {
    DXRuntime* runtime = GetDXRuntime();
    if (!runtime || !device)
        return;
    for (std::uint8_t kind = 1; kind <= 6; ++kind) {
        D3Object* mesh = GetRenderMesh(std::uint8_t(kind | (black ? 8 : 0)));
        const int count = std::min(GetCapturedCount(black ? 1 : 0, kind), kMaxCapturedOfKind);
        for (int k = 0; mesh && k < count; ++k) {
            runtime->SetTransform(plat::gl::kWorld,
                                  CapturedRowTransform(black, kind, k) * record.world);
            // Only subset 0 is drawn, with its own texture bound to stage 0 first.
            runtime->SetTexture(0, mesh->GetTexture(0));
            mesh->DrawSubset(0);
        }
    }
}

std::int32_t PieceContainer::RenderCapturedRowEffect(const EffectPassRecord& record, bool black) {
    DXRuntime* runtime = GetDXRuntime();
    if (!runtime || !record.effect)
        return 0;
    std::int32_t result = 0;
    for (std::uint8_t kind = 1; kind <= 6; ++kind) {
        D3Object* mesh = GetRenderMesh(std::uint8_t(kind | (black ? 8 : 0)));
        const int count = std::min(GetCapturedCount(black ? 1 : 0, kind), kMaxCapturedOfKind);
        for (int k = 0; mesh && k < count; ++k) {
            // The effect takes world and view as one matrix, so the row transform is multiplied by
            // the record's view here.
            runtime->SetEffectMatrix(SString("g_mWorldView"),
                                     CapturedRowTransform(black, kind, k) * record.view);
            if (!record.shadowPass)
                runtime->SetEffectTexture(SString("g_txScene"), mesh->GetTexture(0));
            // Starts at 0 so that no pass runs if Begin leaves it unset.
            std::uint32_t passes = 0;
            record.effect->Begin(passes);
            for (std::uint32_t pass = 0; pass < passes; ++pass) {
                record.effect->BeginPass(pass);
                for (std::uint32_t subset = 0; subset < mesh->GetSubsetCount(); ++subset) {
                    runtime->SetEffectTexture(SString("g_txScene"), mesh->GetTexture(subset));
                    // Parameters changed between BeginPass and EndPass reach the device only after
                    // a commit, so this must come before the draw.
                    runtime->CommitEffectChanges();
                    mesh->DrawSubset(subset);
                }
                record.effect->EndPass();
            }
            result = record.effect->End();
        }
    }
    return result;
}

// ---- Physics ----

PhysicsWorld* PieceContainer::GetPhysicsWorld() const {
    // Null is an ordinary answer: MakeBody then returns no body and SyncBodies does nothing.
    return board ? board->GetPhysicsWorld() : nullptr;
}

dxmath::Vector3f PieceContainer::SquareCentre(int square) const {
    // The board's middle is the origin, files run along x and ranks along z. With a square size of
    // 2, square 0 is centred at (-7, 0, -7) and square 63 at (7, 0, 7). Higher square numbers wrap
    // through the mask.
    const float s = SquareSize();
    const int file = (square & 63) / 8, rank = (square & 63) % 8;
    return {float(file - 4) * s + s / 2, 0, float(rank - 4) * s + s / 2};
}

float PieceContainer::InitialDropHeight() const {
    // The setting 15, used without a design, gives 0.015 units; 5000 is cut to 2000 and gives 2,
    // and a negative value gives 0.
    const double thousandths = design ? design->GetInitialPhysicsHeight() : 15;
    return float(std::clamp(thousandths, 0.0, kMostDropThousandths) / 1000);
}

std::unique_ptr<PhysicsBody> PieceContainer::MakeBody(std::uint8_t code,
                                                      const plat::gl::Matrix& pose) const {
    PhysicsWorld* world = GetPhysicsWorld();
    const D3Object* mesh = IsPieceCode(code) ? GetCollisionMesh(code) : nullptr;
    if (!world || !mesh)
        return nullptr;
    auto body = std::make_unique<PhysicsBody>();
    body->CreateFromObject(*mesh, world);
    // The height is the vertical extent of the collision mesh, not of the mesh that is drawn.
    body->SetHeight(mesh->GetBoundsMax()[1] - mesh->GetBoundsMin()[1]);
    body->SetWorldMatrix(pose);
    return body;
}

void PieceContainer::SyncBodies() {
    if (!physics || !GetPhysicsWorld())
        return;
    // First keeps the pose of a body whose square now shows another piece, as after a capture,
    // before the second loop destroys it. Emptied squares and squares marked for rebuilding do not
    // count; if several qualify, the highest square wins.
    for (int square = 0; square < 64; ++square) {
        const std::uint8_t shown = GetPieceAt(square), built = bodyBoard[std::size_t(square)];
        if (built != shown && IsPieceCode(built) && IsPieceCode(shown) &&
            squareBodies[std::size_t(square)])
            squareBodies[std::size_t(square)]->GetWorldMatrix(lastCapturedPose);
    }
    for (int square = 0; square < 64; ++square) {
        const std::uint8_t shown = GetPieceAt(square);
        // An unchanged square keeps its body and so its present pose, even if the piece has tipped
        // or slid.
        if (bodyBoard[std::size_t(square)] == shown)
            continue;
        auto& body = squareBodies[std::size_t(square)];
        if (body)
            body->Destroy();
        body.reset();
        // Recorded even if MakeBody then returns null, so a piece without a collision mesh is not
        // tried again at every step; RefreshPhysics can force another try.
        bodyBoard[std::size_t(square)] = shown;
        if (!IsPieceCode(shown))
            continue;
        const dxmath::Vector3f centre = SquareCentre(square);
        // The body starts upright and slightly above its resting height, so it settles onto the
        // square.
        body = MakeBody(
            shown, PlacedAt(centre.x, GetCollisionTop(shown)[1] + InitialDropHeight(), centre.z));
    }
}

void PieceContainer::RefreshPhysics(bool all) {
    if (!physics)
        return;
    for (int square = 0; square < 64; ++square) {
        const PhysicsBody* body = squareBodies[std::size_t(square)].get();
        plat::gl::Matrix expected, actual;
        // GetPieceAt returns at most six bits, so the mark differs from every shown code and
        // SyncBodies must rebuild the square. The two matrices are needed only for the call.
        if (all || (body && body->GetFlag()) || GetBodyDeviation(square, expected, actual))
            bodyBoard[std::size_t(square)] = kRebuildMark;
    }
    SyncBodies();
}

bool PieceContainer::GetBodyDeviation(int square, plat::gl::Matrix& expected,
                                      plat::gl::Matrix& actual) const {
    expected = actual = plat::gl::Matrix::Identity();
    const PhysicsBody* body = squareBodies[std::size_t(square & 63)].get();
    if (!body)
        return false;
    const dxmath::Vector3f centre = SquareCentre(square);
    // The height comes from the piece the body was built for, since the shown position may already
    // have moved on.
    expected =
        PlacedAt(centre.x, GetCollisionTop(bodyBoard[std::size_t(square & 63)])[1], centre.z);
    body->GetWorldMatrix(actual);
    // Only the translation is compared: a piece that leans without shifting this far is not
    // reported, and a difference of exactly 0.5 still passes.
    for (int axis = 0; axis < 3; ++axis)
        if (std::fabs(expected.m[3][axis] - actual.m[3][axis]) > kStrayLimit)
            return true;
    return false;
}

void PieceContainer::PlaceBodiesOnSquares() {
    for (int square = 0; square < 64; ++square)
        if (PhysicsBody* body = squareBodies[std::size_t(square)].get()) {
            const dxmath::Vector3f centre = SquareCentre(square);
            // A plain translation also clears any tilt. The height is that of the shown piece, so
            // the bodies should match the position first (see SyncBodies).
            body->SetWorldMatrix(
                PlacedAt(centre.x, GetCollisionTop(GetPieceAt(square))[1], centre.z));
        }
}

void PieceContainer::ReleaseCapturedBody(int square) {
    if (square < 0 || square > 63 || !squareBodies[std::size_t(square)])
        return;
    squareBodies[std::size_t(square)]->Destroy();
    squareBodies[std::size_t(square)].reset();
    // The mark makes the next SyncBodies build the square afresh even if it shows the same code as
    // before.
    bodyBoard[std::size_t(square)] = kRebuildMark;
}

bool PieceContainer::MoveBodyOnSquare(int square, float dx, float dy, float dz) {
    PhysicsBody* body = squareBodies[std::size_t(square & 63)].get();
    if (!physics || !GetPhysicsWorld() || !body)
        return false;
    // The flag marks the body as held: RefreshPhysics rebuilds flagged bodies, and StepPhysics
    // clears the flag after a world step, so a drag has to set it again by calling this for each
    // new position.
    body->SetFlag(true);
    std::array<float, 3> offset{};
    body->GetCenterOffset(offset);
    const dxmath::Vector3f centre = SquareCentre(square);
    body->SetWorldMatrix(PlacedAt(centre.x + dx, offset[1] + dy, centre.z + dz));
    return true;
}

bool PieceContainer::StepPhysics(double seconds) {
    physicsTime += seconds;
    // Short frames are gathered: after calls of 0.006 and 0.006 the first returns here and the
    // second goes on with 0.012.
    if (physicsTime < kLeastStepSeconds)
        return true;
    physicsTime = 0;
    if (!physics)
        return true;
    bool changed = false;
    // Stops at the first square that differs, as one is enough to need a sync.
    for (int square = 0; square < 64 && !changed; ++square)
        changed = bodyBoard[std::size_t(square)] != GetPieceAt(square);
    if (changed) {
        // A call that rebuilds bodies does not step the world; pending king pushes and held flags
        // wait for the next one.
        SyncBodies();
    } else {
        // The force has to be added before the step for that step to act on it.
        PushLosingKings();
        if (PhysicsWorld* world = GetPhysicsWorld())
            world->Step(seconds);
        for (auto& body : squareBodies)
            if (body)
                body->SetFlag(false);
    }
    // Done after a rebuild as well as after a step, so new bodies are drawn in their own pose at
    // once.
    TakeBodyPoses();
    return true;
}

void PieceContainer::PushLosingKings() {
    // With the switch off the requests are not cleared; they stay pending until the design allows
    // the fall.
    if (!design || !design->GetKingFallsWhenLost())
        return;
    const struct {
        // A reference to the container's member, so clearing it below ends the real request.
        bool& request;
        std::uint8_t code;
        double force;
        float x, z;
    } pushes[] = {
        {whiteKingFalls, 1, std::clamp(design->GetWhiteKingForce(), 0.0, kMostKingForce), 2, 2},
        {blackKingFalls, 9, std::clamp(design->GetBlackKingForce(), 0.0, kMostKingForce), 1, -1}};
    // x and z scale the force: a setting of 100 pushes the white king with (200, 0, 200) and the
    // black one with (100, 0, -100).
    for (const auto& push : pushes) {
        if (!push.request)
            continue;
        for (int square = 0; square < 64; ++square)
            if (GetPieceAt(square) == push.code && squareBodies[std::size_t(square)]) {
                const float f = float(push.force);
                squareBodies[std::size_t(square)]->AddRelativeForce(push.x * f, 0, push.z * f);
                // Only the first king found is pushed, should a position show several.
                break;
            }
        // Cleared even if no king with a body was found, so the push cannot come late in another
        // position.
        push.request = false;
    }
}

void PieceContainer::TakeBodyPoses() {
    for (int square = 0; square < 64; ++square) {
        const PhysicsBody* body = squareBodies[std::size_t(square)].get();
        // A square without a body keeps its entry, which a drag or glide may have set.
        if (!body)
            continue;
        plat::gl::Matrix pose;
        body->GetWorldMatrix(pose);
        const dxmath::Vector3f centre = SquareCentre(square);
        // The drawing adds the square's centre itself, so only the displacement is stored: a body
        // exactly on its square gives x and z of 0. The height stays as it is because the centre's
        // y is 0.
        pose.m[3][0] -= centre.x;
        pose.m[3][2] -= centre.z;
        // pieceOffsets is ordered by rank first while squares are numbered by file first, so
        // square 1 (file 0, rank 1) goes to entry 8.
        pieceOffsets[std::size_t(Index(square))] = pose;
    }
}
