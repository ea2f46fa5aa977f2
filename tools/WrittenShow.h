// WrittenShow: a show text opened in a show player and written back by it, for the makers of
// show files: what they write is then in the writer's own form, and a show opened from it writes
// the same bytes again.
#pragma once

#include <string>

#include "definitions/UvalOwner.h"
#include "engine/ScriptPlayer.h"
#include "engine/ShowFile.h"
#include "engine/ShowFileTestHelpers.h"
#include "platform/DummyPixelWindow.h"
#include "platform/Files.h"
#include "values/UvalReader.h"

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
