#!/usr/bin/env bash
# Runs a command with a window manager on the current X display, so that windows can be
# maximised: with-window-manager.sh OPENBOX COMMAND [ARGS...]. The command's exit status is
# this script's.
set -u
wm=$1
shift
"$wm" --sm-disable >/dev/null 2>&1 &
wm_pid=$!
trap 'kill "$wm_pid" 2>/dev/null; wait "$wm_pid" 2>/dev/null' EXIT
"$@"
