#!/usr/bin/env python3
"""A small HTTP server on 127.0.0.1 for the calendar source's tests.

Prints "PORT <n>" once it listens (and, where the openssl command makes a certificate,
"TLS <port> <certificate file>" first for the same answers over https), then serves
until it is killed. Each path is one way a calendar server answers, many of them
hostile (see answer() below); the query part is ignored, so that a test can put a
secret there and check that nothing shows it. "GET <path>" is printed as a request
arrives, "CLOSED <path>" once the client has closed the connection under an answer
that would never end by itself.
"""
import gzip
import http.server
import os
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import zlib

CALENDAR = (
    b"BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//server//EN\r\n"
    b"BEGIN:VEVENT\r\nUID:1@test\r\nDTSTAMP:20240305T000000Z\r\n"
    b"DTSTART:20240305T090000\r\nDTEND:20240305T100000\r\nSUMMARY:Meeting\r\n"
    b"END:VEVENT\r\nEND:VCALENDAR\r\n"
)
ETAG = '"v1"'
LAST_MODIFIED = "Tue, 05 Mar 2024 08:00:00 GMT"
HUGE = 30 * 1024 * 1024
PLAIN_PORT = 0  # the http server's port, for the redirects from https
TLS_PORT = 0


def gzip_bomb():
    """200 MB of spaces in a gzip stream of about 200 kB, made once."""
    if not hasattr(gzip_bomb, "bytes"):
        packer = zlib.compressobj(9, zlib.DEFLATED, 31)
        block = b" " * (1024 * 1024)
        parts = [packer.compress(block) for _ in range(200)]
        parts.append(packer.flush())
        gzip_bomb.bytes = b"".join(parts)
    return gzip_bomb.bytes


