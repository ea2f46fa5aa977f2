// PageEvents: the event's values as script values, and the call.
#include "plugin/PageEvents.h"

#include <string>

#include "app/AppEvent.h"
#include "plugin/BrowserFunctions.h"
#include "values/Log.h"
#include "values/Symbol.h"
#include "values/WellKnownSymbols.h"

namespace {

// Turns an event record into script arguments and makes one call into the page, the plug-in's own
// hide-menus event going the same way. An event without a kind returns false before the call and
// without a log line.
constexpr char kPageEventFunction[] = "pluginEvent";

NPVariant IntVariant(int32_t value) {
    NPVariant variant{};
    variant.type = NPVariantType_Int32;
    variant.value.intValue = value;
    return variant;
}

}  // namespace

bool DeliverPageEvent(NPP instance, const AppEvent& event) {
    if (event.kind == nullptr) return false;
    // Event names are well-known symbols, plain ASCII.
    std::string name;
    // The mask keeps every byte below 0x80, so the name is valid UTF-8; a unit such as 0xE9 would
    // arrive as 0x69, "i".
    for (int32_t i = 0; i < event.kind->length; ++i) {
        name.push_back(static_cast<char>(event.kind->name[i] & 0x7F));
    }
    NPVariant args[5] = {{},
                         IntVariant(event.showId),
                         IntVariant(event.value1),
                         IntVariant(event.value2),
                         IntVariant(event.id)};
    args[0].type = NPVariantType_String;
    // The variant borrows the characters of name, so name must stay alive and unchanged until the
    // call returns.
    args[0].value.stringValue = {name.data(), static_cast<uint32_t>(name.size())};
    if (BrowserCallPageFunction(instance, kPageEventFunction, args, 5)) return true;
    LogWcs(L"pluginEvent: the page could not be called; an event was not delivered\n");
    return false;
}

bool DeliverHideMenusEvent(NPP instance) {
    return DeliverPageEvent(instance, AppEvent{symHideMenusEvent, ShowIdNull, 0, 0, 0});
}
