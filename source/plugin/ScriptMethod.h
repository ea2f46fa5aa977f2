// ScriptMethod: one method of the scriptable object, as the one table of methods holds it: its
// name, the types of its arguments, the type of its result and what runs it. The arguments are
// checked before a method runs, the same way for every method: a wrong count raises "<method>
// requires <n> argument(s) ", a wrong type "<method> requires INT32 at position <i>" (BOOLEAN,
// NUMBER, STRING likewise; a NUMBER is an INT32 or a finite double), a string that is no UTF-8 or
// holds a NUL "<method> requires UTF-8 text at position <i>". Positions count from 0.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "plugin/Npapi.h"

class FireworksAppApi;
struct PluginInstance;
struct ScriptableObject;

enum class ScriptType : uint8_t { Void, Boolean, Int32, Number, String };

// What a method gives the page: a value of its type, or null where the method can fail.
struct ScriptResultType {
    ScriptType type = ScriptType::Void;
    bool orNull = false;
};

// One call of a method, its arguments checked.
struct ScriptCall {
    ScriptableObject& object;
    PluginInstance& instance;
    std::string_view method;
    const NPVariant* args;
    uint32_t argCount;
    NPVariant* result;

    [[nodiscard]] FireworksAppApi& app() const;
    // The browser's exception with the message; what a method returns after raising.
    bool raise(std::string_view message) const;
};

struct ScriptMethod {
    std::string_view name;
    std::span<const ScriptType> arguments;
    ScriptResultType result;
    // What invoke returns: false for a call the method cannot answer (the browser then fails
    // the call), true otherwise, with the result set or an exception raised.
    bool (*run)(const ScriptCall& call);
};

// The arguments of a checked call, by position: an INT32, a NUMBER (an INT32 or a double).
int32_t IntArgument(const ScriptCall& call, uint32_t index);
double NumberArgument(const ScriptCall& call, uint32_t index);
// The file a page names at the position inside the folder of the data directory (PagePath);
// raises the refusal and gives false otherwise.
bool PathArgument(const ScriptCall& call, uint32_t index, const wchar_t* folder,
                  std::wstring* path);

// The text of a type in the messages and the method list: "INT32", "BOOLEAN", ...
std::string_view ScriptTypeName(ScriptType type);
// The method's line in the method list: "name(INT32, STRING) -> BOOLEAN or null".
std::string ScriptMethodSignature(const ScriptMethod& method);
// Raises the exception of the first argument that does not fit the method; true when all fit.
bool CheckScriptArguments(const ScriptMethod& method, const ScriptCall& call);
