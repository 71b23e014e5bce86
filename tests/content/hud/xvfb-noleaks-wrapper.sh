#!/bin/sh
# The mini map's window test on a private X server, with the sanitizer's leak check off: the
# session bus and driver state that the window's system libraries open are never released at exit.
# Memory errors are still caught.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export ASAN_OPTIONS
exec xvfb-run -a -s "-screen 0 1280x720x24" "$@"
