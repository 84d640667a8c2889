/*
 * Builds, moves and measures the polyhedra of the scene, and keeps them in lists sorted for
 * painting. Faces refer to vertices by index, so code that joins vertex arrays must shift the
 * indices of the added faces. The order of a face's indices decides which way its normal points.
 * Centroids and normals are not updated by moving or turning a solid; they have to be computed
 * again afterwards. A list either owns its solids and deletes them or merely points to them.
 */
#include "app/boards/board3d/d3solid.h"

#include "app/boards/board3d/drawinglog.h"

#include <algorithm>
#include <cmath>
#include <numbers>

D3Solid::D3Solid(const SString& name, int vertexCount, int faceCount)
    : vertices(static_cast<std::size_t>(std::max(vertexCount, 0))),
      faces(static_cast<std::size_t>(std::max(faceCount, 0))), name(name) {}

D3Solid::D3Solid(const SString& name, std::vector<D3Vertex> vertices, std::vector<D3Face> faces)
    : vertices(std::move(vertices)), faces(std::move(faces)), name(name) {}

std::unique_ptr<D3Solid> D3Solid::Clone() const {
    // Screen rectangles, anchors and index are not copied either and start at their defaults.
    auto copy = std::make_unique<D3Solid>(name, vertices, faces);
    copy->shadowOutline = shadowOutline;
    copy->reference = reference;
    return copy;
}

void D3Solid::TakeOver(const D3Solid& other) {
    // Reference point, anchors, screen rectangles and bitmaps stay this solid's own, so the
    // vertices taken over should already lie where this solid stands.
    name = other.name;
    vertices = other.vertices;
    faces = other.faces;
    shadowOutline = other.shadowOutline;
    visible = other.visible;
}

std::unique_ptr<D3Solid> D3Solid::Lathe(const SString& name, int meridians,
                                        const std::vector<D3Vector>& profile) {
    const int points = static_cast<int>(profile.size());
    const int n = std::max(meridians, 1);
    // The two flags also serve as the numbers 0 and 1 below. A profile of five points with both
    // ends on the axis leaves m = 3; on 8 meridians that makes 8 * 3 + 2 = 26 vertices and 8 * 4 =
    // 32 faces. A single point on the axis counts as top only, forms no ring and yields an empty
    // solid.
    const bool top = points > 0 && profile.front().x == 0;
    const bool foot = points > 1 && profile.back().x == 0;
    const int m = points - top - foot; // points that form rings
    if (m <= 0)
        return std::make_unique<D3Solid>(name, 0, 0);
    std::vector<D3Vertex> ring(static_cast<std::size_t>(n * m + top + foot));
    for (int k = 0; k < n; ++k) {
        for (int j = 0; j < m; ++j) {
            D3Vector p = profile[static_cast<std::size_t>(j + top)];
            p.ToSpherical();
            // In spherical form z holds the angle about the axis, so overwriting it swings the
            // profile point onto meridian k. With 8 meridians, k = 2 gives a quarter turn.
            p.z = k * 2 * std::numbers::pi / n;
            p.FromSpherical();
            ring[static_cast<std::size_t>(k * m + j)].SetPosition(p);
        }
    }
    // Ring point j of meridian k is vertex k * m + j, and the poles follow all rings. Without a
    // top pole the foot pole moves up to n * m.
    const int topPole = n * m;
    const int footPole = n * m + top;
    if (top)
        ring[static_cast<std::size_t>(topPole)].SetPosition({0, 0, profile.front().z});
    if (foot)
        ring[static_cast<std::size_t>(footPole)].SetPosition({0, 0, profile.back().z});

    std::vector<D3Face> faces;
    faces.reserve(static_cast<std::size_t>(n * (points - 1)));
    const auto add = [&faces](std::initializer_list<int> indices) {
        D3Face face;
        for (int i : indices)
            face.index[static_cast<std::size_t>(face.count++)] = i;
        faces.push_back(face);
    };
    const int u = m - 1; // the lowest ring point
    if (foot) {
        for (int k = 0; k + 1 < n; ++k)
            add({u + (k + 1) * m, u + k * m, footPole});
        // Closes the fan from the last meridian back to the first, which the loop cannot do
        // because k + 1 would run past the last ring point. The bands and the top fan are closed
        // in the same way.
        add({u, n * m - 1, footPole});
    }
    // Works upwards from the lowest pair of neighbouring ring points; with m = 1 there is no band
    // and only the fans remain.
    for (int band = m - 2; band >= 0; --band) {
        for (int k = 0; k + 1 < n; ++k)
            add({band + k * m, band + 1 + k * m, band + 1 + (k + 1) * m, band + (k + 1) * m});
        add({band + (n - 1) * m, band + 1 + (n - 1) * m, band + 1, band});
    }
    if (top) {
        for (int k = 0; k + 1 < n; ++k)
            add({topPole, k * m, (k + 1) * m});
        add({topPole, (n - 1) * m, 0});
    }
    return std::make_unique<D3Solid>(name, std::move(ring), std::move(faces));
}

