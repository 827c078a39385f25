"""The game in a real window under Xvfb: it draws, takes taps and keys, captures F12 once per
press, and a close ends it with status 0 after the quit event. Also the headless screenshot."""
import json
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time

from meowsum_driver import Game, run_program

WINDOW_ENV = {"SDL_RENDER_DRIVER": "software", "SDL_FRAMEBUFFER_ACCELERATION": "0"}


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", head[16:24])


class Windowed:
    """meowsum without --headless, its standard error read as it comes."""

    def __init__(self, save_dir, work_dir, data_dir, args=()):
        env = {k: v for k, v in os.environ.items() if k != "SDL_VIDEODRIVER"}
        env.update(WINDOW_ENV)
        program = os.path.abspath(os.environ.get("MEOWSUM", "build/meowsum"))
        self.proc = subprocess.Popen([program, "--save-dir", save_dir, "--data", data_dir, *args], cwd=work_dir, env=env,
                                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.PIPE, text=True, encoding="utf-8")
        self.lines = []
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        for line in self.proc.stderr:
            self.lines.append(line.rstrip("\n"))

    def wait_for_line(self, text, seconds=30):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if any(text in l for l in self.lines):
                return
            assert self.proc.poll() is None, "meowsum ended early:\n" + "\n".join(self.lines)
            time.sleep(0.02)
        raise AssertionError(f"no '{text}' within {seconds} s:\n" + "\n".join(self.lines))

    def window(self):
        out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(self.proc.pid)],
                             capture_output=True, text=True, timeout=30, check=True)
        return out.stdout.split()[0]

    def close(self):
        self.proc.send_signal(signal.SIGTERM)  # SDL turns it into a window-close event
        code = self.proc.wait(timeout=30)
        self._reader.join(timeout=5)
        return code


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, timeout=30)


def xdotool_output(*args):
    return subprocess.run(["xdotool", *args], check=True, timeout=30, capture_output=True,
                          text=True).stdout.rstrip("\n")


def captures(work_dir):
    folder = os.path.join(work_dir, "ScreenShot")
    return sorted(os.listdir(folder)) if os.path.isdir(folder) else []


def wait_for_captures(work_dir, count, seconds=10):
    deadline = time.monotonic() + seconds
    while len(captures(work_dir)) < count and time.monotonic() < deadline:
        time.sleep(0.05)
    time.sleep(0.3)  # and no more come
    return captures(work_dir)


def program_data():
    """The program's own data folder: its game scene carries the F12 capture."""
    program = os.environ.get("MEOWSUM", "build/meowsum")
    return os.path.join(os.path.dirname(program), "data")


def window_checks():
    with tempfile.TemporaryDirectory(prefix="meowsum-window-") as tmp:
        save, work = os.path.join(tmp, "save"), os.path.join(tmp, "work")
        os.makedirs(work)
        game = Windowed(save, work, program_data())
        try:
            game.wait_for_line("first frame drawn")
            wid = game.window()
            geometry = subprocess.run(["xdotool", "getwindowgeometry", wid], capture_output=True, text=True,
                                      check=True).stdout
            assert "540x960" in geometry, geometry

            # Held down for a while, F12 still captures once. With no window manager, keys go to
            # the window under the pointer.
            xdotool("mousemove", "--window", wid, "20", "20")
            xdotool("keydown", "F12")
            time.sleep(1.0)
            xdotool("keyup", "F12")
            shots = wait_for_captures(work, 1)
            assert len(shots) == 1, shots
            assert len(shots[0]) == len("20240305070809") + 4 + 4 and shots[0].endswith(".png"), shots
            first = os.path.join(work, "ScreenShot", shots[0])
            assert png_size(first) == (540, 960)

            # A tap on the start button (canvas 540, 1210) opens the level: the next capture differs.
            xdotool("mousemove", "--window", wid, "270", "605", "click", "1")
            time.sleep(0.5)
            xdotool("key", "F12")
            shots = wait_for_captures(work, 2)
            assert len(shots) == 2, shots
            with open(first, "rb") as a, open(os.path.join(work, "ScreenShot", shots[1]), "rb") as b:
                assert a.read() != b.read(), "the tap changed nothing on screen"
        finally:
            code = game.close()
        assert code == 0, f"exit status {code}:\n" + "\n".join(game.lines)
        errors = [l for l in game.lines if l.startswith("meowsum:") or "capture failed" in l]
        assert not errors, errors
        with open(os.path.join(save, "analytics", "sessions.jsonl"), encoding="utf-8") as f:
            events = [json.loads(l)["event"] for l in f if l.strip()]
        assert events[0] == "start" and events[-1] == "stop", events  # the quit event reached the game


def title_checks():
    """The window is named in the language the game starts in."""
    with tempfile.TemporaryDirectory(prefix="meowsum-title-") as tmp:
        for system, title in (("zh-CN", "喵喵数一数"), ("en-US", "Meowsum")):
            game = Windowed(os.path.join(tmp, system), tmp, program_data(), ["--system-language", system])
            try:
                game.wait_for_line("first frame drawn")
                assert xdotool_output("getwindowname", game.window()) == title, system
            finally:
                game.close()


