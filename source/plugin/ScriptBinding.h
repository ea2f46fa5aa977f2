// ScriptBinding: a script method made from an application operation whose arguments and result
// are numbers, truth values and texts, so that the page can call what the application offers by
// the operation's name, with the checks every method gets. The operation's parameters become the
// method's arguments in their order: int32_t an INT32, bool a BOOLEAN, float and double a NUMBER,
// a const wchar_t* text a STRING (given to the operation as the system's text of the page's
// UTF-8). One out parameter becomes the result: a wchar_t* buffer with its int32_t capacity
// after it, or a GrowBuffer, a STRING; an int32_t*, bool* or float* the value's type. With an out
// parameter the operation's status decides: 0 gives the value, anything else null. Without one
// the operation's own result is the method's (a Symbol or a text a STRING, null for none).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/FireworksAppApi.h"
#include "plugin/ScriptMethod.h"
#include "plugin/ScriptValues.h"
#include "values/GrowBuffer.h"
#include "values/Symbol.h"

namespace script_binding {

// Out texts of a fixed buffer get this many characters: more than any variation or name.
inline constexpr int32_t kTextCapacity = 1 << 16;

// Capacity is the one role RoleOf never gives: an int32_t looks the same whether it is an argument
// or a buffer's size, and only its place after an OutText tells them apart.
enum class Role : uint8_t { In, Capacity, OutText, OutGrowBuffer, OutInt, OutBool, OutFloat };

// Depends on T so that the static_assert using it fails only when that branch is instantiated, and
// not for the template as such.
template <class T>
inline constexpr bool kUnbindable = false;

// Types are matched exactly, so a const decides the direction: const wchar_t* is text going in,
// wchar_t* a buffer to be filled.
template <class T>
constexpr Role RoleOf() {
    if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, bool> ||
                  std::is_same_v<T, float> || std::is_same_v<T, double> ||
                  std::is_same_v<T, const wchar_t*>) {
        return Role::In;
    } else if constexpr (std::is_same_v<T, wchar_t*>) {
        return Role::OutText;
    } else if constexpr (std::is_same_v<T, GrowBuffer*>) {
        return Role::OutGrowBuffer;
    } else if constexpr (std::is_same_v<T, int32_t*>) {
        return Role::OutInt;
    } else if constexpr (std::is_same_v<T, bool*>) {
        return Role::OutBool;
    } else if constexpr (std::is_same_v<T, float*>) {
        return Role::OutFloat;
    } else {
        static_assert(kUnbindable<T>, "the operation takes a parameter no script value gives");
        return Role::In;
    }
}

// The last return is meant for const wchar_t*, but out parameters reach it or an earlier one too.
// Their answer has no meaning, and arguments() drops it.
template <class T>
constexpr ScriptType ArgumentTypeOf() {
    if constexpr (std::is_same_v<T, int32_t>) return ScriptType::Int32;
    if constexpr (std::is_same_v<T, bool>) return ScriptType::Boolean;
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) return ScriptType::Number;
    return ScriptType::String;
}

template <class R>
constexpr ScriptType ResultTypeOf() {
    if constexpr (std::is_void_v<R>) return ScriptType::Void;
    if constexpr (std::is_same_v<R, bool>) return ScriptType::Boolean;
    if constexpr (std::is_same_v<R, int32_t>) return ScriptType::Int32;
    if constexpr (std::is_same_v<R, float> || std::is_same_v<R, double>) return ScriptType::Number;
    if constexpr (std::is_same_v<R, Symbol*> || std::is_same_v<R, const wchar_t*>) {
        return ScriptType::String;
    }
    // The tests above have no else, so this assertion is also checked for the types they handle.
    // Its condition must therefore hold for void, numbers and pointers alike.
    static_assert(std::is_void_v<R> || std::is_arithmetic_v<R> || std::is_pointer_v<R>,
                  "the operation gives a result no script value holds");
    return ScriptType::Void;
}

