#!/usr/bin/env bash
# Runs a command with a window manager on the current X display, so that windows can be
# maximised and minimised: with-window-manager.sh WM COMMAND [ARGS...], WM the path of openbox,
# xfwm4, icewm or fluxbox. The command starts once the window manager runs (a window shown before
# would never be activated), or after 30 s, or at once when the window manager cannot start.
# The command's exit status is this script's.
set -u
wm=$1
shift
ready=$(mktemp -d /tmp/gemora-wm-XXXXXX)
case "$(basename "$wm")" in
  openbox)
    # Its own settings, with its iconify animation off: a window minimised or shown again is so
    # at once, and no frame on its way passes under the pointer or takes the focus later.
    # GEMORA_OPENBOX_THEME names another of its themes, whose frame has other extents (Natura's
    # are fluxbox's: 1, 1, 20, 4).
    config=()
    if [ -r /etc/xdg/openbox/rc.xml ]; then
      sed -e 's#<animateIconify>yes</animateIconify>#<animateIconify>no</animateIconify>#' \
        -e "s#<name>Clearlooks</name>#<name>${GEMORA_OPENBOX_THEME:-Clearlooks}</name>#" \
        /etc/xdg/openbox/rc.xml >"$ready/rc.xml"
      config=(--config-file "$ready/rc.xml")
    fi
    "$wm" "${config[@]}" --sm-disable --startup "touch $ready/up" >/dev/null 2>&1 &
    ;;
  xfwm4)
    # It keeps its settings in a session bus service, without which it does not start.
    start_xfwm4() { dbus-run-session -- "$wm" --compositor=off --sm-client-disable >/dev/null 2>&1 & }
    start_xfwm4
    ;;
  icewm)
    # Its settings as installed, none of the user's; its task bar stays, as on a desktop.
    start_icewm() { ICEWM_PRIVCFG="$ready/icewm" "$wm" >/dev/null 2>&1 & }
    start_icewm
    ;;
  *)
    "$wm" >/dev/null 2>&1 &
    ;;
esac
wm_pid=$!
trap 'pkill -P "$wm_pid" 2>/dev/null; kill "$wm_pid" 2>/dev/null; wait "$wm_pid" 2>/dev/null; rm -rf "$ready"' EXIT
# Openbox is up once it runs its start-up command, fluxbox once it has written the last of its
# root window's properties (the active window; it names itself first, and takes windows only
# later), the others once they name themselves on the root window.
case "$(basename "$wm")" in
  openbox) running() { [ -e "$ready/up" ]; } ;;
  fluxbox) running() { xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | grep -q 'window id'; } ;;
  *) running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; } ;;
esac
wait_running() {
  for _ in $(seq 300); do
    running && break
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
}
wait_running
# On busy cores xfwm4 can name itself and then never take a window, and icewm names itself before
# it takes windows. Each is up once it lists a probe window among its clients; otherwise it is
# started again, twice at most.
if [ "$(basename "$wm")" = xfwm4 ] || [ "$(basename "$wm")" = icewm ]; then
  manages() {
    xmessage -name gemora-wm-probe probe >/dev/null 2>&1 &
    local probe=$! managed=1
    for _ in $(seq 200); do
      if xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q 'window id'; then managed=0; break; fi
      sleep 0.1
    done
    kill "$probe" 2>/dev/null
    wait "$probe" 2>/dev/null
    # The probe's window gone from the list: the command's windows start alone.
    for _ in $(seq 50); do
      xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q 'window id' || break
      sleep 0.1
    done
    return $managed
  }
  for _ in 1 2; do
    manages && break
    pkill -P "$wm_pid" 2>/dev/null; kill "$wm_pid" 2>/dev/null; wait "$wm_pid" 2>/dev/null
    "start_$(basename "$wm")"
    wm_pid=$!
    wait_running
  done
fi
"$@"
