#include "app/chess/trainingitem.h"

#include "app/core/data/byteorder.h"

#include <algorithm>
#include <new>

namespace {

// A table number 1-4 as an index 0-3, or -1.
int TableIndex(int table) {
    return table >= 1 && table <= TrainingItem::kTables ? table - 1 : -1;
}

// Reduces a number modulo m into 0..m-1, negative numbers included.
int Reduce(int value, int m) {
    return ((value % m) + m) % m;
}

// True for an answer index 0-6.
bool IsAnswer(int answer) {
    return answer >= 0 && answer < TrainingItem::kMaxAnswers;
}

// Most entries of a stored text group.
constexpr std::uint16_t kMaxGroupEntries = TrainingItem::kAnswers * TrainingItem::kVariants;
// Bytes of the fixed part of an item block: length, time limit, maximum points.
constexpr std::size_t kBlockHeadSize = 8;
// Question kinds of the payload.
constexpr std::uint8_t kMoveInputKind = 1;
constexpr std::uint8_t kMultipleChoiceKind = 2;

void PutByte(std::vector<std::uint8_t>& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value));
}

void PutLE16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutLE32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The highest of 0 and the points.
std::int16_t HighestPoints(const std::int16_t* points, int count) {
    std::int16_t best = 0;
    for (int i = 0; i < count; ++i)
        best = std::max(best, points[i]);
    return best;
}

} // namespace

// ---- TrainingItem ----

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

std::vector<SString> TrainingItem::GetLinkedFiles(int language) const {
    std::vector<SString> files;
    for (int answer = 0; answer < GetAnswerCount(); ++answer)
        files.push_back(GetAnswerText(answer, language, kAudioVariant));
    return files;
}

const std::uint8_t* TrainingItem::BlockReader::Take(std::size_t n) {
    if (stopped || n > bytes.size() - position) {
        stopped = true;
        return nullptr;
    }
    const std::uint8_t* at = bytes.data() + position;
    position += n;
    return at;
}

void TrainingItem::WriteGroup(const TextGroup& group, std::vector<std::uint8_t>& out) {
    std::uint16_t count = 0;
    for (int a = 0; a < kAnswers; ++a)
        for (int v = 0; v < kVariants; ++v)
            count += group[a][v].Len() > 0 ? 1 : 0;
    PutLE16(out, count);
    for (int a = 0; a < kAnswers; ++a)
        for (int v = 0; v < kVariants; ++v) {
            const SString& text = group[a][v];
            if (text.Len() == 0)
                continue;
            PutByte(out, a);
            PutByte(out, v);
            PutLE16(out, static_cast<std::uint16_t>(text.Len()));
            const auto* chars = reinterpret_cast<const std::uint8_t*>(text.GetStr());
            out.insert(out.end(), chars, chars + text.Len());
        }
}

bool TrainingItem::ReadGroup(BlockReader& reader, TextGroup& group) {
    const std::uint8_t* countBytes = reader.Take(2);
    if (countBytes == nullptr)
        return false;
    const std::uint16_t count = byteorder::GetLE16(countBytes);
    if (count > kMaxGroupEntries)
        return true;
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint8_t* head = reader.Take(4);
        if (head == nullptr)
            return false;
        if (head[0] >= kAnswers || head[1] >= kVariants)
            return true;
        const std::uint16_t length = byteorder::GetLE16(head + 2);
        const std::uint8_t* chars = reader.Take(length);
        if (chars == nullptr)
            return false;
        group[head[0]][head[1]] = SString(reinterpret_cast<const char*>(chars), 0, length, true);
    }
    return true;
}

std::size_t TrainingItem::WriteHead(std::vector<std::uint8_t>& out) const {
    const std::size_t start = out.size();
    PutLE16(out, 0);
    PutLE32(out, static_cast<std::uint32_t>(timeLimit));
    PutLE16(out, static_cast<std::uint16_t>(maxPoints));
    for (const TextGroup& group : texts_)
        WriteGroup(group, out);
    return start;
}

int TrainingItem::FinishBlock(std::vector<std::uint8_t>& out, std::size_t start) {
    const auto length = static_cast<std::uint16_t>(out.size() - start);
    byteorder::PutLE16(out.data() + start, length);
    return length;
}

int TrainingItem::ReadHead(BlockReader& reader) {
    scoredPoints = 0;
    answered = false;
    const std::uint8_t* head = reader.Take(kBlockHeadSize);
    if (head == nullptr)
        return reader.bytes.size() >= 2 ? byteorder::GetLE16(reader.bytes.data()) : 0;
    const std::uint16_t length = byteorder::GetLE16(head);
    reader.bytes = reader.bytes.first(std::min<std::size_t>(length, reader.bytes.size()));
    if (reader.position > reader.bytes.size()) {
        reader.stopped = true;
        return length;
    }
    timeLimit = static_cast<std::int32_t>(byteorder::GetLE32(head + 2));
    maxPoints = static_cast<std::int16_t>(byteorder::GetLE16(head + 6));
    for (TextGroup& group : texts_)
        if (!ReadGroup(reader, group))
            break;
    return length;
}