constexpr ScriptType OutTypeOf(Role role) {
    switch (role) {
        case Role::OutText:
        case Role::OutGrowBuffer:
            return ScriptType::String;
        case Role::OutInt:
            return ScriptType::Int32;
        case Role::OutBool:
            return ScriptType::Boolean;
        case Role::OutFloat:
            return ScriptType::Number;
        default:
            return ScriptType::Void;
    }
}

// What each parameter holds while the operation runs.
template <class T>
struct Slot {
    T value{};
};
template <>
struct Slot<float> {
    float value = 0.0f;
};
// Owns the converted text while the operation runs, since pass() hands over only a pointer into
// it.
template <>
struct Slot<const wchar_t*> {
    std::wstring value;
};
// The buffer lives on the heap, zeroed, and its size() is what pass() later gives the operation as
// the capacity.
template <>
struct Slot<wchar_t*> {
    std::vector<wchar_t> value = std::vector<wchar_t>(static_cast<size_t>(kTextCapacity), 0);
};
template <>
struct Slot<GrowBuffer*> {
    GrowBuffer value;
};
// For int32_t*, bool* and float* the slot holds the number itself, and pass() gives its address.
// The full specialisations above win over this one for their own pointer types.
template <class T>
struct Slot<T*> {
    T value{};
};

// Left undefined, so binding anything but a member function that matches the specialisation below
// does not compile.
template <class Op>
struct Binding;

// Works out from the signature, at compile time, each parameter's role, the script types and the
// argument positions. At run time run() fills one slot per parameter, calls the operation on the
// slots and turns its result or its out slot into the script result. A const member function has
// another type and does not match.
template <class R, class... P>
struct Binding<R (FireworksAppApi::*)(P...)> {
    static constexpr size_t kCount = sizeof...(P);
    using Params = std::tuple<P...>;

    static constexpr std::array<Role, kCount> roles() {
        // For (int32_t, wchar_t*, int32_t) RoleOf gives In, OutText, In, and the loop turns the
        // last into Capacity. An OutText in last place has nothing after it to mark; wellFormed()
        // refuses it.
        std::array<Role, kCount> roles{RoleOf<P>()...};
        for (size_t i = 0; i + 1 < kCount; ++i) {
            if (roles[i] == Role::OutText) roles[i + 1] = Role::Capacity;
        }
        return roles;
    }
    static constexpr std::array<Role, kCount> kRoles = roles();

    static constexpr size_t outIndex() {
        for (size_t i = 0; i < kCount; ++i) {
            if (kRoles[i] != Role::In && kRoles[i] != Role::Capacity) return i;
        }
        // kCount stands for no out parameter. It is one past the last index, so kOut must be
        // compared with it before it is used on kRoles or the slots.
        return kCount;
    }
    static constexpr size_t kOut = outIndex();

    // One out parameter at most, a status result beside it, and an int32_t capacity after a
    // text buffer.
    static constexpr bool wellFormed() {
        constexpr std::array<bool, kCount> isInt{std::is_same_v<P, int32_t>...};
        size_t outs = 0;
        for (size_t i = 0; i < kCount; ++i) {
            if (kRoles[i] == Role::Capacity && !isInt[i]) return false;
            if (kRoles[i] != Role::In && kRoles[i] != Role::Capacity) ++outs;
        }
        // The kCount test comes first because kCount - 1 would wrap round for an operation without
        // parameters.
        if (kCount > 0 && kRoles[kCount - 1] == Role::OutText) return false;
        // With an out parameter the return value is compared with Ok in run() and never reaches
        // the page, hence the demand for int32_t.
        return outs == 0 || (outs == 1 && std::is_same_v<R, int32_t>);
    }
    static_assert(wellFormed(), "the operation's out parameters are none a method can give");

