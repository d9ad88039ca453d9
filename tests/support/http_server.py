#!/usr/bin/env python3
"""A static web server on 127.0.0.1 for tests and the demo.

Serves one folder; a request for "x.php" is answered with the file "x.php"
as it stands, whatever its query. A request for the rest of a file from a
given byte on ("Range: bytes=N-", as a resuming download sends it) gets
that rest. A request for the trickled path gets its file one byte a
second, as a slow server sends it. Prints the port it took on its first line,
and appends each request's path and query to the log file when one is given.
A port that another program holds ends it with one line saying so.

Usage: http_server.py FOLDER [--port N] [--log FILE] [--trickle PATH]
"""
import argparse
import errno
import functools
import http.server
import os
import re
import sys
import time


class Handler(http.server.SimpleHTTPRequestHandler):
    log_file = None
    trickled = None

    def do_GET(self):
        if self.log_file:
            with open(self.log_file, "a") as f:
                f.write(self.path + "\n")
        if self.trickled and self.path.split("?", 1)[0] == self.trickled:
            return self.trickle()
        super().do_GET()

    def trickle(self):
        with open(self.translate_path(self.path), "rb") as f:
            data = f.read()
        self.send_response(200)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        try:
            for i in range(len(data)):
                self.wfile.write(data[i:i + 1])
                self.wfile.flush()
                time.sleep(1)
        except OSError:
            pass

    def send_head(self):
        m = re.fullmatch(r"bytes=(\d+)-", self.headers.get("Range", ""))
        path = self.translate_path(self.path)
        if not m or not os.path.isfile(path):
            return super().send_head()
        start, size = int(m.group(1)), os.path.getsize(path)
        if start >= size:
            self.send_response(416)
            self.send_header("Content-Range", "bytes */%d" % size)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return None
        f = open(path, "rb")
        f.seek(start)
        self.send_response(206)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Range", "bytes %d-%d/%d" % (start, size - 1, size))
        self.send_header("Content-Length", str(size - start))
        self.end_headers()
        return f

    def translate_path(self, path):
        return super().translate_path(path.split("?", 1)[0])

    def log_message(self, fmt, *args):
        pass


def main():
    p = argparse.ArgumentParser()
    p.add_argument("folder")
    p.add_argument("--port", type=int, default=0)
    p.add_argument("--log")
    p.add_argument("--trickle")
    a = p.parse_args()
    Handler.log_file = a.log
    Handler.trickled = a.trickle
    handler = functools.partial(Handler, directory=a.folder)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", a.port), handler)
    except OSError as e:
        if e.errno != errno.EADDRINUSE:
            raise
        sys.exit("Port %d on 127.0.0.1 is taken by another program." % a.port)
    print(server.server_address[1], flush=True)
    sys.stdout.close()
    server.serve_forever()


if __name__ == "__main__":
    main()
