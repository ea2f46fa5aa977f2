// ScriptableObject: the object through which the page calls the plug-in. The browser makes it
// (through the class's allocate) when the page first asks the instance for it, counts its
// references and frees it (deallocate). Every call names a method of the one method table:
// invoke takes the method's name from the browser, checks the arguments, and runs the method on
// the instance's application; the poster images the page had rendered stay with the object
// until the next rendering replaces them or the object goes, and so does the PDF document the
// page is writing until it is saved, started over or the object goes.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "plugin/Npapi.h"
#include "plugin/PdfOutput.h"
#include "plugin/PosterImages.h"

struct ScriptMethod;

struct ScriptableObject : NPObject {
    // The instance the object belongs to; null once the instance is destroyed, after which
    // every call fails.
    NPP instance = nullptr;
    PosterImages posters;
    PdfOutput pdf;

    static NPClass* npClass();

    // Forgets the instance and what was kept for it.
    void detach();

    // The class's functions.
    static NPObject* allocate(NPP instance, NPClass* objectClass);
    static void deallocate(NPObject* object);
    static void invalidate(NPObject* object);
    static bool hasMethod(NPObject* object, NPIdentifier name);
    // No name raises "no method name invoked", a name the table does not hold "invoked unknown
    // method"; either returns true.
    static bool invoke(NPObject* object, NPIdentifier name, const NPVariant* args,
                       uint32_t argCount, NPVariant* result);
    static bool invokeDefault(NPObject* object, const NPVariant* args, uint32_t argCount,
                              NPVariant* result);
    static bool hasProperty(NPObject* object, NPIdentifier name);
    static bool getProperty(NPObject* object, NPIdentifier name, NPVariant* result);

    // Runs the method of the table with that name; false, found false, for a name it does not
    // hold.
    bool invokePluginMethod(std::string_view name, const NPVariant* args, uint32_t argCount,
                            NPVariant* result, bool* found);
};

// The table, in the order of its rows; names are unique.
std::span<const ScriptMethod> ScriptMethods();
// The method of that name; null for none.
const ScriptMethod* FindScriptMethod(std::string_view name);
