"""Bad input end to end: each case gives one clear line and a defined exit or recovery, and no
good data is overwritten."""
import json
import os
import shutil
import struct
import tempfile
import time
import zlib

from meowsum_driver import Game, run_program


def one_error_line(result):
    lines = [l for l in result.stderr.splitlines() if l.startswith("meowsum: ")]
    assert len(lines) == 1, result.stderr
    return lines[0]


def copy_data(tmp):
    build_data = os.path.join(os.path.dirname(os.environ.get("MEOWSUM", "build/meowsum")), "data")
    data = os.path.join(tmp, "data")
    shutil.copytree(build_data, data)
    return data


def start(data, save):
    return run_program("--headless", "--data", data, "--save-dir", save, stdin="quit\n")


def test_duplicate_level_id():
    with tempfile.TemporaryDirectory(prefix="meowsum-bad-") as tmp:
        data = copy_data(tmp)
        path = os.path.join(data, "resources", "LevelDef")
        with open(path, "rb") as f:
            table = f.read()
        with open(path, "wb") as f:
            f.write(table + table[:52])  # level 1 once more
        r = start(data, os.path.join(tmp, "save"))
        assert r.returncode == 1
        line = one_error_line(r)
        assert "LevelDef" in line and "duplicate id 1" in line, line


def test_damaged_store_is_kept():
    with tempfile.TemporaryDirectory(prefix="meowsum-bad-") as tmp:
        save = os.path.join(tmp, "save")
        os.makedirs(save)
        damaged = b"\x00garbage" * 512
        with open(os.path.join(save, "progress.db"), "wb") as f:
            f.write(damaged)
        with Game(save) as g:
            assert g.text("/Canvas/HUD/Coins/text_goldnum") == "100", "a new store starts"
            errors = [l["text"] for l in g.ok("log 50")["lines"] if l["level"] == "error"]
            assert any("the progress store is damaged" in e for e in errors), errors
        kept = [n for n in os.listdir(save) if n.startswith("progress.db.damaged-")]
        assert len(kept) == 1, os.listdir(save)
        with open(os.path.join(save, kept[0]), "rb") as f:
            assert f.read() == damaged, "the damaged file is kept as it was"


def test_unusable_save_folder():
    with tempfile.TemporaryDirectory(prefix="meowsum-bad-") as tmp:
        blocker = os.path.join(tmp, "not-a-folder")
        with open(blocker, "w") as f:
            f.write("x")
        r = run_program("--headless", "--save-dir", os.path.join(blocker, "save"), stdin="quit\n")
        assert r.returncode == 1, r
        assert "not-a-folder" in one_error_line(r)
        with open(blocker) as f:
            assert f.read() == "x"


def test_missing_data_folder():
    r = run_program("--headless", "--data", "/nonexistent/meowsum-data", stdin="quit\n")
    assert r.returncode == 1 and "no data folder" in one_error_line(r)


def test_bad_scene_json():
    with tempfile.TemporaryDirectory(prefix="meowsum-bad-") as tmp:
        data = copy_data(tmp)
        with open(os.path.join(data, "resources", "scenes", "game.json"), "w") as f:
            f.write('{"objects": [')
        r = start(data, os.path.join(tmp, "save"))
        assert r.returncode == 1 and "not valid JSON" in one_error_line(r)


def replace_with(data, relative, kind):
    """Puts a FIFO, a folder, or a link out of the data folder where a file was: an absolute one to
    a device, or a relative one climbing out to the file itself, moved beside the data folder."""
    path = os.path.join(data, *relative)
    if kind == "link out":
        moved = os.path.join(os.path.dirname(data), os.path.basename(path))
        os.rename(path, moved)
        os.symlink(os.path.relpath(moved, os.path.dirname(path)), path)
        return
    os.remove(path)
    if kind == "FIFO":
        os.mkfifo(path)
    elif kind == "device link":
        os.symlink("/dev/zero", path)
    else:
        os.mkdir(path)


def test_special_files_are_refused():
    """A FIFO or folder where the game expects a file is refused by name, never read; so is a link
    that leads out of the data folder, wherever it leads."""
    scene = ("resources", "scenes", "game.json")
    for relative, kind, why in ((scene, "FIFO", "is a FIFO, not a regular file"),
                                (scene, "device link", "leads out of"),
                                (scene, "folder", "is a folder, not a regular file"),
                                (("resources", "LevelDef"), "FIFO", "is a FIFO, not a regular file"),
                                (("resources", "LevelDef"), "link out", "leads out of"),
                                (("streaming", "LevelData.csv"), "FIFO", "is a FIFO, not a regular file")):
        with tempfile.TemporaryDirectory(prefix="meowsum-bad-") as tmp:
            data = copy_data(tmp)
            replace_with(data, relative, kind)
            r = start(data, os.path.join(tmp, "save"))
            assert r.returncode == 1, (relative, kind, r)
            line = one_error_line(r)
            assert os.path.join(data, *relative) in line and why in line, (relative, kind, line)


