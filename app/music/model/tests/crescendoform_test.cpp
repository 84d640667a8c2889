/*
 * Checks how a crescendo curve is rendered into expression points and how a form's labels are
 * paired, counted and compared. Small builders turn literal lists into curves and forms, and
 * results are flattened to integer rows or text, so a failed comparison prints readable values.
 */
#include "app/music/model/crescendo.h"
#include "app/music/model/form.h"
#include "app/music/model/performancetiming.h"
#include "app/music/model/tests/musictesthelpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using MU::Crescendo;
using MU::CrescendoPoint;
using MU::Duration;
using MU::ExpressionPoint;
using MU::Form;
using MU::FormElement;
using music_testing::Text;

// Under this timing the position 1/2 comes out as time 960 and 1/1 as 1920, which the expected
// rows rely on.
const MU::PerformanceTiming kPlainTiming(MU::Timing(), {8, 0});

// Each row holds kind, value and time, in that order.
std::vector<std::vector<int>> Rendered(const Crescendo& curve) {
    std::vector<ExpressionPoint> points;
    curve.Render(points, Duration(1, 1), kPlainTiming, Duration(1, 2));
    std::vector<std::vector<int>> rows;
    for (const ExpressionPoint& point : points)
        rows.push_back({point.kind, point.value, point.time});
    return rows;
}

// Points are added in the order given, which lets a test build a curve whose positions run
// backwards.
Crescendo Curve(std::initializer_list<CrescendoPoint> points) {
    Crescendo curve;
    for (const CrescendoPoint& point : points)
        curve.Add(point);
    return curve;
}

TEST(Crescendo, FewerThanTwoPointsAddNothing) {
    EXPECT_TRUE(Rendered(Crescendo()).empty());
    EXPECT_TRUE(Rendered(Curve({{40, Duration(0, 1)}})).empty());
}

TEST(Crescendo, StepsLinearlyTowardsTheNextLevel) {
    // Halfway from 40 to 80 the level is 60; the target level 80 itself is not among the points.
    const std::vector<std::vector<int>> expected = {{5, 40, 0}, {5, 60, 960}};
    EXPECT_EQ(Rendered(Curve({{40, Duration(0, 1)}, {80, Duration(1, 1)}})), expected);
}

TEST(Crescendo, DecreasingPositionsGiveOnePoint) {
    // With no distance to climb over, the first point alone is given, at its own position.
    const std::vector<std::vector<int>> expected = {{5, 70, 1920}};
    EXPECT_EQ(Rendered(Curve({{70, Duration(1, 1)}, {20, Duration(1, 2)}})), expected);
    const std::vector<std::vector<int>> equal = {{5, 30, 960}};
    EXPECT_EQ(Rendered(Curve({{30, Duration(1, 2)}, {90, Duration(1, 2)}})), equal);
}

Form Labels(std::initializer_list<std::int32_t> labels) {
    Form form;
    for (std::int32_t label : labels)
        form.Add(FormElement(label));
    return form;
}

TEST(Form, PairForms) {
    struct Case {
        Form form;
        const char* pairs;
    };
    // Equal pairs get equal labels, numbered from 0: 0 1 0 2 splits into (0 1) and (0 2), hence 0
    // 1. The three labels, which do not divide into pairs, come back as they are.
    const Case cases[] = {
        {Labels({0, 0, 1, 0}), "0 1"}, {Labels({0, 1, 0, 1, 0, 1, 2, 3}), "0 0 0 1"},
        {Labels({0, 1, 1, 0}), "0 1"}, {Labels({0, 1, 0, 2}), "0 1"},
        {Labels({0, 1, 0, 1}), "0 0"}, {Labels({}), ""},
        {Labels({0, 1, 2}), "0 1 2"}};
    for (const Case& c : cases)
        EXPECT_EQ(Text(c.form.PairForm().ToText()), c.pairs) << Text(c.form.ToText());
}

TEST(Form, CountDistinctComparesRawOffsets) {
    EXPECT_EQ(Labels({0, 0, 1, 0}).CountDistinct(), 2);
    EXPECT_EQ(Labels({}).CountDistinct(), 0);
    Form form = Labels({0, 0});
    // The value is still zero, but the terms 0/2 differ from the other element's offset, so the
    // two count as distinct although their labels are equal.
    form[1].offset = Duration(0, 2);
    EXPECT_EQ(form.CountDistinct(), 2);
    EXPECT_TRUE(form.HasEqualLabels(Labels({0, 0})));
    EXPECT_FALSE(Labels({0, 1}).HasEqualLabels(Labels({0, 1, 2})));
}

} // namespace
