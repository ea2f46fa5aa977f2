// ApplicationScriptMethods: the hand-written methods over the application and its engine.
#include <string>
#include <string_view>
#include <vector>

#include "app/FireworksAppApi.h"
#include "app/MenuCommands.h"
#include "engine/FireworksEngineApi.h"
#include "platform/Compression.h"
#include "platform/DataDirectory.h"
#include "platform/DataFolderName.h"
#include "platform/PixelWindowClientApi.h"
#include "platform/Win32Input.h"
#include "plugin/MozillaPixelWindow.h"
#include "plugin/PluginInstance.h"
#include "plugin/ScriptMethod.h"
#include "plugin/ScriptMethodHandlers.h"
#include "plugin/ScriptValues.h"
#include "values/Base64.h"
#include "values/Log.h"
#include "values/SymbolTable.h"
#include "values/TextEncoding.h"

namespace {

// Messages of the application and the engine fit this many characters.
constexpr int32_t kMessageCapacity = 2000;
// The icon's JPEG file is read back into a buffer of this many bytes.
constexpr int32_t kIconCapacity = 1 << 20;
// The folders of the data directory that the files a page names stay in.
constexpr wchar_t kShowFolder[] = L"shows";
constexpr wchar_t kIconFolder[] = L"fireworkIcons";

// Callers pass c_str() of the returned temporary straight into an application call, so that
// pointer holds only until the call returns. An application method that needs the text longer has
// to take its own copy.
std::wstring TextArgument(const ScriptCall& call, uint32_t index) {
    return Utf8WcsFromPageText(PageText(call.args[index]));
}

// The name of a file in a folder of the data directory (the music's in sound, the background's
// in backgrounds) that the application keeps as a symbol: interned, so held to the length of a
// path, and a plain name inside its folder (DataFolderName); the empty text names none. A name
// that is neither is refused: the method answers 1 and raises the refusal.
bool FileNameArgument(const ScriptCall& call, uint32_t index, Symbol** name) {
    // The limit applies to the page's text before conversion and before interning, so an overlong
    // name never reaches the symbol table. A text of exactly kDataDirectoryCapacity characters is
    // refused, and one character fewer goes on to the folder check.
    const std::string_view text = PageText(call.args[index]);
    if (text.size() >= static_cast<size_t>(kDataDirectoryCapacity)) {
        SetIntResult(call.result, 1);
        call.raise(std::string(call.method) + " requires a name of fewer than " +
                   std::to_string(kDataDirectoryCapacity) + " characters at position " +
                   std::to_string(index));
        return false;
    }
    const std::wstring wide = Utf8WcsFromPageText(text);
    // The empty text skips the check because it is a valid way to name no file; it comes out below
    // as a null symbol with true returned.
    if (!text.empty() && !IsDataFolderName(wide)) {
        SetIntResult(call.result, 1);
        const std::wstring message = RefusedDataFolderNameMessage(wide);
        call.raise(PageTextFromSystemText(message.c_str(), static_cast<int32_t>(message.size())));
        // False tells the caller that the result and the exception are already set, so it must
        // leave both alone and return without calling the application.
        return false;
    }
    *name = text.empty() ? nullptr : internSymbol(wide.c_str());
    return true;
}

// The answer can be ShowIdNull. RunNewSerializedShow and RunAddInsertRequest stop on it, while the
// other callers hand it on to the application.
ShowId ActiveShow(const ScriptCall& call) {
    return call.app().activeShowId();
}

// The message an application call left in its buffer, which it may have filled only in part.
std::string MessageText(std::vector<wchar_t>& buffer) {
    // Ends the text even if the application filled the buffer to its last place, so at most 1999
    // characters of a message are kept. The buffer must hold kMessageCapacity characters, since
    // that length is passed to the conversion.
    buffer.back() = 0;
    return PageTextFromSystemText(buffer.data(), kMessageCapacity);
}

// If the conversion fails, only the prefix is logged. The pointer starts as null so that the
// release at the end, which runs on both paths, never sees an undefined value.
void LogPageText(const wchar_t* prefix, const std::string& text) {
    LogWcs(prefix);
    wchar_t* wide = nullptr;
    if (NewUtf16WcsFromMultiByte(text.data(), static_cast<int32_t>(text.size()), &wide,
                                 CodePageUtf8) == Ok) {
        LogWcs(wide);
        LogWcs(L"\n");
    }
    FreeWcs(&wide);
}

// A request completed through the application: true, or the application's message raised.
template <class Complete>
bool CompleteWithMessage(const ScriptCall& call, const wchar_t* warning, Complete&& complete) {
    // Filled with zeros, so a request that fails without writing a message leaves no stray
    // characters to report.
    std::vector<wchar_t> buffer(static_cast<size_t>(kMessageCapacity), 0);
    if (complete(buffer.data(), kMessageCapacity) == Ok) {
        SetBoolResult(call.result, true);
        return true;
    }
    const std::string message = MessageText(buffer);
    LogWcs(warning);
    LogPageText(L"ERROR MESSAGE: ", message);
    // The page's result is set to false as well as the exception being raised. An empty message
    // falls back to the method's name, so a method called m raises "m failed".
    SetBoolResult(call.result, false);
    return call.raise(message.empty() ? std::string(call.method) + " failed" : message);
}

}  // namespace

