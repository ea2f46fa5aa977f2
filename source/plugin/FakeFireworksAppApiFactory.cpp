// FakeFireworksAppApiFactory: making the doubles and the seam.
#include "plugin/FakeFireworksAppApiFactory.h"

#include "platform/PixelWindowApi.h"
#include "plugin/FakeFireworksApi.h"
#include "plugin/PluginSeams.h"

// Installs itself for its lifetime and gives each request the next slot of apis_, which keeps
// ownership of the double.
FakeFireworksAppApiFactory::FakeFireworksAppApiFactory() {
    SetFireworksAppApiFactory(this);
}

FakeFireworksAppApiFactory::~FakeFireworksAppApiFactory() {
    // Clears the seam only while this factory is still in it, so one installed later stays.
    if (InstalledFireworksAppApiFactory() == this) SetFireworksAppApiFactory(nullptr);
}

FireworksAppApi* FakeFireworksAppApiFactory::newFireworksAppApi(PixelWindowApi* window) {
    if (numApis_ < 0 || numApis_ >= kCapacity) return nullptr;
    auto& api = apis_[numApis_++];
    api = std::make_unique<FakeFireworksApi>();
    if (window != nullptr) window->setClient(api.get());
    return api.get();
}
