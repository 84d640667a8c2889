// The board frame's arrows and square marks: the arrow list the window sets, the arrows'
// directions and materials, the two drawings the designs choose between (flat arrow shapes
// and lit squares), the base's textured strips and effect arrows, and the rings of the
// coloured squares and of the selected square.
#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3frameboard.h"
#include "app/boards/boarddx/d3statevalues.h"
#include "app/game/direct3d/dxruntime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

namespace {

using dxmath::Vector3f;

constexpr double kPi = std::numbers::pi;
// The shaft ends this far before the target's centre, the head's tip this far (absolute
// lengths, whatever the square size).
constexpr float kShaftShortening = 1.5f;
constexpr float kTipShortening = 0.5f;
// The square size the arrow widths are given for.
constexpr float kArrowBaseSquare = 2.6f;
// The heights of the textured strips, the effect arrows, the mark rings and the selection
// ring.
constexpr float kTexturedArrowHeight = 0.35f;
constexpr float kEffectArrowHeight = 1.0f;
constexpr float kMarkRingHeight = 0.2f;
constexpr float kSelectionRingHeight = 0.35f;
// RenderSquareMarks sizes its buffer for this count: 32 segments of six vertices at 12 bytes each
// make the 2304 bytes it asks for, so the two numbers have to change together.
constexpr int kArrowRingSegments = 32;
// The last square (h8): a square's mirror through the board's centre is this minus it.
constexpr int kLastSquare = 63;
// The device's fixed-function states the arrows use beyond the interface's names.
constexpr std::uint32_t kWhiteAmbient = 0xFFFFFFFFu;
// A vertex of this format takes 20 bytes, three position floats and two texture coordinates, and
// 20 is the stride passed wherever the format is set.
constexpr std::uint32_t kFormatPositionTexture = 0x102;

// An arrow's own axes on the board plane: along and across are unit vectors at right angles to
// each other, and length runs from centre to centre, before either shortening is taken off.
struct ArrowGeometry {
    Vector3f from;
    Vector3f along;
    Vector3f across;
    float length = 0;
};

// Turns a distance along the arrow and an offset to its side into board coordinates. The height
// replaces y outright, so the y parts of the geometry play no role.
Vector3f ArrowPoint(const ArrowGeometry& g, float alongBy, float acrossBy, float height) {
    return {g.from.x + g.along.x * alongBy + g.across.x * acrossBy, height,
            g.from.z + g.along.z * alongBy + g.across.z * acrossBy};
}

// The normal points straight up, as the arrows lie flat. Position, normal and texture coordinates
// make eight floats, the 32-byte stride that DrawEffectArrows sets.
plat::gl::SceneVertex ArrowVertex(const Vector3f& p, float u, float v) {
    return {p.x, p.y, p.z, 0, 1, 0, u, v};
}

// The arrow from the centre of its from-square in the direction of its angle, with its true
// length: the board is not turned for the arrows.
ArrowGeometry ArrowGeometryOf(const BoardArrow& arrow, float s) {
    // A square's number is file times eight plus rank; files run along x, ranks along z, and the
    // board's centre is the origin. With a square size of 2.6, square 0 lies at x = z = -9.1 and
    // square 63 at 9.1.
    const auto centre = [s](int square) {
        return Vector3f{s * float(square / 8 - 4) + s / 2, 0, s * float(square % 8 - 4) + s / 2};
    };
    ArrowGeometry g;
    g.from = centre(arrow.from);
    const Vector3f to = centre(arrow.to);
    g.length =
        std::sqrt((to.x - g.from.x) * (to.x - g.from.x) + (to.z - g.from.z) * (to.z - g.from.z));
    const double angle =
        D3FrameBoard::GetArrowAngle(arrow.to / 8 - arrow.from / 8, arrow.to % 8 - arrow.from % 8);
    // The sine is negated because GetArrowAngle turns from +x towards -z. An arrow up a file has
    // the angle 3 * kPi / 2, which gives along = (0, 0, 1), towards the higher ranks.
    g.along = {float(std::cos(angle)), 0, float(-std::sin(angle))};
    g.across = {float(std::sin(angle)), 0, float(std::cos(angle))};
    return g;
}

} // namespace

// ---- The list ----

