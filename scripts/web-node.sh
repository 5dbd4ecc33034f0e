#!/usr/bin/env bash
# Runs a program of the web build under node: scripts/web-node.sh PROGRAM.js [ARGS...]
# This emscripten's output needs node's experimental fetch off, and its modules from Debian.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
exec node --no-experimental-fetch "$@"
