#pragma once
// DeviceEnumeration: every adapter of the graphics system, the device types each offers and
// every combination of adapter format, back-buffer format and windowed or full-screen use the
// device accepts, with the depth/stencil formats, multisample types, vertex-processing types
// and presentation intervals of each. The device window chooses its settings from these lists.
// The minimum requirements are fixed at construction: only devices with a 24-bit depth buffer
// and an 8-bit stencil buffer (which the shadow volumes need) are kept.
#include "platform/gl/graphicsdevice.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A growable array in one of two modes: pointer mode holds pointers it does not own, value
// mode copies of fixed-size records. Grows to 16 elements first and doubles afterwards.
template <class T> class DXArrayList {
public:
    static constexpr plat::gl::Result kEmptyElement = plat::gl::kFail;
    plat::gl::Result Add(const T& element) {
        if (elements.size() == elements.capacity())
            elements.reserve(elements.empty() ? 16 : elements.capacity() * 2);
        elements.push_back(element);
        return plat::gl::kOk;
    }
    T& GetAt(std::size_t index) { return elements[index]; }
    const T& GetAt(std::size_t index) const { return elements[index]; }
    bool Contains(const T& element) const {
        for (const T& held : elements)
            if (held == element)
                return true;
        return false;
    }
    std::size_t Count() const { return elements.size(); }
    bool IsEmpty() const { return elements.empty(); }
    auto begin() const { return elements.begin(); }
    auto end() const { return elements.end(); }

private:
    std::vector<T> elements;
};

// Vertex-processing types.
enum VertexProcessingType : std::uint32_t {
    kSoftwareVP = 0,
    kMixedVP = 1,
    kHardwareVP = 2,
    kPureHardwareVP = 3
};

struct DepthMultiSampleConflict {
    std::uint32_t depthStencilFormat = 0;
    std::uint32_t multiSampleType = 0;
    bool operator==(const DepthMultiSampleConflict&) const = default;
};

struct DeviceCombination {
    std::uint32_t adapterOrdinal = 0;
    std::uint32_t deviceType = 0;
    std::uint32_t adapterFormat = 0;
    std::uint32_t backBufferFormat = 0;
    bool windowed = false;
    DXArrayList<std::uint32_t> depthStencilFormats;
    DXArrayList<std::uint32_t> multiSampleTypes;
    DXArrayList<std::uint32_t> multiSampleQualities;
    DXArrayList<DepthMultiSampleConflict> conflicts;
    DXArrayList<std::uint32_t> vertexProcessingTypes;
    DXArrayList<std::uint32_t> presentIntervals;
};

struct DeviceInfo {
    std::uint32_t adapterOrdinal = 0;
    std::uint32_t deviceType = 0;
    plat::gl::DeviceCapsRecord caps;
    std::vector<std::unique_ptr<DeviceCombination>> combinations;
};

struct AdapterInfo {
    std::uint32_t adapterOrdinal = 0;
    plat::gl::AdapterIdentifier identifier;
    DXArrayList<plat::gl::DisplayMode> displayModes;
    std::vector<std::unique_ptr<DeviceInfo>> devices;
    // Filled by the device window when it makes its device, for the adapter report.
    std::string description;
    std::string driverName;
};

class DeviceEnumeration {
public:
    // Asked for every vertex-processing type of a combination; none accepts all.
    using ConfirmFunction =
        std::function<bool(const plat::gl::DeviceCapsRecord& caps, std::uint32_t vertexProcessing,
                           std::uint32_t adapterFormat, std::uint32_t backBufferFormat)>;

    // 0; kFail without a graphics system; or the failure of a device step.
    plat::gl::Result Enumerate();

    plat::gl::GraphicsSystem* direct3D = nullptr;
    ConfirmFunction confirm;
    std::vector<std::unique_ptr<AdapterInfo>> adapters;
    std::uint32_t minFullScreenWidth = 640;
    std::uint32_t minFullScreenHeight = 480;
    std::uint32_t minColorChannelBits = 5;
    std::uint32_t minAlphaChannelBits = 0;
    std::uint32_t minDepthBits = 15;
    std::uint32_t minStencilBits = 8;
    bool usesDepthBuffer = true;
    bool usesMixedVertexProcessing = false;
    bool requiresWindowed = false;
    bool requiresFullScreen = false;
    DXArrayList<std::uint32_t> allowedAdapterFormats;

    // The bits of a format (0 for any other format).
    static std::uint32_t ColorChannelBits(std::uint32_t format);
    static std::uint32_t AlphaChannelBits(std::uint32_t format);
    static std::uint32_t DepthBits(std::uint32_t format);
    static std::uint32_t StencilBits(std::uint32_t format);

private:
    plat::gl::Result EnumerateDevices(AdapterInfo& adapter,
                                      const DXArrayList<std::uint32_t>& adapterFormats);
    void EnumerateCombinations(DeviceInfo& device,
                               const DXArrayList<std::uint32_t>& adapterFormats);
    void BuildDepthStencilFormats(DeviceCombination& combination);
    void BuildMultiSampleTypes(DeviceCombination& combination);
    void BuildConflicts(DeviceCombination& combination);
    void BuildVertexProcessingTypes(const DeviceInfo& device, DeviceCombination& combination);
    void BuildPresentIntervals(const DeviceInfo& device, DeviceCombination& combination);
};