    static constexpr size_t inCount() {
        size_t n = 0;
        for (const Role role : kRoles) n += role == Role::In ? 1 : 0;
        return n;
    }
    static constexpr std::array<ScriptType, inCount()> arguments() {
        constexpr std::array<ScriptType, kCount> types{ArgumentTypeOf<P>()...};
        std::array<ScriptType, inCount()> out{};
        size_t n = 0;
        for (size_t i = 0; i < kCount; ++i) {
            // Closes the gaps left by the other roles: (wchar_t*, int32_t, bool) has the roles
            // OutText, Capacity, In and leaves a single BOOLEAN argument.
            if (kRoles[i] == Role::In) out[n++] = types[i];
        }
        return out;
    }
    static constexpr std::array<ScriptType, inCount()> kArguments = arguments();
    // The script argument of each parameter.
    static constexpr std::array<size_t, kCount> argumentIndices() {
        std::array<size_t, kCount> out{};
        size_t n = 0;
        // For (int32_t, wchar_t*, int32_t, bool) this gives 0, 0, 0, 1: the bool is the page's
        // second argument. The two zeros in the middle are fillers that read() never uses, as it
        // tests the role first.
        for (size_t i = 0; i < kCount; ++i) out[i] = kRoles[i] == Role::In ? n++ : 0;
        return out;
    }
    static constexpr std::array<size_t, kCount> kArgumentIndex = argumentIndices();

    static constexpr ScriptResultType resultType() {
        // The second value tells whether the method may give null: a pointer result can be null,
        // and an out parameter gives null when the status is not Ok.
        if (kOut == kCount) return {ResultTypeOf<R>(), std::is_pointer_v<R>};
        return {OutTypeOf(kRoles[kOut]), true};
    }

    using Slots = std::tuple<Slot<P>...>;

    template <size_t I>
    static void read(Slots& slots, const ScriptCall& call) {
        using T = std::tuple_element_t<I, Params>;
        // Slots of out parameters and capacities are left as they were constructed.
        if constexpr (kRoles[I] == Role::In) {
            const NPVariant& value = call.args[kArgumentIndex[I]];
            auto& slot = std::get<I>(slots).value;
            if constexpr (std::is_same_v<T, int32_t>) {
                // The union member is chosen by the parameter's type, not by the variant's tag, so
                // the arguments must have been checked against kArguments before run() is called.
                slot = value.value.intValue;
            } else if constexpr (std::is_same_v<T, bool>) {
                slot = value.value.boolValue;
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                slot = ReadNumber<T>(value);
            } else {
                slot = Utf8WcsFromPageText(PageText(value));
            }
        }
    }

    template <class T>
    static T ReadNumber(const NPVariant& value) {
        // A NUMBER may arrive as an integer variant, so here the tag decides which union member is
        // read; an integer 3 becomes 3.0.
        if (value.type == NPVariantType_Int32) return static_cast<T>(value.value.intValue);
        const double number = value.value.doubleValue;
        if constexpr (std::is_same_v<T, float>) {
            // A double beyond the float range has no float value to become.
            constexpr double kFloatMax = 3.4028234663852886e38;
            // 1e39 becomes kFloatMax and -1e39 its negative, since converting a double outside the
            // float range is undefined in C++. Infinities are clamped as well; a NaN fails both
            // comparisons and goes through as a NaN.
            return static_cast<float>(number < -kFloatMax  ? -kFloatMax
                                      : number > kFloatMax ? kFloatMax
                                                           : number);
        }
        return static_cast<T>(number);
    }

    template <size_t I>
    static decltype(auto) pass(Slots& slots) {
        using T = std::tuple_element_t<I, Params>;
        // The order of the branches matters. A wchar_t* slot holds a vector, so it must be caught
        // before the general pointer branch, which would pass the vector's own address instead of
        // its characters.
        if constexpr (kRoles[I] == Role::Capacity) {
            // The buffer is the parameter just before this one, so the operation is told that
            // buffer's real size.
            return static_cast<int32_t>(std::get<I - 1>(slots).value.size());
        } else if constexpr (kRoles[I] == Role::OutText) {
            return std::get<I>(slots).value.data();
        } else if constexpr (std::is_pointer_v<T> && !std::is_same_v<T, const wchar_t*>) {
            return &std::get<I>(slots).value;
        } else if constexpr (std::is_same_v<T, const wchar_t*>) {
            return std::get<I>(slots).value.c_str();
        } else {
            return std::get<I>(slots).value;
        }
    }

