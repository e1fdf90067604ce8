#!/usr/bin/env bash
# Starts the editor; explains in one line what to do when there is no display.
set -u
exe=$1; shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "tessaro: no display found (DISPLAY is not set); run it under a virtual display instead: xvfb-run -a make run" >&2
  exit 1
fi
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
exec "$exe" "$@"
