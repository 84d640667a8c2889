/*
 * Builds rhythm trees from a table of beat patterns and plays them by dividing a length from the
 * top down. A composite splits the length it is given among its children by their units, and each
 * child either splits its part again or, as a leaf, appends one event. Copying goes through Clone,
 * so every tree owns its nodes and no two trees share one.
 */
#include "app/music/rhythm/rhythmiccomponent.h"

#include "app/music/model/arithmetic.h"
#include "app/music/rhythm/percussomvector.h"
#include "framework/base/sstring.h"

#include <array>
#include <numeric>
#include <utility>

namespace MU {

namespace {

// A leaf of a beat pattern: accent and units.
using PatternLeaf = std::pair<std::int32_t, std::int32_t>;

// The leaves of beat patterns 1 to 20.
const std::array<std::vector<PatternLeaf>, 20>& BeatPatterns() {
    // Each pair is accent, then units. The units count only in relation to the others in the same
    // row: {6, 3}, {0, 1} splits a beat into 3/4 and 1/4. Rows are found by pattern number minus
    // one, so reordering them changes what the numbers mean.
    static const std::array<std::vector<PatternLeaf>, 20> patterns = {{
        {{0, 1}},
        {{6, 1}, {0, 1}},
        {{1, 1}, {6, 1}},
        {{7, 1}, {0, 1}, {0, 1}},
        {{6, 1}, {0, 1}, {5, 1}, {0, 1}},
        {{6, 1}, {0, 1}, {0, 1}, {5, 1}, {0, 1}},
        {{6, 2}, {0, 1}},
        {{6, 3}, {0, 1}},
        {{0, 1}, {6, 2}},
        {{0, 1}, {6, 3}},
        {{6, 2}, {0, 1}, {0, 1}},
        {{6, 4}, {0, 1}, {0, 1}},
        {{6, 6}, {0, 1}, {0, 1}},
        {{1, 2}, {0, 1}, {0, 1}},
        {{0, 1}, {0, 1}, {6, 2}},
        {{0, 1}, {0, 1}, {6, 4}},
        {{0, 1}, {0, 1}, {6, 6}},
        {{6, 3}, {0, 1}, {0, 4}},
        {{0, 1}, {6, 2}, {0, 1}},
        {{6, 2}, {0, 1}, {6, 2}},
    }};
    return patterns;
}

} // namespace

SString RhythmicComponent::BaseText() const {
    SString text("Units=");
    text += SString(static_cast<int>(units), 0);
    text += "/acc=";
    text += SString(Percussom::AccentLetter(accent));
    return text;
}

bool RhythmicLeaf::Differs(const RhythmicComponent& other) const {
    // The cast gives null for a composite, which therefore counts as different.
    const auto* leaf = dynamic_cast<const RhythmicLeaf*>(&other);
    return !leaf || leaf->accent != accent || leaf->units != units;
}

std::unique_ptr<RhythmicComponent> RhythmicLeaf::Clone() const {
    return std::make_unique<RhythmicLeaf>(*this);
}

void RhythmicLeaf::Realise(PercussomVector& target, const Duration& length) const {
    // The leaf's units play no part here, since the parent has already used them to work out the
    // length.
    target.Add(Percussom(accent, length, 1));
}

SString RhythmicLeaf::ToText() const {
    SString text("Leaf: ");
    text += BaseText();
    return text;
}

RhythmicComposite::RhythmicComposite(std::int32_t pattern, std::int32_t units, std::int32_t accent)
    : RhythmicComponent(accent, units) {
    // The bounds match the table's 20 rows. Outside them the composite still keeps its accent and
    // units and can be filled through AddChild.
    if (pattern < 1 || pattern > 20)
        return;
    for (const PatternLeaf& leaf : BeatPatterns()[static_cast<std::size_t>(pattern - 1)])
        AddChild(std::make_unique<RhythmicLeaf>(leaf.first, leaf.second));
}

// Children are held by unique_ptr, which can't be copied, so each one is cloned through its
// virtual method to keep its real class.
RhythmicComposite::RhythmicComposite(const RhythmicComposite& other) : RhythmicComponent(other) {
    for (const auto& child : other.children)
        children.push_back(child->Clone());
}

RhythmicComposite& RhythmicComposite::operator=(const RhythmicComposite& other) {
    if (this == &other)
        return *this;
    RhythmicComponent::operator=(other);
    // All clones are made before the old children are given up, so the source may even be a
    // composite nested inside this one.
    std::vector<std::unique_ptr<RhythmicComponent>> copies;
    for (const auto& child : other.children)
        copies.push_back(child->Clone());
    children.swap(copies);
    return *this;
}

void RhythmicComposite::AddChild(std::unique_ptr<RhythmicComponent> child) {
    // Null is dropped here, which lets the other methods use every child without a check.
    if (child)
        children.push_back(std::move(child));
}

std::int32_t RhythmicComposite::TotalUnits() const {
    // Only direct children count: a nested composite adds its own units, not those of its leaves.
    // The sum is kept in 64 bits and narrowed at the end.
    std::int64_t total = 0;
    for (const auto& child : children)
        total += child->units;
    return static_cast<std::int32_t>(total);
}

bool RhythmicComposite::Differs(const RhythmicComponent& other) const {
    const auto* composite = dynamic_cast<const RhythmicComposite*>(&other);
    if (!composite || composite->children.size() != children.size())
        return true;
    // Children are compared by position, so the same strokes in another order differ.
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i]->Differs(*composite->children[i]))
            return true;
    }
    return false;
}

std::unique_ptr<RhythmicComponent> RhythmicComposite::Clone() const {
    return std::make_unique<RhythmicComposite>(*this);
}

void RhythmicComposite::Realise(PercussomVector& target, const Duration& length) const {
    const std::int32_t total = TotalUnits();
    // Guards the division below, which needs a positive total; a composite without children ends
    // here and appends nothing.
    if (total <= 0)
        return;
    // Pattern 7 has units 2 and 1. Over a length of 1/4 one unit is 1/12, so the strokes last 1/6
    // and 1/12.
    const Duration unitLength = (length * Duration(1, total)).Reduce();
    for (const auto& child : children) {
        Duration share(WrapMul(child->units, unitLength.numerator), unitLength.denominator);
        child->Realise(target, share.Reduce());
    }
}

SString RhythmicComposite::ToText() const {
    SString text("size=");
    text += SString(static_cast<int>(children.size()), 0);
    text += "): ";
    text += BaseText();
    text += ": ";
    for (const auto& child : children) {
        text += child->ToText();
        text += " ";
    }
    return text;
}

std::int32_t RhythmicComposite::CountLeaves() const {
    std::int32_t leaves = 0;
    // Recurses through nested composites, so the result is the number of strokes in the whole
    // tree; an empty composite counts 0.
    for (const auto& child : children)
        leaves += child->CountLeaves();
    return leaves;
}

bool LessByLeafCount(const RhythmicComponent& a, const RhythmicComponent& b) {
    // Strictly less, as standard sorting requires: components with equal counts are equivalent,
    // and neither comes first.
    return a.CountLeaves() < b.CountLeaves();
}

bool GreaterByLeafCount(const RhythmicComponent& a, const RhythmicComponent& b) {
    return a.CountLeaves() > b.CountLeaves();
}

void RhythmicCompositeVector::AppendAll(const RhythmicCompositeVector& other) {
    for (const RhythmicComposite& composite : other)
        Add(composite);
}

} // namespace MU
