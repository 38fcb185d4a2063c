#!/usr/bin/env python3
"""Local, fault-injecting web server for the web request and download tests.

Listens on 127.0.0.1 on a free port and prints the port on its first output line. Routes cover
the cases a download must survive: text, bytes, a PNG, errors, redirects, slowness, oversized
bodies and garbage pictures.

Whole paths:
  /text  /bytes  /picture.png  /garbage.png  /missing (404)  /error (500)  /slow  /big
  /big-chunked  /redirect-loop  /redirect-file  /redirect/<n>  /chunked/<n>  /sized/<n>  /echo
Pictures made on request; the first path segment chooses how the request is answered:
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


def png_of_scanlines(width, height, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def png(width, height, rows):
    """PNG bytes of RGBA rows given top row first, as the format stores them."""
    return png_of_scanlines(width, height, b"".join(b"\x00" + bytes(sum(row, ())) for row in rows))


def filled_png(width, height, colour):
    """PNG bytes of one RGBA colour all over."""
    return png_of_scanlines(width, height, (b"\x00" + bytes(colour) * width) * height)


def colour_of(name):
    h = zlib.crc32(name.encode("utf-8"))
    return (h & 0xFF, (h >> 8) & 0xFF, (h >> 16) & 0xFF, 255)


# Top row: red, green; bottom row: blue, half-transparent white.
PICTURE = png(2, 2, [[(255, 0, 0, 255), (0, 255, 0, 255)], [(0, 0, 255, 255), (255, 255, 255, 128)]])
TEXT = "hello, fernlark \u2713".encode("utf-8")
BIG = 300_000


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # Whole responses in one write and no Nagle delay: redirect chains stay quick.
    wbufsize = 1 << 16
    disable_nagle_algorithm = True

    def log_message(self, *args):
        pass

    def reply(self, status, body, content_type="application/octet-stream", extra=None):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for name, value in (extra or {}).items():
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def redirect(self, location):
        self.reply(302, b"moved", "text/plain", {"Location": location})

    def do_GET(self):
        parsed = urllib.parse.urlsplit(self.path)
        if parsed.path.startswith("/hits/"):
            with LOCK:
                count = HITS.get(parsed.path[len("/hits"):], 0)
            return self.reply(200, str(count).encode(), "text/plain")
        with LOCK:
            HITS[parsed.path] = HITS.get(parsed.path, 0) + 1
        path = self.path
        if path == "/text":
            return self.reply(200, TEXT, "text/plain; charset=utf-8")
        if path == "/bytes":
            return self.reply(200, bytes(range(256)))
        if path == "/picture.png":
            return self.reply(200, PICTURE, "image/png")
        if path == "/garbage.png":
            return self.reply(200, b"this is not a picture at all", "image/png")
        if path == "/missing":
            return self.reply(404, b"no such page", "text/plain")
        if path == "/error":
            return self.reply(500, b"server trouble", "text/plain")
        if path == "/redirect-loop":
            return self.redirect("/redirect-loop")
        if path == "/redirect-file":
            return self.redirect("file:///etc/hostname")
        if path.startswith("/redirect/"):
            left = int(path.rsplit("/", 1)[1])
            return self.redirect("/text" if left <= 1 else "/redirect/%d" % (left - 1))
        if path == "/slow":
            time.sleep(30)
            return self.reply(200, b"too late", "text/plain")
        if path == "/big":
            return self.reply(200, b"x" * BIG)
        if path == "/big-chunked":
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            piece = b"y" * 10_000
            for _ in range(BIG // len(piece)):
                self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
            self.wfile.write(b"0\r\n\r\n")
            return None
        if path.startswith("/chunked/") or path.startswith("/sized/"):
            # N bytes of the pattern i % 251, chunked (size unknown up front) or with a length.
            size = int(path.rsplit("/", 1)[1])
            body = bytes(i % 251 for i in range(251)) * (size // 251 + 1)
            body = body[:size]
            if path.startswith("/sized/"):
                return self.reply(200, body)
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            for start in range(0, size, 65536):
                piece = body[start:start + 65536]
                self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
            self.wfile.write(b"0\r\n\r\n")
            return None
        if path.startswith("/echo"):
            lines = [self.requestline] + ["%s: %s" % (k, v) for k, v in self.headers.items()]
            return self.reply(200, "\n".join(lines).encode("utf-8"), "text/plain")
        return self.picture_route(parsed)

    def picture_route(self, parsed):
        parts = parsed.path.lstrip("/").split("/")
        kind, rest = parts[0], parts[1:]
        name = rest[-1] if rest else ""
        if kind == "img":
            w, h = (int(v) for v in rest[0].split("x"))
            return self.reply(200, filled_png(w, h, colour_of(name)), "image/png")
        if kind == "html":
            return self.reply(200, b"<html><body>Please sign in to the wifi</body></html>", "image/png")
        if kind == "missing":
            return self.reply(404, b"not found", "text/plain")
        if kind == "error":
            return self.reply(500, b"server trouble", "text/plain")
        if kind == "cut":
            body = filled_png(64, 64, colour_of(name))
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
            return self.reply(200, filled_png(8, 8, colour_of(name)), "image/png")
        if kind == "huge":
            return self.reply(200, b"\x89PNG\r\n\x1a\n" + b"x" * 300_000, "image/png")
        if kind == "giant":
            return self.reply(200, filled_png(1, 1, colour_of(name)).replace(
                struct.pack(">II", 1, 1), struct.pack(">II", 100000, 100000), 1), "image/png")
        if kind == "redirect-ftp":
            return self.redirect("ftp://127.0.0.1/" + name)
        if kind == "redirect-file":
            return self.redirect("file:///etc/hostname")
        if kind == "text":
            body = urllib.parse.parse_qs(parsed.query).get("body", [""])[0]
            return self.reply(200, body.encode("utf-8"), "application/json")
        return self.reply(404, b"unknown route", "text/plain")


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def watch_parent(server, parent, limit_seconds=600):
    """Stops the server when the test that started it is gone, or after a generous time."""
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
