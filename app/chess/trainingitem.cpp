/*
 * Builds, edits, scores and serialises the training question of a move. A holder owns at most one
 * polymorphic question; its payload is a count, a kind byte and a block, where the shared base
 * writes and reads the head and each kind adds its own answers. Every write runs head, answers,
 * then the length patched in at the end, and every read goes through one bounded cursor that stops
 * for good at the first field that does not fit. Texts live in fixed arrays whose indexes are
 * reduced or checked on access. The last functions walk a game's lines and variations and add up
 * the points.
 */
#include "app/chess/trainingitem.h"

#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/core/data/byteorder.h"
#include "app/core/files/direntrylist.h"
#include "app/core/texts/messagecatalog.h"

#include <algorithm>
#include <new>

namespace {

// A table number 1-4 as an index 0-3, or -1.
int TableIndex(int table) {
    return table >= 1 && table <= TrainingItem::kTables ? table - 1 : -1;
}

// Reduces a number modulo m into 0..m-1, negative numbers included.
int Reduce(int value, int m) {
    // In C++ the remainder takes the sign of the dividend, so one % alone could give a negative
    // array index. For -1 modulo 9: -1 % 9 is -1, plus 9 is 8, and 8 % 9 stays 8.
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
// The longest block the 16-bit length word can name.
constexpr std::size_t kMaxBlockSize = 0xFFFF;
// The tag of the audio files in a file list.
constexpr std::uint16_t kAudioTag = 16;
// The promotion mark of a move.
constexpr std::uint8_t kPromotionMark = 0x40;
// Question kinds of the payload.
constexpr std::uint8_t kMoveInputKind = 1;
// Reading compares the stored kind byte with these two values while writing stores GetKind(), so
// they must stay equal to what the GetKind() overrides return.
constexpr std::uint8_t kMultipleChoiceKind = 2;

// Keeps the low 8 bits only: -5 goes out as 251, and whether it comes back as -5 depends on the
// reader's cast.
void PutByte(std::vector<std::uint8_t>& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value));
}

void PutLE16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutLE32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // The lowest byte goes first on any host: 300 is written as 2C 01 00 00.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Whether an answer's move matches a move: the squares, and the piece of a promotion.
bool Matches(const CompactMove& answer, const CompactMove& move) {
    // The promotion mark is tested on the played move, not on the answer. Answers read from a
    // block carry no such mark, since their record stores only squares, piece and points, and they
    // can still be compared this way.
    if (answer.from != move.from || answer.to != move.to)
        return false;
    return (move.special & kPromotionMark) == 0 || answer.promotion == move.promotion;
}

// Copies language 0 to language 1 of a text pair, or back when language 0 is empty.
void MirrorPair(SString& first, SString& second) {
    // With both texts empty the else branch copies an empty text onto an empty one, so nothing
    // changes.
    if (first.Len() > 0)
        second = first;
    else
        first = second;
}

} // namespace

// ---- TrainingItem ----