void D3FrameBoard::SetArrows(const ArrowList& list) {
    // The flag follows the list here, so an empty list clears it at once; the drawing methods only
    // ever set it to true.
    arrows = list;
    arrowsShown = list.GetCount() != 0;
}

// Looks the direction up by case instead of computing an arctangent: df is the step in files and
// dr the step in ranks, both target minus origin. The result is in radians, from 0 up to but not
// including a full turn.
double D3FrameBoard::GetArrowAngle(int df, int dr) {
    if (dr == 0 && df > 0)
        return 0;
    if (dr == 0 && df < 0)
        return kPi;
    // A move onto its own square, (0, 0), also ends here and gets kPi / 2.
    if (df == 0)
        return dr > 0 ? 3 * kPi / 2 : kPi / 2;
    // Only the signs matter on a diagonal, so (1, 1) and (5, 5) both give 7 * kPi / 4.
    if (std::abs(df) == std::abs(dr)) {
        if (df > 0)
            return dr > 0 ? 7 * kPi / 4 : kPi / 4;
        return dr > 0 ? 5 * kPi / 4 : 3 * kPi / 4;
    }
    struct Jump {
        int df, dr;
        double angle;
    };
    static constexpr Jump kJumps[] = {
        {2, -1, kPi / 6},      {2, 1, 11 * kPi / 6}, {1, -2, kPi / 3},      {1, 2, 5 * kPi / 3},
        {-1, -2, 2 * kPi / 3}, {-1, 2, 4 * kPi / 3}, {-2, -1, 5 * kPi / 6}, {-2, 1, 7 * kPi / 6},
    };
    // Knight's jumps take multiples of 30 degrees from the table, so two files and one rank up
    // gives 330 degrees. An offset that is no queen's line and no knight's jump, such as (3, 1),
    // falls through to 0.
    for (const Jump& jump : kJumps)
        if (jump.df == df && jump.dr == dr)
            return jump.angle;
    return 0;
}

plat::gl::Material D3FrameBoard::MakeArrowMaterial(int type) {
    // Red sits in the lowest byte, then green, then blue. Each channel is scaled to 0..1 and
    // halved, so a full 255 becomes 0.5. RenderSquareMarks uses the same material for its rings,
    // passing the mark's value as the type.
    const long rgb = MarkColorRgb(type);
    const float r = float(rgb & 0xFF) / 255 * 0.5f, g = float((rgb >> 8) & 0xFF) / 255 * 0.5f,
                b = float((rgb >> 16) & 0xFF) / 255 * 0.5f;
    plat::gl::Material material;
    material.diffuse = {r, g, b, 0.5f};
    material.ambient = {r, g, b, 0.5f};
    material.specular = {1, 1, 1, 0.5f};
    material.emissive = {0, 0, 0, 0.5f};
    material.power = 0;
    return material;
}

// The result indexes an array of three textures. An unknown type falls back to 0, so the index
// stays in range whatever the list holds.
int D3FrameBoard::ArrowTextureIndex(int type) {
    // The textures are kept red, green, yellow.
    if (type == 1)
        return 1;
    if (type == 2 || type == 5)
        return 2;
    return 0;
}

// Walks from one square towards the other and returns the squares touched, in ascending order and
// without repeats, because hits are collected in a table of flags first.
std::vector<int> D3FrameBoard::LitSquaresOf(int from, int to) {
    std::array<bool, 64> lit{};
    // Both ends are marked up front, since the walk below stops one step short of the target. The
    // mask keeps the index within the 64 flags.
    lit[std::size_t(from & 63)] = true;
    lit[std::size_t(to & 63)] = true;
    const int f0 = from / 8, r0 = from % 8, f1 = to / 8, r1 = to % 8;
    const int df = f0 - f1, dr = r0 - r1;
    // Files and ranks are walked in ten steps, more than the seven squares such a line can span,
    // so no square is missed. Diagonals and other moves take one step per square of the longer
    // side.
    const int n = df == 0 || dr == 0 ? 10 : std::max(std::abs(df), std::abs(dr));
    for (int k = 0; k < n; ++k) {
        // The cast drops the fraction. From 0 to 16, df is -2 and n is 10, so f is 0 for k up to 4
        // and 1 from k = 5, lighting 0, 8 and 16. From 0 to 17, n is 2 and the step k = 1 gives
        // file 1 and rank 0, so square 8 is lit between the ends.
        const int f = int(float(f0) - float(k * df) / float(n));
        const int r = int(float(r0) - float(k * dr) / float(n));
        const int square = f * 8 + r;
        if (square >= 0 && square < 64)
            lit[std::size_t(square)] = true;
    }
    std::vector<int> squares;
    for (int square = 0; square < 64; ++square)
        if (lit[std::size_t(square)])
            squares.push_back(square);
    return squares;
}

