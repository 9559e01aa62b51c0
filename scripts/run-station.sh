#!/usr/bin/env bash
# Installs what is missing, builds, and starts the station against the
# bundled switcher simulator. Stopping the station stops the simulator.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh release

demo=build/demo
mkdir -p "$demo"
# The demo's own working folder: its settings choose the network link to the simulator.
if [ ! -f "$demo/setting.data" ]; then
  printf '{\n    "connectType": 1,\n    "currentIP": "127.0.0.1"\n}\n' > "$demo/setting.data"
fi
cp build/release/bin/Tarvex "$demo/Tarvex"

sim_log="$demo/switcher-sim.log"
build/release/bin/switcher-sim --model "${TARVEX_DEMO_MODEL:-ZX12}" --pty > "$sim_log" 2>&1 &
sim_pid=$!
stop_simulator() { kill "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true; }
trap stop_simulator EXIT INT TERM
for _ in $(seq 50); do
  grep -q '^pty: ' "$sim_log" 2>/dev/null && break
  sleep 0.1
done
if ! kill -0 "$sim_pid" 2>/dev/null; then
  echo "the switcher simulator did not start:" >&2
  cat "$sim_log" >&2
  exit 1
fi
pty=$(sed -n 's/^pty: //p' "$sim_log")
echo "switcher simulator: TCP 127.0.0.1:8080, serial $pty, traffic log $sim_log"
echo "click \"Connect\" on the Setting page to drive it"

# Offer the simulator's pseudo-terminal among the serial ports too.
cd "$demo"
TARVEX_EXTRA_SERIAL_PORTS="$pty" ./Tarvex "$@" && status=0 || status=$?
exit "$status"