def test_fifos_where_the_start_writes_records_or_plays_a_tune_never_hang_it():
    """A FIFO nobody reads in the place of the analytics records, or nobody writes in the place of
    the tune the start plays, would hold a plain open for ever, SIGTERM or not: each is one error
    line naming it, and the game plays on."""
    for where in ("records", "tune"):
        with tempfile.TemporaryDirectory(prefix="meowsum-bad-") as tmp:
            data = copy_data(tmp)
            save = os.path.join(tmp, "save")
            if where == "records":
                fifo = os.path.join(save, "analytics", "sessions.jsonl")
                os.makedirs(os.path.dirname(fifo))
            else:
                fifo = os.path.join(data, "resources", "music", "calm.ogg")
                os.remove(fifo)
            os.mkfifo(fifo)
            r = run_program("--headless", "--data", data, "--save-dir", save,
                            stdin="tap /Canvas/UI_main/btn_main_start\nadvance 1\nquit\n")
            assert r.returncode == 0, (where, r.stderr[-2000:])
            assert all(json.loads(l)["ok"] for l in r.stdout.splitlines()), (where, r.stdout)
            told = [l for l in r.stderr.splitlines() if fifo in l]
            assert len(told) == 1 and told[0].startswith("[error]") and "a FIFO" in told[0], (where, told)


def test_special_save_files_are_refused():
    """The save-data screen's file and the key store: a FIFO is refused with an error line and the
    status says nothing was saved or loaded."""
    with tempfile.TemporaryDirectory(prefix="meowsum-bad-") as save:
        os.makedirs(os.path.join(save, "Save"))
        os.mkfifo(os.path.join(save, "Save", "testsav"))
        os.makedirs(os.path.join(save, "KeyStore"), mode=0o700)
        os.mkfifo(os.path.join(save, "KeyStore", "tarnwick.pem"))
        with Game(save, extra=("--scene", "savedata_test")) as g:
            for button, status in (("Load", "Nothing loaded from testsav: see the log"),
                                   ("Save", "Save of testsav failed: see the log")):
                g.ok(f"tap /Canvas/Buttons/{button}")
                deadline = time.monotonic() + 20
                while g.text("/Canvas/Status") != status:
                    assert time.monotonic() < deadline, (button, g.text("/Canvas/Status"))
                    g.ok("advance 0.05")
            errors = [l["text"] for l in g.ok("log 10")["lines"] if l["level"] == "error"]
        assert len(errors) == 2, errors
        assert "testsav: is a FIFO" in errors[0] and "tarnwick.pem: is a FIFO" in errors[1], errors


def huge_png(side):
    """A PNG of side x side black pixels, one bit each: a few dozen kilobytes on disk."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    rows = (b"\x00" * (1 + (side + 7) // 8)) * side
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 1, 0, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def test_huge_picture_is_refused_before_decoding():
    """A small file that claims 20000 x 20000 pixels is refused by its header; the game goes on."""
    with tempfile.TemporaryDirectory(prefix="meowsum-bad-") as tmp:
        data = copy_data(tmp)
        picture = os.path.join(data, "resources", "pic", "ui", "coin.png")
        with open(picture, "wb") as f:
            f.write(huge_png(20000))
        assert os.path.getsize(picture) < 400_000
        shot = os.path.join(tmp, "shot.png")
        r = run_program("--headless", "--data", data, "--save-dir", os.path.join(tmp, "save"),
                        stdin=f"screenshot {shot}\nlog 50\nquit\n")
        assert r.returncode == 0, r.stderr
        answers = [json.loads(l) for l in r.stdout.splitlines()]
        assert answers[0]["ok"], answers[0]
        errors = [l["text"] for l in answers[1]["lines"] if l["level"] == "error"]
        assert any(picture in e and "20000x20000 pixels, more than 4096x4096" in e for e in errors), errors


def main():
    test_duplicate_level_id()
    test_damaged_store_is_kept()
    test_unusable_save_folder()
    test_missing_data_folder()
    test_bad_scene_json()
    test_special_files_are_refused()
    test_special_save_files_are_refused()
    test_huge_picture_is_refused_before_decoding()


if __name__ == "__main__":
    main()
