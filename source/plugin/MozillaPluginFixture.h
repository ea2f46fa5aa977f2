// MozillaPluginFixture: the plug-in self-tests' fixture. Its members install the fake
// application factory, the fake Win32 interface and the fake X server for as long as the
// fixture lives; setUp initialises the plug-in as a Linux browser does, with the fake browser's
// table and its own to fill, then has NP_GetEntryPoints fill that again; tearDown shuts the
// plug-in down and frees what the fake browser handed out.
#pragma once

#include <cstring>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "plugin/FakeBrowser.h"
#include "plugin/FakeFireworksApi.h"
#include "plugin/FakeFireworksAppApiFactory.h"
#include "plugin/FakeWin32Api.h"
#include "plugin/FakeXServer.h"
#include "plugin/NpEntryPoints.h"

// Script values as a page passes them.
inline NPVariant VoidVariant() {
    NPVariant variant{};
    variant.type = NPVariantType_Void;
    return variant;
}
inline NPVariant IntVariant(int32_t value) {
    NPVariant variant{};
    variant.type = NPVariantType_Int32;
    variant.value.intValue = value;
    return variant;
}
inline NPVariant BoolVariant(bool value) {
    NPVariant variant{};
    variant.type = NPVariantType_Bool;
    variant.value.boolValue = value;
    return variant;
}
inline NPVariant DoubleVariant(double value) {
    NPVariant variant{};
    variant.type = NPVariantType_Double;
    variant.value.doubleValue = value;
    return variant;
}
// The characters without terminator; the text must outlive the variant.
inline NPVariant StringVariant(std::string_view text) {
    NPVariant variant{};
    variant.type = NPVariantType_String;
    variant.value.stringValue = {text.data(), static_cast<uint32_t>(text.size())};
    return variant;
}
// The characters of a string result; empty for any other result.
inline std::string ResultText(const NPVariant& result) {
    if (result.type != NPVariantType_String) return {};
    const NPString& text = result.value.stringValue;
    return std::string(text.UTF8Characters, text.UTF8Length);
}

// Makes an instance as the tests do: the plug-in's type, mode 0, no arguments, no saved data.
inline NPError NewPluginInstance(const NPPluginFuncs& pluginFuncs, NPP instance) {
    char mimeType[] = "application/x-vnd-vlst-player";
    return pluginFuncs.newp(mimeType, instance, 0, 0, nullptr, nullptr, nullptr);
}

// Calls the object's invoke with the method's name in place of an identifier, as the fake
// browser's identifiers are the names themselves; the result is made void first.
inline bool InvokeScriptMethod(NPObject* object, const char* method, const NPVariant* args,
                               uint32_t count, NPVariant* result) {
    *result = VoidVariant();
    if (object == nullptr || object->_class == nullptr || object->_class->invoke == nullptr) {
        return false;
    }
    return object->_class->invoke(object, const_cast<char*>(method), args, count, result);
}

struct MozillaPluginFixture : TestFixture {
    FakeFireworksAppApiFactory fakeFactory;
    FakeWin32Api fakeWin32Api;
    FakeXServer fakeXServer;
    NPNetscapeFuncs browserFuncs;
    NPPluginFuncs pluginFuncs;

    void setUp() override {
        std::memset(&browserFuncs, 0, sizeof browserFuncs);
        std::memset(&pluginFuncs, 0, sizeof pluginFuncs);
        fakeBrowserCallCount = 0;
        FillFakeBrowserFuncs(&browserFuncs);
        CHECK_EQUAL(0, NP_Initialize(&browserFuncs, &pluginFuncs));
        CHECK_EQUAL(0, NP_GetEntryPoints(&pluginFuncs));
    }

    void tearDown() override {
        CHECK_EQUAL(0, NP_Shutdown());
        FreeFakeBrowserObjects();
    }

    // The double behind the instance the test made first; a spare one while none was made, so
    // that the test's checks fail instead of the test crashing.
    FakeFireworksApi& app() {
        return fakeFactory.apis_[0] != nullptr ? *fakeFactory.apis_[0] : noApplication_;
    }

private:
    FakeFireworksApi noApplication_;
};

// A page's session with the plug-in: an instance and its scriptable object, the instance
// destroyed when the session ends.
class ScriptSession {
public:
    explicit ScriptSession(MozillaPluginFixture& fixture) : fixture_(fixture) {
        NewPluginInstance(fixture_.pluginFuncs, &npp);
        fixture_.pluginFuncs.getvalue(&npp, NPPVpluginScriptableNPObject, &object);
    }
    ScriptSession(const ScriptSession&) = delete;
    ScriptSession& operator=(const ScriptSession&) = delete;
    ~ScriptSession() { fixture_.pluginFuncs.destroy(&npp, nullptr); }

    // Both call logs start afresh.
    void resetCounts() {
        fixture_.app().numCalls_ = 0;
        fakeBrowserCallCount = 0;
    }
    bool invoke(const char* method, const NPVariant* args, uint32_t count) {
        return InvokeScriptMethod(object, method, args, count, &result);
    }

    NPP_t npp{};
    NPObject* object = nullptr;
    NPVariant result = VoidVariant();

private:
    MozillaPluginFixture& fixture_;
};
