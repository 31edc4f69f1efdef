#!/usr/bin/env bash
# Starts the game in a window, or headless with the autoplay bot when there is no display.
bin=$1; shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running headless with the autoplay bot (--headless --autoplay)."
  exec "$bin" --headless --autoplay --quit-after 120 "$@"
fi
exec "$bin" "$@"
