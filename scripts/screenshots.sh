#!/usr/bin/env bash
# Screenshots of Zelvor under Xvfb with a window manager (openbox), for checking the window by
# eye; CI does not run this. Pictures:
#   splash-1s.png          the splash one second after the program starts
#   default-*.png          every page and sub-page, the window at the size it opens with
#   1366x768-*.png         the same on a 1366 x 768 screen
#   1920x1080-*.png        the same with the window as large as a 1920 x 1080 screen allows
#   *-message.png          what "Vereinsdaten vom KVQ neu Laden" says when the intranet is away
#
#   scripts/screenshots.sh [build folder] [picture folder] [display]
# The intranet simulator listens on the port of the intranet address the build was made with.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath -m "${1:-build}")
out=$(realpath -m "${2:-/tmp/zelvor-screenshots}")
display=${3:-:99}
bash scripts/install-deps.sh xdotool openbox imagemagick
mkdir -p "$out"

url=$(sed -n 's/^ZELVOR_INTRANET_URL:[A-Z]*=//p' "$build/CMakeCache.txt")
port=${url##*:}
port=${port%%/*}
[[ "$port" =~ ^[0-9]+$ ]] || port=8088

pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    pids=()
}
trap cleanup EXIT

start_screen() { # geometry
    Xvfb "$display" -screen 0 "$1x24" -nolisten tcp &
    pids+=($!)
    for _ in $(seq 1 50); do
        DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 && break
        sleep 0.1
    done
    DISPLAY=$display openbox &
    pids+=($!)
    sleep 1
}

"$build/zelvor-intranet-sim" --port "$port" --quiet &
sim=$!
for _ in $(seq 1 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.1
done

# The splash, one second after start: the program runs from a scratch folder (its database
# lies beside it) and is ended after the picture.
start_screen 1366x768
scratch=$(mktemp -d)
cp "$build/zelvor" "$scratch/"
DISPLAY=$display "$scratch/zelvor" &
zelvor=$!
sleep 1
import -window root -display "$display" "$out/splash-1s.png"
kill "$zelvor" 2>/dev/null || true
wait "$zelvor" 2>/dev/null || true
rm -rf "$scratch"
cleanup

for screen in "1920x1200 default" "1366x768 1366x768" "1920x1080 1920x1080 fill"; do
    read -r geometry prefix fill <<<"$screen"
    start_screen "$geometry"
    # In the build folder: the copies of the downloaded documents land beside the program.
    (cd "$build" && DISPLAY=$display ./zelvor-screenshots "$out" "$prefix" ${fill:+"$fill"})
    cleanup
done

kill "$sim" 2>/dev/null || true
wait "$sim" 2>/dev/null || true
echo "Pictures in $out"
