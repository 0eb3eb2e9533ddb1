#!/bin/sh
# Runs a test of the display pass: with no X display to run it on (DISPLAY
# unset, as in a plain terminal session) it is reported as skipped (77).
[ -n "${DISPLAY:-}" ] || { echo "no display (DISPLAY is not set): skipped"; exit 77; }
exec "$@"
