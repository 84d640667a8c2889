// Rhythmic chunks, their rows and sets, and the rhythm criteria that fill and score them.
#include "app/music/model/form.h"
#include "app/music/model/tests/musictesthelpers.h"
#include "app/music/rhythm/percussomvector.h"
#include "app/music/rhythm/rhythmcriteria.h"
#include "app/music/rhythm/rhythmicchunk.h"
#include "app/music/rhythm/rhythmicchunkvector.h"

#include "framework/base/sstring.h"

#include <gtest/gtest.h>

#include <utility>

#include <string>

namespace {

using MU::Duration;
using MU::PercussomVector;
using MU::RhythmCriteria;
using MU::RhythmicChunk;
using MU::RhythmicChunkSet;
using MU::RhythmicChunkVector;

// The items as "4/12:7 4/12:6" with raw terms.
std::string Items(const RhythmicChunk& chunk) {
    std::string text;
    for (const MU::RhythmicChunkItem& item : chunk.items) {
        if (!text.empty())
            text += " ";
        text += music_testing::Text(item.share.ToText()) + ":" + std::to_string(item.accent);
    }
    return text;
}

// Each accent is written without a separator, which stays readable because the accents in these
// tests have one digit.
std::string Accents(const RhythmicChunk& chunk) {
    std::string text;
    for (const MU::RhythmicChunkItem& item : chunk.items)
        text += std::to_string(item.accent);
    return text;
}

TEST(RhythmicChunk, ShapesAndShares) {
    EXPECT_EQ(Items(RhythmicChunk(1, Duration(1, 1))), "1/1:6");
    // Shape 2 is a single item with accent 1, the code of a rest, so it turns into a rest when its
    // events are made.
    EXPECT_EQ(Items(RhythmicChunk(2, Duration(1, 1))), "1/1:1");
    EXPECT_EQ(Items(RhythmicChunk(9, Duration(1, 1))), "2/4:7 1/4:6 1/4:6");
    // Numbers without a shape, also those between and beyond the known ones, give a chunk with no
    // items and raise no error.
    for (std::int32_t empty : {0, 4, 12, -1})
        EXPECT_TRUE(RhythmicChunk(empty, Duration(1, 1)).items.empty()) << empty;
    // Shape 0 has no items, so what follows comes from SetShares alone.
    RhythmicChunk shares(0, Duration(1, 1));
    shares.SetShares({1, 1, 1, 1}, 4);
    // The accent depends on the place and on the number of items: four equal shares give 7, 6, 5,
    // 6, two give 7, 6, and a lone one gives 6 and not 7.
    EXPECT_EQ(Accents(shares), "7656");
    RhythmicChunk one(0, Duration(1, 1));
    one.SetShares({1}, 1);
    EXPECT_EQ(Accents(one), "6");
    RhythmicChunk two(0, Duration(1, 1));
    two.SetShares({1, 1}, 2);
    EXPECT_EQ(Accents(two), "76");
    RhythmicChunk appended(3, Duration(1, 1));
    // SetShape adds to the items that are there. The pair of shape 3 becomes four items, whose
    // accents run on as 7, 6, 5, 6 and do not start again at 7, and the shares add up to 2/1. A
    // chunk that should change its shape must be emptied first.
    appended.SetShape(3);
    EXPECT_EQ(Accents(appended), "7656");
    EXPECT_EQ(appended.GetShareTotal(), Duration(2, 1));

    PercussomVector rest;
    RhythmicChunk(2, Duration(1, 4)).AppendPercussoms(rest);
    ASSERT_EQ(rest.GetCount(), 1);
    EXPECT_TRUE(rest[0].IsRest());
    EXPECT_EQ(rest[0].playedLength, Duration(1, 4));
    PercussomVector triplet;
    // The shares are multiplied by the chunk's length: a third of 1/4 is 1/12. The events get
    // articulation 1, like those of a filled pattern.
    RhythmicChunk(5, Duration(1, 4)).AppendPercussoms(triplet);
    ASSERT_EQ(triplet.GetCount(), 3);
    EXPECT_EQ(triplet[1].playedLength, Duration(1, 12));
    EXPECT_EQ(triplet[1].articulation, 1);
}

TEST(RhythmicChunk, CutKeepsTheBeginning) {
    // The argument is a share of the chunk, not a length: 3/4 of 2/4 is 3/8. The shares are scaled
    // to the shorter chunk, so a quarter becomes 1/4 divided by 3/4 = 4/12, in unreduced terms.
    // The items keep their accents.
    const RhythmicChunk quarters = RhythmicChunk(6, Duration(2, 4)).CutTo(Duration(3, 4));
    EXPECT_EQ(Items(quarters), "4/12:7 4/12:6 4/12:5");
    EXPECT_EQ(quarters.length, Duration(3, 8));
    // One item is left and fills the shortened chunk completely, hence the share 2/2. The length
    // is half of 1/2.
    const RhythmicChunk crossed = RhythmicChunk(7, Duration(1, 2)).CutTo(Duration(1, 2));
    EXPECT_EQ(Items(crossed), "2/2:6");
    EXPECT_EQ(crossed.length, Duration(1, 4));
    EXPECT_EQ(Items(RhythmicChunk(3, Duration(1, 2)).CutTo(Duration(1, 2))), "2/2:7");
    // A cut to the whole keeps the items, the accents and the length.
    const RhythmicChunk whole = RhythmicChunk(9, Duration(1, 4)).CutTo(Duration(1, 1));
    EXPECT_EQ(Accents(whole), "766");
    EXPECT_EQ(whole.length, Duration(1, 4));
    // With no items there is nothing to shorten. The result does not keep the length of 1/4 or
    // half of it but has 1/1, so a caller should look at the items before it uses the length.
    const RhythmicChunk empty = RhythmicChunk(0, Duration(1, 4)).CutTo(Duration(1, 2));
    EXPECT_TRUE(empty.items.empty());
    EXPECT_EQ(empty.length, Duration(1, 1));
}

TEST(RhythmicChunkVector, LengthsCutsAndEvents) {
    RhythmicChunkVector row;
    PercussomVector none;
    // An empty row adds nothing and returns 0.
    EXPECT_EQ(row.AppendPercussoms(none), 0);
    EXPECT_EQ(none.GetCount(), 0);
    row.Add(RhythmicChunk(1, Duration(1, 4)));
    row.Add(RhythmicChunk(3, Duration(1, 4)));
    EXPECT_EQ(row.GetLengthTotal(), Duration(1, 2));
    RhythmicChunkVector all;
    // The cut row goes into the first argument, and the call also gives it back, so the count can
    // be read directly. The source row stays as it is for the next cut.
    EXPECT_EQ(row.CutTo(all, Duration(1, 1)).GetCount(), 2);
    RhythmicChunkVector half;
    // Half of the row's 1/2 is 1/4, exactly the end of the first chunk. The second chunk must then
    // be missing and not appear with a length of zero.
    row.CutTo(half, Duration(1, 2));
    ASSERT_EQ(half.GetCount(), 1);
    EXPECT_EQ(Items(half[0]), "1/1:6");
    EXPECT_EQ(half[0].length, Duration(1, 4)) << "a cut on a chunk's end keeps it whole";
    RhythmicChunkVector single;
    single.Add(RhythmicChunk(3, Duration(2, 4)));
    RhythmicChunkVector cut;
    // Here the cut falls inside the only chunk, so the chunk itself is cut: half of 2/4 is 1/4,
    // and its first item fills it.
    single.CutTo(cut, Duration(1, 2));
    ASSERT_EQ(cut.GetCount(), 1);
    EXPECT_EQ(Items(cut[0]), "2/2:7");
    EXPECT_EQ(cut[0].length, Duration(1, 4));
}

TEST(RhythmicChunkSet, FillsTheAllowedShapesPerLevel) {
    RhythmCriteria criteria(MU::Timing(), 3);
    // The masks have nine bits set, one for each of the nine shapes expected below. The rest,
    // shape 2, and the empty number 4 are not among them.
    criteria.shapesLevel1 = 0x1ff;
    criteria.shapesLevel2 = 0x1ff;
    RhythmicChunkSet set;
    set.Fill(criteria);
    for (std::int32_t level : {1, 2}) {
        // The chunks are read through the selected level, so a level has to be selected before the
        // count and the chunks mean anything.
        ASSERT_TRUE(set.SelectLevel(level));
        ASSERT_EQ(set.GetChunkCount(), 9);
        const RhythmicChunk expected[] = {{1, {1, 1}}, {3, {1, 1}},  {5, {1, 1}},
                                          {6, {1, 1}}, {7, {1, 1}},  {8, {1, 1}},
                                          {9, {1, 1}}, {10, {1, 1}}, {11, {1, 1}}};
        for (std::int32_t i = 0; i < 9; ++i)
            EXPECT_EQ(Items(set.GetChunk(i)), Items(expected[i])) << level << " " << i;
    }
    // Filling does not clear the set: the count goes from 9 to 18. Code that reuses a set has to
    // empty it first.
    set.Fill(criteria);
    EXPECT_EQ(set.GetChunkCount(), 18);
    // Levels run from 1 to 3. A number outside gives false, while an existing level without chunks
    // gives true and a count of 0.
    EXPECT_FALSE(set.SelectLevel(4));
    EXPECT_FALSE(set.SelectLevel(0));
    ASSERT_TRUE(set.SelectLevel(3)) << "the third level exists, empty";
    EXPECT_EQ(set.GetChunkCount(), 0);

    // The mask of level 1 keeps its base value 0x1 and gives one chunk; the mask 0 of level 2
    // gives none.
    RhythmCriteria none(MU::Timing(), 3);
    none.shapesLevel2 = 0;
    RhythmicChunkSet sparse;
    sparse.Fill(none);
    sparse.SelectLevel(2);
    EXPECT_EQ(sparse.GetChunkCount(), 0);
    sparse.SelectLevel(1);
    EXPECT_EQ(sparse.GetChunkCount(), 1);
}

TEST(RhythmCriteria, BaseSettingsAndVariants) {
    const RhythmCriteria third(MU::Timing(), 3);
    EXPECT_EQ(third.enabled, RhythmCriteria::kDensity | RhythmCriteria::kSyncopation |
                                 RhythmCriteria::kDotted | RhythmCriteria::kTriplets |
                                 RhythmCriteria::kEnding);
    EXPECT_EQ(third.density.min, 0.7);
    EXPECT_EQ(third.density.max, 0.8);
    EXPECT_EQ(third.shapesLevel1, 0x1u);
    EXPECT_EQ(third.shapesLevel2, 0x1u);
    EXPECT_EQ(third.GetVelocityProfile(), MU::VelocityProfile(50, 15, 20, 15, 10));

    RhythmCriteria main(MU::Timing(), 1);
    // Numbers without settings of their own, such as 30 or -3, get the same density range as 15
    // and 0.
    for (std::int32_t last : {15, 30, -3, 0}) {
        main.Reset(last);
        EXPECT_EQ(main.density.min, 0.3) << last;
        EXPECT_EQ(main.density.max, 0.5) << last;
    }
    // The number 16 has its own range, unlike 15 just below it.
    main.Reset(16);
    EXPECT_EQ(main.density.min, 1.0);
    // Each reset must replace the masks and not add to them. After 9 the mask of level 1 holds
    // 0x10; after 13 that bit has to be gone and 0x4 takes its place.
    main.Reset(9);
    EXPECT_EQ(main.shapesLevel1, 0x1u | 0x2u | 0x10u);
    EXPECT_EQ(main.shapesLevel2, 0x1u | 0x10u);
    main.Reset(13);
    EXPECT_EQ(main.shapesLevel1, 0x1u | 0x2u | 0x4u);
    EXPECT_EQ(main.shapesLevel2, 0x1u | 0x4u);
    main.Reset(11);
    EXPECT_EQ(main.shapesLevel2, 0x1u | 0x100u);
    EXPECT_TRUE(main.enabled & RhythmCriteria::kSyncopation);

    MU::ValueRange range;
    // The bounds are given in the wrong order and come out sorted, so min never exceeds max after
    // Set.
    range.Set(2.0, -1.0);
    EXPECT_EQ(range.min, -1.0);
    EXPECT_EQ(range.max, 2.0);
}

TEST(RhythmCriteria, ScoresPenaltiesAndEndings) {
    // Three sounding quarters and a rest: 0.75 onsets per beat, inside [0.7, 0.8].
    const PercussomVector rhythm(SString("1/4, 1/4, 1/4, r1/4"), 1);
    const RhythmCriteria base(MU::Timing(), 3);
    // With the density inside its range there is nothing to subtract, and the score is the ending
    // score alone.
    EXPECT_DOUBLE_EQ(base.Score(rhythm), base.EndingScore(rhythm.GetEndingClass(MU::Meter())));
    const PercussomVector dense(SString("1/8, 1/8, 1/8, 1/8, 1/8, 1/8, 1/8, 1/8"), 1);
    // Eight onsets over four beats are 2.0 per beat. That is 1.2 above the maximum of 0.8, and the
    // excess is subtracted as it is.
    EXPECT_DOUBLE_EQ(base.Score(dense), base.EndingScore(dense.GetEndingClass(MU::Meter())) - 1.2);
    const RhythmCriteria contrast(MU::Timing(), 2);
    EXPECT_EQ(contrast.EndingScore(4), 0.0);
    // The score comes from a float, and 0.8f widened to double is not the double 0.8, so an exact
    // comparison needs the cast.
    EXPECT_EQ(RhythmCriteria(MU::Timing(), 1).EndingScore(1), static_cast<double>(0.8f));
    EXPECT_EQ(RhythmCriteria(MU::Timing(), 7).EndingScore(3), 0.0);
    // The table holds roles 1 to 4 and ending classes 0 to 4; outside it the score is 0.
    const RhythmCriteria third(MU::Timing(), 4);
    for (const auto& [endingClass, score] :
         {std::pair{-1, 0.0}, std::pair{0, -2.0}, std::pair{3, 1.8}, std::pair{4, 3.0},
          std::pair{5, 0.0}})
        EXPECT_EQ(third.EndingScore(endingClass), score) << "class " << endingClass;
    EXPECT_EQ(RhythmCriteria(MU::Timing(), 0).EndingScore(0), 0.0);
    EXPECT_EQ(RhythmCriteria(MU::Timing(), 5).EndingScore(0), 0.0);
}

// Dotted figures with a maximum of 0 take the dotted shape out of both levels; any maximum
// above 0 leaves it.
TEST(RhythmCriteria, ADottedMaximumOfZeroRemovesTheDottedShape) {
    for (const auto& [maximum, shape] : {std::pair{0.0, 0x0u}, std::pair{0.25, 0x10u}}) {
        RhythmCriteria criteria(MU::Timing(), 1);
        criteria.shapesLevel1 = 0x1ff;
        criteria.shapesLevel2 = 0x1ff;
        // SetDotted edits the masks at the moment of the call, so the masks have to be set before
        // it. Assigning 0x1ff afterwards would bring the bit back.
        criteria.SetDotted(0.0, maximum);
        EXPECT_EQ(criteria.shapesLevel1 & 0x10u, shape) << maximum;
        EXPECT_EQ(criteria.shapesLevel2 & 0x10u, shape) << maximum;
    }
}

// The labels stand for the sections of a form in order; equal labels next to each other are a
// section that is repeated at once.
MU::Form FormOf(std::initializer_list<std::int32_t> labels) {
    MU::Form form;
    for (std::int32_t label : labels)
        form.Add(MU::FormElement(label));
    return form;
}

TEST(RhythmCriteria, PairRepeatPenaltyLooksAtPairsBeforeTheLast) {
    const RhythmCriteria criteria(MU::Timing(), 1);
    // The form opens and closes with a repeated pair, and neither costs anything.
    EXPECT_EQ(criteria.GetPairRepeatPenalty(FormOf({0, 0, 1, 1})), 0);
    // The pair 2, 2 in the middle has another section behind it and costs 1.
    EXPECT_EQ(criteria.GetPairRepeatPenalty(FormOf({0, 1, 2, 2, 3})), -1);
    // The pair 3, 3 ends the form and is free. With 1, 2 added behind it in the next line, the
    // same pair costs 1.
    EXPECT_EQ(criteria.GetPairRepeatPenalty(FormOf({0, 1, 0, 2, 3, 3})), 0);
    EXPECT_EQ(criteria.GetPairRepeatPenalty(FormOf({0, 1, 0, 2, 3, 3, 1, 2})), -1);
    RhythmCriteria silent(MU::Timing(), 1);
    silent.enabled &= ~RhythmCriteria::kEnding;
    EXPECT_EQ(silent.GetPairRepeatPenalty(FormOf({0, 0, 1, 2, 3})), 0);
}

} // namespace
