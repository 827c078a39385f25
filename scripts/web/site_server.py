"""Serves a built site folder as the game needs it: each file's precompressed copy (FILE.br,
else FILE.gz, written by scripts/web/finish-site) to a browser that takes that encoding,
.wasm as application/wasm (browsers refuse to stream-compile it otherwise), and every answer
revalidated (Cache-Control: no-cache), so a new build is seen at the next request; the service
worker keeps the copies for offline starts. Paths stay inside the folder (http.server's own
translation); a copy is only ever a file's name with .br or .gz appended."""
import http.server
import os

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".webmanifest": "application/manifest+json", ".html": "text/html; charset=utf-8"}
COPIES = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The content codings an Accept-Encoding header takes (those it gives no q=0)."""
    codings = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = params.strip()
        if name and not (q.startswith("q=") and float(q[2:] or 0) == 0):
            codings.add(name.strip().lower())
    return codings


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        takes = accepted(self.headers.get("Accept-Encoding"))
        for coding, suffix in COPIES:
            if coding in takes and os.path.isfile(path + suffix) and os.path.isfile(path):
                f = open(path + suffix, "rb")
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Encoding", coding)
                self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
                self.send_header("Vary", "Accept-Encoding")
                self.end_headers()
                return f
        return super().send_head()

    def log_message(self, *args):
        pass
