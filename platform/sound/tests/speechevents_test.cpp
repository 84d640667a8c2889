// The events of spoken text: the phonemes eSpeak NG reports are those the espeak-ng program
// lists for the same sentence, framed by the stream's start and end; our table turns them into
// mouth openings; played, the events reach the speech event queue and phonemes the window.
#include "common/testing/generouswait.h"
#include "platform/sound/speech.h"
#include "platform/sound/tests/wavesink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

// The phoneme names without stress marks, pauses and spaces, run together.
std::string PhonemeRun(const std::string& text) {
    // The same filter is run over both sides of the comparison, so the two may differ in stress,
    // length and pause marks but not in the phonemes themselves. For example "'aI" becomes "aI"
    // and "O:" becomes "O".
    std::string run;
    for (const char c : text)
        if (c != '\'' && c != ',' && c != ' ' && c != '\n' && c != '_' && c != ':')
            run += c;
    return run;
}

// Runs the installed espeak-ng with -q (no sound) and -x (print the phoneme names) and gathers its
// output. The sentence goes into a shell command between single quotes, so it must hold no single
// quote itself. When the pipe cannot be opened the answer is empty.
std::string PeerPhonemes(const std::string& sentence) {
    const std::string command = "espeak-ng -q -x -v en '" + sentence + "'";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    return out;
}

// Window procedure for a window that needs no behaviour: the test below takes the messages from
// the queue with PeekMessage and does not dispatch them.
plat::LRESULT IgnoreSpeechWindow(plat::HWND, plat::UINT, plat::WPARAM, plat::LPARAM) {
    return 0;
}

TEST(SpeechEvents, PhonemesAreThoseTheEspeakProgramLists) {
    if (!plat::IsSpeechAvailable())
        GTEST_SKIP() << "eSpeak NG is not installed";
    for (const std::string sentence : {"Knight takes d5, and the pawn is lost.", "Your move."}) {
        plat::PcmSound sound;
        std::vector<plat::SpeechEvent> events;
        ASSERT_TRUE(plat::RenderSpeechEvents(sentence, sound, events)) << sentence;
        // Start, end and at least one event between them. It is an ASSERT because front() and
        // back() below need a list that is not empty.
        ASSERT_GE(events.size(), 3u);
        EXPECT_EQ(events.front().id, plat::SpeechEvent::kStreamStart);
        EXPECT_EQ(events.back().id, plat::SpeechEvent::kStreamEnd);
        // The end event stands one past the last frame, so its position equals the length of the
        // sound.
        EXPECT_EQ(events.back().frame, sound.FrameCount());
        std::string ours;
        std::size_t words = 0;
        // Starting at 1 gives each event a predecessor to compare with. No phoneme is lost by
        // this, as event 0 was checked to be the stream start.
        for (std::size_t i = 1; i < events.size(); ++i) {
            EXPECT_GE(events[i].frame, events[i - 1].frame) << "in the order of their frames";
            if (events[i].id == plat::SpeechEvent::kPhoneme)
                ours += events[i].phoneme;
            // The comparison counts as 0 or 1, so this adds one for each word boundary.
            words += events[i].id == plat::SpeechEvent::kWordBoundary;
        }
        EXPECT_EQ(PhonemeRun(ours), PhonemeRun(PeerPhonemes(sentence))) << sentence;
        // Two is the bound that suits both sentences, as "Your move." has just two words.
        EXPECT_GE(words, 2u) << sentence;
    }
}

