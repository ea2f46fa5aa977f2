#!/usr/bin/env bash
# Makes the fuzz targets' seed inputs that come from the test data again, into their kept folders
# under bench/fuzz/corpus/. The same data gives the same bytes; the other kept inputs (those
# written by hand and those that once failed) stay as they are.
set -euo pipefail
cd "$(dirname "$0")/../.."
corpus=bench/fuzz/corpus
cp data/unitTest/TestShow.zes "$corpus/reader-fuzz/"
# The show files that open, one of them also gzip-compressed as the page may save it.
cp data/unitTest/TestShow.zes data/unitTest/TestShow2Good.zes "$corpus/show-file-fuzz/"
gzip -9 -n -c data/unitTest/TestShow.zes >"$corpus/show-file-fuzz/TestShow.zes.gz"
cp data/zeb/zeb000xxxxxx/zeb000000xxx/zeb000000000/zeb000000000-0001.txt "$corpus/definition-fuzz/"
# Each seed is a definition behind the byte that picks the config string and the bindings.
for text in data/unitTest/definitions/*.txt; do
    for flags in 00 01 03; do
        { printf "\\x$flags"; cat "$text"; } >"$corpus/configure-fuzz/$(basename "$text" .txt)-$flags"
    done
done
cp data/unitTest/sound/Sawtooth.wav "$corpus/sound-file-fuzz/"
# Each seed is a test image behind the byte that picks its format.
seed() { { printf "\\x$1"; cat "$2"; } >"$corpus/image-file-fuzz/$(basename "$2")"; }
seed 00 data/unitTest/Test.jpg
seed 00 data/unitTest/CmykBlackRed.jpg
seed 00 data/unitTest/AdobeCmykBlackRed.jpg
seed 01 data/unitTest/Icon48.png
seed 02 data/unitTest/Icon16.psd
seed 03 data/unitTest/Icon16.tif
seed 03 data/unitTest/StraightAlpha.tif
# The scriptable object's seeds are calls a page makes, written out: each method by its name (the
# byte 0xC0, the name's length and the name), the argument count, then each argument's type and
# value (int32s and string lengths little-endian, doubles as their 8 bytes).
calls=$corpus/scriptable-object-fuzz
mkdir -p "$calls"
hex() { printf "$(printf '\\x%02x' "$@")"; }
call() { printf '\xc0'; hex ${#1}; printf '%s' "$1"; hex "$2"; }
int() { printf '\x03'; hex $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255)); }
flag() { printf '\x02'; hex "$1"; }
text() { printf '\x05'; hex $((${#1} & 255)) $((${#1} >> 8)); printf '%s' "$1"; }
one() { printf '\x04\x00\x00\x00\x00\x00\x00\xf0\x3f'; }
{ call setActiveShowPlaying 1; int 1; call setActiveShowPlaying 1; int 0; call activeShowPlaying 0
} >"$calls/playing"
{ call newSerializedShow 0; } >"$calls/save"
{ call addInsertRequest 6; int 1; int 0; int 0; int 5; text "(color: (0.0 0.0 0.0))"; text ""
  call insertRequestReady 1; int 1890; call completeInsertRequest 1; int 1890
  call completeInsertRequest 1; int -1; call completeOpenShowRequest 1; int 7
} >"$calls/insert"
{ call renderPosterImages 3; int 1; int 125; int 75; call readPosterImagesPosition 1; int 0
  call readPosterImagesData 1; int 0; call readPosterImagesData 1; int 1
} >"$calls/posters"
{ call fireMenuEvent 1; text ID_EDIT_UNDO; call fireMenuEvent 1; text "This menu doesn't exist"
} >"$calls/menu"
{ call setMusic 1; text comedy.wav; call setMusic 1; text ""; call setBackgroundImage 2; int 0
  text "Evening Sky.jpg"
} >"$calls/music"
{ call openTempShow 3; text show.zes; text show.zes; int 1; call openTempShow 3; text ../x.zes
  text y.zes; int 1; call addIconRenderRequest 6; int 31; int 10; text ""; text icon.jpg; one; int 0
  call completeIconRenderRequest 3; int 1; int 0; one
} >"$calls/paths"
{ call variationString 3; int 0; int 7; int 1; call setEphemeralProperty 3; int 0; text a; text b
  call numUndoRecords 2; int 0; int 3; call getLogoImage 1; int 0; call GetFireworkInfo 2; int 0
  int 2; call setSobInstanceLaunchAngle 3; int 0; int 1; one; call addToSelectionSet 4; int 0
  int 1; flag 1; flag 0; call musicRequestProgress 1; flag 1
} >"$calls/bound"
{ call setLocalizerTranslations 1; text "hello##goodbye"; call log 1; text line; call getLogData 0
  call setUserInteractionMode 1; int 5; call setPluginShouldUpdateCursor 1; flag 1
} >"$calls/page"
# A report as a page writes one, and the PDF calls that fail: before a document or a page, out of
# range, and saving outside documents/ or over a folder.
{ call pdfStartDocument 0; call pdfSetEncoderName 1; text "##codePage1252"
  call pdfLoadFontFromFile 1; text '\fonts\FreeSans.ttf'; call pdfStartPage 2; int 0; int 1
  call pdfSetFontName 1; text Helvetica-Bold; call pdfBeginText 0; call pdfTextOut 3; int 40; one
  text "Cue 1"; call pdfEndText 0; call pdfSetLineWidth 1; one
  call pdfSetStrokeColor 3; int 255; int 0; int 0; call pdfMoveTo 2; int 10; int 10
  call pdfLineTo 2; int 100; one; call pdfStroke 0; call pdfRectangle 4; int 1; int 2; int 3; int 4
  call pdfFill 0; call pdfSaveDocument 1; text report.pdf
} >"$calls/pdf"
{ call pdfTextOut 3; int 1; int 2; text x; call pdfStartDocument 0; call pdfFill 0
  call pdfSetEncoderName 1; text "##codePage932"; call pdfStartPage 2; one; one
  call pdfSetFillColor 3; int 0; int 256; int 0; call pdfCurveTo 6; int 1; int 2; int 3; int 4; one
  one; call pdfEndText 0; call pdfSaveDocument 1; text '..\report.pdf'; call pdfSaveDocument 1
  text /tmp/report.pdf; call pdfSaveDocument 1; text .; call pdfLoadFontFromFile 1; text '\..\x.ttf'
} >"$calls/pdf-refused"
{ call noSuchMethod 0; printf '\xff\x00'; call runTestSuite 1; int 0; } >"$calls/refused"
# The event handler's seeds are a window record (x, y, width, height) and XEvent records of 192
# bytes, zero but for 32-bit little-endian fields at the byte offsets of their x86-64 layout: the
# type at 0; for keys and buttons the time at 56, x and y at 64 and 68, the state at 80, the
# keycode or button at 84; for a crossing x and y at 64 and 68; for a paint the drawable at 32,
# the area at 40, 44, 48 and 52.
events=$corpus/x-event-fuzz
mkdir -p "$events"
words() { local w; for w in "$@"; do hex $((w & 255)) $(((w >> 8) & 255)) $(((w >> 16) & 255)) $(((w >> 24) & 255)); done; }
xevent() {
    local -a bytes
    local i
    for ((i = 0; i < 192; i++)); do bytes[i]=0; done
    while (($# >= 2)); do
        for ((i = 0; i < 4; i++)); do bytes[$1 + i]=$((($2 >> (8 * i)) & 255)); done
        shift 2
    done
    hex "${bytes[@]}"
}
button() { xevent 0 "$1" 56 "$2" 64 "$3" 68 "$4" 80 "$5" 84 "$6"; }
key() { xevent 0 "$1" 80 "$2" 84 "$3"; }
{ words 10 5 200 100; xevent 0 6 64 50 68 40; button 4 1000 50 40 0 1; button 5 1100 50 40 256 1
  button 4 1200 51 40 0 1; button 5 1250 51 40 256 1; button 4 1300 51 40 0 4
  button 4 1400 51 40 0 5; button 4 1500 60 45 1 3; button 5 1600 60 45 1024 3
  xevent 0 7 64 20 68 20; xevent 0 8 64 300 68 20
} >"$events/mouse"
{ words 0 0 64 64; key 2 0 97; key 2 0 97; key 3 0 97; key 2 0 65505; key 2 8 120; key 2 0 65479
  key 2 4 97; key 2 0 16778262; xevent 0 10; key 3 0 65505
} >"$events/keys"
{ words 30 20 320 180; xevent 0 13 32 77 48 700 52 400; xevent 0 13 32 77 40 100 44 50 48 2 52 1
  xevent 0 13 40 -50 44 -50 48 60 52 60; xevent 0 13 40 -2147483648 48 2147483647 52 2147483647
} >"$events/paint"
{ words -2147483648 2147483647 512 512; xevent 0 15 8 1 24 305419896; xevent 0 12; xevent 0 33
  xevent 0 0; xevent 0 1; xevent 0 36; xevent 0 -1; xevent 0 9; button 4 0 2147483647 -2147483648 0 2
} >"$events/other"