std::unique_ptr<D3Solid> D3Solid::Extrude(const SString& name, const D3Solid& base,
                                          const D3Vector& offset) {
    const int n = static_cast<int>(base.vertices.size());
    std::vector<D3Vertex> vertices = base.vertices;
    for (const D3Vertex& v : base.vertices) {
        D3Vertex moved = v;
        moved.SetPosition(v.Position() + offset);
        vertices.push_back(moved);
    }
    std::vector<D3Face> faces = base.faces;
    for (D3Face face : base.faces) {
        for (int i = 0; i < face.count; ++i)
            face.index[static_cast<std::size_t>(i)] += n;
        // The moved cap must face the opposite way to the base. With four vertices, the face 0, 1,
        // 2, 3 is shifted to 4, 5, 6, 7 and then reversed to 4, 7, 6, 5.
        base.ReverseFace(face);
        faces.push_back(face);
    }
    const D3Color color = base.faces.empty() ? D3Color() : base.faces.front().color;
    for (int j = 0; j < n; ++j) {
        D3Face side;
        side.count = 4;
        // The last side wraps round to vertex 0: for n = 4 and j = 3 it is 3, 0, 4, 7.
        const int next = (j + 1) % n;
        side.index = {j, next, n + next, n + j};
        side.color = color;
        faces.push_back(side);
    }
    return std::make_unique<D3Solid>(name, std::move(vertices), std::move(faces));
}

bool D3Solid::Merge(const D3Solid& other) {
    // Both limits are tested before anything is appended, so a refused merge leaves no half-joined
    // solid behind.
    if (vertices.size() + other.vertices.size() > kMaxMergedVertices) {
        LogDrawingProblemOnce(SString("Too many vertices in object"));
        return false;
    }
    if (faces.size() + other.faces.size() > kMaxMergedFaces)
        return false;
    // Taken before the insertion, while it is still the place of other's first vertex: merged into
    // 100 vertices, index 3 becomes 103.
    const auto offset = static_cast<std::int32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (D3Face face : other.faces) {
        for (int i = 0; i < face.count; ++i)
            face.index[static_cast<std::size_t>(i)] += offset;
        faces.push_back(face);
    }
    return true;
}

void D3Solid::Translate(const D3Vector& offset) {
    for (D3Vertex& v : vertices)
        v.SetPosition(v.Position() + offset);
    // The anchor stays put here, unlike in MoveTo.
    reference += offset;
}

void D3Solid::MoveTo(const D3Vector& point) {
    const D3Vector offset = point - reference;
    for (D3Vertex& v : vertices)
        v.SetPosition(v.Position() + offset);
    anchor += offset;
    // Assigned rather than summed, so the reference is exactly point and repeated moves gather no
    // rounding error in it.
    reference = point;
}

void D3Solid::Rotate(int axis, double degrees) {
    // The transpose of a rotation matrix is its inverse, so the turn runs against the sense of
    // RotationMatrix. The axis passes through the origin, not the reference point, so a solid
    // standing elsewhere also swings round the origin.
    const D3Matrix turn = Transpose(RotationMatrix(degrees * std::numbers::pi / 180, axis));
    for (D3Vertex& v : vertices)
        v.SetPosition(Apply(turn, v.Position()));
    reference = Apply(turn, reference);
}

void D3Solid::SetColor(const D3Color& color) {
    for (D3Face& face : faces)
        face.color = color;
}

