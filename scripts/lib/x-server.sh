# Sourced by the test scripts: start_x_server starts a virtual X server of
# our own and exports DISPLAY, so window tests neither need nor disturb a
# desktop session; it is stopped when the script exits.
#
# The server picks its own free display and names it when it takes
# connections (-displayfd): two test runs started at once on one machine
# would otherwise both see the same display free, and the second run's
# window tests would share the first run's screen, focus and pointer.

start_x_server() {
  local named
  named=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$named" >/dev/null 2>&1 &
  xvfb_pid=$!
  # A loaded machine can take a while.
  for _ in $(seq 300); do
    if grep -q '^[0-9][0-9]*$' "$named"; then
      export DISPLAY=":$(head -n 1 "$named")"
      rm -f "$named"
      return 0
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$named"
  kill "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
  echo "warning: no X server could be started; window tests will be skipped" >&2
}
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT
