#!/usr/bin/env python3
"""A loopback HTTP server for the download tests. Prints its port, then serves until stdin closes.
An optional argument names a folder whose files are served as /files/<name>."""
import base64
import http.server
import os
import socketserver
import sys
import threading
import time

attempts = {"auth": 0}
served = {"folder": None}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, status, body, headers=()):
        data = body.encode() if isinstance(body, str) else body
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def describe(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length).decode() if length else ""
        lines = [self.command + " " + self.path]
        for name in self.headers.keys():
            lines.append(name + ": " + self.headers[name])
        lines.append("")
        lines.append(body)
        return "\n".join(lines)

    def do_POST(self):
        self.reply(200, self.describe())

    def do_GET(self):
        path = self.path.split("?")[0]
        if path == "/hello":
            self.reply(200, "hello world")
        elif path == "/echo":
            self.reply(200, self.describe())
        elif path == "/missing":
            self.reply(404, "no such page")
        elif path == "/auth":
            given = self.headers.get("Authorization")
            attempts["auth"] += 1
            expected = "Basic " + base64.b64encode(b"u:p").decode()
            if given == expected:
                self.reply(200, "welcome u after %d" % attempts["auth"])
            else:
                self.reply(401, "who are you", [("WWW-Authenticate", 'Basic realm="tests"')])
        elif path == "/redirect":
            port = self.server.server_address[1]
            self.reply(302, "moved", [("Location", "http://localhost:%d/whoami" % port)])
        elif path == "/whoami":
            self.reply(200, "authorization: " + str(self.headers.get("Authorization")))
        elif path == "/drip":
            # 200 000 bytes in 1000-byte pieces, one every 10 ms.
            self.send_response(200)
            self.send_header("Content-Length", "200000")
            self.end_headers()
            try:
                for _ in range(200):
                    self.wfile.write(b"x" * 1000)
                    self.wfile.flush()
                    time.sleep(0.01)
            except (BrokenPipeError, ConnectionResetError):
                pass
        elif path.startswith("/files/") and served["folder"]:
            name = path[len("/files/"):]
            full = os.path.join(served["folder"], name)
            if "/" in name or name in ("", ".", "..") or not os.path.isfile(full):
                self.reply(404, "no such file")
            else:
                with open(full, "rb") as f:
                    self.reply(200, f.read())
        elif path == "/unsized":
            self.send_response(200)
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(b"y" * 5000)
            self.close_connection = True
        else:
            self.reply(404, "unknown")


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    if len(sys.argv) > 1:
        served["folder"] = sys.argv[1]
    server = Server(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print(server.server_address[1], flush=True)
    sys.stdin.read()
    server.shutdown()


if __name__ == "__main__":
    main()
