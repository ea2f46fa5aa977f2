// PluginScriptMethods: the methods the plug-in answers itself: the poster images it keeps for the
// page, the log, the self-test suite, the user-interaction mode and the cursor switch.
#include <string>
#include <string_view>

#include "platform/LogFile.h"
#include "platform/Win32Input.h"
#include "plugin/PluginInstance.h"
#include "plugin/PluginSeams.h"
#include "plugin/PluginStateSetAside.h"
#include "plugin/ScriptMethod.h"
#include "plugin/ScriptMethodHandlers.h"
#include "plugin/ScriptValues.h"
#include "plugin/ScriptableObject.h"
#include "rendering/ImageFile.h"
#include "values/Base64.h"
#include "values/Log.h"
#include "values/TextEncoding.h"

namespace {

// The index of a kept poster image, or -1.
int32_t PosterIndex(const ScriptCall& call) {
    // The index comes from the page unchecked. With three images kept, 0 to 2 pass while 3 and -1
    // give -1; with none kept count() is 0, so no index passes.
    const int32_t index = IntArgument(call, 0);
    if (index < 0 || index >= call.object.posters.count()) return -1;
    return index;
}

}  // namespace

bool RunRenderPosterImages(const ScriptCall& call) {
    const int32_t count = IntArgument(call, 0);
    const int32_t width = IntArgument(call, 1);
    const int32_t height = IntArgument(call, 2);
    // PosterImages::render makes this check again, but its failure carries no reason. Checking
    // here first lets the page get a message that names the limit.
    if (!PosterImages::fits(count, width, height)) {
        return call.raise("renderPosterImages requires 1 or more images of 1 or more pixels, " +
                          std::to_string(PosterImages::kMaxTotalPixels) + " pixels at most");
    }
    // When this fails, the images kept from an earlier call stay, and the page can go on reading
    // them by the same indices.
    if (call.object.posters.render(call.app(), count, width, height) != Ok) return false;
    SetVoidResult(call.result);
    return true;
}

bool RunReadPosterImagesPosition(const ScriptCall& call) {
    const int32_t index = PosterIndex(call);
    if (index < 0) return false;
    SetIntResult(call.result, call.object.posters.time(index));
    return true;
}

bool RunReadPosterImagesData(const ScriptCall& call) {
    const int32_t index = PosterIndex(call);
    if (index < 0) return false;
    char* jpeg = nullptr;
    int32_t length = 0;
    if (NewJpgFromPixmap(call.object.posters.pixmap(index), &jpeg, &length) != Ok) {
        return call.raise("readPosterImagesData: the image could not be encoded");
    }
    // The Base64 text is a string of its own, so the JPEG buffer can be released before the result
    // is made from it.
    const std::string text = Base64StringFromBinaryData(jpeg, length);
    DeleteImageData(jpeg);
    return SetStringResult(call.result, text);
}

// Text that cannot be converted from UTF-8 is dropped without an error: the page gets the same
// void result whether or not a line was written.
bool RunLog(const ScriptCall& call) {
    const std::string_view text = PageText(call.args[0]);
    wchar_t* wide = nullptr;
    if (NewUtf16WcsFromMultiByte(text.data(), static_cast<int32_t>(text.size()), &wide,
                                 CodePageUtf8) == Ok) {
        std::wstring line(wide);
        // "a" becomes "a" with a line feed, a text that already ends in one is left alone, and an
        // empty text logs a bare line feed. The empty() test must come first, as back() on an
        // empty string is undefined.
        if (line.empty() || line.back() != L'\n') line.push_back(L'\n');
        LogWcs(line.c_str());
    }
    FreeWcs(&wide);
    SetVoidResult(call.result);
    return true;
}

bool RunGetLogData(const ScriptCall& call) {
    char* text = ReadLogFile();
    // A null from ReadLogFile reaches the page as an empty string, not as an error. The outcome is
    // held in a local so that the text can be freed after its last use and before the return.
    const bool set = SetStringResult(call.result, text != nullptr ? text : "");
    FreeChars(&text);
    return set;
}

bool RunRunTestSuite(const ScriptCall& call) {
    const TestSuiteRunner runner = InstalledTestSuiteRunner();
    if (runner == nullptr) return false;
    SetVoidResult(call.result);
    bool failed = true;
    {
        // The suite makes and destroys instances of its own, one at a time, with its own
        // browser; the page's instance waits outside it and comes back as it was.
        PluginStateSetAside setAside;
        // False asks for the whole suite, not just the tests numbered 0. The enclosing block ends
        // before the return, so the page's state is back in place by the time the script call
        // finishes.
        failed = runner(false);
    }
    // The runner answers true when a check failed, the opposite of what a script method returns
    // for success.
    return !failed;
}

bool RunSetUserInteractionMode(const ScriptCall& call) {
    SetUserInteractionMode(IntArgument(call, 0));
    SetVoidResult(call.result);
    return true;
}

bool RunSetPluginShouldUpdateCursor(const ScriptCall& call) {
    // The variant's type is not looked at here, so the argument must already be known to be a
    // BOOLEAN.
    SetPluginShouldUpdateCursor(call.args[0].value.boolValue);
    SetVoidResult(call.result);
    return true;
}
