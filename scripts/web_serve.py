#!/usr/bin/env python3
"""Serves the web build on 127.0.0.1: the folder given, gzip-compressed when the browser accepts
it (each file compressed once and kept in memory), with the types the page needs. Prints one
line with the address to open.
    python3 scripts/web_serve.py build-web/app [--port 8080]"""
import argparse
import gzip
import http.server
import os
import sys
import threading

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream", ".png": "image/png", ".json": "application/json"}
SERVED = ("index.html", "strikecolumn.js", "strikecolumn.wasm", "strikecolumn.data",
          "strikecolumn-data.js", "bare.html", "bare.js", "bare.wasm")


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."
    cache = {}
    lock = threading.Lock()

    def log_message(self, fmt, *args):
        pass

    def body(self, name):
        path = os.path.join(self.root, name)
        stamp = os.stat(path).st_mtime_ns
        with self.lock:
            hit = self.cache.get(name)
            if hit and hit[0] == stamp:
                return hit[1], hit[2]
        with open(path, "rb") as f:
            raw = f.read()
        packed = gzip.compress(raw, 6)
        with self.lock:
            self.cache[name] = (stamp, raw, packed)
        return raw, packed

    def answer(self, with_body):
        name = self.path.split("?", 1)[0].lstrip("/") or "index.html"
        # Only the build's own files: no other path of the machine is ever read.
        if name not in SERVED or not os.path.isfile(os.path.join(self.root, name)):
            self.send_error(404)
            return
        raw, packed = self.body(name)
        gz = "gzip" in self.headers.get("Accept-Encoding", "")
        data = packed if gz else raw
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(name)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(len(data)))
        if gz:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if with_body:
            self.wfile.write(data)

    def do_GET(self):
        self.answer(True)

    def do_HEAD(self):
        self.answer(False)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("root")
    ap.add_argument("--port", type=int, default=8080)
    a = ap.parse_args()
    Handler.root = os.path.abspath(a.root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", a.port), Handler)
    print(f"Strike Column: open http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
