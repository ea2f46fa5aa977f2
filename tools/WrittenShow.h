// WrittenShow: a show text opened in a show player and written back by it, for the makers of
// show files: what they write is then in the writer's own form, and a show opened from it writes
// the same bytes again.
#pragma once

#include <string>

#include "GlobalObjects.h"
#include "definitions/UvalOwner.h"
#include "engine/FakeSoundPlayerEnv.h"
#include "engine/ScriptPlayer.h"
#include "engine/ShowFile.h"
#include "engine/ShowFileTestHelpers.h"
#include "engine/SoundPlayer.h"
#include "platform/DataDirectory.h"
#include "platform/DummyPixelWindow.h"
#include "platform/Files.h"
#include "values/UvalReader.h"

// What a maker of show files runs inside: the process-wide objects, the data directory whose
// library gives the definitions, and silence, as its players need no sound.
class ShowMakingScope {
public:
    ShowMakingScope() {
        ConstructGlobalObjects(nullptr);
        FindDataDirectory();
        SetDefaultSoundPlayerEnv(&silence_);
    }
    ~ShowMakingScope() {
        SetDefaultSoundPlayerEnv(nullptr);
        DestroyGlobalObjects();
    }
    ShowMakingScope(const ShowMakingScope&) = delete;
    ShowMakingScope& operator=(const ShowMakingScope&) = delete;

private:
    FakeSoundPlayerEnv silence_;
};

// The text (one byte a character) opened in a show player over the definition library and
// written by it, as show-file bytes; empty when it does not open.
inline std::string WrittenShow(const std::string& text) {
    const std::wstring wide(text.begin(), text.end());
    const UvalOwner tree(NewTreeFromWcs(wide.c_str()));
    ScriptPlayer* player = newScriptPlayer(&TheDummyPixelWindow(), 640, 512, 0, 1, EmptyScriptKind,
                                           false, false, 243.84f, ScriptPlayerBottomMargin);
    std::string bytes;
    if (showfiletest::OpenShowTree(*player, tree.chain) == Ok) {
        const UvalOwner written(player->writeScriptText(ScriptPlayer::WriteWholeShow));
        char* data = nullptr;
        int32_t size = 0;
        if (NewShowFileBytes(&data, &size, written.chain) == Ok)
            bytes.assign(data, static_cast<size_t>(size));
        FreeCharBuffer(&data);
    }
    deleteScriptPlayer(player);
    return bytes;
}