// ---- Flat arrow shapes ----

std::array<Vector3f, 12> D3FrameBoard::FlatArrowShape(const BoardArrow& arrow, float squareSize,
                                                      float halfWidth, float height) {
    const ArrowGeometry g = ArrowGeometryOf(arrow, squareSize);
    // The shortenings are absolute, so the head is 1.0 long on every arrow. With squares of 2.6,
    // an arrow two squares up a file is 5.2 long: its shaft ends at 3.7 and its tip lies at 4.7.
    const float w = halfWidth, y = height, lm = g.length - kShaftShortening,
                tip = g.length - kTipShortening;
    // Four triangles: two make the shaft's rectangle, and two make the head's halves, which meet
    // on the centre line. The head is twice as wide as the shaft.
    return {ArrowPoint(g, 0, -w, y),      ArrowPoint(g, 0, w, y),      ArrowPoint(g, lm, -w, y),
            ArrowPoint(g, 0, w, y),       ArrowPoint(g, lm, w, y),     ArrowPoint(g, lm, -w, y),
            ArrowPoint(g, lm, 0, y),      ArrowPoint(g, lm, 2 * w, y), ArrowPoint(g, tip, 0, y),
            ArrowPoint(g, lm, -2 * w, y), ArrowPoint(g, lm, 0, y),     ArrowPoint(g, tip, 0, y)};
}

void D3FrameBoard::RenderColourBlendedArrows(const plat::gl::Matrix& world, float height,
                                             float widthFactor) {
    char hook[64];
    std::snprintf(hook, sizeof hook, "RenderArrows flat %g %g SRCCOLOR/DESTCOLOR", height,
                  widthFactor);
    RecordHook(hook);
    FlatArrowStyle style;
    style.height = height;
    style.widthFactor = widthFactor;
    style.opaque = false;
    style.source = d3state::kBlendSrcColor;
    style.destination = d3state::kBlendDestColor;
    style.ambientOverride = false;
    RenderFlatArrows(world, style);
}

