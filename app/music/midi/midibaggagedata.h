#pragma once
// MidiBaggageData: data an event carries to the user-interface thread (a status text, the bytes
// of an instrument's note).
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>

namespace MU {

// Baggage of an event, held through shared pointers by the event and its notifications.
class MidiBaggageData {
public:
    virtual ~MidiBaggageData() = default;
    virtual std::shared_ptr<MidiBaggageData> Clone() const = 0;
    virtual SString ToText() const = 0;
};

// A status text for the main window's title.
class StatusTextBaggage : public MidiBaggageData {
public:
    explicit StatusTextBaggage(const SString& text) : text(text) {}
    std::shared_ptr<MidiBaggageData> Clone() const override {
        return std::make_shared<StatusTextBaggage>(text);
    }
    SString ToText() const override { return text; }

    SString text;
};

// The three bytes of a note message.
class InstrumentBaggage : public MidiBaggageData {
public:
    InstrumentBaggage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
        : status(status), data1(data1), data2(data2) {}
    std::shared_ptr<MidiBaggageData> Clone() const override {
        return std::make_shared<InstrumentBaggage>(status, data1, data2);
    }
    SString ToText() const override { return SString("InstrumentBaggage"); }

    std::uint8_t status;
    std::uint8_t data1;
    std::uint8_t data2;
};

} // namespace MU
