"""The web build in Debian's headless Chromium, for the browser tests and benchmarks: serves
build-web/site/ on a free loopback port as make serve does (scripts/web/site_server.py), drives the browser through browser.mjs (playwright-core),
and offers the page's driver commands with the same calls as tests/e2e/meowsum_driver.Game, so
board_solver reads a board in the page as it does headless. Taps are real touches."""
import base64
import functools
import gzip
import http.server
import json
import os
import signal
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SITE = os.environ.get("MEOWSUM_SITE", os.path.join(ROOT, "build-web", "site"))
# The page's texts the site was finished with: tablec's, from the catalogues (scripts/web/finish-site).
PAGE_TEXTS = os.path.join(ROOT, "build", "texts", "page.json")

sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
sys.path.insert(0, os.path.join(ROOT, "scripts", "web"))
from meowsum_driver import DriverQueries  # noqa: E402  (the desktop driver's queries, shared)
import site_server  # noqa: E402  (make serve's handler)


# IndexedDB as emscripten's IDBFS keeps the save folder: one record per file, keyed by path.
READ_STORE = """async (name) => {
  const db = await new Promise((ok, no) => { const r = indexedDB.open('/save'); r.onsuccess = () => ok(r.result); r.onerror = no; });
  const entry = await new Promise((ok) => { const r = db.transaction(['FILE_DATA']).objectStore('FILE_DATA').get('/save/' + name); r.onsuccess = () => ok(r.result); });
  db.close();
  let text = ''; for (const b of entry.contents) text += String.fromCharCode(b);
  return btoa(text);
}"""
LIST_STORE = """async () => {
  const db = await new Promise((ok, no) => { const r = indexedDB.open('/save'); r.onsuccess = () => ok(r.result); r.onerror = no; });
  const keys = await new Promise((ok) => { const r = db.transaction(['FILE_DATA']).objectStore('FILE_DATA').getAllKeys(); r.onsuccess = () => ok(r.result); });
  db.close();
  return keys;
}"""
WRITE_STORE = """async ([name, data]) => {
  const db = await new Promise((ok, no) => { const r = indexedDB.open('/save'); r.onsuccess = () => ok(r.result); r.onerror = no; });
  const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
  await new Promise((ok) => { const t = db.transaction(['FILE_DATA'], 'readwrite');
    t.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 33206, contents: bytes }, '/save/' + name); t.oncomplete = ok; });
  db.close();
  return true;
}"""

def site_size(folder=SITE, copy=".gz"):
    """What a browser downloads: raw, gzip -9 of each file, and what a host that serves the
    precompressed copies (FILE.gz, or FILE.br with copy=".br") beside them sends (the copy where
    there is one, else the file)."""
    raw = packed = shipped = 0
    names = os.listdir(folder)
    for name in names:
        if name.endswith((".gz", ".br")):
            continue
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        raw += len(data)
        packed += len(gzip.compress(data, 9))
        shipped += os.path.getsize(os.path.join(folder, name + copy)) if name + copy in names else len(data)
    return raw, packed, shipped


# The bytes the page received before its first frame (compressed, as the host sent them): the page
# itself and every file whose answer ended before the frame.
FIRST_FRAME_BYTES = """(() => {
  const frame = window.meowsum.firstFrame;
  const page = performance.getEntriesByType('navigation')[0].encodedBodySize;
  return performance.getEntriesByType('resource').filter((e) => e.responseEnd <= frame)
    .reduce((n, e) => n + e.encodedBodySize, page);
})()"""

# The floor of a first frame: a bare page that makes the browser's first WebGL context at the
# game's canvas size and draws once; served beside the site as /floor.html.
FLOOR_PAGE = b"""<!doctype html><meta name="viewport" content="width=device-width, initial-scale=1">
<style>html, body { margin: 0; height: 100%; } canvas { display: block; width: 100vw; height: 100vh; }</style>
<canvas></canvas><script>
const canvas = document.querySelector('canvas');
canvas.width = innerWidth * devicePixelRatio; canvas.height = innerHeight * devicePixelRatio;
const gl = canvas.getContext('webgl2') || canvas.getContext('webgl');
gl.clearColor(1, 0.945, 0.863, 1); gl.clear(gl.COLOR_BUFFER_BIT);
requestAnimationFrame(() => { window.floorFrame = performance.now(); });
</script>"""


class Handler(site_server.Handler):
    """The site as make serve serves it, and the floor page beside it."""

    def do_GET(self):
        if self.path.split("?")[0] != "/floor.html":
            return super().do_GET()
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(FLOOR_PAGE)))
        self.end_headers()
        self.wfile.write(FLOOR_PAGE)


