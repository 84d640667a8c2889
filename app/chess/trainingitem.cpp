#include "app/chess/trainingitem.h"

namespace {

// A table number 1-4 as an index 0-3, or -1.
int TableIndex(int table) { return table >= 1 && table <= TrainingItem::kTables ? table - 1 : -1; }

// Reduces a number modulo m into 0..m-1, negative numbers included.
int Reduce(int value, int m) { return ((value % m) + m) % m; }

} // namespace

TrainingItem::TrainingItem(const TrainingItem& other)
    : timeLimit(other.timeLimit), maxPoints(other.maxPoints), scoredPoints(other.scoredPoints),
      display(other.display) {
    for (int t = 0; t < kTables; ++t)
        for (int a = 0; a < kAnswers; ++a)
            for (int v = 0; v < kVariants; ++v)
                texts_[t][a][v] = other.texts_[t][a][v];
}

void TrainingItem::SetText(int table, int answer, int variant, const SString& text) {
    const int index = TableIndex(table);
    if (index >= 0)
        texts_[index][Reduce(answer, kAnswers)][Reduce(variant, kVariants)] = text;
}

SString TrainingItem::GetText(int table, int answer, int variant) const {
    const int index = TableIndex(table);
    if (index < 0)
        return SString();
    return texts_[index][Reduce(answer, kAnswers)][Reduce(variant, kVariants)];
}

const BoardSetup& TrainingItem::LoadDiagramMarks(const SString& squares, const SString& arrows) {
    display.squares.Clear();
    display.squares.SetFromSquareList(SquareList(squares));
    display.arrows = ArrowList(arrows);
    return display;
}

const BoardSetup& TrainingItem::LoadDiagramMarks(int table) {
    return LoadDiagramMarks(GetText(table, kSquaresAnswer, 0), GetText(table, kArrowsAnswer, 0));
}

bool HasItemFlag(const TrainingItem* holder) { return holder != nullptr && holder->answered; }

std::int16_t ItemWordA(const TrainingItem* holder) { return holder != nullptr ? holder->maxPoints : 0; }

std::int16_t ItemWordB(const TrainingItem* holder) { return holder != nullptr ? holder->scoredPoints : 0; }

int WriteOptionalItem(const TrainingItem* holder, std::vector<std::uint8_t>& buffer) {
    buffer.push_back(holder != nullptr ? 1 : 0);
    buffer.push_back(0);
    if (holder == nullptr)
        return 2;
    buffer.push_back(static_cast<std::uint8_t>(holder->GetKind()));
    return holder->Write(buffer) + 3;
}
