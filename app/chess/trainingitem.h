#pragma once
// The training question attached to a move: what every kind of question holds (time limit,
// points, the answered flag, four text tables and the board marks shown with a text), the two
// kinds of question with their answers, the holder that the training annotation owns, and the
// stored form of all of them (the payload of annotation type 9).
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "app/chess/annoentry.h"
#include "app/chess/boardsetup.h"
#include "app/chess/move.h"
#include "framework/base/sstring.h"

class DirEntryList;
class MoveLine;

// The languages a text is looked up in: the preferred one, then the second; when both are
// empty, the first language 0-6 that has a text.
struct TextLanguages {
    int preferred = 0;
    int second = 0;
};

// Base of the question kinds (1 move input, 2 multiple choice). The four text tables hold the
// question (1), the default reply (2), the first hint (3) and the second hint (4); each has nine
// answers (0-6 the languages, 7 the arrows text, 8 the coloured-squares text) by two variants
// (0 the text, 1 the name of its audio file).
//
// Item block (little-endian, lengths in bytes):
//   0  2  block length, this word included (written last)
//   2  4  time limit, seconds (signed)
//   6  2  maximum points (signed)
//   8     text groups of the tables 1, 2, 3, 4
//         answer count (1 byte, at most 7 read), then the answers of the kind
// Text group: 2-byte entry count (0 to 18), then per non-empty text in answer order 0-8 and
// variant 0 before 1: 1 byte answer, 1 byte variant, 2-byte length n, n bytes of text.
class TrainingItem {
public:
    // Number of text tables.
    static constexpr int kTables = 4;
    // Answers of one table.
    static constexpr int kAnswers = 9;
    // Variants of one answer.
    static constexpr int kVariants = 2;
    // The answer holding a table's arrows text.
    static constexpr int kArrowsAnswer = 7;
    // The answer holding a table's coloured-squares text.
    static constexpr int kSquaresAnswer = 8;
    // The variant naming the audio file of a text.
    static constexpr int kAudioVariant = 1;
    // Languages of the texts (answers 0 to 6 of a table).
    static constexpr int kLanguages = 7;
    // Most answers of a question.
    static constexpr int kMaxAnswers = 7;
    // Time limit of a new question, in seconds.
    static constexpr std::int32_t kDefaultTimeLimit = 300;

    virtual ~TrainingItem() = default;
    TrainingItem& operator=(const TrainingItem&) = delete;

    // The question kind: 1 move input, 2 multiple choice.
    virtual int GetKind() const = 0;
    // Appends the item's stored block to the bytes; answers its length in bytes.
    virtual int Write(std::vector<std::uint8_t>& out) const = 0;
    // Reads a stored block (the bytes from its length word to the end of the payload) as far as
    // it is sound; answers the block's stored length word (0 when even that is missing).
    virtual int Read(std::span<const std::uint8_t> block) = 0;
    // A copy of the item of the same kind; null when no memory could be had.
    virtual std::unique_ptr<TrainingItem> Clone() const = 0;
    // Number of answers, 0 to 7.
    virtual int GetAnswerCount() const = 0;
    // A reply text of an answer (answer modulo 9, variant modulo 2); empty for an answer above 6.
    virtual SString GetAnswerText(int answer, int slot, int variant) const = 0;
    // Sets a reply text of an answer; ignored for an answer above 6.
    virtual void SetAnswerText(int answer, const SString& text, int slot, int variant) = 0;
    // Most answers of the kind: 7.
    virtual int GetMaxAnswers() const { return kMaxAnswers; }
    // Sets the answer count to 0; texts, moves and points stay in place.
    virtual void ClearAnswers() = 0;
    // The reply of an answer by language lookup; for an answer above 6 the default reply, and
    // when that is empty the catalog text GetNoReplyMessage().
    virtual SString GetReplyText(int answer, TextLanguages languages) const;
    // A choice text of an answer; empty but for a multiple-choice question.
    virtual SString GetChoiceText(int answer, int slot, int variant) const;
    // The move of an answer; the null move but for a move question.
    virtual CompactMove GetAnswerMove(int answer) const;
    // The points of an answer; 0 for an answer outside 0-6.
    virtual std::int16_t GetAnswerPoints(int answer) const = 0;
    // Sets the points of an answer (ignored outside 0-6) and recomputes the maximum points.
    virtual void SetAnswerPoints(int answer, std::int16_t points) = 0;
    // For every text pair of languages 0 and 1 (kind 0; the four tables and the answers'
    // replies and choices): a non-empty language 0 text is copied to language 1, otherwise the
    // language 1 text to language 0.
    virtual void MirrorFirstLanguages();