class Site:
    """A static server of the site on 127.0.0.1, on a port the system picks."""

    def __init__(self, folder=SITE):
        assert os.path.isfile(os.path.join(folder, "index.html")), f"no site in {folder} (make web)"
        self.server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(Handler, directory=folder))
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/index.html"

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Page(DriverQueries):
    """One browser with its own profile folder, showing the site."""

    def __init__(self, site, profile, init=None, viewport=None, locale="zh-CN"):
        """init: a script every page of the browser runs before its own (to take IndexedDB away,
        say); viewport: (width, height) in CSS pixels instead of the phone's 390 x 844; locale:
        the browser's language (the game's first one unless a test is about another)."""
        self.site, self.profile = site, profile
        self.proc = subprocess.Popen(["node", os.path.join(HERE, "browser.mjs")], cwd=HERE,
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.call("launch", profile=profile, init=init, locale=locale,
                  viewport=dict(zip(("width", "height"), viewport)) if viewport else None)

    def call(self, op, **args):
        self.proc.stdin.write(json.dumps({"op": op, **args}) + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise RuntimeError("the browser helper ended")
        answer = json.loads(line)
        assert answer["ok"], f"{op}: {answer.get('error')}"
        return answer

    def open(self, query="", wait="frame"):
        """Opens the game and waits for its first frame, or with wait="load" only for the page."""
        return self.call("open", url=self.site.url + query, wait=wait)

    def reload(self, wait="frame"):
        self.call("reload", wait=wait)

    def new_tab(self, wait="frame"):
        """Opens the game in a second tab of this browser, which becomes the one driven."""
        return self.call("new_tab", url=self.site.url, wait=wait)["index"]

    def use_tab(self, index):
        self.call("use_tab", index=index)

    def close_tab(self):
        """Closes the tab driven; the first one is driven next."""
        self.call("close_tab")

    def dialogs(self, answer=None):
        """The kinds of dialog the page asked since the last call ("beforeunload" for a page that
        asks before it is left); answer, "accept" or "dismiss", answers the later ones."""
        return self.call("dialogs", answer=answer)["value"]

    def notice(self):
        """The page's own message over the game (a failed load, another tab), or None."""
        return self.eval("document.getElementById('notice').hidden ? null : "
                         "document.getElementById('notice').innerText")

    def press(self, label):
        """Taps the page's button of that label (on its message over the game)."""
        self.eval(f"[...document.querySelectorAll('#notice button')].find(b => b.textContent === {json.dumps(label)}).click()")

    # The driver's commands, answered as by `meowsum --headless`.
    def cmd(self, line):
        return self.call("drive", line=line)["answer"]

    def touch(self, path, op="tap"):
        """A finger's tap at the centre of the object's rect, found by path, mapped to the page."""
        x, y, w, h = self.get(path)["rect"]
        self.call(op, x=x + w / 2, y=y + h / 2)

    def click(self, path):
        """A mouse click, as touch."""
        self.touch(path, "click")

    def until(self, condition, what, seconds=15):
        end = time.monotonic() + seconds
        while not condition():
            assert time.monotonic() < end, f"waited {seconds} s for {what}"
            time.sleep(0.05)

    def screenshot(self, file):
        self.call("screenshot", file=file)

    def pixels(self, points):
        """The colours (r, g, b) on screen at page points (CSS pixels)."""
        return [tuple(p) for p in self.call("pixels", points=points)["value"]]

    def colours(self, rect):
        """The distinct colours (r, g, b) on screen inside a rect (left, top, right, bottom) of
        page points."""
        return [tuple(p) for p in self.call("pixels", rect=list(rect))["value"]]

    def canvas_pixels(self, points):
        """The colours on screen at design-canvas points."""
        return self.pixels([(p["x"], p["y"]) for p in (self.eval(f"window.meowsum.toPage({x}, {y})")
                                                        for x, y in points)])

    def eval(self, js):
        return self.call("eval", js=js).get("value")

    def read_saved_file(self, name):
        """A file of the save folder as IndexedDB keeps it, with the game's page away first."""
        self.leave_game()
        return base64.b64decode(self.call("eval_with", js=READ_STORE, arg=name)["value"])

    def saved_files(self):
        """The paths IndexedDB keeps for the save folder."""
        self.leave_game()
        return self.call("eval_with", js=LIST_STORE, arg=None)["value"]

    def write_saved_file(self, name, data):
        """Replaces a file of the save folder in IndexedDB; the next open of the game loads it."""
        self.leave_game()
        self.call("eval_with", js=WRITE_STORE, arg=[name, base64.b64encode(data).decode()])

    def leave_game(self):
        """Goes to another page of the site's origin once the game's write-back has ended, so it
        cannot write the folder again over what is put there."""
        if self.eval("!!window.Module"):
            self.until(lambda: not self.eval("Module.saveFolderBusy()"), "the write-back")
            self.call("open_blank", url=self.site.url.replace("index.html", "blank"))

    def kill(self):
        """Ends the browser as a crash would: every process of this profile, at once."""
        marker = "--user-data-dir=" + self.profile
        for pid in os.listdir("/proc"):
            if not pid.isdigit():
                continue
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as f:
                    args = f.read().split(b"\0")
            except OSError:
                continue
            if marker.encode() in args:
                os.kill(int(pid), signal.SIGKILL)
        self.proc.kill()
        self.proc.wait()

    def close(self):
        if self.proc.poll() is None:
            self.call("close")
            self.proc.stdin.close()
            self.proc.wait(timeout=30)
