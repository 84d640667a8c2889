#pragma once
// ProfilePrinter: prints on one page the course of a game played against the engine: a bar per
// ply for the engine's evaluation around a middle axis and, when the clock recorded moves of a
// second or more, a curve per side for the time each move took, with a scale strip beside the
// plot that shows the share of the largest evaluation range the chart uses.
#include "framework/base/sstring.h"
#include "framework/draw/color.h"

#include <cstdint>
#include <vector>

class EvaluationArr;
class PrintManager;

class ProfilePrinter {
public:
    // The bars of one chart: where each drawn bar stands and how high it is (positive upwards),
    // and whether its value reached the clamp.
    struct Bar {
        int ply = 0;
        int x = 0;
        int height = 0;
        bool clamped = false;
    };

    // Lays out for the manager (not owned; it must outlive the printer).
    explicit ProfilePrinter(PrintManager& manager);

    // The job: the chart of the first `plies` plies of the evaluations and of the times used
    // per ply (hundredths of a second, one per ply; missing plies count 0) on one page; with a
    // page above 0 only that page. The printout is titled with the manager's document title
    // (the game's, when printed from a game), else with the job's text. Answers 0, or -1 when
    // the printer dialog or the question before replacing a file was answered Cancel or No.
    int PrintProfile(const EvaluationArr& evaluations, const std::vector<std::int32_t>& times,
                     int plies, int page);

    // The evaluation range S in centipawns: twice the largest absolute score of plies 0 to
    // `plies` plus a pawn, in whole pawns, between 200 and 1600; 200 without any score.
    static int EvaluationRange(const EvaluationArr& evaluations, int plies);
    // The time range T in hundredths: the largest time of plies 0 to `plies` raised to the next
    // half second; 0 (no curves) when no move took a second.
    static int TimeRange(const std::vector<std::int32_t>& times, int plies);
    // The move-number step of the axis labels: 2, 5 or a multiple of 10, from the label width,
    // the plies and the plot width.
    static int LabelStep(int labelWidth, int plies, int plotWidth);
    // The bars of plies 0 to `plies` - 1 with a value: scores clamped to half the range, height
    // score × chart height / range; a bar of height 0 is left out.
    static std::vector<Bar> Bars(const EvaluationArr& evaluations, int plies, int range,
                                 int chartHeight, int left, double step);
    // The fill of a bar: the clamp colour, else green upwards and red downwards.
    static ColorName BarColor(const Bar& bar);

private:
    PrintManager& manager_;
};
