// ScriptableObject: the class's functions and the dispatch of a call.
#include "plugin/ScriptableObject.h"

#include <new>
#include <string>

#include "plugin/BrowserFunctions.h"
#include "plugin/PluginInstance.h"
#include "plugin/ScriptMethod.h"
#include "plugin/ScriptValues.h"

namespace {

// The entries are positional and must keep NPClass's field order. The four nulls at the end stand
// for setting, removing and enumerating properties and for construction, which this class does not
// offer.
NPClass scriptableObjectClass = {
    kNpClassStructVersion,
    &ScriptableObject::allocate,
    &ScriptableObject::deallocate,
    &ScriptableObject::invalidate,
    &ScriptableObject::hasMethod,
    &ScriptableObject::invoke,
    &ScriptableObject::invokeDefault,
    &ScriptableObject::hasProperty,
    &ScriptableObject::getProperty,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

// The class pointer is what tells this plug-in's objects from others, so the downcast is valid
// only after the comparison. Every caller must handle null.
ScriptableObject* Ours(NPObject* object) {
    if (object == nullptr || object->_class != &scriptableObjectClass) return nullptr;
    return static_cast<ScriptableObject*>(object);
}

}  // namespace

NPClass* ScriptableObject::npClass() {
    return &scriptableObjectClass;
}

// The object itself lives on, because the page may still hold references to it; only its link to
// the instance and the kept output go.
void ScriptableObject::detach() {
    instance = nullptr;
    posters.clear();
    pdf.dropDocument();
}

NPObject* ScriptableObject::allocate(NPP owner, NPClass*) {
    auto* object = new (std::nothrow) ScriptableObject;
    if (object == nullptr) return nullptr;
    // Without this pointer Ours would not recognise the object, and deallocate would delete
    // nothing.
    object->_class = &scriptableObjectClass;
    object->referenceCount = 1;
    object->instance = owner;
    return object;
}

void ScriptableObject::deallocate(NPObject* object) {
    // For a foreign object Ours gives null, and deleting null does nothing.
    delete Ours(object);
}

void ScriptableObject::invalidate(NPObject* object) {
    if (ScriptableObject* ours = Ours(object)) ours->detach();
}

bool ScriptableObject::hasMethod(NPObject* object, NPIdentifier name) {
    std::string text;
    return Ours(object) != nullptr && BrowserUtf8FromIdentifier(name, &text) &&
           FindScriptMethod(text) != nullptr;
}

bool ScriptableObject::invoke(NPObject* object, NPIdentifier name, const NPVariant* args,
                              uint32_t argCount, NPVariant* result) {
    ScriptableObject* ours = Ours(object);
    if (ours == nullptr || result == nullptr) return false;
    // Set before the name is looked up, so the paths that raise an exception also leave a defined
    // result.
    SetVoidResult(result);
    std::string text;
    if (!BrowserUtf8FromIdentifier(name, &text)) {
        BrowserSetException(object, "no method name invoked");
        return true;
    }
    // Two kinds of false must be kept apart: a known method that failed passes its false on to the
    // browser, while an unknown name raises an exception and returns true.
    bool found = false;
    const bool answered = ours->invokePluginMethod(text, args, argCount, result, &found);
    if (found) return answered;
    BrowserSetException(object, "invoked unknown method");
    return true;
}

bool ScriptableObject::invokeDefault(NPObject*, const NPVariant*, uint32_t, NPVariant*) {
    return false;
}

bool ScriptableObject::hasProperty(NPObject*, NPIdentifier) {
    return false;
}

bool ScriptableObject::getProperty(NPObject*, NPIdentifier, NPVariant*) {
    return false;
}

bool ScriptableObject::invokePluginMethod(std::string_view name, const NPVariant* args,
                                          uint32_t argCount, NPVariant* result, bool* found) {
    const ScriptMethod* method = FindScriptMethod(name);
    *found = method != nullptr;
    if (method == nullptr) return false;
    // An object that outlived its instance answers nothing.
    PluginInstance* record = PluginInstanceFromNpp(instance);
    // The record must also name this very object as its scriptable one; otherwise the call would
    // run on an instance that no longer belongs to it.
    if (record == nullptr || record->scriptable != this) return false;
    // The call holds references and the caller's argument pointers, so it is good only until this
    // function returns.
    const ScriptCall call{*this, *record, method->name, args, argCount, result};
    // Rejected arguments count as an answered call: the method does not run, and true goes back to
    // the browser.
    if (!CheckScriptArguments(*method, call)) return true;
    return method->run(call);
}