// Draws each arrow of the list as one flat shape in its own colour. The early return comes before
// any state is touched; after that, the culling, depth writing and blending changed for a style
// that isn't opaque are put back at the end.
void D3FrameBoard::RenderFlatArrows(const plat::gl::Matrix& world, const FlatArrowStyle& style) {
    DXRuntime* runtime = DrawingRuntime();
    if (!runtime || arrows.GetCount() == 0)
        return;
    // Full white ambient light lets the material's ambient colour through undimmed, whatever light
    // the settings ask for.
    if (style.ambientOverride)
        device->SetRenderState(d3state::kAmbient, kWhiteAmbient);
    runtime->SetTextureStageMode(7);
    if (!style.opaque) {
        runtime->SetAlphaBlend(true, style.source, style.destination);
        runtime->SetCullMode(d3state::kCullNone);
        runtime->SetZWriteEnable(false);
    }
    const float s = GetSquareSize();
    // The factor is the half width on a square of 2.6, and the shaft grows in proportion: a square
    // of 5.2 doubles it.
    const float w = s * style.widthFactor / kArrowBaseSquare;
    for (std::uint16_t i = 0; i < arrows.GetCount(); ++i) {
        std::unique_ptr<plat::gl::VertexBuffer> buffer;
        // Twelve vertices of 12 bytes make 144. If the buffer can't be made, this arrow is skipped
        // and the rest are still drawn.
        if (device->CreateVertexBuffer(144, buffer) < 0 || !buffer)
            continue;
        arrowsShown = true;
        BoardArrow arrow = arrows.GetAt(i);
        // A board that turns its pieces itself draws its arrows at the mirrored squares too,
        // where the pieces they point at stand.
        if (turned && TurnsPiecesItself()) {
            // Subtracting from 63 flips file and rank together: 12, file 1 and rank 4, becomes 51,
            // file 6 and rank 3. The change is made to a local copy, so the list keeps its squares
            // and the next frame doesn't flip them back.
            arrow.from = std::uint8_t(kLastSquare - arrow.from);
            arrow.to = std::uint8_t(kLastSquare - arrow.to);
        }
        device->SetMaterial(MakeArrowMaterial(arrow.color));
        const std::array<Vector3f, 12> points = FlatArrowShape(arrow, s, w, style.height);
        plat::gl::SceneVertex vertices[12];
        for (int k = 0; k < 12; ++k)
            vertices[k] = ArrowVertex(points[std::size_t(k)], 0, 0);
        runtime->SetTransform(plat::gl::kWorld, world);
        runtime->SetFVF(d3state::kFormatPosition);
        runtime->SetStreamSource0(buffer.get(), 12);
        device->DrawSceneTriangles(vertices, 12);
    }
    if (style.ambientOverride) {
        // The clamp has to come before the narrowing to a byte, or a setting of 300 would wrap
        // round to 44. Without settings the ambient light goes back to black.
        const std::int32_t ambient = GetSettings() ? GetSettings()->GetAmbientLight() : 0;
        device->SetRenderState(d3state::kAmbient,
                               DXRuntime::MakeGrey(std::uint8_t(std::clamp(ambient, 0, 255))));
    }
    // The pieces' passes draw in white; the device keeps no material to read back.
    SetPlainMaterial(1, 1, 1, 1);
    if (!style.opaque) {
        runtime->SetCullMode(d3state::kCullCounterClockwise);
        runtime->SetZWriteEnable(true);
        runtime->SetAlphaBlend(false, style.source, style.destination);
    }
    if (style.ambientOverride)
        runtime->SetTextureStageMode(6);
}

// ---- Lit squares ----

void D3FrameBoard::RenderLitSquares(
    const plat::gl::Matrix& world, const LitSquareStyle& style,
    const std::array<std::unique_ptr<plat::gl::Texture>, 3>& textures) {
    // Draws a textured quad on each square that LitSquaresOf finds for an arrow. A square shared
    // by two arrows is drawn once for each, so its blending is applied twice.
    DXRuntime* runtime = DrawingRuntime();
    if (!runtime || arrows.GetCount() == 0)
        return;
    runtime->SetTextureStageMode(6);
    if (style.cullAndDepthOff) {
        runtime->SetCullMode(d3state::kCullNone);
        runtime->SetZWriteEnable(false);
    }
    // The texture is weighted by its alpha, while what is already on the board is multiplied by
    // the texture's colour, so the board shows through tinted.
    runtime->SetAlphaBlend(true, d3state::kBlendSrcAlpha, d3state::kBlendSrcColor);
    if (style.stageZeroSetup) {
        // Stage zero then takes both colour and alpha from the texture alone, and material and
        // lighting don't alter the result.
        runtime->SetColorArg1(0, d3state::kArgTexture);
        runtime->SetColorOp(0, d3state::kOpSelectArg1);
        runtime->SetAlphaArg1(0, d3state::kArgTexture);
        runtime->SetAlphaOp(0, d3state::kOpSelectArg1);
    }
    const float s = GetSquareSize();
    // The inset is taken off every side: a square of 2.6 gets a margin of 0.26 and a quad 2.08
    // wide.
    const float inset = style.inset ? s / 10 : 0;
    const float y = style.height;
    for (std::uint16_t i = 0; i < arrows.GetCount(); ++i) {
        const BoardArrow arrow = arrows.GetAt(i);
        arrowsShown = true;
        runtime->SetTexture(0, textures[std::size_t(ArrowTextureIndex(arrow.color))].get());
        for (const int square : LitSquaresOf(arrow.from, arrow.to)) {
            std::unique_ptr<plat::gl::VertexBuffer> buffer;
            if (device->CreateVertexBuffer(120, buffer) < 0 || !buffer)
                continue;
            const float x0 = s * float(square / 8 - 4) + inset, x1 = x0 + s - 2 * inset;
            const float z0 = s * float(square % 8 - 4) + inset, z1 = z0 + s - 2 * inset;
            // Two triangles share the diagonal from (x0, z0) to (x1, z1). The v coordinate falls
            // as z grows, so the top of the picture points to the higher ranks.
            const plat::gl::SceneVertex vertices[6] = {
                {x0, y, z0, 0, 1, 0, 0, 1}, {x0, y, z1, 0, 1, 0, 0, 0}, {x1, y, z1, 0, 1, 0, 1, 0},
                {x0, y, z0, 0, 1, 0, 0, 1}, {x1, y, z1, 0, 1, 0, 1, 0}, {x1, y, z0, 0, 1, 0, 1, 1},
            };
            runtime->SetTransform(plat::gl::kWorld, world);
            runtime->SetFVF(kFormatPositionTexture);
            runtime->SetStreamSource0(buffer.get(), 20);
            device->DrawSceneTriangles(vertices, 6);
        }
    }
    if (style.cullAndDepthOff) {
        runtime->SetCullMode(d3state::kCullCounterClockwise);
        runtime->SetZWriteEnable(true);
    }
    // With leaveBlending set, blending is still on after the return, and the caller has to switch
    // it off before drawing anything opaque.
    if (!style.leaveBlending)
        runtime->SetAlphaBlend(false, d3state::kBlendSrcAlpha, d3state::kBlendSrcColor);
    // Nothing above sets a bias, so this clears one set before the call. The early return doesn't
    // get here and leaves such a bias in place.
    runtime->SetDepthBias(0);
}

