#include "app/play/quarnwin/evaluationprofile.h"

#include "app/chess/gamecursor.h"
#include "app/core/texts/messagecatalog.h"
#include "app/printing/profileprinter.h"
#include "framework/draw/brush.h"
#include "framework/draw/pen.h"

#include <algorithm>

EvaluationProfile::EvaluationProfile(Window* parent, std::function<GameCursor*()> cursorSource)
    : InGridWindow(parent, GetUiMessageText(kMsgTitle, true), 0), cursor(std::move(cursorSource)) {
    redraw.ChangeTimeout(kRedrawMs);
    redraw.ChangeTimeoutHdl(Link(this, static_cast<Link::Function>(&EvaluationProfile::OnRedraw)));
}

EvaluationProfile::~EvaluationProfile() {
    redraw.Stop();
}

bool EvaluationProfile::RecordEvaluation(int ply, const EvalScore& score) {
    if (ply < 0 || ply >= EvaluationArr::kSize)
        return false;
    EvalScore& stored = evaluations.GetEntry(ply);
    if (stored.kind != -1 && stored.depth > score.depth)
        return false;
    stored = score;
    return true;
}

int EvaluationProfile::GetPlies() const {
    GameCursor* game = cursor ? cursor() : nullptr;
    return game ? std::min(game->GetLineLength(), EvaluationArr::kSize) : 0;
}

void EvaluationProfile::Clear() {
    evaluations.Clear();
    Invalidate();
}

long EvaluationProfile::OnRedraw(void*) {
    Invalidate();
    return 0;
}

void EvaluationProfile::PaintClient() {
    const Point origin = GetClientOrigin();
    const Size client = GetClientSize();
    const int plies = GetPlies();
    const int middle = origin.Y() + client.Height() / 2;
    ChangePen(Pen(Color(ColorGray), 1, 0));
    DrawLine(Point(origin.X(), middle), Point(origin.X() + client.Width(), middle));
    if (plies <= 0)
        return;
    const int range = ProfilePrinter::EvaluationRange(evaluations, plies);
    const double step = static_cast<double>(client.Width()) / (plies + 1);
    const int width = std::max(1, static_cast<int>(step) - 1);
    for (const ProfilePrinter::Bar& bar :
         ProfilePrinter::Bars(evaluations, plies, range, client.Height(), origin.X(), step)) {
        const Color colour(ProfilePrinter::BarColor(bar));
        ChangePen(Pen(colour, 1, 0));
        ChangeFillInBrush(Brush(colour));
        const int top = bar.height > 0 ? middle - bar.height : middle;
        DrawRect(CRectangle(Point(bar.x - width / 2, top), Size(width, std::abs(bar.height))));
    }
}
