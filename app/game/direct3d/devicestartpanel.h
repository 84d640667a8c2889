#pragma once
// DeviceStartPanel: the application's floating panel shown while a 3-D window makes its device,
// titled "DirectX 3D" with what is being prepared. The application installs how the panel is
// shown and closed; without that (tests, tools) nothing is shown. A panel object closes the
// panel when it goes, so that a start that fails leaves no panel behind.
#include "framework/base/sstring.h"

#include <functional>

class DeviceStartPanel {
public:
    static constexpr const char* kTitle = "DirectX 3D";
    using ShowFunction = std::function<void(const SString& title, const SString& text)>;
    using CloseFunction = std::function<void()>;

    // How the application shows and closes its panel (empty functions: no panel).
    static void Install(ShowFunction show, CloseFunction close);

    // Shows the panel with the text; the panel closes with this object.
    explicit DeviceStartPanel(const SString& text);
    ~DeviceStartPanel();
    DeviceStartPanel(const DeviceStartPanel&) = delete;
    DeviceStartPanel& operator=(const DeviceStartPanel&) = delete;
};