def window_named(title, proc, seconds=30):
    """The id of a window titled `title` (SDL's message box has no pid to find it by), once it shows
    while `proc` still runs."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        assert proc.poll() is None, f"meowsum ended with status {proc.returncode} and showed no '{title}'"
        found = subprocess.run(["xdotool", "search", "--class", ".*"], capture_output=True, text=True).stdout.split()
        for wid in found:
            name = subprocess.run(["xdotool", "getwindowname", wid], capture_output=True, text=True).stdout
            if name.strip() == title:
                return wid
        time.sleep(0.05)
    raise AssertionError(f"no window '{title}' within {seconds} s")


def refusal_checks():
    """A second game in a window on a save folder in use: the player sees why in a message box
    titled as the game's window is; once closed, the game ends with status 1 and the same line
    on standard error. Under SDL's dummy video driver (the tests' own) no box waits, even with a
    display there to show one."""
    with tempfile.TemporaryDirectory(prefix="meowsum-refused-") as save:
        with Game(save) as first:
            first.ok("advance 0")  # it answers: it holds the folder
            env = {k: v for k, v in os.environ.items() if k != "SDL_VIDEODRIVER"}
            env.update(WINDOW_ENV)
            proc = subprocess.Popen([os.environ.get("MEOWSUM", "build/meowsum"), "--save-dir", save], env=env,
                                    stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                    text=True)
            try:
                box = window_named("Meowsum", proc)
                code = None
                for _ in range(60):  # the box may be named before it takes keys: Return until it closes
                    xdotool("mousemove", "--window", box, "20", "20", "key", "Return")
                    try:
                        code = proc.wait(timeout=0.5)
                        break
                    except subprocess.TimeoutExpired:
                        pass
            finally:
                if proc.poll() is None:
                    proc.kill()
            err = proc.stderr.read()
            proc.stderr.close()
            dummy = subprocess.run([os.environ.get("MEOWSUM", "build/meowsum"), "--save-dir", save],
                                   env=dict(env, SDL_VIDEODRIVER="dummy"), stdin=subprocess.DEVNULL,
                                   capture_output=True, text=True, timeout=30)
            assert dummy.returncode == 1 and "in use" in dummy.stderr, dummy
    assert code == 1, (code, err)
    lines = [l for l in err.splitlines() if l.startswith("meowsum: ")]
    assert len(lines) == 1 and save in lines[0] and "in use" in lines[0], err


def test_headless_screenshot():
    with tempfile.TemporaryDirectory(prefix="meowsum-shot-") as tmp:
        with Game() as g:
            shot = os.path.join(tmp, "main.png")
            assert g.ok("screenshot " + shot)["file"] == shot
            assert png_size(shot) == (1080, 1920)
            answer = g.cmd("screenshot " + os.path.join(tmp, "missing", "x.png"))
            assert not answer["ok"] and "missing" in answer["error"], answer
        # Without a Chinese font the screenshot fails with one clear message; the game goes on.
        config = os.path.join(tmp, "fonts.conf")
        with open(config, "w") as f:
            f.write('<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig>'
                    f'<dir>{tmp}</dir><cachedir>{tmp}/cache</cachedir></fontconfig>')
        os.environ["FONTCONFIG_FILE"] = config
        try:
            r = run_program("--headless", "--save-dir", os.path.join(tmp, "save"),
                            stdin=f"screenshot {tmp}/nofont.png\nget /Canvas\nquit\n")
        finally:
            del os.environ["FONTCONFIG_FILE"]
        answers = [json.loads(l) for l in r.stdout.splitlines()]
        assert r.returncode == 0, r.stderr
        assert not answers[0]["ok"] and "no font for Chinese text" in answers[0]["error"], answers[0]
        assert answers[1]["ok"]


def test_no_display_says_so_and_points_to_headless():
    """Without any display the windowed game does not run invisibly: one line, status 1."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    program = os.environ.get("MEOWSUM", "build/meowsum")
    with tempfile.TemporaryDirectory(prefix="meowsum-nodisplay-") as tmp:
        r = subprocess.run([program, "--save-dir", tmp], env=env, stdin=subprocess.DEVNULL, capture_output=True,
                           text=True, timeout=60)
        assert r.returncode == 1, (r.returncode, r.stderr)
        lines = [l for l in r.stderr.splitlines() if l.startswith("meowsum: ")]
        assert len(lines) == 1 and "no usable video device" in lines[0] and "--headless" in lines[0], r.stderr
        assert not os.path.exists(os.path.join(tmp, "progress.db")), "the game must not start unseen"


def under_xvfb(checks):
    """Runs `checks` in a child of xvfb-run: this same file with MEOWSUM_INSIDE_XVFB naming them."""
    for tool in ("xvfb-run", "xdotool"):
        assert shutil.which(tool), f"{tool} is missing: run scripts/install-deps"
    env = dict(os.environ, MEOWSUM_INSIDE_XVFB=checks)
    r = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 800x1000x24", sys.executable, os.path.abspath(__file__)],
                       env=env, timeout=240)
    assert r.returncode == 0, f"the {checks} checks failed (see their output above)"


def test_window_under_xvfb():
    under_xvfb("window")


def test_the_window_is_named_in_the_game_s_language_under_xvfb():
    under_xvfb("title")


def test_a_refused_window_start_shows_its_reason_under_xvfb():
    under_xvfb("refusal")


def main():
    inside = os.environ.get("MEOWSUM_INSIDE_XVFB")
    if inside:
        {"window": window_checks, "title": title_checks, "refusal": refusal_checks}[inside]()
        return 0
    test_headless_screenshot()
    test_no_display_says_so_and_points_to_headless()
    test_window_under_xvfb()
    test_the_window_is_named_in_the_game_s_language_under_xvfb()
    test_a_refused_window_start_shows_its_reason_under_xvfb()
    return 0


if __name__ == "__main__":
    sys.exit(main())
