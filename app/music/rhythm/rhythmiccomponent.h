#pragma once
// RhythmicComponent: a rhythm as a tree; leaves are strokes with relative lengths, composites
// divide their length among their children in proportion to their units.
#include "app/music/model/duration.h"
#include "app/music/model/vectortemplate.h"

#include <cstdint>
#include <memory>
#include <vector>

class SString;

namespace MU {

class PercussomVector;

// An accent code (of a percussion event) and a relative length of 1 or more units.
class RhythmicComponent {
public:
    RhythmicComponent(std::int32_t accent, std::int32_t units) : accent(accent), units(units) {}
    virtual ~RhythmicComponent() = default;

    // True when the two differ (a leaf never equals a composite).
    virtual bool Differs(const RhythmicComponent& other) const = 0;
    // A deep copy of the same class.
    virtual std::unique_ptr<RhythmicComponent> Clone() const = 0;
    // Appends the tree's strokes, left to right, over the length.
    virtual void Realise(PercussomVector& target, const Duration& length) const = 0;
    virtual SString ToText() const = 0;
    virtual std::int32_t CountLeaves() const = 0;

    // "Units=" units "/acc=" and the accent's letter.
    SString BaseText() const;

    std::int32_t accent;
    std::int32_t units;

protected:
    RhythmicComponent(const RhythmicComponent& other) = default;
    RhythmicComponent& operator=(const RhythmicComponent& other) = default;
};

// One stroke.
class RhythmicLeaf : public RhythmicComponent {
public:
    RhythmicLeaf(std::int32_t accent, std::int32_t units) : RhythmicComponent(accent, units) {}
    RhythmicLeaf(const RhythmicLeaf& other) = default;

    bool Differs(const RhythmicComponent& other) const override;
    std::unique_ptr<RhythmicComponent> Clone() const override;
    // One event of the length with the leaf's accent, articulation 1.
    void Realise(PercussomVector& target, const Duration& length) const override;
    // "Leaf: " and the base text.
    SString ToText() const override;
    std::int32_t CountLeaves() const override { return 1; }
};

// Owned children that share the composite's length by their units. Built from a beat pattern
// number 1 to 20 (any other number gives no children).
class RhythmicComposite : public RhythmicComponent {
public:
    RhythmicComposite() : RhythmicComposite(0, 1, 0) {}
    RhythmicComposite(std::int32_t pattern, std::int32_t units, std::int32_t accent);
    RhythmicComposite(const RhythmicComposite& other);
    RhythmicComposite& operator=(const RhythmicComposite& other);

    // Appends an owned child.
    void AddChild(std::unique_ptr<RhythmicComponent> child);
    // The sum of the children's units.
    std::int32_t TotalUnits() const;
    // Deletes every child.
    void DeleteChildren() { children.clear(); }
    std::int32_t GetChildCount() const { return static_cast<std::int32_t>(children.size()); }

    // Differs in the number of children or in any child; its own accent and units are not
    // compared.
    bool Differs(const RhythmicComponent& other) const override;
    std::unique_ptr<RhythmicComponent> Clone() const override;
    // The children in order, each over its share of the length; nothing without units.
    void Realise(PercussomVector& target, const Duration& length) const override;
    // "size=" count "): " base text ": " then each child's text and a blank.
    SString ToText() const override;
    std::int32_t CountLeaves() const override;

private:
    std::vector<std::unique_ptr<RhythmicComponent>> children;
};

// Orderings by leaf count for sorting components.
bool LessByLeafCount(const RhythmicComponent& a, const RhythmicComponent& b);
bool GreaterByLeafCount(const RhythmicComponent& a, const RhythmicComponent& b);

// A one-bar pattern of a drum groove: one beat pattern per beat, each a deep copy.
class RhythmicCompositeVector : public VectorTemplate<RhythmicComposite> {
public:
    // Appends a deep copy of every composite of the other vector.
    void AppendAll(const RhythmicCompositeVector& other);
};

} // namespace MU
