#!/usr/bin/env python3
"""Serves the page's static folder, with the types browsers need (.wasm as application/wasm,
the manifest as application/manifest+json), whatever this machine's own list of types says.

serve.py DIR [ADDRESS:]PORT
  ADDRESS defaults to localhost (this machine alone); 0.0.0.0 (or a network card's address)
  serves the other machines of the network. PORT 0 takes a free port. The address served is
  printed first, as http://HOST:PORT/.
"""
import functools
import http.server
import socket
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".svg": "image/svg+xml",
    ".png": "image/png",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        # The service worker and the page are looked at again at each visit (a new build is
        # seen at once); what they then load is named by the build.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def main(folder, where):
    address, _, port = where.rpartition(":")
    address = address.strip("[]") or "localhost"
    if not port.isdigit():
        sys.exit(f"serve.py: {where!r} is not [ADDRESS:]PORT")
    class Server(http.server.ThreadingHTTPServer):
        address_family = socket.AF_INET6 if ":" in address else socket.AF_INET

    handler = functools.partial(Handler, directory=folder)
    with Server((address, int(port)), handler) as server:
        host, bound = server.server_address[:2]
        shown = f"[{host}]" if ":" in host else host
        print(f"http://{shown}:{bound}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