TrainingItem::TrainingItem(const TrainingItem& other)
    : timeLimit(other.timeLimit), maxPoints(other.maxPoints), scoredPoints(other.scoredPoints),
      display(other.display) {
    // The answered flag is missing from the initialisers above and so starts as false in the copy,
    // while scoredPoints is carried over. A new field has to be added here by hand.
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

// The item has one display record, and the reference returned is to that record. The next load
// overwrites what an earlier caller still refers to, so marks needed for longer must be copied.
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

// The default reply is used only for an index outside 0-6. A valid answer without a text in any
// language gives an empty string, not the default reply. Slots 7 and 8 are left out of the search
// because they hold arrows and squares, not languages.
SString TrainingItem::GetReplyText(int answer, TextLanguages languages) const {
    if (!IsAnswer(answer))
        return DefaultReplyOrMessage(languages);
    for (int language : {languages.preferred, languages.second})
        if (language >= 0 && language < kLanguages)
            if (const SString text = GetAnswerText(answer, language, 0); text.Len() > 0)
                return text;
    for (int language = 0; language < kLanguages; ++language)
        if (const SString text = GetAnswerText(answer, language, 0); text.Len() > 0)
            return text;
    return SString();
}

SString TrainingItem::GetChoiceText(int, int, int) const {
    return SString();
}

CompactMove TrainingItem::GetAnswerMove(int) const {
    return CompactMove();
}

void TrainingItem::MirrorFirstLanguages() {
    for (TextGroup& group : texts_)
        MirrorGroup(group);
}

// The strict comparison keeps the first of equal answers: points 5, 9, 9 give index 1. Since the
// search starts from 0, points such as -3, 0 give index 0, and so does a question without answers.
int TrainingItem::GetBestAnswerIndex() const {
    int best = 0;
    std::int16_t highest = 0;
    for (int answer = 0; answer < GetAnswerCount(); ++answer)
        if (GetAnswerPoints(answer) > highest) {
            highest = GetAnswerPoints(answer);
            best = answer;
        }
    return best;
}

// Only answers below the current count are scanned, so this has to run again after the count
// changes if maxPoints is to follow it.
void TrainingItem::UpdateMaxPoints() {
    maxPoints = 0;
    for (int answer = 0; answer < GetAnswerCount(); ++answer)
        maxPoints = std::max(maxPoints, GetAnswerPoints(answer));
}

SString TrainingItem::LookUp(int table, TextLanguages languages) const {
    const int index = TableIndex(table);
    return index >= 0 ? LookUp(texts_[index], languages) : SString();
}

SString TrainingItem::LookUp(const TextGroup& group, TextLanguages languages) {
    for (int language : {languages.preferred, languages.second})
        if (language >= 0 && language < kLanguages && group[language][0].Len() > 0)
            return group[language][0];
    for (int language = 0; language < kLanguages; ++language)
        if (group[language][0].Len() > 0)
            return group[language][0];
    return SString();
}

SString TrainingItem::DefaultReplyOrMessage(TextLanguages languages) const {
    const SString reply = GetDefaultReplyText(languages);
    return reply.Len() > 0 ? reply : GetMessageText(GetNoReplyMessage());
}

void TrainingItem::MirrorGroup(TextGroup& group) {
    MirrorPair(group[0][0], group[1][0]);
}

void TrainingItem::ClearGroup(TextGroup& group) {
    for (auto& slot : group)
        for (SString& text : slot)
            text = SString();
}

// Comparing n with the bytes left, instead of adding n to the position, cannot overflow. The
// subtraction needs position to be no greater than the size; the one place that can break this,
// the narrowing in ReadHead, sets stopped, which is tested first.
const std::uint8_t* TrainingItem::BlockReader::Take(std::size_t n) {
    if (stopped || n > bytes.size() - position) {
        stopped = true;
        return nullptr;
    }
    const std::uint8_t* at = bytes.data() + position;
    position += n;
    return at;
}

// The count goes ahead of the entries, so the group is walked twice and both passes must use the
// same test for an empty text. A group with a single 3-character text takes 2 + 1 + 1 + 2 + 3 = 9
// bytes; an empty group takes 2.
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
            // A text longer than 65535 bytes would wrap here, but all its characters are still
            // appended below, which pushes the block past its limit and makes FinishBlock drop it
            // whole.
            PutLE16(out, static_cast<std::uint16_t>(text.Len()));
            const auto* chars = reinterpret_cast<const std::uint8_t*>(text.GetStr());
            out.insert(out.end(), chars, chars + text.Len());
        }
}

// Only slots named by an entry are assigned. The others keep what they held, which is empty for a
// newly made item.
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

// The length word is a placeholder until FinishBlock fills it in. The start is handed back as an
// offset and not as a pointer because appending may reallocate the vector, and because the bytes
// may already hold a payload head before the block.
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
    // A block the length word cannot name is not written: its length would wrap and the
    // reader would take the rest of the payload for other items.
    if (out.size() - start > kMaxBlockSize) {
        // Cutting back to the start removes the head and all answers, leaving the bytes as they
        // were before WriteHead. The result 0 cannot be mistaken for a real length, as even a
        // question without texts and answers takes 8 + 4 * 2 + 1 = 17 bytes.
        out.resize(start);
        return 0;
    }
    const auto length = static_cast<std::uint16_t>(out.size() - start);
    byteorder::PutLE16(out.data() + start, length);
    return length;
}

