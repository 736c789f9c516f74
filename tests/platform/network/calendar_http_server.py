#!/usr/bin/env python3
"""A small HTTP server on 127.0.0.1 for the calendar source's tests.

Prints "PORT <n>" once it listens, then serves until it is killed. Each path is one
way a calendar server answers (see ANSWERS below); the query part is ignored, so that
a test can put a secret there and check that nothing shows it.
"""
import http.server
import sys
import time

CALENDAR = (
    b"BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//server//EN\r\n"
    b"BEGIN:VEVENT\r\nUID:1@test\r\nDTSTAMP:20240305T000000Z\r\n"
    b"DTSTART:20240305T090000\r\nDTEND:20240305T100000\r\nSUMMARY:Meeting\r\n"
    b"END:VEVENT\r\nEND:VCALENDAR\r\n"
)
ETAG = '"v1"'
LAST_MODIFIED = "Tue, 05 Mar 2024 08:00:00 GMT"
HUGE = 30 * 1024 * 1024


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
        except (BrokenPipeError, ConnectionResetError):
            pass  # the client gave up, as it should for the endless and huge answers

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
        elif path == "/login.html":
            self.send(200, b"<!DOCTYPE html><html><body>Sign in</body></html>",
                      "text/html; charset=utf-8")
        else:
            self.send(404, b"", "text/plain")


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
