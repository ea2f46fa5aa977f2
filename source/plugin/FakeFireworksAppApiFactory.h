// FakeFireworksAppApiFactory: the application factory of the plug-in self-tests, installed in
// the plug-in's factory seam for as long as it lives. It makes a FakeFireworksApi for every
// instance the plug-in makes, keeps them in the order made, and frees them when it goes: the
// plug-in only releases an application, which the double merely records.
#pragma once

#include <cstdint>
#include <memory>

#include "app/FireworksAppApiFactory.h"

class FakeFireworksApi;

class FakeFireworksAppApiFactory : public FireworksAppApiFactory {
public:
    static constexpr int32_t kCapacity = 256;

    FakeFireworksAppApiFactory();
    FakeFireworksAppApiFactory(const FakeFireworksAppApiFactory&) = delete;
    FakeFireworksAppApiFactory& operator=(const FakeFireworksAppApiFactory&) = delete;
    virtual ~FakeFireworksAppApiFactory();

    // Hands the new double's client side to the window; null once kCapacity were made.
    FireworksAppApi* newFireworksAppApi(PixelWindowApi* window) override;

    std::unique_ptr<FakeFireworksApi> apis_[kCapacity];
    int32_t numApis_ = 0;
};
