#include "app/play/quarn/chintdia.h"

namespace {
CHintDia::Answerer& HintAnswerer() {
    static CHintDia::Answerer answerer;
    return answerer;
}
} // namespace

void CHintDia::SetAnswerer(Answerer answerer) {
    HintAnswerer() = std::move(answerer);
}

bool CHintDia::ShowModal() {
    const Answerer& answerer = HintAnswerer();
    return answerer ? answerer(*this) : false;
}