// ---- The base's textured strips and effect arrows ----

void D3FrameBoard::RenderTexturedArrows(const plat::gl::Matrix& world) {
    // The hook is recorded ahead of the checks, so it shows up even when there is nothing to draw.
    RecordHook("RenderTexturedArrows");
    DXRuntime* runtime = DrawingRuntime();
    if (!runtime || arrows.GetCount() == 0)
        return;
    runtime->SetTextureStageMode(6);
    runtime->SetCullMode(d3state::kCullNone);
    runtime->SetZWriteEnable(false);
    runtime->SetAlphaBlend(true, d3state::kBlendSrcAlpha, d3state::kBlendSrcColor);
    const float s = GetSquareSize();
    const float w = s * 0.5f / kArrowBaseSquare;
    const float y = kTexturedArrowHeight;
    for (std::uint16_t i = 0; i < arrows.GetCount(); ++i) {
        std::unique_ptr<plat::gl::VertexBuffer> buffer;
        if (device->CreateVertexBuffer(240, buffer) < 0 || !buffer)
            continue;
        arrowsShown = true;
        const BoardArrow arrow = arrows.GetAt(i);
        device->SetMaterial(MakeArrowMaterial(arrow.color));
        runtime->SetTexture(0, GetArrowTexture(ArrowTextureIndex(arrow.color)));
        const ArrowGeometry g = ArrowGeometryOf(arrow, s);
        // The strip keeps one width right up to the tip, so any head has to come from the texture.
        // Its first four fifths stretch over the shaft, and the last fifth covers the final 1.0 of
        // length, which keeps that end undistorted on long arrows.
        const float j = g.length - kShaftShortening, h = g.length - kTipShortening;
        const plat::gl::SceneVertex vertices[12] = {
            ArrowVertex(ArrowPoint(g, 0, -w, y), 0, 1),
            ArrowVertex(ArrowPoint(g, 0, w, y), 0, 0),
            ArrowVertex(ArrowPoint(g, j, -w, y), 0.8f, 1),
            ArrowVertex(ArrowPoint(g, 0, w, y), 0, 0),
            ArrowVertex(ArrowPoint(g, j, w, y), 0.8f, 0),
            ArrowVertex(ArrowPoint(g, j, -w, y), 0.8f, 1),
            ArrowVertex(ArrowPoint(g, j, -w, y), 0.8f, 1),
            ArrowVertex(ArrowPoint(g, j, w, y), 0.8f, 0),
            ArrowVertex(ArrowPoint(g, h, -w, y), 1, 1),
            ArrowVertex(ArrowPoint(g, j, w, y), 0.8f, 0),
            ArrowVertex(ArrowPoint(g, h, w, y), 1, 0),
            ArrowVertex(ArrowPoint(g, h, -w, y), 1, 1),
        };
        runtime->SetTransform(plat::gl::kWorld, world);
        runtime->SetFVF(kFormatPositionTexture);
        runtime->SetStreamSource0(buffer.get(), 20);
        device->DrawSceneTriangles(vertices, 12);
    }
    SetPlainMaterial(1, 1, 1, 1);
    runtime->SetCullMode(d3state::kCullCounterClockwise);
    runtime->SetZWriteEnable(true);
    runtime->SetAlphaBlend(false, d3state::kBlendSrcAlpha, d3state::kBlendSrcColor);
}