    // Sets the points of the best answer.
    void SetBestAnswerPoints(std::int16_t points) { SetAnswerPoints(GetBestAnswerIndex(), points); }
    // The first answer holding the highest points when those are above 0; otherwise 0.
    int GetBestAnswerIndex() const;
    // Maximum points := the highest of 0 and every answer's points.
    void UpdateMaxPoints();
    // The texts of the four tables by language lookup.
    SString GetQuestionText(TextLanguages languages) const { return LookUp(1, languages); }
    SString GetDefaultReplyText(TextLanguages languages) const { return LookUp(2, languages); }
    SString GetFirstHintText(TextLanguages languages) const { return LookUp(3, languages); }
    SString GetSecondHintText(TextLanguages languages) const { return LookUp(4, languages); }
    // The board marks of the default reply.
    const BoardSetup& GetDefaultReplyMarkings() { return LoadDiagramMarks(2); }
    // The message text given when neither the answer nor the default reply has a text.
    virtual std::int32_t GetNoReplyMessage() const = 0;

    // Stores a copy of a text: table 1-4, answer reduced modulo 9, variant modulo 2; a table
    // outside 1-4 is ignored.
    void SetText(int table, int answer, int variant, const SString& text);
    // The text of a table (1-4), answer (modulo 9) and variant (modulo 2); empty for a table
    // outside 1-4.
    SString GetText(int table, int answer, int variant) const;
    // Fills the display record from a stored coloured-squares text and a stored arrows text
    // (an empty text gives no squares or no arrows); answers the record.
    const BoardSetup& LoadDiagramMarks(const SString& squares, const SString& arrows);
    // Fills the display record from a table's own squares (answer 8) and arrows (answer 7)
    // texts; answers the record.
    const BoardSetup& LoadDiagramMarks(int table);

    // The media file of a language (0-6) that goes with the text of a table (1-4): the
    // table's audio-file name of that language; empty when there is none.
    SString GetMediaName(int language, int table) const {
        return GetText(table, language, kAudioVariant);
    }
    // Replaces that media file name.
    void SetMediaName(int language, int table, const SString& name) {
        SetText(table, language, kAudioVariant, name);
    }
    // The linked files of a language: the audio-file name of every answer's reply in that
    // language, one per answer in answer order (empty names included).
    std::vector<SString> GetLinkedFiles(int language) const;
    // Replaces the linked file of an answer in a language.
    void SetLinkedFile(int language, int answer, const SString& name) {
        SetAnswerText(answer, name, language, kAudioVariant);
    }

    std::int32_t timeLimit = kDefaultTimeLimit; // seconds
    std::int16_t maxPoints = 0;    // the highest points of any answer, 0 when none is positive
    std::int16_t scoredPoints = 0; // points credited while the game is played through
    bool answered = false;         // the question has been answered; neither stored nor copied
    BoardSetup display;            // board marks of the text shown last

protected:
    // Texts of one table, or of one answer's replies or choices: 9 answers by 2 variants.
    using TextGroup = SString[kAnswers][kVariants];
    // A cursor over a stored block: reads stop for good at the first field that would pass
    // the block's end.
    struct BlockReader {
        std::span<const std::uint8_t> bytes;
        std::size_t position = 0;
        bool stopped = false;
        // Takes n bytes; null (and stopped) when they would pass the end.
        const std::uint8_t* Take(std::size_t n);
    };

    TrainingItem() = default;
    // Copies everything but the answered flag.
    TrainingItem(const TrainingItem& other);

