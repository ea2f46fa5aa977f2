// Fuzz target of the plug-in's scriptable object, the reader of what a page hands the plug-in:
// the input is a list of calls on one instance, made through the fake browser and the fake
// application as a page makes them. Each call is
//   a name: a byte below 0xC0 picks a method of the table (modulo its size), 0xFF passes no
//     name, any other byte is followed by a length byte and that many bytes of a name;
//   an argument count byte, then that many arguments, each a type byte (the variant's type,
//     modulo 7) and its value: a byte for a truth value, 4 bytes for an int32, 8 for a double,
//     a 2-byte length and that many bytes for a string; void, null and the object have none.
// An input that ends early passes the arguments it holds. Nothing may crash, leak or leave a
// value cell behind (the symbols of the names a page gave stay interned, as they do in the
// plug-in); the instance is made and destroyed for every input.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "GlobalObjects.h"
#include "platform/DataDirectory.h"
#include "platform/LogFile.h"
#include "plugin/FakeBrowser.h"
#include "plugin/FakeFireworksAppApiFactory.h"
#include "plugin/FakeWin32Api.h"
#include "plugin/NpEntryPoints.h"
#include "plugin/PluginSeams.h"
#include "plugin/ScriptMethod.h"
#include "plugin/ScriptableObject.h"
#include "values/Uval.h"

namespace {

constexpr size_t kMaxCalls = 16;
constexpr uint32_t kMaxArguments = 12;

class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    [[nodiscard]] bool empty() const { return at_ >= size_; }
    uint8_t byte() { return empty() ? 0 : data_[at_++]; }
    std::string bytes(size_t n) {
        n = std::min(n, size_ - std::min(at_, size_));
        std::string text(reinterpret_cast<const char*>(data_ + at_), n);
        at_ += n;
        return text;
    }
    template <class T>
    T value() {
        T v{};
        const std::string raw = bytes(sizeof(T));
        std::memcpy(&v, raw.data(), raw.size());
        return v;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

char dataFolder[] = "/tmp/scriptable-object-fuzz-XXXXXX";

struct Globals {
    FakeWin32Api win32;
    NPNetscapeFuncs browserFuncs{};
    NPPluginFuncs pluginFuncs{};

    Globals() {
        // The suite is no part of what a page may reach here, and the run keeps the disk clean:
        // the log is opened once per process, here before there is a data directory, so it
        // writes no file, and the folders a page's paths make lie in a folder of the run's own,
        // removed at exit.
        ConstructGlobalObjects(nullptr);
        OpenLogFile();
        if (mkdtemp(dataFolder) == nullptr) std::abort();
        setenv("FIREWORKS_DATA_DIR", dataFolder, 1);
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(dataFolder, error);
        });
        // The page's log lines are expected by the thousand; the fuzzer has no use for them.
        if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
        FillFakeBrowserFuncs(&browserFuncs);
        if (NP_Initialize(&browserFuncs, &pluginFuncs) != NPERR_NO_ERROR) std::abort();
    }
};

NPVariant ReadArgument(Input& input, std::deque<std::string>& texts, NPObject* object) {
    NPVariant variant{};
    variant.type = static_cast<NPVariantType>(input.byte() % 7);
    switch (variant.type) {
        case NPVariantType_Bool:
            variant.value.boolValue = (input.byte() & 1) != 0;
            break;
        case NPVariantType_Int32:
            variant.value.intValue = input.value<int32_t>();
            break;
        case NPVariantType_Double:
            variant.value.doubleValue = input.value<double>();
            break;
        case NPVariantType_String: {
            const auto length = input.value<uint16_t>();
            texts.push_back(input.bytes(length));
            const std::string& text = texts.back();
            variant.value.stringValue = {text.data(), static_cast<uint32_t>(text.size())};
            break;
        }
        case NPVariantType_Object:
            variant.value.objectValue = object;
            break;
        default:
            break;
    }
    return variant;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Globals globals;
    if (size > (1u << 16)) return 0;
    const int32_t cells = Uval::numUvals();
    {
        FakeFireworksAppApiFactory factory;
        NPP_t npp{};
        char mimeType[] = "application/x-vnd-vlst-player";
        if (globals.pluginFuncs.newp(mimeType, &npp, 0, 0, nullptr, nullptr, nullptr) != 0) {
            std::abort();
        }
        NPObject* object = nullptr;
        if (globals.pluginFuncs.getvalue(&npp, NPPVpluginScriptableNPObject, &object) != 0) {
            std::abort();
        }
        const std::span<const ScriptMethod> methods = ScriptMethods();
        Input input(data, size);
        for (size_t call = 0; call < kMaxCalls && !input.empty(); ++call) {
            const uint8_t selector = input.byte();
            std::string name;
            bool hasName = selector != 0xFF;
            if (selector < 0xC0) {
                name = methods[selector % methods.size()].name;
            } else if (hasName) {
                name = input.bytes(input.byte());
            }
            const uint32_t count = input.byte() % (kMaxArguments + 1);
            std::deque<std::string> texts;
            std::vector<NPVariant> args;
            for (uint32_t i = 0; i < count && !input.empty(); ++i) {
                args.push_back(ReadArgument(input, texts, object));
            }
            NPVariant result{};
            object->_class->invoke(object, hasName ? name.data() : nullptr,
                                   args.empty() ? nullptr : args.data(),
                                   static_cast<uint32_t>(args.size()), &result);
        }
        globals.pluginFuncs.destroy(&npp, nullptr);
        FreeFakeBrowserObjects();
        fakeBrowserCallCount = 0;
        globals.win32.numCalls_ = 0;
    }
    if (Uval::numUvals() != cells) std::abort();
    return 0;
}
