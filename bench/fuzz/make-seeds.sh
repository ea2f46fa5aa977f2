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
