#pragma once
// Links of the thalers helpers that keep what they were asked to do: the messages sent, the
// information boxes, the output lines, the addresses opened and the questions asked.
#include "app/online/thalers/paymentsmanager.h"
#include "app/online/thalers/premiumthalershelper.h"

#include <string>
#include <vector>

struct ThalersTestLinks {
    static constexpr std::int32_t kOwnId = 12;

    PaymentsManager::Links Payments() {
        return {
            [this](const SocketsMessage& message) {
                sent.push_back(message);
                return 1;
            },
            [] { return kOwnId; },
            [] { return SString("Fenna"); },
            [](std::int32_t userId) { return SString(("user" + std::to_string(userId)).c_str()); },
            [this] { return guest; },
            [this](const SString& text) { infos.push_back(text.GetStr()); },
            [this](const SString& text, std::int16_t colour, std::int16_t) {
                lines.push_back(text.GetStr());
                colours.push_back(colour);
            },
            [this](const std::string& address) {
                opened.push_back(address);
                return true;
            },
            [this](bool on) {
                nestedDuringDialog = on;
                const bool was = nested;
                nested = on;
                return was;
            },
            [](SString& first, SString& last, SString& organisation, SString& computer) {
                first = "John";
                last = "Doe";
                organisation = "";
                computer = "board";
            },
            [this] { return shopSite; }};
    }

    PremiumThalersHelper::Links Premium() {
        return {[this](const SocketsMessage& message) {
                    sent.push_back(message);
                    return 1;
                },
                [] { return kOwnId; }, [] { return SString("Fenna"); },
                [this](const SString& question) {
                    questions.push_back(question.GetStr());
                    return answerYes;
                },
                [this](const SString& text, std::int16_t colour, std::int16_t) {
                    lines.push_back(text.GetStr());
                    colours.push_back(colour);
                }};
    }

    std::vector<SocketsMessage> sent;
    std::vector<std::string> infos;
    std::vector<std::string> lines;
    std::vector<std::int16_t> colours;
    std::vector<std::string> opened;
    std::vector<std::string> questions;
    bool guest = false;
    bool nested = false;
    bool nestedDuringDialog = false;
    bool answerYes = false;
    std::string shopSite = "http://127.0.0.1:8080/";
};