// Points scored and the answered flag are not part of the block, so they are reset before anything
// can fail. If the fixed part is cut short, the limits keep their old values and the stopped
// reader makes the answer count come out as 0.
int TrainingItem::ReadHead(BlockReader& reader) {
    scoredPoints = 0;
    answered = false;
    const std::uint8_t* head = reader.Take(kBlockHeadSize);
    if (head == nullptr)
        return reader.bytes.size() >= 2 ? byteorder::GetLE16(reader.bytes.data()) : 0;
    const std::uint16_t length = byteorder::GetLE16(head);
    // From here on no read can run into the next item of the payload. A length word larger than
    // the bytes at hand is cut down to them.
    reader.bytes = reader.bytes.first(std::min<std::size_t>(length, reader.bytes.size()));
    // A stored length below 8 leaves the cursor beyond the narrowed end: with length 5 the
    // position is 8. Stopping the reader keeps the subtraction in Take from wrapping around.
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
    // A stored 9 is read as 7, which keeps the callers' loops inside their arrays. The holder
    // moves on by the block length, so the answers left unread do not disturb the next item.
    return count != nullptr ? std::min<int>(*count, kMaxAnswers) : 0;
}

// ---- MoveInputItem ----

MoveInputItem::MoveInputItem(const MoveInputItem& other)
    : TrainingItem(other), answerCount(other.answerCount) {
    // All seven slots are copied, not just those below the count, because the setters accept any
    // index 0-6 and ClearAnswers leaves the contents in place.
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
        // One byte is stored and read back as signed, so points from -128 to 127 survive a round
        // trip.
        PutByte(out, points_[i]);
        WriteGroup(replies_[i], out);
    }
    return FinishBlock(out, start);
}

// The holder calls this on a newly made item; earlier answers are overwritten but not cleared
// first.
int MoveInputItem::Read(std::span<const std::uint8_t> block) {
    BlockReader reader{block};
    const int length = ReadHead(reader);
    const int count = ReadAnswerCount(reader);
    for (int i = 0; i < count && !reader.stopped; ++i) {
        const std::uint8_t* record = reader.Take(4);
        if (record == nullptr)
            break;
        // The count grows before the replies are read, so an answer whose texts are cut off is
        // kept with its move, its points and the texts read so far.
        answerCount = static_cast<std::int16_t>(i + 1);
        moves_[i] = CompactMove(record[0], record[1], 0, record[2]);
        points_[i] = static_cast<std::int8_t>(record[3]);
        if (!ReadGroup(reader, replies_[i]))
            break;
    }
    return length;
}

// If the object cannot be allocated the result is null, and the holder's CopyFrom then ends up
// without an item.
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

// The slot may still hold data from before ClearAnswers, hence the explicit reset. The maximum
// needs no update, because a new answer with 0 points cannot raise it.
void MoveInputItem::AddAnswer(const CompactMove& move) {
    if (answerCount >= kMaxAnswers)
        return;
    moves_[answerCount] = move;
    points_[answerCount] = 0;
    ClearGroup(replies_[answerCount]);
    ++answerCount;
}

void MoveInputItem::MirrorFirstLanguages() {
    TrainingItem::MirrorFirstLanguages();
    for (int answer = 0; answer < answerCount; ++answer)
        MirrorGroup(replies_[answer]);
}

int MoveInputItem::FindAnswer(const CompactMove& move) const {
    for (int answer = 0; answer < answerCount; ++answer)
        if (Matches(moves_[answer], move))
            return answer;
    return -1;
}

std::int16_t MoveInputItem::GetPointsForMove(const CompactMove& move) const {
    const int answer = FindAnswer(move);
    return answer >= 0 ? points_[answer] : 0;
}

void MoveInputItem::SetPointsForMove(const CompactMove& move, std::int16_t points) {
    if (const int answer = FindAnswer(move); answer >= 0)
        SetAnswerPoints(answer, points);
}

