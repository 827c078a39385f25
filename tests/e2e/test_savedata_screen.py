"""The save-data test screen: typed values saved to testsav come back on Load, in this process
and the next; bad numbers are refused; Print logs the values."""
import json
import os
import re
import sys
import tempfile
import time

from meowsum_driver import Game, run_program

FIELDS = [f"/Canvas/{record}/{name}/Field" for record, names in
          (("SaveTest1", ("id", "name", "age")), ("SaveTest2", ("id", "name", "income"))) for name in names]
STATUS = "/Canvas/Status"


def fill(g, values):
    for path, value in zip(FIELDS, values):
        g.ok(f"type {path} {value}")


def shown(g):
    values = []
    for path in FIELDS:
        text = g.fields(path, "InputField")["text"]
        assert g.text(path + "/Text") == text, path  # the field's own text shows the same
        values.append(text)
    return values


def press(g, button, status, timeout=20):
    """Taps a button and runs frames until the status line says `status` (the store works on threads)."""
    assert g.ok(f"tap /Canvas/Buttons/{button}")["hit"] == f"/Canvas/Buttons/{button}"
    deadline = time.monotonic() + timeout
    while g.text(STATUS) != status:
        assert time.monotonic() < deadline, f"{button}: status stayed {g.text(STATUS)!r}"
        g.ok("advance 0.05")
        time.sleep(0.005)


def test_save_and_load():
    with tempfile.TemporaryDirectory(prefix="meowsum-savetest-") as save:
        save_and_load(save)


def test_bad_input():
    with tempfile.TemporaryDirectory(prefix="meowsum-savetest-") as save:
        bad_input(save)


def save_and_load(save):
    saved = ["7", "小猫 Tom", "3", "8", "Ann Lee", "123456789012"]
    with Game(save, extra=("--scene", "savedata_test")) as g:
        fill(g, saved)
        press(g, "Save", "Save of testsav finished")
        with open(os.path.join(save, "Save", "testsav"), encoding="utf-8") as f:
            doc = json.load(f)
        assert list(doc) == ["a", "b", "c"] and len(doc["a"]) == 172 and len(doc["b"]) == 172, doc
        assert "Ann Lee" not in json.dumps(doc), "the file must be enciphered"  # a space: never in Base64

        fill(g, ["1", "changed", "2", "3", "other", "4"])
        assert shown(g)[1] == "changed"
        press(g, "Load", "Loaded testsav")
        assert shown(g) == saved, shown(g)

        g.ok("tap /Canvas/Buttons/Print")
        lines = g.ok("log 2")["lines"]
        assert lines == [
            {"level": "info", "text": 'SaveTest1 {"id":7,"name":"小猫 Tom","age":3}'},
            {"level": "info", "text": 'SaveTest2 {"id":8,"name":"Ann Lee","income":123456789012}'},
        ], lines
        assert not [l for l in g.ok("log 100")["lines"] if l["level"] == "error"]

    # A new process with the same save folder reads the file back.
    with Game(save, extra=("--scene", "savedata_test")) as g:
        fill(g, ["0"] * 6)
        press(g, "Load", "Loaded testsav")
        assert shown(g) == saved, shown(g)


def bad_input(save):
    with Game(save, extra=("--scene", "savedata_test")) as g:
        press(g, "Load", "Nothing loaded from testsav: see the log")
        errors = [l for l in g.ok("log 20")["lines"] if l["level"] == "error"]
        assert len(errors) == 1 and "testsav" in errors[0]["text"], errors

        fill(g, ["1", "n", "abc", "2", "m", "3"])
        g.ok("tap /Canvas/Buttons/Save")
        g.ok("advance 0.5")
        assert "whole number" in g.text(STATUS), g.text(STATUS)
        last = g.ok("log 1")["lines"][-1]
        assert last["level"] == "warning" and "SaveTest1.age" in last["text"], last
        assert not os.path.exists(os.path.join(save, "Save", "testsav")), "a refused save writes nothing"


