#!/usr/bin/env bash
# Whole-process peak memory of the game in a window in the heaviest level
# (Desert 12), high and low graphics, 600 frames each (goal: 200 MB).
# Needs xvfb-run and GNU time. Usage: [RIDGELINE_SCREEN=1920x1080] bench/process_memory.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
store="$work/prefs.db"
cat >"$work/set.rls" <<'SCRIPT'
click AdsManager/GDPR/Panel/PersonalButton
ad ready off
until-scene Menu 20
set-pref int LastStoryIndex 1
set-pref int 1LastLevelIndex 11
set-pref int LevelToPlay 12
SCRIPT
"$build/ridgeline" --headless --prefs "$store" --script "$work/set.rls" >/dev/null
for quality in 1 0; do
  echo "set-pref int GraphicHighLow $quality" >"$work/quality.rls"
  "$build/ridgeline" --headless --prefs "$store" --script "$work/quality.rls" >/dev/null
  peak=$(xvfb-run -a -s "-screen 0 ${RIDGELINE_SCREEN:-1280x720}x24" /usr/bin/time -f %M \
           "$build/ridgeline" --prefs "$store" --scene StoryDesert --quit-after-frames 600 --mute ${RIDGELINE_SCREEN:+--size "$RIDGELINE_SCREEN"} 2>&1 >/dev/null | tail -1)
  echo "graphics $([ "$quality" = 1 ] && echo high || echo low): peak resident $((peak / 1024)) MB"
done
