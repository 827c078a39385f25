"""Drives `meowsum --headless` one command at a time and returns each JSON answer."""
import json
import os
import sqlite3
import subprocess
import tempfile


class DriverQueries:
    """The queries every driver of the game answers the same way, wherever it runs; a subclass
    gives `cmd(line)`, which sends one driver command and returns its JSON answer."""

    def ok(self, line):
        answer = self.cmd(line)
        assert answer and answer["ok"], f"{line}: {answer}"
        return answer

    def get(self, path):
        return self.ok("get " + path)["object"]

    def fields(self, path, component):
        for c in self.get(path)["components"]:
            if c["type"] == component:
                return c["fields"]
        raise AssertionError(f"{path} has no {component}")

    def text(self, path):
        return self.fields(path, "Text")["text"]

    def active(self, path):
        return self.get(path)["activeInHierarchy"]


class Game(DriverQueries):
    def __init__(self, save_dir=None, seed=7, extra=()):
        self.program = os.environ.get("MEOWSUM", "build/meowsum")
        self._own_dir = None
        if save_dir is None:
            self._own_dir = tempfile.TemporaryDirectory(prefix="meowsum-e2e-")
            save_dir = self._own_dir.name
        self.save_dir = save_dir
        args = [self.program, "--headless", "--save-dir", save_dir, "--seed", str(seed), *extra]
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, text=True, encoding="utf-8")

    def cmd(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline()
        if not answer:
            raise RuntimeError("meowsum ended: " + self.proc.stderr.read())
        return json.loads(answer)

    def close(self):
        if self.proc.poll() is None:
            try:
                self.cmd("quit")
            except (RuntimeError, BrokenPipeError, ValueError):
                pass
        self.proc.wait(timeout=30)
        err = self.proc.stderr.read()
        self.proc.stdin.close()
        self.proc.stdout.close()
        self.proc.stderr.close()
        return err

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def run_program(*args, stdin=""):
    program = os.environ.get("MEOWSUM", "build/meowsum")
    return subprocess.run([program, *args], input=stdin, capture_output=True, text=True, timeout=60)


def start_at(save, level):
    """A save folder whose progress stands at `level`."""
    with Game(save):
        pass  # the first start writes the progress keys
    with sqlite3.connect(os.path.join(save, "progress.db")) as db:
        db.execute("UPDATE kv SET value = ? WHERE key = 'LevelId'", (json.dumps(level),))