void D3Solid::ReverseFace(D3Face& face) const {
    // The face needs at least one index, because the reversed range starts after the first: 0, 1,
    // 2, 3 becomes 0, 3, 2, 1.
    std::reverse(face.index.begin() + 1, face.index.begin() + face.count);
}

void D3Solid::ComputeCentroids() {
    for (D3Face& face : faces) {
        D3Vector sum;
        for (int i = 0; i < face.count; ++i)
            sum += vertices[static_cast<std::size_t>(face.index[static_cast<std::size_t>(i)])]
                       .Position();
        face.centroid = face.count > 0 ? sum * (1.0 / face.count) : sum;
    }
}

void D3Solid::ComputeCentroidsAndNormals() {
    ComputeCentroids();
    for (D3Face& face : faces) {
        const auto at = [&](int i) {
            return vertices[static_cast<std::size_t>(face.index[static_cast<std::size_t>(i)])]
                .Position();
        };
        // Faces with neither three nor four corners keep this upward normal.
        face.normal = {0, 0, 1};
        if (face.count == 3) {
            UnitNormal(at(0), at(1), at(2), face.normal);
        } else if (face.count == 4) {
            // Four corners need not lie in one plane, so the normals of the triangles 0, 1, 2 and
            // 1, 2, 3 are added and the sum is brought back to unit length.
            D3Vector first;
            D3Vector second;
            UnitNormal(at(0), at(1), at(2), first);
            UnitNormal(at(1), at(2), at(3), second);
            face.normal = first + second;
            face.normal.Normalise();
        }
    }
}

CPolygon D3Solid::FacePolygon(const D3Face& face) const {
    // A face without indices still gives a polygon of one point. The screen coordinates must have
    // been projected beforehand; nothing here computes them.
    CPolygon polygon(static_cast<unsigned>(std::max(face.count, 1)));
    for (int i = 0; i < face.count; ++i) {
        const D3Vertex& v =
            vertices[static_cast<std::size_t>(face.index[static_cast<std::size_t>(i)])];
        polygon.ChangePoint(Point(v.sx, v.sy), static_cast<unsigned>(i));
    }
    return polygon;
}

D3SolidList::D3SolidList(int capacity, bool owning) : capacity_(capacity), owning_(owning) {
    solids_.reserve(static_cast<std::size_t>(capacity));
}

D3SolidList::~D3SolidList() {
    Clear();
}

bool D3SolidList::Add(D3Solid* solid) {
    if (Count() >= capacity_) {
        if (owning_)
            delete solid;
        return false;
    }
    solids_.push_back(solid);
    return true;
}

void D3SolidList::Set(int place, D3Solid* solid) {
    // Places skipped over are filled with null. Sort reads through the pointers, so such gaps have
    // to be filled first.
    if (place >= Count())
        solids_.resize(static_cast<std::size_t>(place) + 1, nullptr);
    // The previous solid is deleted before the new one is stored, so an owning list must not be
    // handed the solid already at that place.
    if (owning_)
        delete solids_[static_cast<std::size_t>(place)];
    solids_[static_cast<std::size_t>(place)] = solid;
}

D3Solid* D3SolidList::Remove(D3Solid* solid) {
    const auto found = std::find(solids_.begin(), solids_.end(), solid);
    if (found == solids_.end())
        return nullptr;
    solids_.erase(found);
    return solid;
}

bool D3SolidList::Contains(const D3Solid* solid) const {
    return std::find(solids_.begin(), solids_.end(), solid) != solids_.end();
}

void D3SolidList::Clear() {
    if (owning_)
        for (D3Solid* solid : solids_)
            delete solid;
    solids_.clear();
}

void D3SolidList::Sort(const D3Vector& observer) {
    sortedFrom_ = observer;
    const auto distance = [&observer](const D3Solid* solid) {
        const D3Vector d = solid->reference - observer;
        return d.Dot(d);
    };
    // Squared distances order like real ones: 5 and 3 units away give 25 and 9, and the farther
    // solid comes first, to be painted over by the nearer. The stable sort keeps equally distant
    // solids in their previous order.
    std::stable_sort(solids_.begin(), solids_.end(),
                     [&](const D3Solid* a, const D3Solid* b) { return distance(a) > distance(b); });
}