// Any nonzero argument means playing. The show is the engine's own active one, not the one
// ActiveShow gets from the application, and without an engine the method returns false with no
// result set.
bool RunSetActiveShowPlaying(const ScriptCall& call) {
    FireworksEngineApi* engine = call.app().fireworksEngineApi();
    if (engine == nullptr) return false;
    engine->setActiveShowPlaying(engine->activeShowId(), IntArgument(call, 0) != 0);
    SetVoidResult(call.result);
    return true;
}

bool RunActiveShowPlaying(const ScriptCall& call) {
    FireworksEngineApi* engine = call.app().fireworksEngineApi();
    if (engine == nullptr) return false;
    SetBoolResult(call.result, engine->isPlaying(engine->activeShowId()));
    return true;
}

// The page gets the show as gzip data in Base64, because compressed bytes may hold zeros and
// sequences that are not valid text.
bool RunNewSerializedShow(const ScriptCall& call) {
    const ShowId show = ActiveShow(call);
    if (show == ShowIdNull) return call.raise("No active show");
    char* bytes = nullptr;
    int32_t length = 0;
    // Success needs an Ok status, a length that is not negative, and bytes wherever the length is
    // not zero. Null with length 0 passes as an empty show and is still compressed.
    if (call.app().newSerializedShow(show, &bytes, &length) != Ok || length < 0 ||
        (bytes == nullptr && length != 0)) {
        // The application may have allocated the bytes before it failed, so they are released on
        // this path too.
        FreeChars(&bytes);
        return call.raise("Error in app->newSerializedShow()");
    }
    const auto size = static_cast<uint32_t>(length);
    std::vector<char> compressed(GzipBound(size));
    // Carries the room available into GzipBuffer and the size actually written out of it; only
    // that many bytes of the larger buffer are encoded below.
    uint32_t compressedSize = static_cast<uint32_t>(compressed.size());
    const int32_t status = GzipBuffer(compressed.data(), &compressedSize, bytes, size);
    // Released before the status is looked at, so a failed compression does not leak the
    // serialized show.
    FreeChars(&bytes);
    if (status != 0) return call.raise("Error in compress");
    const std::string text =
        Base64StringFromBinaryData(compressed.data(), static_cast<int32_t>(compressedSize));
    return SetStringResult(call.result, text);
}

bool RunAddOpenShowRequest(const ScriptCall& call) {
    const std::string_view contents = PageText(call.args[0]);
    // The contents go over as pointer and length, because a string_view does not promise a
    // terminating zero.
    SetIntResult(call.result,
                 call.app().addOpenShowRequest(
                     contents.data(), static_cast<int32_t>(contents.size()), IntArgument(call, 1)));
    return true;
}

// Here the answer is the show's id rather than a boolean, so CompleteWithMessage does not fit. On
// failure the result is set to ShowIdNull before the message is raised.
bool RunCompleteOpenShowRequest(const ScriptCall& call) {
    std::vector<wchar_t> buffer(static_cast<size_t>(kMessageCapacity), 0);
    const ShowId show =
        call.app().completeOpenShowRequest(IntArgument(call, 0), buffer.data(), kMessageCapacity);
    SetIntResult(call.result, show);
    if (show != ShowIdNull) return true;
    const std::string message = MessageText(buffer);
    return call.raise(message.empty() ? "completeOpenShowRequest failed" : message);
}

bool RunOpenTempShow(const ScriptCall& call) {
    std::wstring file;
    std::wstring name;
    // Both paths must resolve in the shows folder before the application is called; if the first
    // is refused, the second is not looked at.
    if (!PathArgument(call, 0, kShowFolder, &file) || !PathArgument(call, 1, kShowFolder, &name)) {
        return true;
    }
    SetIntResult(call.result,
                 call.app().openTempShow(file.c_str(), name.c_str(), IntArgument(call, 2)));
    return true;
}

// An empty name reaches setMusic as a null symbol, and a refused one ends the method before the
// application is called.
bool RunSetMusic(const ScriptCall& call) {
    Symbol* music = nullptr;
    if (!FileNameArgument(call, 0, &music)) return true;
    SetIntResult(call.result, call.app().setMusic(ActiveShow(call), music));
    return true;
}

