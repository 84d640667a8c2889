/*
 * Turns short text tables of points into finished chessman solids. BuildPieceModel picks a body
 * outline by piece and detail level, has Turned spin it into a solid, merges in the extra parts
 * that Polyhedron makes from point and face lists, and finally attaches the flat shape from
 * ShadowOutline. The tables are indexed by the value of PieceModel, so their rows, the names and
 * the enum must stay in the same order. Nothing is kept between calls.
 */
#include "app/boards/board3d/chessmenmodels.h"

#include "app/game/scene/d3scenereader.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Outlines to turn, written in the scene reader's point syntax: a row for each model in the
// enum's order (the knight's row covers only its pedestal), a column for each detail level.
// A point reads "radius 0 height"; each outline starts at the top and ends on the ground.
constexpr std::array<std::array<const char*, 3>, 6> kBodies{{
    {"0.00 0 7.38, 1.30 0 7.38, 0.85 0 5.22, 1.24 0 4.82, 0.62 0 4.42, 1.02 0 1.92, 1.81 0 0.78, "
     "1.81 0 0.00;",
     "0.00 0 7.38, 0.51 0 7.38, 1.30 0 7.04, 0.85 0 5.22, 1.24 0 4.82, 0.62 0 4.42, 1.02 0 1.92, "
     "1.81 0 0.78, 1.81 0 0.00;",
     "0.00 0 7.38, 0.51 0 7.38, 1.30 0 7.04, 0.79 0 5.56, 0.85 0 5.22, 1.24 0 4.82, 0.62 0 4.42, "
     "1.02 0 1.92, 1.24 0 1.81, 1.24 0 1.41, 1.81 0 0.78, 1.81 0 0.00;"},
    {"0.00 0 8.10, 0.40 0 7.90, 0.30 0 7.60, 1.29 0 7.50, 0.80 0 4.89, 1.26 0 4.69, 0.53 0 4.42, "
     "0.91 0 2.02, 1.79 0 0.81, 1.79 0 0.00;",
     "0.00 0 8.10, 0.40 0 7.90, 0.30 0 7.60, 0.81 0 7.40, 1.29 0 7.50, 0.81 0 5.72, 0.86 0 4.89, "
     "1.26 0 4.69, 0.53 0 4.42, 1.04 0 1.91, 1.79 0 0.81, 1.79 0 0.00;",
     "0.00 0 8.10, 0.40 0 7.90, 0.30 0 7.60, 0.81 0 7.40, 1.29 0 7.50, 0.81 0 5.72, 0.86 0 4.89, "
     "1.26 0 4.69, 0.53 0 4.42, 0.91 0 2.02, 1.24 0 1.91, 1.30 0 1.51, 1.79 0 0.81, 1.79 0 0.00;"},
    {"0.7 0 2.3, 0.98 0 2.3, 1.09 0 2.22, 1.51 0 0.6, 1.51 0 0.00;",
     "0.7 0 2.3, 0.98 0 2.3, 1.09 0 2.22, 1.04 0 1.66, 1.51 0 0.6, 1.51 0 0.00;",
     "0.7 0 2.3, 0.98 0 2.3, 1.09 0 2.22, 1.04 0 1.66, 1.09 0 1.06, 1.51 0 0.6, 1.51 0 0.00;"},
    {"0.00 0 6.50, 0.91 0 4.89, 0.68 0 3.9, 1.11 0 3.39, 0.45 0 3.19, 0.81 0 1.71, 1.51 0 0.71, "
     "1.49 0 0.00;",
     "0.00 0 6.50, 0.40 0 6.32, 0.30 0 6.10, 0.91 0 4.89, 0.68 0 3.9, 1.11 0 3.39, 0.45 0 3.19, "
     "0.81 0 1.71, 1.09 0 1.24, 1.51 0 0.71, 1.49 0 0.00;",
     "0.00 0 6.50, 0.40 0 6.32, 0.30 0 6.10, 0.91 0 4.89, 0.66 0 4.09, 0.71 0 3.59, 1.11 0 3.39, "
     "0.45 0 3.19, 0.81 0 1.71, 1.01 0 1.61, 1.09 0 1.24, 1.51 0 0.71, 1.49 0 0.00;"},
    {"0.00 0 4.79, 1.02 0 4.79, 1.02 0 4.14, 0.74 0 3.80, 1.07 0 1.07, 1.41 0 0.61, 1.41 0 0.00;",
     "0.00 0 4.59, 1.02 0 4.59, 1.02 0 4.14, 0.74 0 3.80, 0.96 0 1.52, 1.07 0 1.07, 1.41 0 0.61, "
     "1.41 0 0.00;",
     "0.00 0 4.59, 1.02 0 4.59, 1.02 0 4.14, 0.74 0 3.80, 0.96 0 1.52, 1.02 0 1.41, 1.07 0 1.07, "
     "1.41 0 0.61, 1.41 0 0.00;"},
    {"0.00 0 4.38, 0.62 0 4.08, 0.74 0 3.68, 0.45 0 3.10, 0.68 0 1.52, "
     "1.30 0 0.61, 1.26 0 0.00;",
     "0.00 0 4.38, 0.62 0 4.08, 0.74 0 3.68, 0.45 0 3.10, 0.85 0 2.80, 0.40 0 2.62, 0.68 0 1.52, "
     "1.30 0 0.61, 1.26 0 0.00;",
     "0.00 0 4.38, 0.62 0 4.08, 0.74 0 3.68, 0.45 0 3.10, 0.85 0 2.80, 0.40 0 2.62, 0.68 0 1.52, "
     "0.85 0 1.41, 1.30 0 0.61, 1.26 0 0.00;"},
}};

