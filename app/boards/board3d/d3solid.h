#pragma once
// D3Solid: a polyhedron of the perspective board (a square, a frame part or a piece) with its
// projection on screen and the pictures a piece is blitted with; D3SolidList: the solids of
// one board or one repaint, sorted far to near.
#include "app/game/scene/d3face.h"
#include "app/game/scene/d3vector.h"
#include "framework/base/sstring.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/geometry.h"
#include "framework/draw/polygon.h"

#include <memory>
#include <vector>

class D3Solid {
public:
    // The most vertices and faces a solid can reach by merging.
    static constexpr int kMaxMergedVertices = 1874;
    static constexpr int kMaxMergedFaces = 624;

    // A solid of the given numbers of vertices (at the origin) and faces (white, no indices).
    D3Solid(const SString& name, int vertexCount, int faceCount);
    // A solid of copies of the given vertices and faces.
    D3Solid(const SString& name, std::vector<D3Vertex> vertices, std::vector<D3Face> faces);

    // A deep copy of the shape, shadow outline, reference point and name; no pictures, visible.
    std::unique_ptr<D3Solid> Clone() const;
    // Replaces this solid's name, shape, shadow outline and visible flag by copies of other's.
    void TakeOver(const D3Solid& other);

    // The solid turned about the z axis: profile points (x the radius, z the height, from the
    // top down to the foot) on the given number of meridians; points on the axis become poles.
    static std::unique_ptr<D3Solid> Lathe(const SString& name, int meridians,
                                          const std::vector<D3Vector>& profile);
    // The prism of base's outline moved by offset: both caps and the sides, in the colour of
    // base's first face. The base's vertices must run round its outline.
    static std::unique_ptr<D3Solid> Extrude(const SString& name, const D3Solid& base,
                                            const D3Vector& offset);
    // Appends other's vertices and faces. Nothing changes (and false is answered) when the
    // merged solid would exceed the vertex or face limit; going over the vertex limit is
    // written to the program log once.
    bool Merge(const D3Solid& other);

    // Moves every vertex and the reference point by offset.
    void Translate(const D3Vector& offset);
    // Moves the solid so that its reference point lands on point (the anchor goes along).
    void MoveTo(const D3Vector& point);
    // Turns vertices and reference point about axis 0, 1 or 2 by degrees (right-handed).
    void Rotate(int axis, double degrees);
    // Gives every face the colour.
    void SetColor(const D3Color& color);
    // Reverses the turning sense of a face, keeping its first index.
    void ReverseFace(D3Face& face) const;
    // Each face's centroid: the mean of its vertices.
    void ComputeCentroids();
    // The centroids and the outward unit normal of every face.
    void ComputeCentroidsAndNormals();
    // The screen points of a face.
    CPolygon FacePolygon(const D3Face& face) const;
    // The solid's shadow silhouette, in the vertical x-z plane relative to the reference point.
    void SetShadowOutline(std::vector<D3Vertex> outline) { shadowOutline = std::move(outline); }

    std::vector<D3Vertex> vertices;
    std::vector<D3Face> faces;
    SString name;
    D3Vector reference;
    std::vector<D3Vertex> shadowOutline;
    CRectangle screenRect;
    CRectangle shadowRect;
    std::int32_t anchorX = 0;
    D3Vector anchor;
    std::int32_t index = 0;
    Bitmap colorBitmap;
    Bitmap maskBitmap;
    bool visible = true;
};

class D3SolidList {
public:
    // An empty list for at most capacity solids; an owning list deletes its solids.
    D3SolidList(int capacity, bool owning);
    ~D3SolidList();
    D3SolidList(const D3SolidList&) = delete;
    D3SolidList& operator=(const D3SolidList&) = delete;

    // Appends the solid (taken over by an owning list); false when the list is full (an owning
    // list then deletes it).
    bool Add(D3Solid* solid);
    // Stores the solid at the place (which must be below the capacity), growing the count.
    void Set(int place, D3Solid* solid);
    // Takes the solid out, keeping the order of the others; the caller owns it afterwards.
    D3Solid* Remove(D3Solid* solid);
    // Whether the solid is in the list.
    bool Contains(const D3Solid* solid) const;
    // Deletes (when owning) and forgets every solid.
    void Clear();
    // Sorts by decreasing squared distance of the reference points from observer.
    void Sort(const D3Vector& observer);

    int Count() const { return static_cast<int>(solids_.size()); }
    int Capacity() const { return capacity_; }
    D3Solid* At(int place) const { return solids_[static_cast<std::size_t>(place)]; }
    auto begin() const { return solids_.begin(); }
    auto end() const { return solids_.end(); }

private:
    std::vector<D3Solid*> solids_;
    int capacity_;
    D3Vector sortedFrom_;
    bool owning_;
};