// The file name is the second argument here, and it is checked before the number in the first is
// read.
bool RunSetBackgroundImage(const ScriptCall& call) {
    Symbol* image = nullptr;
    if (!FileNameArgument(call, 1, &image)) return true;
    SetIntResult(call.result, call.app().setBackgroundImage(IntArgument(call, 0), image));
    return true;
}

bool RunSetLocalizerTranslations(const ScriptCall& call) {
    FireworksAppApi& app = call.app();
    // The reset happens first and is not undone if setting the new translations then fails.
    app.resetLocalizer();
    SetIntResult(call.result, app.setLocalizerTranslations(TextArgument(call, 0).c_str()));
    return true;
}

// Without an active show the method returns false and raises no message of its own, unlike
// RunNewSerializedShow.
bool RunAddInsertRequest(const ScriptCall& call) {
    const ShowId show = ActiveShow(call);
    if (show == ShowIdNull) return false;
    SetIntResult(call.result, call.app().addInsertRequest(
                                  show, IntArgument(call, 0), IntArgument(call, 1),
                                  IntArgument(call, 2), IntArgument(call, 3),
                                  TextArgument(call, 4).c_str(), TextArgument(call, 5).c_str()));
    return true;
}

// The number is paired with whichever show is active now, as in RunCompleteInsertRequest, which
// need not be the show that was active when RunAddInsertRequest ran.
bool RunInsertRequestReady(const ScriptCall& call) {
    SetBoolResult(call.result,
                  call.app().insertRequestReady(ActiveShow(call), IntArgument(call, 0)));
    return true;
}

bool RunCompleteInsertRequest(const ScriptCall& call) {
    const ShowId show = ActiveShow(call);
    // The lambda captures locals by reference, which holds because CompleteWithMessage calls it
    // once, before returning.
    return CompleteWithMessage(call, L"WARNING: completeInsertRequest() failed.\n",
                               [&](wchar_t* buffer, int32_t capacity) {
                                   return call.app().completeInsertRequest(
                                       show, IntArgument(call, 0), buffer, capacity);
                               });
}

bool RunCompleteIconInsertRequest(const ScriptCall& call) {
    return CompleteWithMessage(call, L"WARNING: completeIconInsertRequest() failed.\n",
                               [&](wchar_t* buffer, int32_t capacity) {
                                   return call.app().completeIconInsertRequest(IntArgument(call, 0),
                                                                               buffer, capacity);
                               });
}

bool RunAddIconRenderRequest(const ScriptCall& call) {
    std::wstring path;
    // The path is resolved in the icon folder before the request is added, so a refused path
    // leaves no request behind.
    if (!PathArgument(call, 3, kIconFolder, &path)) return true;
    SetIntResult(call.result,
                 call.app().addIconRenderRequest(IntArgument(call, 0), IntArgument(call, 1),
                                                 TextArgument(call, 2).c_str(), path.c_str(),
                                                 static_cast<float>(NumberArgument(call, 4)),
                                                 IntArgument(call, 5)));
    return true;
}

bool RunCompleteIconRenderRequest(const ScriptCall& call) {
    std::vector<uint8_t> icon(static_cast<size_t>(kIconCapacity));
    int32_t length = 0;
    // An Ok status alone is not enough: the reported length must lie between 1 and 1048576, or the
    // encoding below would read nothing or run past the buffer.
    if (call.app().completeIconRenderRequest(IntArgument(call, 0), icon.data(), kIconCapacity,
                                             &length, IntArgument(call, 1),
                                             static_cast<float>(NumberArgument(call, 2))) != Ok ||
        length <= 0 || length > kIconCapacity) {
        return call.raise("completeIconRenderRequest failed");
    }
    return SetStringResult(call.result, Base64StringFromBinaryData(icon.data(), length));
}

bool RunFireMenuEvent(const ScriptCall& call) {
    // The name is resolved before the client is fetched, so an unknown one raises its message even
    // when there is no client.
    const MenuCommandId command = MenuCommandIdFromName(TextArgument(call, 0).c_str());
    if (command == MenuCommandNone) return call.raise("unknown menu id");
    PixelWindowClientApi* client = call.app().pixelWindowClientApi();
    if (client == nullptr) return false;
    // The command goes through the client's ordinary event entry, with the modifier keys held at
    // this moment. The page gets a void result whatever the client does with it.
    UiEvent event;
    event.kind = UiEventCommand;
    event.window = call.instance.window;
    event.modifiers = ModifierKeyState();
    event.commandId = command;
    client->onUiEvent(event);
    SetVoidResult(call.result);
    return true;
}
