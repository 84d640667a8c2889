// XML texts: parsed, then searched and walked as the edition descriptor reader does.
#include "app/core/xml/xmldocument.h"

#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const XmlDocument document(std::string_view(reinterpret_cast<const char*>(data), size));
    std::vector<XmlElement*> settings;
    document.CollectChildren("production", settings);
    for (const XmlElement* setting : settings)
        XmlElement::ParseAttributes(setting->GetName());
    document.FindElement("name");
    return 0;
}