// Lower outlines from which the shadows are made, in the same order and syntax.
constexpr std::array<const char*, 6> kOutlines{
    "0.06 0 4.2, 1.22 0 3.88, 0.68 0 3.17, 1.16 0 2.69, 0.88 0 2.12, 1.05 0 1.41, 1.58 0 0.78, "
    "1.56 0 0.00;",
    "0.06 0 4.03, 1.22 0 3.88, 0.68 0 3.17, 1.16 0 2.69, 0.88 0 2.12, 1.05 0 1.41, 1.58 0 0.78, "
    "1.56 0 0.01;",
    "0.5 0 2.4, 0.7 0 2.0, 1.04 0 1.66, 1.09 0 1.06, 1.3 0 0.6, 1.3 0 0.00;",
    "0.00 0 2.97, 0.51 0 2.65, 0.69 0 2.25, 0.52 0 1.99, 1.00 0 1.62, 0.61 0 1.49, 0.74 0 1.21, "
    "1.15 0 0.67, 1.3 0 0.00;",
    "0.9 0 2.5, 0.9 0 2.2, 0.75 0 2.1, 1.07 0 1.07, 1.3 0 0.61, 1.3 0 0.00;",
    "0.40 0 2.43, 0.88 0 1.92, 0.68 0 1.52, 0.85 0 1.1, 1.1 0 0.61, 1.1 0 0.04;",
};

constexpr const char* kNames[] = {"King", "Queen", "Knight", "Bishop", "Rook", "Pawn"};

// The king's cross: a square and a wider bar, each pushed out into a block, and their face.
constexpr const char* kCrossCube = "0 0 0, 0.4 0 0, 0.4 0.4 0, 0 0.4 0;";
// The bar runs from -0.4 to 0.8 in x, so its middle lies at 0.2 like that of the square, and the
// cross comes out symmetrical.
constexpr const char* kCrossBar = "-0.4 0 0, 0.8 0 0, 0.8 0.4 0, -0.4 0.4 0;";
// Face numbers count from 1. The square and the bar list their corners in the same order, so one
// face text serves both.
constexpr const char* kCrossFace = "1 4 3 2;";

// The ring around the top of the rook.
constexpr const char* kRookRing = "0.8 0 4.59, 0.9 0 4.80, 1.02 0 4.80, 1.02 0 4.59;";