def save_script(values, then):
    """Types the values, presses Save, then the commands of `then`: one stdin script."""
    return "".join(f"type {path} {value}\n" for path, value in zip(FIELDS, values)) + \
        "tap /Canvas/Buttons/Save\n" + then


def run_screen(save, script):
    return run_program("--headless", "--scene", "savedata_test", "--save-dir", save, stdin=script)


def test_quit_while_saving():
    """A Save asked for just before quit is written whole, every time, and the program ends cleanly."""
    with tempfile.TemporaryDirectory(prefix="meowsum-savetest-") as save:
        for run in range(20):
            values = [str(run), f"run {run}", "3", "8", "Ann", "9"]
            r = run_screen(save, save_script(values, "quit\n"))
            assert r.returncode == 0, (run, r.returncode, r.stderr[-2000:])
            with open(os.path.join(save, "Save", "testsav"), encoding="utf-8") as f:
                assert list(json.load(f)) == ["a", "b", "c"], run
        assert os.listdir(os.path.join(save, "Save")) == ["testsav"]
        with Game(save, extra=("--scene", "savedata_test")) as g:
            press(g, "Load", "Loaded testsav")
            assert shown(g) == ["19", "run 19", "3", "8", "Ann", "9"], shown(g)


def test_quit_while_loading():
    """A Load in flight at quit is dropped: the program ends cleanly and the file is untouched."""
    with tempfile.TemporaryDirectory(prefix="meowsum-savetest-") as save:
        with Game(save, extra=("--scene", "savedata_test")) as g:
            fill(g, ["1", "a", "2", "3", "b", "4"])
            press(g, "Save", "Save of testsav finished")
        with open(os.path.join(save, "Save", "testsav"), "rb") as f:
            before = f.read()
        for run in range(20):
            r = run_screen(save, "tap /Canvas/Buttons/Load\nquit\n")
            assert r.returncode == 0, (run, r.returncode, r.stderr[-2000:])
        with open(os.path.join(save, "Save", "testsav"), "rb") as f:
            assert f.read() == before


def test_interrupted_save_is_cleared_at_start():
    """What a save killed halfway leaves beside the file is removed when the game next starts."""
    with tempfile.TemporaryDirectory(prefix="meowsum-savetest-") as save:
        folder = os.path.join(save, "Save")
        os.makedirs(folder)
        for name, text in ((".testsav.0123456789abcdef.tmp", '{"a":"cut'), ("notes.txt", "mine")):
            with open(os.path.join(folder, name), "w") as f:
                f.write(text)
        r = run_program("--headless", "--save-dir", save, stdin="quit\n")
        assert r.returncode == 0, r.stderr
        assert os.listdir(folder) == ["notes.txt"], os.listdir(folder)


def test_failed_save_says_so():
    """A save that cannot be written shows a failure in the status line, never "finished"."""
    def folder_in_the_way(save):
        os.makedirs(os.path.join(save, "Save", "testsav", "inside"))

    def damaged_key(save):
        os.makedirs(os.path.join(save, "KeyStore"), mode=0o700)
        with open(os.path.join(save, "KeyStore", "tarnwick.pem"), "w") as f:
            f.write("-----BEGIN PRIVATE KEY-----\ndamaged\n")

    for spoil in (folder_in_the_way, damaged_key):
        with tempfile.TemporaryDirectory(prefix="meowsum-savetest-") as save:
            spoil(save)
            with Game(save, extra=("--scene", "savedata_test")) as g:
                fill(g, ["1", "a", "2", "3", "b", "4"])
                press(g, "Save", "Save of testsav failed: see the log")
                errors = [l for l in g.ok("log 20")["lines"] if l["level"] == "error"]
                assert len(errors) == 1 and "testsav" in errors[0]["text"], (spoil.__name__, errors)


def main():
    test_save_and_load()
    test_bad_input()
    test_quit_while_saving()
    test_quit_while_loading()
    test_interrupted_save_is_cleared_at_start()
    test_failed_save_says_so()


if __name__ == "__main__":
    sys.exit(main())
