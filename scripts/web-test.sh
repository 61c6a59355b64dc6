#!/usr/bin/env bash
# The web build played by touch in headless Chromium (tests/web/play.mjs): builds it
# (scripts/web.sh --build-only), installs puppeteer-core under build-web/, serves the page on
# 127.0.0.1 and plays it as a phone in landscape; then a browser that refuses storage (played
# with the mouse), a pack whose download breaks off, and a server without the asset pack.
# Screenshots go to build-web/screens/ (docs/screens/web_*.png are copies of them).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
bash scripts/web.sh --build-only
command -v node >/dev/null || bash scripts/packages.sh nodejs
command -v npm >/dev/null || bash scripts/packages.sh npm
export NODE_PATH=/usr/share/nodejs
mods=build-web/web-test
if ! cmp -s tests/web/package-lock.json "$mods/package-lock.json" 2>/dev/null || [ ! -d "$mods/node_modules" ]; then
  mkdir -p "$mods"
  cp tests/web/package.json tests/web/package-lock.json "$mods/"
  (cd "$mods" && npm ci --no-audit --no-fund --silent)
fi
export SC_PUPPETEER_DIR=$PWD/$mods/node_modules

serve() {  # folder -> sets url and server
  local log
  log=$(mktemp)
  python3 scripts/web_serve.py "$1" --port 0 >"$log" 2>&1 &
  server=$!
  for _ in $(seq 50); do grep -q "open http" "$log" && break; sleep 0.1; done
  url=$(grep -o 'http://[^ ]*' "$log" | head -1)
  rm -f "$log"
  [ -n "$url" ] || { echo "the page server did not start" >&2; kill "$server"; exit 1; }
}
servers=()
trap 'for s in "${servers[@]}"; do kill "$s" 2>/dev/null || true; done' EXIT

serve build-web/app
servers+=("$server")
echo "== the server: gzip where the browser accepts it, the file itself where not, nothing else"
python3 - "$url" build-web/app <<'PY'
import gzip, sys, urllib.error, urllib.request
url, root = sys.argv[1], sys.argv[2]
for name in ["strikecolumn.wasm", "strikecolumn.data", "index.html"]:
    raw = open(f"{root}/{name}", "rb").read()
    with urllib.request.urlopen(urllib.request.Request(url + name, headers={"Accept-Encoding": "gzip"})) as r:
        assert r.headers.get("Content-Encoding") == "gzip", name + ": not compressed"
        assert gzip.decompress(r.read()) == raw, name + ": compressed body differs"
    with urllib.request.urlopen(urllib.request.Request(url + name, headers={"Accept-Encoding": "identity"})) as r:
        assert r.headers.get("Content-Encoding") is None and r.read() == raw, name + ": plain body differs"
for bad in ["../CMakeCache.txt", "%2e%2e/CMakeCache.txt", "CMakeFiles/", "etc/passwd"]:
    try:
        urllib.request.urlopen(url + bad)
        raise SystemExit("the server gave " + bad)
    except urllib.error.HTTPError as e:
        assert e.code == 404, bad
print("served compressed, plain and nothing else as it should")
PY
echo "== a phone in landscape, by touch: title to a won mission 0, then a reload"
node tests/web/play.mjs "$url" --shots build-web/screens
echo "== a browser that refuses storage"
node tests/web/play.mjs "$url" --refuse-storage
echo "== an asset pack whose download breaks off"
node tests/web/play.mjs "$url" --broken-download

echo "== a server without the asset pack"
nopack=build-web/nopack
rm -rf "$nopack" && mkdir -p "$nopack"
for f in index.html strikecolumn.js strikecolumn.wasm strikecolumn-data.js; do
  ln -sf "$PWD/build-web/app/$f" "$nopack/$f"
done
serve "$nopack"
servers+=("$server")
node tests/web/play.mjs "$url" --missing-pack
echo "Web tests passed."
