// ScriptMethod: the argument checks and the method list's text.
#include "plugin/ScriptMethod.h"

#include <cmath>

#include "plugin/BrowserFunctions.h"
#include "plugin/PagePath.h"
#include "plugin/PluginInstance.h"
#include "plugin/ScriptValues.h"
#include "plugin/ScriptableObject.h"

namespace {

// Holds the page's values against the types a method declares, and writes those types out as text
// for messages and signatures. CheckScriptArguments compares the count first, then tests each
// value with Fits and each string with IsPageText, stopping at the first misfit. IntArgument and
// NumberArgument rely on that order: they read the variant's union without refusing a wrong tag.
// Refusals leave through ScriptCall::raise, which hands the browser the message.
bool Fits(ScriptType type, const NPVariant& value) {
    switch (type) {
        case ScriptType::Boolean:
            return value.type == NPVariantType_Bool;
        case ScriptType::Int32:
            return value.type == NPVariantType_Int32;
        case ScriptType::Number:
            return value.type == NPVariantType_Int32 ||
                   (value.type == NPVariantType_Double && std::isfinite(value.value.doubleValue));
        case ScriptType::String:
            return value.type == NPVariantType_String;
        case ScriptType::Void:
            break;
    }
    return false;
}

}  // namespace

FireworksAppApi& ScriptCall::app() const {
    return *instance.app;
}

// The result is true because a raised exception counts as an answered call; false would report the
// call itself as failed. The std::string copy supplies the terminating NUL that a string_view need
// not have.
bool ScriptCall::raise(std::string_view message) const {
    BrowserSetException(&object, std::string(message).c_str());
    return true;
}

int32_t IntArgument(const ScriptCall& call, uint32_t index) {
    return call.args[index].value.intValue;
}

double NumberArgument(const ScriptCall& call, uint32_t index) {
    const NPVariant& value = call.args[index];
    // The tag picks the union member, since a NUMBER may arrive as an INT32: an integer 7 gives
    // 7.0 instead of being read as the bits of a double.
    return value.type == NPVariantType_Int32 ? value.value.intValue : value.value.doubleValue;
}

bool PathArgument(const ScriptCall& call, uint32_t index, const wchar_t* folder,
                  std::wstring* path) {
    std::string message;
    if (PagePathInFolder(folder, PageText(call.args[index]), *path, message) == Ok) return true;
    call.raise(message);
    return false;
}

std::string_view ScriptTypeName(ScriptType type) {
    switch (type) {
        case ScriptType::Void:
            return "VOID";
        case ScriptType::Boolean:
            return "BOOLEAN";
        case ScriptType::Int32:
            return "INT32";
        case ScriptType::Number:
            return "NUMBER";
        case ScriptType::String:
            return "STRING";
    }
    return "VOID";
}

std::string ScriptMethodSignature(const ScriptMethod& method) {
    std::string text(method.name);
    text += '(';
    for (size_t i = 0; i < method.arguments.size(); ++i) {
        if (i != 0) text += ", ";
        text += ScriptTypeName(method.arguments[i]);
    }
    text += ") -> ";
    text += ScriptTypeName(method.result.type);
    if (method.result.orNull) text += " or null";
    return text;
}

bool CheckScriptArguments(const ScriptMethod& method, const ScriptCall& call) {
    const std::string name(method.name);
    // A nonzero count with no array is refused here too, with the count's message, because the
    // loop below reads call.args[i].
    if (call.argCount != method.arguments.size() || (call.argCount != 0 && call.args == nullptr)) {
        call.raise(name + " requires " + std::to_string(method.arguments.size()) + " argument(s) ");
        return false;
    }
    for (uint32_t i = 0; i < call.argCount; ++i) {
        const ScriptType type = method.arguments[i];
        const std::string position = " at position " + std::to_string(i);
        if (!Fits(type, call.args[i])) {
            call.raise(name + " requires " + std::string(ScriptTypeName(type)) + position);
            return false;
        }
        // Comes after Fits, so PageText is given a value already known to be a string.
        if (type == ScriptType::String && !IsPageText(PageText(call.args[i]))) {
            call.raise(name + " requires UTF-8 text" + position);
            return false;
        }
    }
    return true;
}