class Handler(http.server.BaseHTTPRequestHandler):
    # HTTP/1.0: the connection's end ends an answer without a length.
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def send(self, status, body=b"", kind="text/calendar; charset=utf-8", headers=()):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        print("GET %s" % path, flush=True)  # so that a test sees its request arrive
        try:
            self.answer(path)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            # The client gave up, as it should for the endless and huge answers.
            print("CLOSED %s" % path, flush=True)

    def endless(self, head, piece, pause=0.0):
        """Writes `head`, then `piece` again and again until the client closes."""
        self.wfile.write(head)
        while True:
            self.wfile.write(piece)
            self.wfile.flush()
            if pause:
                time.sleep(pause)

    def answer(self, path):
        if path == "/calendar.ics":
            if self.headers.get("If-None-Match") == ETAG:
                self.send_response(304)
                self.send_header("ETag", ETAG)
                self.end_headers()
            else:
                self.send(200, CALENDAR, headers=[("ETag", ETAG)])
        elif path == "/dated.ics":
            if self.headers.get("If-Modified-Since") == LAST_MODIFIED:
                self.send_response(304)
                self.end_headers()
            else:
                self.send(200, CALENDAR, headers=[("Last-Modified", LAST_MODIFIED)])
        elif path == "/missing.ics":
            self.send(404, b"no such calendar", "text/plain")
        elif path == "/private.ics":
            self.send(403, b"forbidden", "text/plain")
        elif path == "/broken.ics":
            self.send(500, b"server error", "text/plain")
        elif path == "/loop":
            self.send(302, headers=[("Location", "/loop")])
        elif path.startswith("/hops/"):
            left = int(path[len("/hops/"):])
            if left == 0:
                self.send(200, CALENDAR)
            else:
                self.send(302, headers=[("Location", "/hops/%d" % (left - 1))])
        elif path == "/endless.ics":
            # Headers, then a byte now and then, forever.
            self.send_response(200)
            self.send_header("Content-Type", "text/calendar")
            self.end_headers()
            self.wfile.write(b"BEGIN:VCALENDAR\r\n")
            while True:
                self.wfile.write(b" ")
                self.wfile.flush()
                time.sleep(0.05)
        elif path in ("/huge.ics", "/huge-declared.ics"):
            self.send_response(200)
            self.send_header("Content-Type", "text/calendar")
            if path == "/huge-declared.ics":
                self.send_header("Content-Length", str(HUGE))
            self.end_headers()
            chunk = b"X" * 65536
            for _ in range(HUGE // len(chunk)):
                self.wfile.write(chunk)
        elif path == "/chunked-endless.ics":
            self.endless(b"HTTP/1.1 200 OK\r\nContent-Type: text/calendar\r\n"
                         b"Transfer-Encoding: chunked\r\n\r\n",
                         b"10000\r\n" + b"X" * 0x10000 + b"\r\n")
        elif path == "/length-endless.ics":
            # A length no calendar has, then bytes as fast as they go.
            self.endless(b"HTTP/1.1 200 OK\r\nContent-Type: text/calendar\r\n"
                         b"Content-Length: 1000000000000\r\n\r\n", b"X" * 65536)
        elif path == "/unframed-endless.ics":
            # No length: the answer would end with the connection, and never does.
            self.endless(b"HTTP/1.0 200 OK\r\nContent-Type: text/calendar\r\n\r\n",
                         b"X" * 65536)
        elif path == "/endless-header-line.ics":
            self.endless(b"HTTP/1.1 200 OK\r\nX-Endless: ", b"a" * 65536)
        elif path == "/endless-headers.ics":
            self.endless(b"HTTP/1.1 200 OK\r\n", b"X-More: again\r\n" * 4096)
        elif path == "/huge-header.ics":
            self.wfile.write(b"HTTP/1.1 200 OK\r\nContent-Type: text/calendar\r\n"
                             b"X-Huge: " + b"h" * (50 * 1024) + b"\r\n"
                             b"Content-Length: %d\r\n\r\n" % len(CALENDAR) + CALENDAR)
        elif path == "/slow-header.ics":
            # One byte of the header now and then: it never ends within any deadline.
            self.endless(b"HTTP/1.1 200 OK\r\nX-Slow: ", b"s", 0.1)
        elif path == "/gzip-bomb.ics":
            self.send(200, gzip_bomb(), headers=[("Content-Encoding", "gzip")])
        elif path == "/gzip-calendar.ics":
            self.send(200, gzip.compress(CALENDAR), headers=[("Content-Encoding", "gzip")])
        elif path == "/gzip-broken.ics":
            self.send(200, gzip.compress(CALENDAR)[:12] + b"not deflate at all" * 8,
                      headers=[("Content-Encoding", "gzip")])
        elif path.startswith("/to-"):
            targets = {
                "/to-file": "file:///etc/passwd",
                "/to-data": "data:text/calendar,BEGIN:VCALENDAR",
                "/to-ftp": "ftp://127.0.0.1/calendar.ics",
                "/to-javascript": "javascript:alert(1)",
                "/to-http": "http://127.0.0.1:%d/calendar.ics" % PLAIN_PORT,
                "/to-https": "https://127.0.0.1:%d/calendar.ics" % TLS_PORT,
            }
            self.send(302, headers=[("Location", targets[path])])
        elif path == "/unauthorized.ics":
            self.send(401, b"sign in", "text/plain",
                      headers=[("WWW-Authenticate", 'Basic realm="calendar"')])
        elif path == "/login.html":
            self.send(200, b"<!DOCTYPE html><html><body>Sign in</body></html>",
                      "text/html; charset=utf-8")
        else:
            self.send(404, b"", "text/plain")


def tls_server(directory):
    """The same answers over https, with a certificate for 127.0.0.1 made here; None
    where the openssl command cannot make one."""
    key = os.path.join(directory, "key.pem")
    certificate = os.path.join(directory, "certificate.pem")
    try:
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes",
                        "-keyout", key, "-out", certificate, "-days", "2",
                        "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    except (OSError, subprocess.CalledProcessError):
        return None, None
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    return server, certificate


def main():
    global PLAIN_PORT, TLS_PORT
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    PLAIN_PORT = server.server_address[1]
    with tempfile.TemporaryDirectory() as directory:
        secure, certificate = tls_server(directory)
        if secure:
            TLS_PORT = secure.server_address[1]
            threading.Thread(target=secure.serve_forever, daemon=True).start()
            print("TLS %d %s" % (TLS_PORT, certificate), flush=True)
        print("PORT %d" % PLAIN_PORT, flush=True)
        server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