// Both paths read one exact slot without trying other languages, unlike GetReplyForMove.
SString MoveInputItem::GetAnswerTextForMove(const CompactMove& move, int slot, int variant) const {
    const int answer = FindAnswer(move);
    return answer >= 0 ? GetAnswerText(answer, slot, variant) : GetText(2, slot, variant);
}

SString MoveInputItem::GetReplyForMove(const CompactMove& move, TextLanguages languages) const {
    // This search runs from the back while FindAnswer runs from the front. If answers 0 and 2 hold
    // the same move, its points come from answer 0 and its reply from answer 2.
    for (int answer = answerCount - 1; answer >= 0; --answer)
        if (Matches(moves_[answer], move))
            return LookUp(replies_[answer], languages);
    return DefaultReplyOrMessage(languages);
}

// A matching answer without marks shows an empty board record, not the default reply's marks.
const BoardSetup& MoveInputItem::GetMarkingsForMove(const CompactMove& move) {
    const int answer = FindAnswer(move);
    if (answer < 0)
        return GetDefaultReplyMarkings();
    return LoadDiagramMarks(replies_[answer][kSquaresAnswer][0],
                            replies_[answer][kArrowsAnswer][0]);
}

void MoveInputItem::MoveAnswerToFront(int index) {
    if (index <= 0 || index >= kMaxAnswers)
        return;
    // Neighbour swaps keep the order of the others: index 2 in A B C gives A C B, then C A B. The
    // three arrays are parallel and must be swapped together, or points and replies would belong
    // to the wrong move.
    for (int i = index; i > 0; --i) {
        std::swap(moves_[i], moves_[i - 1]);
        std::swap(points_[i], points_[i - 1]);
        std::swap(replies_[i], replies_[i - 1]);
    }
}

CompactMove MoveInputItem::GetAnswerMove(int answer) const {
    return IsAnswer(answer) ? moves_[answer] : CompactMove();
}

std::int16_t MoveInputItem::GetAnswerPoints(int answer) const {
    return IsAnswer(answer) ? points_[answer] : 0;
}

void MoveInputItem::SetAnswerPoints(int answer, std::int16_t points) {
    if (!IsAnswer(answer))
        return;
    points_[answer] = points;
    UpdateMaxPoints();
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
        // The byte is taken as unsigned here, unlike in a move question: a stored 200 reads as
        // 200, and the range that survives is 0 to 255.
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

// The clamp is what keeps the loops over answerCount inside the arrays. The maximum points are not
// recomputed here, so set the count first and the points afterwards.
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
    if (!IsAnswer(answer))
        return;
    points_[answer] = points;
    UpdateMaxPoints();
}

void MultipleChoiceItem::MirrorFirstLanguages() {
    TrainingItem::MirrorFirstLanguages();
    for (int answer = 0; answer < answerCount; ++answer) {
        MirrorGroup(choices_[answer]);
        MirrorGroup(replies_[answer]);
    }
}

SString MultipleChoiceItem::GetChoiceLabel(int answer, TextLanguages languages) const {
    return IsAnswer(answer) ? LookUp(choices_[answer], languages) : SString();
}

// ---- TrainingItemHolder ----

int TrainingItemHolder::Write(std::vector<std::uint8_t>& out) const {
    return WriteOptionalItem(item_.get(), out);
}

// The held item stays when the payload is too short or names no usable item. The count is taken as
// signed, so a stored value of 0x8000 or more is negative and nothing is read.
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
        // For stored kinds 1, 1, 2 the first item is held, the second is skipped and the third
        // replaces the first.
        if (kind == kMoveInputKind && !item_)
            item = std::make_unique<MoveInputItem>();
        else if (kind == kMultipleChoiceKind)
            item = std::make_unique<MultipleChoiceItem>();
        if (item) {
            item->Read(block);
            item_ = std::move(item);
        }
        // The length is taken from the block itself, so items of other kinds are stepped over in
        // the same way as those read.
        const std::uint16_t length = byteorder::GetLE16(block.data());
        // The length includes its own two bytes; a smaller value gives no usable place for the
        // next item.
        if (length < 2)
            return;
        // This may go past the end when the last block is cut short; the loop condition then ends
        // the reading.
        position += length;
    }
}