// Corner points and face lists of the two blocks that make the knight's head. Its muzzle
// faces +x here; the finished model is rotated afterwards.
constexpr const char* kKnightNeckVertices =
    "-0.1 -0.1 0.0, 0.3 -0.2 0.8, 0.7 -0.55 0.8, 1.0 -0.9 0.0, 0.0 -0.1 2.2,"
    "0.3 -0.35 2.2, 0.0 0.1 0.0, 0.3 0.2 0.8, 0.7 0.55 0.8, 1.0 0.9 0.0,"
    "0.3 0.35 2.2, 1.8 -0.85 0.0, 1.5 -0.35 2.2, 2.2 -0.4 0.8, 1.9 -0.6 0.8,"
    "2.2 -0.3 1.4, 1.9 -0.4 1.4, 2.0 0.0 0.0, 2.5 0.0 0.8, 2.4 0.0 1.4,"
    "1.7 0.0 2.2, 1.8 0.85 0.0, 2.2 0.4 0.8, 2.2 0.3 1.4, 1.5 0.35 2.2,"
    "1.9 0.6 0.8, 1.9 0.4 1.4, 0.0 0.1 2.2;";
// The numbers are places in the point list above, counted from 1 up to its 28 points. Inserting or
// dropping a point shifts the later ones, so points and faces must be changed together.
constexpr const char* kKnightNeckFaces =
    "1 4 3 2, 2 3 6 5, 4 12 15 3, 3 15 17 6, 6 17 13, 12 14 15, 15 14 16 17,"
    "17 16 13, 12 18 19 14, 14 19 20 16, 16 20 21 13, 7 1 2 8, 8 2 5 28, 10 7 8 9,"
    "9 8 28 11, 10 9 26 22, 26 9 11 27, 11 25 27, 22 26 23, 23 26 27 24, 24 27 25,"
    "18 22 23 19, 19 23 24 20, 20 24 25 21;";
constexpr const char* kKnightHeadVertices =
    "0.3 -0.35 0, 0.3 -0.45 0.8, 0.0 -0.1 0, 1.5 -0.35 0, 1.7 0 0,"
    "2.3 -0.2 0.2, 2.3 0. 0.2, 2.6 0 0.3, 2.3 0.2 0.2, 1.5 0.35 0,"
    "2.3 -0.2 0.2, 2.6 -0.06 0.2, 2.6 0.06 0.2, 2.3 0.2 0.2, 2.3 -0.3 0.8,"
    "2.6 -0.1 0.8, 2.6 0.1 0.8, 2.3 0.3 0.8, 2.3 -0.1 1.15, 2.3 0.1 1.15,"
    "0.7 -0.45 0.8, 0.7 -0.1 1.3, 0.7 0.1 1.3, 0.7 0.45 0.8, 0.1 -0.1 1.3,"
    "0.1 0.1 1.3, 0.0 0.1 0, 0.3 0.35 0, 0.3 0.45 0.8, 0.0 0.1 0.8,"
    "0.0 -0.1 0.8, 0.2 0 1.6, 0.5 0 1.6;";
// Points 6 and 11 lie at the same place, and so do 9 and 14. Different faces use the different
// copies, so neither can be dropped without renumbering.
constexpr const char* kKnightHeadFaces =
    "1 4 21 2, 4 6 15 21, 4 5 7 6, 11 12 16 15, 15 16 19, 21 15 19 22, 2 21 22 25,"
    "3 1 2 31, 31 2 25, 12 13 17 16, 19 16 17 20, 22 19 20 23, 27 3 31 30, 30 31 25 26,"
    "10 28 29 24, 9 10 24 18, 10 9 7 5, 13 14 18 17, 20 17 18, 23 20 18 24, 26 23 24 29,"
    "28 27 30 29, 29 30 26, 25 22 33 32, 25 32 26, 22 23 33, 23 26 32 33;";

// The face text refers to the points by number, so the two texts passed in must belong together.
std::unique_ptr<D3Solid> Polyhedron(D3SceneReader& reader, const char* name, const char* points,
                                    const char* faceText) {
    std::vector<D3Vertex> vertices;
    std::vector<D3Face> faces;
    reader.ReadVertices(SString(points), vertices);
    reader.ReadFaces(SString(faceText), faces);
    return std::make_unique<D3Solid>(SString(name), std::move(vertices), std::move(faces));
}

std::unique_ptr<D3Solid> Turned(D3SceneReader& reader, const char* name, int meridians,
                                const char* profileText) {
    std::vector<D3Vector> profile;
    reader.ReadPoints(SString(profileText), profile);
    return D3Solid::Lathe(SString(name), meridians, profile);
}

