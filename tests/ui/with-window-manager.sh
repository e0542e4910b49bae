#!/usr/bin/env bash
# Runs a command with a window manager on the current X display, so that windows can be
# maximised and minimised: with-window-manager.sh OPENBOX COMMAND [ARGS...]. The command starts
# once the window manager runs (a window shown before would never be activated), or after 30 s,
# or at once when the window manager cannot start. The command's exit status is this script's.
set -u
wm=$1
shift
ready=$(mktemp -d /tmp/gemora-wm-XXXXXX)
# The window manager's own settings, with its iconify animation off: a window minimised or shown
# again is so at once, and no frame on its way passes under the pointer or takes the focus later.
config=()
if [ -r /etc/xdg/openbox/rc.xml ]; then
  sed 's#<animateIconify>yes</animateIconify>#<animateIconify>no</animateIconify>#' /etc/xdg/openbox/rc.xml >"$ready/rc.xml"
  config=(--config-file "$ready/rc.xml")
fi
"$wm" "${config[@]}" --sm-disable --startup "touch $ready/up" >/dev/null 2>&1 &
wm_pid=$!
trap 'kill "$wm_pid" 2>/dev/null; wait "$wm_pid" 2>/dev/null; rm -rf "$ready"' EXIT
for _ in $(seq 300); do
  [ -e "$ready/up" ] && break
  kill -0 "$wm_pid" 2>/dev/null || break
  sleep 0.1
done
"$@"