// The word frames are those of the word boundary events, and nothing is rendered of no text.
TEST(SpeechEvents, WordFramesAreTheWordBoundariesOfTheEvents) {
    if (!plat::IsSpeechAvailable())
        GTEST_SKIP() << "eSpeak NG is not installed";
    const std::string sentence = "Knight takes d5, and the pawn is lost.";
    plat::PcmSound sound;
    std::vector<plat::SpeechEvent> events;
    ASSERT_TRUE(plat::RenderSpeechEvents(sentence, sound, events));
    // The expected frames come from the event list of one rendering; RenderSpeech below renders
    // the sentence a second time and reports its own word frames.
    std::vector<std::uint64_t> boundaries;
    for (const plat::SpeechEvent& event : events)
        if (event.id == plat::SpeechEvent::kWordBoundary)
            boundaries.push_back(event.frame);
    std::vector<std::uint64_t> wordFrames;
    ASSERT_TRUE(plat::RenderSpeech(sentence, sound, &wordFrames));
    // eSpeak NG places the words a few frames apart from one rendering to the next.
    ASSERT_EQ(wordFrames.size(), boundaries.size());
    // Eight words are written, and "d5" counts twice, which makes nine.
    EXPECT_EQ(wordFrames.size(), 9u) << "\"d5\" is spoken as two words";
    for (std::size_t i = 0; i < wordFrames.size(); ++i)
        EXPECT_NEAR(double(wordFrames[i]), double(boundaries[i]), 50) << i;
    // The sound and both lists still hold the results of the calls above, so the checks that
    // follow show that a refused text also empties what was there before.
    EXPECT_FALSE(plat::RenderSpeech("", sound, &wordFrames));
    EXPECT_EQ(sound.FrameCount(), 0u);
    EXPECT_FALSE(plat::RenderSpeechEvents("", sound, events));
    EXPECT_TRUE(events.empty());
}

TEST(SpeechEvents, TheMouthTableOpensVowelsAndShutsTheLips) {
    struct Case {
        const char* phoneme;
        float opening;
    };
    // The cases cover a leading stress mark ("'aI" opens as wide as "a"), a length mark ("O:"),
    // closed lips ("m", "p"), a pause ("_:") and an empty name, which both give 0.
    for (const Case c :
         {Case{"a", 1.0f}, Case{"'aI", 1.0f}, Case{"O:", 0.8f}, Case{"i:", 0.35f}, Case{"m", 0},
          Case{"p", 0}, Case{"_:", 0}, Case{"", 0}, Case{"t", 0.25f}, Case{"f", 0.15f}}) {
        EXPECT_FLOAT_EQ(plat::MouthOpeningOfPhoneme(c.phoneme), c.opening) << c.phoneme;
    }
}

TEST(SpeechEvents, PlayedEventsReachTheQueueAndPhonemesTheWindow) {
    if (!plat::IsSpeechAvailable())
        GTEST_SKIP() << "eSpeak NG is not installed";
    // Must come before SpeakText: making the sink sets up OpenAL Soft's wave back-end and closes
    // the output, so that the speech is played into a file and needs no sound device.
    soundtest::WaveSink sink;
    const plat::HWND window = plat::CreateMessageWindow(IgnoreSpeechWindow);
    plat::SpeechEventSource& queue = plat::PlaybackSpeechEvents();
    ASSERT_TRUE(plat::SpeakText("Check.", window));
    std::vector<plat::SpeechEvent> got;
    // Playback runs on while this thread polls, so the wait has a deadline; a stream end that does
    // not arrive fails the test instead of hanging it.
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(ardenix_testing::kGenerousWaitMs);
    // The empty check comes first because back() may not be called on an empty vector.
    while ((got.empty() || got.back().id != plat::SpeechEvent::kStreamEnd) &&
           std::chrono::steady_clock::now() < end) {
        plat::SpeechEvent event;
        // Each successful call hands out one event. The thread sleeps only when the queue has
        // nothing, so waiting events are drained without delay.
        if (queue.GetEvents(event))
            got.push_back(event);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front().id, plat::SpeechEvent::kStreamStart);
    EXPECT_EQ(got.back().id, plat::SpeechEvent::kStreamEnd);
    bool phonemeMessage = false;
    plat::MSG message;
    // The filter names the speech message as both lowest and highest, so other messages stay
    // queued. PM_REMOVE takes each match out, without which the loop would find the same message
    // again and not end. The message's wParam carries the event id, and one phoneme among the
    // messages is enough.
    while (plat::PeekMessage(&message, window, plat::WM_SPEECH_EVENT, plat::WM_SPEECH_EVENT,
                             plat::PM_REMOVE))
        phonemeMessage |= message.wParam == plat::WPARAM(plat::SpeechEvent::kPhoneme);
    EXPECT_TRUE(phonemeMessage);
    plat::DestroyWindow(window);
    sink.Finish();
}

} // namespace
