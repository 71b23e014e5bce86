#!/bin/sh
# Runs a window test (and its discovery) on a private X server. game_test's WRAPPER takes one
# word, so the server's arguments live here.
exec xvfb-run -a -s "-screen 0 1280x720x24" "$@"
