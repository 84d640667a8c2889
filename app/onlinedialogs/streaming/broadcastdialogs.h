#pragma once
// The questions the server asks a viewer of a broadcast: CBroadcastEvalDia rates a broadcast
// from 1 to 5; ThalersLiveStreamingDia confirms paying thalers for a live stream and offers
// to accept such payments automatically ("AutoPayLiveStream").
#include "app/dialogs/rzdialog.h"

#include <cstdint>

class CBroadcastEvalDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 25110;
    static constexpr int kQuestion = 5412;
    // The five choices, rating 5 first.
    static constexpr int kFirstChoice = 5413;
    static constexpr int kChoices = 5;
    static constexpr int kMsgCaption = 3310;
    static constexpr int kMsgQuestion = 3311;
    static constexpr int kMsgFirstChoice = 3312;
    // The rating chosen at the start.
    static constexpr std::int32_t kPreset = 3;

    CBroadcastEvalDia(plat::CWnd* parent, std::int32_t& rating);
    plat::BOOL OnInitDialog() override;
    // The rating becomes 5 minus the chosen choice's index.
    void OnOK() override;

private:
    std::int32_t& rating;
};

class ThalersLiveStreamingDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 25075;
    static constexpr int kFirstNumber = 5276;
    static constexpr int kSecondNumber = 5278;
    static constexpr int kUnitLabel = 5275;
    static constexpr int kQuestion = 5274;
    static constexpr int kAutoPay = 5273;
    static constexpr int kMsgUnit = 2609;
    static constexpr int kMsgQuestion = 2804;
    static constexpr int kMsgAutoPay = 2116;

    ThalersLiveStreamingDia(plat::CWnd* parent, std::int32_t first, std::int32_t second);
    plat::BOOL OnInitDialog() override;
    void OnOK() override;
    bool IsAutoPayChosen() const { return autoPay; }

private:
    std::int32_t first;
    std::int32_t second;
    bool autoPay = false;
};

// Runs the rating dialog over the current frame; on OK the rating takes the choice and the
// answer is true; Cancel leaves it.
bool RunBroadcastEvalDialog(std::int32_t& rating);
// Accepts a live stream's payment: at once when "AutoPayLiveStream" is on, else when the user
// confirms, who may switch the setting on then.
bool AskLiveStreamPayment(std::int32_t first, std::int32_t second);
