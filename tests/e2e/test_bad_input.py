"""Bad input end to end: each case gives one clear line and a defined exit or recovery, and no
good data is overwritten."""
import os
import shutil
import tempfile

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


def main():
    test_duplicate_level_id()
    test_damaged_store_is_kept()
    test_unusable_save_folder()
    test_missing_data_folder()
    test_bad_scene_json()


if __name__ == "__main__":
    main()
