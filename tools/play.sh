#!/usr/bin/env bash
# Runs a show: installs the packages the build needs and builds the release preset (as
# tools/test.sh does), then runs fireworks-player with the arguments, or with the demo show
# data/shows/Demo.zes when they name no show. Where there is no display to open a window on, the
# demo (or the show named) is recorded to Demo.avi, with four posters beside it in Demo-posters/,
# in the folder the command was started from, and the command says where they are.
#
#   bash tools/play.sh [fireworks-player's arguments]
set -euo pipefail
here=$(pwd)
cd "$(dirname "$0")/.."
root=$(pwd)
bash tools/install-packages.sh
cmake --preset release >/dev/null
cmake --build --preset release --target fireworks-player
player=$root/build/release/fireworks-player
cd "$here"

# The show the arguments name: the argument that is no option and no value of the option before
# it; nothing when they name none.
show_of() {
    local skip=0 argument
    for argument in "$@"; do
        if ((skip > 0)); then
            skip=$((skip - 1))
            continue
        fi
        case "$argument" in
            --record | --width | --to | --audio | --quit-after) skip=1 ;;
            --posters) skip=2 ;;
            -*) ;;
            *) echo "$argument" ;;
        esac
    done
}

arguments=("$@")
show=$(show_of "$@")
if [[ -z "$show" ]]; then
    show=$root/data/shows/Demo.zes
    arguments+=("$show")
fi
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" || " $* " == *" --record "* ||
    " $* " == *" --help "* || " $* " == *" --version "* ]]; then
    exec "$player" "${arguments[@]}"
fi
echo "play.sh: no display to show the window on; recording $show instead"
"$player" --record Demo.avi --posters 4 Demo-posters "$show"
echo "play.sh: the video is $here/Demo.avi, its posters are in $here/Demo-posters/"