std::int32_t D3FrameBoard::RenderArrowsEffect(EffectPassRecord record) {
    RecordHook("RenderArrowsEffect");
    return DrawEffectArrows(record);
}

// Differs from RenderArrowsEffect only in the hook it records; both draw through DrawEffectArrows.
std::int32_t D3FrameBoard::RenderArrowsMeshEffect(EffectPassRecord record) {
    RecordHook("RenderArrowsMeshEffect");
    return DrawEffectArrows(record);
}

// Draws the same outline as RenderFlatArrows, but through the record's effect. It returns 0
// whether it drew or not, so the result doesn't tell the two apart.
std::int32_t D3FrameBoard::DrawEffectArrows(const EffectPassRecord& record) {
    DXRuntime* runtime = DrawingRuntime();
    if (!runtime || arrows.GetCount() == 0 || !record.effect)
        return 0;
    runtime->SetCullMode(d3state::kCullNone);
    runtime->SetZWriteEnable(false);
    const float s = GetSquareSize();
    const float w = s * 0.195f / kArrowBaseSquare;
    const float y = kEffectArrowHeight;
    for (std::uint16_t i = 0; i < arrows.GetCount(); ++i) {
        std::unique_ptr<plat::gl::VertexBuffer> buffer;
        if (device->CreateVertexBuffer(384, buffer) < 0 || !buffer)
            continue;
        arrowsShown = true;
        const BoardArrow arrow = arrows.GetAt(i);
        const plat::gl::Material material = MakeArrowMaterial(arrow.color);
        device->SetMaterial(material);
        const std::array<Vector3f, 12> points = FlatArrowShape(arrow, s, w, y);
        plat::gl::SceneVertex vertices[12];
        for (int k = 0; k < 12; ++k)
            vertices[k] = ArrowVertex(points[std::size_t(k)], 0, 0);
        runtime->SetEffect(record.effect);
        runtime->SetEffectTechnique(
            SString(record.shadowPass ? "RenderShadow" : "RenderSceneDiffuse"));
        // The lift of 0.1 is applied before the view, so it is measured along the board's own up
        // axis and puts the arrows at 1.1. No separate world matrix goes in.
        runtime->SetEffectMatrix(SString("g_mWorldView"),
                                 dxmath::MatrixTranslation(0, 0.1f, 0) * record.view);
        runtime->SetStreamSource0(buffer.get(), 32);
        RunEffectPasses(*record.effect, [&] {
            // The effect gets its own alpha of 0.7 in place of the material's 0.5.
            runtime->SetEffectVector(
                SString("g_vMaterial"),
                {material.diffuse[0], material.diffuse[1], material.diffuse[2], 0.7f});
            runtime->SetEffectTexture(SString("g_txScene"), nullptr);
            runtime->SetEffectSecondTexture(SString("g_txCube"), nullptr);
            // Values set while a pass is open reach the device only through this commit, so it
            // must come after the last of them and before the draw.
            runtime->CommitEffectChanges();
            runtime->SetFVF(d3state::kFormatLit);
            device->DrawSceneTriangles(vertices, 12);
        });
    }
    runtime->SetCullMode(d3state::kCullCounterClockwise);
    runtime->SetZWriteEnable(true);
    return 0;
}

// ---- Square marks and the selection ring ----

