// FireworksAppApiFactory: makes the application of a plug-in instance. The plug-in makes its
// application through an installed factory when there is one (the self-tests install one that
// makes test doubles), else as the real application. A factory is not deleted through this
// interface: whoever installs it owns it.
#pragma once

class FireworksAppApi;
class PixelWindowApi;

class FireworksAppApiFactory {
public:
    // A new application that draws through the window and takes the window's input; the caller
    // releases it with releaseFireworksAppApi.
    virtual FireworksAppApi* newFireworksAppApi(PixelWindowApi* window) = 0;

protected:
    FireworksAppApiFactory() = default;
    FireworksAppApiFactory(const FireworksAppApiFactory&) = default;
    FireworksAppApiFactory& operator=(const FireworksAppApiFactory&) = default;
    ~FireworksAppApiFactory() = default;
};