    // Serves both an operation's own return value and a number or truth value from an out slot.
    // The bool it returns says whether the script call succeeded, so an operation that answers
    // false still returns true here.
    template <class Result>
    static bool give(const ScriptCall& call, Result result) {
        if constexpr (std::is_same_v<Result, bool>) {
            SetBoolResult(call.result, result);
        } else if constexpr (std::is_same_v<Result, int32_t>) {
            SetIntResult(call.result, result);
        } else if constexpr (std::is_floating_point_v<Result>) {
            SetDoubleResult(call.result, result);
        } else if constexpr (std::is_same_v<Result, Symbol*>) {
            if (result == nullptr) {
                SetNullResult(call.result);
                return true;
            }
            return SetStringResult(call.result,
                                   PageTextFromSystemText(result->name, result->length));
        } else if constexpr (std::is_same_v<Result, const wchar_t*>) {
            if (result == nullptr) {
                SetNullResult(call.result);
                return true;
            }
            // A bare pointer brings no length with it, unlike a Symbol, so the largest int32_t is
            // passed as the limit.
            return SetStringResult(call.result, PageTextFromSystemText(result, INT32_MAX));
        }
        return true;
    }

    // Called only after the operation returned Ok; the out slot is not read otherwise.
    static bool giveOut(const ScriptCall& call, Slots& slots) {
        if constexpr (kOut < kCount) {
            auto& out = std::get<kOut>(slots).value;
            constexpr Role role = kRoles[kOut];
            if constexpr (role == Role::OutText) {
                // Guarantees a terminator even if the operation filled the whole buffer. In that
                // case the last of its 65536 characters is lost.
                out.back() = 0;
                return SetStringResult(call.result,
                                       PageTextFromSystemText(out.data(), kTextCapacity));
            } else if constexpr (role == Role::OutGrowBuffer) {
                return SetStringResult(call.result, PageTextFromSystemText(out.text(), INT32_MAX));
            } else {
                return give(call, out);
            }
        }
        return true;
    }

    // The operation is a template argument, so each one gets a plain static function whose address
    // can be stored without any further state.
    template <R (FireworksAppApi::*Op)(P...)>
    static bool run(const ScriptCall& call) {
        Slots slots;
        // Unpacks the parameter indices. The comma fold reads the arguments from first to last,
        // and all slots are filled before the operation is called with them.
        return [&]<size_t... I>(std::index_sequence<I...>) {
            (read<I>(slots, call), ...);
            FireworksAppApi& app = call.app();
            if constexpr (kOut < kCount) {
                // A status other than Ok is no script error: the call succeeds and the page
                // receives null.
                if ((app.*Op)(pass<I>(slots)...) != Ok) {
                    SetNullResult(call.result);
                    return true;
                }
                return giveOut(call, slots);
            } else if constexpr (std::is_void_v<R>) {
                (app.*Op)(pass<I>(slots)...);
                SetVoidResult(call.result);
                return true;
            } else {
                return give(call, (app.*Op)(pass<I>(slots)...));
            }
        }
        (std::index_sequence_for<P...>{});
    }
};

}  // namespace script_binding

// The method of the operation, under the operation's name.
template <auto Op>
constexpr ScriptMethod BoundScriptMethod(std::string_view name) {
    using Binding = script_binding::Binding<decltype(Op)>;
    // Taking the address instantiates run() for this operation. The template keyword is needed
    // because Binding depends on Op; without it the < would be read as a comparison.
    return ScriptMethod{name, Binding::kArguments, Binding::resultType(),
                        &Binding::template run<Op>};
}