int TrainingItem::ReadAnswerCount(BlockReader& reader) {
    const std::uint8_t* count = reader.Take(1);
    return count != nullptr ? std::min<int>(*count, kMaxAnswers) : 0;
}

// ---- MoveInputItem ----

MoveInputItem::MoveInputItem(const MoveInputItem& other)
    : TrainingItem(other), answerCount(other.answerCount) {
    for (int i = 0; i < kMaxAnswers; ++i) {
        moves_[i] = other.moves_[i];
        points_[i] = other.points_[i];
        for (int a = 0; a < kAnswers; ++a)
            for (int v = 0; v < kVariants; ++v)
                replies_[i][a][v] = other.replies_[i][a][v];
    }
}

int MoveInputItem::Write(std::vector<std::uint8_t>& out) const {
    const std::size_t start = WriteHead(out);
    PutByte(out, answerCount);
    for (int i = 0; i < answerCount; ++i) {
        PutByte(out, moves_[i].from);
        PutByte(out, moves_[i].to);
        PutByte(out, moves_[i].promotion);
        PutByte(out, points_[i]);
        WriteGroup(replies_[i], out);
    }
    return FinishBlock(out, start);
}

int MoveInputItem::Read(std::span<const std::uint8_t> block) {
    BlockReader reader{block};
    const int length = ReadHead(reader);
    const int count = ReadAnswerCount(reader);
    for (int i = 0; i < count && !reader.stopped; ++i) {
        const std::uint8_t* record = reader.Take(4);
        if (record == nullptr)
            break;
        answerCount = static_cast<std::int16_t>(i + 1);
        moves_[i] = CompactMove(record[0], record[1], 0, record[2]);
        points_[i] = static_cast<std::int8_t>(record[3]);
        if (!ReadGroup(reader, replies_[i]))
            break;
    }
    return length;
}

std::unique_ptr<TrainingItem> MoveInputItem::Clone() const {
    return std::unique_ptr<TrainingItem>(new (std::nothrow) MoveInputItem(*this));
}

SString MoveInputItem::GetAnswerText(int answer, int slot, int variant) const {
    return IsAnswer(answer) ? replies_[answer][Reduce(slot, kAnswers)][Reduce(variant, kVariants)]
                            : SString();
}

void MoveInputItem::SetAnswerText(int answer, const SString& text, int slot, int variant) {
    if (IsAnswer(answer))
        replies_[answer][Reduce(slot, kAnswers)][Reduce(variant, kVariants)] = text;
}

void MoveInputItem::AddAnswer(const CompactMove& move) {
    if (answerCount >= kMaxAnswers)
        return;
    moves_[answerCount] = move;
    points_[answerCount] = 0;
    for (auto& slot : replies_[answerCount])
        for (SString& text : slot)
            text = SString();
    ++answerCount;
}

CompactMove MoveInputItem::GetAnswerMove(int answer) const {
    return IsAnswer(answer) ? moves_[answer] : CompactMove();
}

std::int16_t MoveInputItem::GetAnswerPoints(int answer) const {
    return IsAnswer(answer) ? points_[answer] : 0;
}

void MoveInputItem::SetAnswerPoints(int answer, std::int16_t points) {
    if (IsAnswer(answer))
        points_[answer] = points;
    maxPoints = HighestPoints(points_, answerCount);
}

// ---- MultipleChoiceItem ----

MultipleChoiceItem::MultipleChoiceItem(const MultipleChoiceItem& other)
    : TrainingItem(other), answerCount(other.answerCount) {
    for (int i = 0; i < kMaxAnswers; ++i) {
        points_[i] = other.points_[i];
        for (int a = 0; a < kAnswers; ++a)
            for (int v = 0; v < kVariants; ++v) {
                choices_[i][a][v] = other.choices_[i][a][v];
                replies_[i][a][v] = other.replies_[i][a][v];
            }
    }
}

int MultipleChoiceItem::Write(std::vector<std::uint8_t>& out) const {
    const std::size_t start = WriteHead(out);
    PutByte(out, answerCount);
    for (int i = 0; i < answerCount; ++i) {
        PutByte(out, points_[i]);
        WriteGroup(choices_[i], out);
        WriteGroup(replies_[i], out);
    }
    return FinishBlock(out, start);
}