// The clone is complete before the old item is released, so copying a holder onto itself works.
void TrainingItemHolder::CopyFrom(const TrainingItemHolder& other) {
    item_ = other.item_ ? other.item_->Clone() : nullptr;
}

bool TrainingItemHolder::HasAudio() const {
    DirEntryList files(8);
    CollectAudioFiles(files);
    return files.GetCount() > 0;
}

void TrainingItemHolder::CollectAudioFiles(DirEntryList& list) const {
    if (!item_)
        return;
    // The slots run to 8, so audio names stored beside the arrows and squares texts are collected
    // too.
    for (int slot = 0; slot < TrainingItem::kAnswers; ++slot)
        for (int table : {1, 3, 4, 2})
            if (const SString name = item_->GetText(table, slot, TrainingItem::kAudioVariant);
                name.Len() > 0)
                list.Add(DirEntry(name), kAudioTag);
    for (int answer = 0; answer < item_->GetAnswerCount(); ++answer)
        for (int slot = 0; slot < TrainingItem::kAnswers; ++slot)
            if (const SString name =
                    item_->GetAnswerText(answer, slot, TrainingItem::kAudioVariant);
                name.Len() > 0)
                list.Add(DirEntry(name), kAudioTag);
}

// Null means the holder itself could not be allocated. If only its item could not, the result is a
// holder without an item.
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
    // The argument here and in the next two functions is the question itself, not a
    // TrainingItemHolder, so a caller passes GetItem() even when it may be null.
    return holder != nullptr && holder->answered;
}

std::int16_t ItemWordA(const TrainingItem* holder) {
    return holder != nullptr ? holder->maxPoints : 0;
}

std::int16_t ItemWordB(const TrainingItem* holder) {
    return holder != nullptr ? holder->scoredPoints : 0;
}

// The extra 3 bytes are the two count bytes and the kind byte; a question without texts and
// answers gives 17 + 3 = 20.
int WriteOptionalItem(const TrainingItem* holder, std::vector<std::uint8_t>& buffer) {
    buffer.push_back(holder != nullptr ? 1 : 0);
    buffer.push_back(0);
    if (holder == nullptr)
        return 2;
    buffer.push_back(static_cast<std::uint8_t>(holder->GetKind()));
    const int length = holder->Write(buffer);
    // On refusal FinishBlock has already cut the buffer back to the block start, so the last three
    // bytes are exactly the count and kind written above, and these are replaced by a count of 0.
    if (length > 0)
        return length + 3;
    // The item was refused as too long: the payload holds no item.
    buffer.resize(buffer.size() - 3);
    buffer.push_back(0);
    buffer.push_back(0);
    return 2;
}

namespace {

// The question held by a move, or null.
const TrainingItem* QuestionOf(const MoveNode& node) {
    if (node.annotations == nullptr)
        return nullptr;
    // The cast gives null both for a missing annotation and for an object of another type, so
    // neither counts as a question.
    const auto* holder = dynamic_cast<const TrainingItemHolder*>(node.annotations->GetTraining());
    return holder != nullptr ? holder->GetItem() : nullptr;
}

// Adds the field of every question of the line and of the variations below it.
int SumOverLine(const MoveLine& line, std::int16_t TrainingItem::*field) {
    // The sum is an int because totals can outgrow the 16-bit fields: 200 questions of 200 points
    // make 40000.
    int sum = 0;
    for (int ply = 0; ply < line.count; ++ply) {
        const MoveNode& node = line.nodes[ply];
        if (const TrainingItem* item = QuestionOf(node))
            sum += item->*field;
        // Variations are visited even at moves without a question. Points 10 and 5 in the line and
        // 3 in a variation add up to 18.
        if (node.variations != nullptr)
            for (int i = 0; i < node.variations->GetCount(); ++i)
                sum += SumOverLine(node.variations->At(i), field);
    }
    return sum;
}

} // namespace

int TotalMaxPoints(const MoveLine& mainLine) {
    return SumOverLine(mainLine, &TrainingItem::maxPoints);
}

int TotalScoredPoints(const MoveLine& mainLine) {
    return SumOverLine(mainLine, &TrainingItem::scoredPoints);
}
