#!/usr/bin/env bash
# Starts the game in a window, or headless with the autoplay bot when there is no display.
bin=$1; shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running headless with the autoplay bot (--headless --autoplay)."
  case " $* " in *" --quit-after "*) ;; *) set -- --quit-after 120 "$@" ;; esac
  exec "$bin" --headless --autoplay "$@"
fi
exec "$bin" "$@"