int MultipleChoiceItem::Read(std::span<const std::uint8_t> block) {
    BlockReader reader{block};
    const int length = ReadHead(reader);
    const int count = ReadAnswerCount(reader);
    for (int i = 0; i < count && !reader.stopped; ++i) {
        const std::uint8_t* points = reader.Take(1);
        if (points == nullptr)
            break;
        answerCount = static_cast<std::int16_t>(i + 1);
        points_[i] = *points;
        if (!ReadGroup(reader, choices_[i]) || !ReadGroup(reader, replies_[i]))
            break;
    }
    return length;
}

std::unique_ptr<TrainingItem> MultipleChoiceItem::Clone() const {
    return std::unique_ptr<TrainingItem>(new (std::nothrow) MultipleChoiceItem(*this));
}

SString MultipleChoiceItem::GetAnswerText(int answer, int slot, int variant) const {
    return IsAnswer(answer) ? replies_[answer][Reduce(slot, kAnswers)][Reduce(variant, kVariants)]
                            : SString();
}

void MultipleChoiceItem::SetAnswerText(int answer, const SString& text, int slot, int variant) {
    if (IsAnswer(answer))
        replies_[answer][Reduce(slot, kAnswers)][Reduce(variant, kVariants)] = text;
}

void MultipleChoiceItem::SetAnswerCount(int count) {
    answerCount = static_cast<std::int16_t>(std::clamp(count, 0, static_cast<int>(kMaxAnswers)));
}

SString MultipleChoiceItem::GetChoiceText(int answer, int slot, int variant) const {
    return IsAnswer(answer) ? choices_[answer][Reduce(slot, kAnswers)][Reduce(variant, kVariants)]
                            : SString();
}

void MultipleChoiceItem::SetChoiceText(int answer, const SString& text, int slot, int variant) {
    if (IsAnswer(answer))
        choices_[answer][Reduce(slot, kAnswers)][Reduce(variant, kVariants)] = text;
}

std::int16_t MultipleChoiceItem::GetAnswerPoints(int answer) const {
    return IsAnswer(answer) ? points_[answer] : 0;
}

void MultipleChoiceItem::SetAnswerPoints(int answer, std::int16_t points) {
    if (IsAnswer(answer))
        points_[answer] = points;
    maxPoints = HighestPoints(points_, answerCount);
}

// ---- TrainingItemHolder ----

int TrainingItemHolder::Write(std::vector<std::uint8_t>& out) const {
    return WriteOptionalItem(item_.get(), out);
}

void TrainingItemHolder::Read(std::span<const std::uint8_t> payload) {
    if (payload.size() < 2)
        return;
    const auto count = static_cast<std::int16_t>(byteorder::GetLE16(payload.data()));
    std::size_t position = 2;
    for (int i = 0; i < count && position < payload.size(); ++i) {
        const std::uint8_t kind = payload[position++];
        const std::span<const std::uint8_t> block = payload.subspan(position);
        if (block.size() < 2)
            return;
        std::unique_ptr<TrainingItem> item;
        if (kind == kMoveInputKind && !item_)
            item = std::make_unique<MoveInputItem>();
        else if (kind == kMultipleChoiceKind)
            item = std::make_unique<MultipleChoiceItem>();
        if (item) {
            item->Read(block);
            item_ = std::move(item);
        }
        const std::uint16_t length = byteorder::GetLE16(block.data());
        if (length < 2)
            return;
        position += length;
    }
}

void TrainingItemHolder::CopyFrom(const TrainingItemHolder& other) {
    item_ = other.item_ ? other.item_->Clone() : nullptr;
}

std::unique_ptr<AnnoObject> TrainingItemHolder::Clone() const {
    std::unique_ptr<TrainingItemHolder> copy(new (std::nothrow) TrainingItemHolder());
    if (copy)
        copy->CopyFrom(*this);
    return copy;
}

std::vector<std::uint8_t> TrainingItemHolder::ToPayload() const {
    std::vector<std::uint8_t> payload;
    Write(payload);
    return payload;
}

// ---- null-safe readers and the optional writer ----

bool HasItemFlag(const TrainingItem* holder) {
    return holder != nullptr && holder->answered;
}

std::int16_t ItemWordA(const TrainingItem* holder) {
    return holder != nullptr ? holder->maxPoints : 0;
}

std::int16_t ItemWordB(const TrainingItem* holder) {
    return holder != nullptr ? holder->scoredPoints : 0;
}

int WriteOptionalItem(const TrainingItem* holder, std::vector<std::uint8_t>& buffer) {
    buffer.push_back(holder != nullptr ? 1 : 0);
    buffer.push_back(0);
    if (holder == nullptr)
        return 2;
    buffer.push_back(static_cast<std::uint8_t>(holder->GetKind()));
    return holder->Write(buffer) + 3;
}