void D3FrameBoard::RenderSquareMarks(const plat::gl::Matrix& given) {
    RecordHook("RenderSquareMarks");
    DXRuntime* runtime = DrawingRuntime();
    if (!runtime)
        return;
    runtime->SetTransform(plat::gl::kWorld, given);
    const bool simple = GetSettings() && GetSettings()->GetDesignName() == SString("simple");
    const float s = GetSquareSize();
    const auto simpleBlending = [&] {
        if (!simple)
            return;
        // The mark's colour, multiplied by itself, is added to what is there, so marks in this
        // design can only brighten the board.
        runtime->SetAlphaBlend(true, d3state::kBlendSrcColor, d3state::kBlendOne);
        runtime->SetCullMode(d3state::kCullNone);
        runtime->SetZWriteEnable(false);
    };
    const auto restore = [&] {
        runtime->SetAlphaBlend(false, d3state::kBlendSrcColor, d3state::kBlendOne);
        runtime->SetCullMode(d3state::kCullCounterClockwise);
        runtime->SetZWriteEnable(true);
    };
    for (int square = 0; square < 64; ++square) {
        // Zero means no mark; any other value is the colour type handed to MakeArrowMaterial.
        const std::int32_t value = squareMarks.At(square);
        if (value == 0)
            continue;
        runtime->SetTextureStageMode(7);
        simpleBlending();
        device->SetMaterial(MakeArrowMaterial(value));
        std::unique_ptr<plat::gl::VertexBuffer> buffer;
        if (device->CreateVertexBuffer(2304, buffer) < 0 || !buffer)
            continue;
        const float cx = s * float(square / 8 - 4) + s / 2, cz = s * float(square % 8 - 4) + s / 2;
        std::vector<plat::gl::SceneVertex> ring;
        ring.reserve(6 * kArrowRingSegments);
        // The angle starts at +z and turns towards +x; the points lie round the square's centre.
        const auto at = [&](double t, float radius) {
            return plat::gl::SceneVertex{cx + float(std::sin(t)) * radius,
                                         kMarkRingHeight,
                                         cz + float(std::cos(t)) * radius,
                                         0,
                                         1,
                                         0,
                                         0,
                                         0};
        };
        for (int j = 0; j < kArrowRingSegments; ++j) {
            const double a = 2 * kPi * j / kArrowRingSegments,
                         b = 2 * kPi * (j + 1) / kArrowRingSegments;
            // Two triangles fill each segment between the radii s / 3 and s / 2, so the ring just
            // touches the square's edges. The last segment ends at a full turn and closes the
            // circle.
            ring.insert(ring.end(), {at(a, s / 3), at(a, s / 2), at(b, s / 3), at(b, s / 3),
                                     at(a, s / 2), at(b, s / 2)});
        }
        runtime->SetTexture(0, nullptr);
        runtime->SetFVF(d3state::kFormatPosition);
        runtime->SetStreamSource0(buffer.get(), 12);
        device->DrawSceneTriangles(ring.data(), std::uint32_t(ring.size()));
        restore();
        SetPlainMaterial(1, 1, 1, 1);
    }
    // The setting governs the selection ring alone; the coloured marks above are drawn regardless
    // of it.
    if (!GetSettings() || !GetSettings()->GetShowSquareIndicator())
        return;
    // The range test must stay in front, as it guards the board lookup behind it. An empty square
    // gets no ring even when it is selected.
    if (selectedSquare >= 0 && selectedSquare < 64 && selectionShown &&
        GetShownBoard()[selectedSquare] != 0 && !ringVertices.empty()) {
        runtime->SetTextureStageMode(7);
        runtime->SetDepthBias(2);
        simpleBlending();
        SetPlainMaterial(0, 0, 1, 1);
        const int f = selectedSquare / 8, r = selectedSquare % 8;
        // On a turned board both coordinates change sign: file 0 lies at -3.5 squares normally and
        // at +3.5 when turned.
        const dxmath::Vector3f centre =
            turned
                ? Vector3f{s * float(4 - f) - s / 2, kSelectionRingHeight, s * float(4 - r) - s / 2}
                : Vector3f{s * float(f - 4) + s / 2, kSelectionRingHeight,
                           s * float(r - 4) + s / 2};
        // The translation comes first in the product, so the shared ring is moved to its square
        // and then follows the board's own transform.
        runtime->SetTransform(plat::gl::kWorld,
                              dxmath::MatrixTranslation(centre.x, centre.y, centre.z) * given);
        runtime->SetTexture(0, nullptr);
        DrawPositions(ringBuffer.get(), ringVertices);
        restore();
        runtime->SetDepthBias(0);
    }
    runtime->SetTextureStageMode(8);
    SetPlainMaterial(1, 1, 1, 1);
}