    // Appends a text group.
    static void WriteGroup(const TextGroup& group, std::vector<std::uint8_t>& out);
    // Reads a text group into the texts; false when the group was not read whole.
    static bool ReadGroup(BlockReader& reader, TextGroup& group);
    // Appends length, time limit, maximum points and the four tables; answers where the block
    // starts in the bytes.
    std::size_t WriteHead(std::vector<std::uint8_t>& out) const;
    // Writes the block length (from start to the end of the bytes) into the block's first
    // word; answers it.
    static int FinishBlock(std::vector<std::uint8_t>& out, std::size_t start);
    // Reads time limit, maximum points and the four tables; answers the block's stored length
    // and narrows the reader to the block.
    int ReadHead(BlockReader& reader);
    // Reads the answer count byte (at most 7); 0 when the block ends first.
    static int ReadAnswerCount(BlockReader& reader);
    // The text of a table (1-4) by language lookup.
    SString LookUp(int table, TextLanguages languages) const;
    // A text of a group by language lookup.
    static SString LookUp(const TextGroup& group, TextLanguages languages);
    // The default reply by language lookup, or the no-reply message when it is empty.
    SString DefaultReplyOrMessage(TextLanguages languages) const;
    // Mirrors languages 0 and 1 of kind 0 in one group.
    static void MirrorGroup(TextGroup& group);
    // Empties every text of a group.
    static void ClearGroup(TextGroup& group);

private:
    TextGroup texts_[kTables];
};

// A question answered by playing a move on the board. Answer record: from square, to square,
// promotion piece, points (low byte; read signed), then the text group of the answer's replies.
class MoveInputItem : public TrainingItem {
public:
    // An empty question: no answers, time limit 300.
    MoveInputItem() = default;
    // A copy with the answers (but not the answered flag).
    MoveInputItem(const MoveInputItem& other);

    int GetKind() const override { return 1; }
    int Write(std::vector<std::uint8_t>& out) const override;
    int Read(std::span<const std::uint8_t> block) override;
    std::unique_ptr<TrainingItem> Clone() const override;
    int GetAnswerCount() const override { return answerCount; }
    SString GetAnswerText(int answer, int slot, int variant) const override;
    void SetAnswerText(int answer, const SString& text, int slot, int variant) override;

    void ClearAnswers() override { answerCount = 0; }
    CompactMove GetAnswerMove(int answer) const override;
    std::int16_t GetAnswerPoints(int answer) const override;
    void SetAnswerPoints(int answer, std::int16_t points) override;
    void MirrorFirstLanguages() override;
    std::int32_t GetNoReplyMessage() const override { return 2904; }

    // Appends an answer with the move, 0 points and no texts; nothing when 7 answers exist.
    void AddAnswer(const CompactMove& move);
    // The move of the best answer.
    CompactMove GetBestMove() const { return GetAnswerMove(GetBestAnswerIndex()); }
    // The first answer matching the move (same squares and, for a promotion, the same piece);
    // -1 when none does.
    int FindAnswer(const CompactMove& move) const;
    // The points of the first matching answer; 0 when none matches.
    std::int16_t GetPointsForMove(const CompactMove& move) const;
    // Sets the points of the first matching answer (nothing when none matches).
    void SetPointsForMove(const CompactMove& move, std::int16_t points);
    // The default reply's text of the slot and kind, or the first matching answer's (even
    // when that one is empty).
    SString GetAnswerTextForMove(const CompactMove& move, int slot, int variant) const;
    // The reply to the move by language lookup: the last matching answer's reply (empty when
    // it has none), else the default reply, else message 2904.
    SString GetReplyForMove(const CompactMove& move, TextLanguages languages) const;
    // The board marks of the first matching answer, else those of the default reply.
    const BoardSetup& GetMarkingsForMove(const CompactMove& move);
    // The answer at the index becomes answer 0; the answers before it move one place up.
    void MoveAnswerToFront(int index);

private:
    CompactMove moves_[kMaxAnswers];
    std::int16_t points_[kMaxAnswers] = {};
    TextGroup replies_[kMaxAnswers];
    std::int16_t answerCount = 0;
};

