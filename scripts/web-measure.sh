#!/usr/bin/env bash
# The web build's figures for docs/performance.md: the download (gzip sizes of the module, its
# loader and the asset pack, as the page server sends them), the time from navigation to the
# first drawn frame against a bare SDL page built the same way (bench/bare/web_bare.cpp), and
# the frame time of a heavy battle, in headless Chromium as a phone.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
export NODE_PATH=/usr/share/nodejs SC_PUPPETEER_DIR=$PWD/build-web/web-test/node_modules
bash scripts/web-test.sh >/dev/null  # builds the page and installs the browser test's modules
cmake --build build-web -j "$JOBS" --target sc_bare_web >/dev/null
echo "== download (bytes, gzip -6 as served)"
python3 - <<'PY'
import gzip, os
for f in ["strikecolumn.wasm", "strikecolumn.js", "strikecolumn.data", "strikecolumn-data.js", "index.html"]:
    raw = open(os.path.join("build-web/app", f), "rb").read()
    print(f"{f:24} {len(raw):>9} raw {len(gzip.compress(raw, 6)):>9} gzip")
PY
log=$(mktemp)
python3 scripts/web_serve.py build-web/app --port 0 >"$log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 50); do grep -q "open http" "$log" && break; sleep 0.1; done
url=$(grep -o 'http://[^ ]*' "$log" | head -1)
node tests/web/measure.mjs "$url" "$@"
