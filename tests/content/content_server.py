#!/usr/bin/env python3
"""Fault-injecting content server for the download tests.

Listens on 127.0.0.1 on a free port and prints the port on its first output line. Pictures are
made on request; the first path segment chooses how the request is answered:

  /img/<w>x<h>/<name>     a PNG of that size (opaque, one colour per name)
  /html/<name>            an HTML page with status 200 and an image content type (captive portal)
  /missing/<name>         404            /error/<name>     500
  /cut/<name>             a PNG whose body stops half-way (the connection closes)
  /slow/<name>            answers after 30 seconds
  /huge/<name>            300 000 bytes of a PNG-looking body
  /giant/<name>           a PNG header that claims 100000 x 100000 pixels
  /redirect-ftp/<name>    302 to an ftp address; /redirect-file/<name>: 302 to a file address
  /text/<name>            the query text ?body=... as the body (catalogues)
  /hits/<path>            how many times <path> was requested so far
Runs until it is terminated, or until the process that started it is gone.
"""
import http.server
import os
import socketserver
import struct
import sys
import threading
import time
import urllib.parse
import zlib

HITS = {}
LOCK = threading.Lock()


def png(width, height, colour):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    row = b"\x00" + bytes(colour) * width
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(row * height)) +
            chunk(b"IEND", b""))


def colour_of(name):
    h = zlib.crc32(name.encode("utf-8"))
    return (h & 0xFF, (h >> 8) & 0xFF, (h >> 16) & 0xFF, 255)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    wbufsize = 1 << 16
    disable_nagle_algorithm = True

    def log_message(self, *args):
        pass

    def reply(self, status, body, content_type="image/png", extra=None):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for name, value in (extra or {}).items():
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        parsed = urllib.parse.urlsplit(self.path)
        parts = parsed.path.lstrip("/").split("/")
        kind, rest = parts[0], parts[1:]
        if kind == "hits":
            with LOCK:
                count = HITS.get("/" + "/".join(rest), 0)
            return self.reply(200, str(count).encode(), "text/plain")
        with LOCK:
            HITS[parsed.path] = HITS.get(parsed.path, 0) + 1
        name = rest[-1] if rest else ""
        if kind == "img":
            w, h = (int(v) for v in rest[0].split("x"))
            return self.reply(200, png(w, h, colour_of(name)))
        if kind == "html":
            return self.reply(200, b"<html><body>Please sign in to the wifi</body></html>", "image/png")
        if kind == "missing":
            return self.reply(404, b"not found", "text/plain")
        if kind == "error":
            return self.reply(500, b"server trouble", "text/plain")
        if kind == "cut":
            body = png(64, 64, colour_of(name))
            self.send_response(200)
            self.send_header("Content-Type", "image/png")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            self.close_connection = True
            return None
        if kind == "slow":
            time.sleep(30)
            return self.reply(200, png(8, 8, colour_of(name)))
        if kind == "huge":
            return self.reply(200, b"\x89PNG\r\n\x1a\n" + b"x" * 300_000)
        if kind == "giant":
            return self.reply(200, png(1, 1, colour_of(name)).replace(
                struct.pack(">II", 1, 1), struct.pack(">II", 100000, 100000), 1))
        if kind == "redirect-ftp":
            return self.reply(302, b"moved", "text/plain", {"Location": "ftp://127.0.0.1/" + name})
        if kind == "redirect-file":
            return self.reply(302, b"moved", "text/plain", {"Location": "file:///etc/hostname"})
        if kind == "text":
            body = urllib.parse.parse_qs(parsed.query).get("body", [""])[0]
            return self.reply(200, body.encode("utf-8"), "application/json")
        return self.reply(404, b"unknown route", "text/plain")


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def watch_parent(server, parent, limit_seconds=600):
    started = time.monotonic()
    while os.getppid() == parent and time.monotonic() - started < limit_seconds:
        time.sleep(0.5)
    server.shutdown()


def main():
    server = Server(("127.0.0.1", 0), Handler)
    threading.Thread(target=watch_parent, args=(server, os.getppid()), daemon=True).start()
    print(server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