// A question answered by picking one of up to seven choices. Answer record: points (low byte;
// read unsigned), the text group of the choice texts, then that of the replies.
class MultipleChoiceItem : public TrainingItem {
public:
    // An empty question: no answers, time limit 300.
    MultipleChoiceItem() = default;
    // A copy with the answers (but not the answered flag).
    MultipleChoiceItem(const MultipleChoiceItem& other);

    int GetKind() const override { return 2; }
    int Write(std::vector<std::uint8_t>& out) const override;
    int Read(std::span<const std::uint8_t> block) override;
    std::unique_ptr<TrainingItem> Clone() const override;
    int GetAnswerCount() const override { return answerCount; }
    SString GetAnswerText(int answer, int slot, int variant) const override;
    void SetAnswerText(int answer, const SString& text, int slot, int variant) override;

    void ClearAnswers() override { answerCount = 0; }
    SString GetChoiceText(int answer, int slot, int variant) const override;
    std::int16_t GetAnswerPoints(int answer) const override;
    void SetAnswerPoints(int answer, std::int16_t points) override;
    void MirrorFirstLanguages() override;
    std::int32_t GetNoReplyMessage() const override { return 2905; }

    // Sets the number of answers (0 to 7).
    void SetAnswerCount(int count);
    // Sets a choice text of an answer; ignored outside 0-6.
    void SetChoiceText(int answer, const SString& text, int slot, int variant);
    // The choice text of an answer by language lookup; empty outside 0-6.
    SString GetChoiceLabel(int answer, TextLanguages languages) const;

private:
    std::int16_t answerCount = 0;
    std::int16_t points_[kMaxAnswers] = {};
    TextGroup choices_[kMaxAnswers];
    TextGroup replies_[kMaxAnswers];
};

// The owner of a move's training question, as the training annotation holds it: no item, or
// one move-input or multiple-choice question. Payload: 16-bit little-endian item count, then
// per item a kind byte and the item block.
class TrainingItemHolder : public AnnoObject {
public:
    // An empty holder.
    TrainingItemHolder() = default;
    // A holder of the item (which may be null).
    explicit TrainingItemHolder(std::unique_ptr<TrainingItem> item) : item_(std::move(item)) {}

    // The held item; null when none.
    TrainingItem* GetItem() const { return item_.get(); }
    // Replaces the held item (deleting the old one).
    void SetItem(std::unique_ptr<TrainingItem> item) { item_ = std::move(item); }
    // Appends the payload; answers its length (the block length + 3, or 2 without an item).
    int Write(std::vector<std::uint8_t>& out) const;
    // Reads a payload: a kind 1 item while the holder is empty, a kind 2 item always (it
    // replaces the held one); other items are skipped by their block length.
    void Read(std::span<const std::uint8_t> payload);
    // Holds a copy of the other holder's item; empty when the other holds none.
    void CopyFrom(const TrainingItemHolder& other);
    // Whether any audio-file name (kind 1) of the tables or the answers' replies is set.
    bool HasAudio() const;
    // Adds every audio-file name, tagged 16: per slot 0-8 of the tables 1, 3, 4 and 2, then
    // the answers' replies in answer order.
    void CollectAudioFiles(DirEntryList& list) const;

    std::unique_ptr<AnnoObject> Clone() const override;
    std::vector<std::uint8_t> ToPayload() const override;

private:
    std::unique_ptr<TrainingItem> item_;
};

// The sums of the maximum and of the scored points over every question of a game: the
// line's moves in order and, at each move, every variation that branches there.
int TotalMaxPoints(const MoveLine& mainLine);
int TotalScoredPoints(const MoveLine& mainLine);

// True when a question is held and it has been answered.
bool HasItemFlag(const TrainingItem* holder);
// The held question's maximum points; 0 when none is held.
std::int16_t ItemWordA(const TrainingItem* holder);
// The held question's scored points; 0 when none is held.
std::int16_t ItemWordB(const TrainingItem* holder);
// Appends the payload of a training-question annotation: with a question the 16-bit count 1
// (little-endian), its kind byte and its block, answering the block length + 3; without one the
// count 0, answering 2.
int WriteOptionalItem(const TrainingItem* holder, std::vector<std::uint8_t>& buffer);
