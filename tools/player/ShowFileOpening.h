// ShowFileOpening: a show file opened in a show player as the player program opens it: the file
// read (gzip-compressed or plain), the fireworks its list names fetched from the definition
// library, the show loaded in place of the player's. What goes wrong is told by the keyed
// message the application gives for it, localised.
#pragma once

#include <string>

class ScriptPlayer;

// Empty when the show opened; else the localised message as UTF-8 bytes, the player holding an
// empty show.
[[nodiscard]] std::string OpenShowFile(ScriptPlayer& player, const std::string& path);

// The text of a keyed message, "{Key} Default text.", in UTF-8 bytes: the key's translation by
// the current localizer, or the default text when it has none.
[[nodiscard]] std::string LocalisedMessage(const wchar_t* keyedText);