// Joins the two blocks of the cross and lifts the result onto the king's crown.
void AddKingCross(D3SceneReader& reader, D3Solid& body) {
    const auto square = Polyhedron(reader, "Cube", kCrossCube, kCrossFace);
    const auto bar = Polyhedron(reader, "Bar", kCrossBar, kCrossFace);
    auto cross = D3Solid::Extrude(SString("Cross"), *square, {0, 0, 0.4});
    auto arm = D3Solid::Extrude(SString("Arm"), *bar, {0, 0, 0.4});
    D3Solid upper(SString(), 0, 0);
    upper.TakeOver(*cross);
    // Each block is 0.4 high, so the arm now fills 0.4 to 0.8 and the upper block 0.8 to 1.2, with
    // no gap between them.
    arm->Translate({0, 0, 0.4});
    upper.Translate({0, 0, 0.8});
    cross->Merge(*arm);
    cross->Merge(upper);
    cross->Rotate(2, 90);
    // 7.38 is the height at which all three king outlines start, so the cross stands on the crown.
    // The shift of 0.2 makes up for the blocks having been built from a corner at the origin and
    // belongs with the quarter turn before it; change one and the other must follow.
    cross->Translate({0.2, -0.2, 7.38});
    body.Merge(*cross);
}

void AddKnightHead(D3SceneReader& reader, D3Solid& body) {
    auto neck = Polyhedron(reader, "Neck", kKnightNeckVertices, kKnightNeckFaces);
    auto head = Polyhedron(reader, "Head", kKnightHeadVertices, kKnightHeadFaces);
    // The neck's foot goes to 2.3, where every pedestal outline starts. The neck is 2.2 high and
    // ends at 4.5, while the head starts at 4.4; this overlap of 0.1 keeps a gap from showing
    // between them.
    neck->Translate({-1.1, 0, 2.3});
    head->Translate({-1.1, 0, 4.4});
    body.Merge(*neck);
    body.Merge(*head);
    // Turned after the merges, so that pedestal, neck and head turn as one. The shadow outline is
    // attached later and is not turned.
    body.Rotate(2, 270);
}

// Closes a half outline into a full one: its points backwards on the positive side, followed
// by their mirror images on the negative side.
std::vector<D3Vertex> ShadowOutline(D3SceneReader& reader, PieceModel kind) {
    std::vector<D3Vector> profile;
    reader.ReadPoints(SString(kOutlines[static_cast<std::size_t>(kind)]), profile);
    std::vector<D3Vertex> outline;
    outline.reserve(2 * profile.size());
    // The pawn's six points run from (0.40, 2.43) down to (1.1, 0.04). The result has twelve: from
    // (1.1, 0.04) up to (0.40, 2.43), then from (-0.40, 2.43) down to (-1.1, 0.04). Going up one
    // side and down the other keeps the polygon from crossing itself.
    for (auto p = profile.rbegin(); p != profile.rend(); ++p)
        outline.push_back(D3Vertex{p->x, 0, p->z});
    for (const D3Vector& p : profile)
        outline.push_back(D3Vertex{-p.x, 0, p.z});
    return outline;
}

} // namespace

std::unique_ptr<D3Solid> BuildPieceModel(D3SceneReader& reader, PieceModel kind, int meridians,
                                         int detail) {
    const auto piece = static_cast<std::size_t>(kind);
    // A detail of -1 becomes level 0 and one of 7 becomes level 2, which keeps the column index
    // inside kBodies. The kind is not checked and must be one of the six models.
    const auto level = static_cast<std::size_t>(std::clamp(detail, 0, 2));
    auto body = Turned(reader, kNames[piece], meridians, kBodies[piece][level]);
    // The rook's ring rests at 4.59, where the two finer rook outlines start. The coarsest outline
    // reaches 4.79 by itself, so level 0 goes without the ring.
    if (kind == PieceModel::King)
        AddKingCross(reader, *body);
    else if (kind == PieceModel::Rook && level > 0)
        body->Merge(*Turned(reader, "Ring", meridians, kRookRing));
    else if (kind == PieceModel::Knight)
        AddKnightHead(reader, *body);
    auto prototype = std::make_unique<D3Solid>(SString(kNames[piece]), 0, 0);
    prototype->TakeOver(*body);
    prototype->SetShadowOutline(ShadowOutline(reader, kind));
    return prototype;
}
