#!/usr/bin/env python3
"""Serves the page on the loopback address, as a web server would.

.wasm goes out as application/wasm (browsers compile it only then) and the
manifest as application/manifest+json; a file with a .gz copy beside it goes
out compressed to a browser that takes gzip. Every answer asks the browser to
check again, so a rebuilt page shows at the next load.

usage: serve.py PAGE_DIR [PORT] [HOST]
"""
import http.server
import os
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".html": "text/html; charset=utf-8",
    ".png": "image/png",
}


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        packed = path + ".gz"
        if "gzip" not in self.headers.get("Accept-Encoding", "") or not os.path.isfile(packed):
            return super().send_head()
        content = open(packed, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(os.fstat(content.fileno()).st_size))
        self.end_headers()
        return content

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if os.environ.get("RIMSHOT_SERVE_QUIET") != "1":
            super().log_message(format, *args)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    page = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    host = sys.argv[3] if len(sys.argv) > 3 else "127.0.0.1"
    handler = lambda *args, **kwargs: PageHandler(*args, directory=page, **kwargs)
    server = http.server.ThreadingHTTPServer((host, port), handler)
    print(f"Rimshot is served on http://{host}:{server.server_address[1]}/", flush=True)
    server.serve_forever()


main()
