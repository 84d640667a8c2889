#pragma once
// A link to a web address (type 16).
#include "app/editor/hyperlink.h"

class WebPageLink : public AHyperLink, public RZ7Link {
public:
    // Reads the address.
    explicit WebPageLink(CBuffer& reader);
    // The address.
    SString GetText() const override { return address; }
    // The address.
    const SString& GetAddress() const { return address; }
    void Store(CBuffer& writer) const override;
    // Always true.
    bool IsNewFormat() const override { return true; }

protected:
    std::uint16_t GetCompanionType() const override { return 12; }
    void StoreCompanionData(CBuffer& writer) const override;

private:
    SString address;
};
