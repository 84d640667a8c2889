/*
 * Turns each pair of neighbouring levels into a run of timed expression points. The pair's share
 * of the total length, divided by the step unit in Ratio, fixes the number of points, the level
 * change per point and their spacing in milliseconds. Points are appended, so whatever the vector
 * already holds stays in front.
 */
#include "app/music/model/crescendo.h"

#include "app/music/model/performancetiming.h"
#include "framework/base/sstring.h"

namespace MU {

namespace {

// a / b as a double by cross products, both terms negated when b's numerator is negative.
double Ratio(const Duration& a, const Duration& b) {
    double numerator = static_cast<double>(a.numerator) * b.denominator;
    double denominator = static_cast<double>(a.denominator) * b.numerator;
    if (b.numerator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    return denominator == 0 ? 0 : numerator / denominator;
}

} // namespace

SString CrescendoPoint::ToText() const {
    SString text(static_cast<int>(level), 0);
    text += "@";
    text += position.ToText();
    return text;
}

void Crescendo::Render(std::vector<ExpressionPoint>& points, const Duration& total,
                       const PerformanceTiming& timing, const Duration& stepUnit) const {
    for (std::int32_t c = 0; c + 1 < GetCount(); ++c) {
        const CrescendoPoint& from = elements[static_cast<std::size_t>(c)];
        const CrescendoPoint& to = elements[static_cast<std::size_t>(c + 1)];
        Duration span = (to.position - from.position) * total;
        span.Reduce();
        double d = Ratio(span, stepUnit);
        // A zero or negative span, or a zero step unit, counts as one step, which also keeps the
        // divisions by d defined.
        if (d <= 0)
            d = 1.0;
        const double delta = (to.level - from.level) / d;
        Duration start = from.position * total;
        start.Reduce();
        const std::int32_t s = start.ToMilliseconds(timing.timing);
        const std::int32_t t = span.ToMilliseconds(timing.timing);
        const auto step = static_cast<std::int32_t>(t / d);
        // Rounded to the nearest count. A span of 1/2 in steps of 1/16 gives d = 8; from level 40
        // to 80 delta is 5, so the values run 40, 45 up to 75.
        const auto n = static_cast<std::int32_t>(d + 0.5);
        for (std::int32_t j = 0; j < n; ++j) {
            const auto value = static_cast<std::int32_t>(j * delta + from.level);
            points.push_back({kPointKind, static_cast<std::uint8_t>(value), s + j * step});
        }
    }
}

} // namespace MU
