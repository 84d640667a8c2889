/*
 * Turns what a clock shows into text lines that a test can query afterwards. The Show calls append
 * to one list in the order they arrive, and Last searches it from the end, so repeated updates
 * need no clearing. The link only hands the display to the clock under test.
 */
#pragma once
// A clock display that writes down every call as a short line, and a link that yields it.
#include <string>
#include <vector>

#include "app/game/clock/clockdisplay.h"
#include "app/game/kernel/gamekernelwinlink.h"

class FakeClockDisplay : public ClockDisplay {
public:
    explicit FakeClockDisplay(bool text = true) : text(text) {}

    bool HasTextDisplay() override { return text; }
    void ShowWhiteTime(const Time& time) override { Note("WhiteTime", time); }
    void ShowBlackTime(const Time& time) override { Note("BlackTime", time); }
    void ShowWhiteMoveTime(const Time& time) override { Note("WhiteMove", time); }
    void ShowBlackMoveTime(const Time& time) override { Note("BlackMove", time); }
    // The sign is part of the name, so Last needs "BlackDiff-" or "BlackDiff+" to find a line.
    void ShowBlackDifference(const Time& time, bool negative) override {
        Note(negative ? "BlackDiff-" : "BlackDiff+", time);
    }
    void ShowWhiteDifference(const Time& time, bool negative) override {
        Note(negative ? "WhiteDiff-" : "WhiteDiff+", time);
    }
    void ShowWhiteElapsed(const Time& time) override { Note("WhiteElapsed", time); }
    void ShowBlackElapsed(const Time& time) override { Note("BlackElapsed", time); }
    void SetSideToMove(int value) override { side = value; }
    void ShowTextBoth(const SString& value, int color) override {
        calls.push_back(std::string("Text ") + value.GetStr() + " " + std::to_string(color));
    }
    // The side is joined to the word, as in "Text1 hello 0", so Last("Text") finds only lines of
    // ShowTextBoth.
    void ShowText(const SString& value, int color, int forSide) override {
        calls.push_back(std::string("Text") + std::to_string(forSide) + " " + value.GetStr() + " " +
                        std::to_string(color));
    }
    void SetShowTenths(bool on) override { tenths = on; }

    // The last call of an operation, as "name value" with the packed time; empty when none.
    std::string Last(const std::string& name) const {
        // Walks backwards, so the first hit is the newest; position 0 limits rfind to a prefix
        // test.
        for (auto call = calls.rbegin(); call != calls.rend(); ++call)
            if (call->rfind(name + " ", 0) == 0)
                return *call;
        return {};
    }

    bool text;
    bool tenths = false;
    int side = 3;
    std::vector<std::string> calls;

private:
    void Note(const char* name, const Time& time) {
        calls.push_back(std::string(name) + " " + std::to_string(time.GetTime()));
    }
};

class FakeClockLink : public GameKernelWinLink {
public:
    explicit FakeClockLink(ClockDisplay* display) : display(display) {}
    ClockDisplay* GetClock() override { return display; }
    // Not owned, and null for a clock without a window; the display must outlive its use through
    // the link.
    ClockDisplay* display;
};
