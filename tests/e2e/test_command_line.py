"""The command line: help, version, bad options, bad data and every driver command answers."""
import json
import os
import shutil
import tempfile

from meowsum_driver import Game, run_program


def test_options():
    r = run_program("--help")
    assert r.returncode == 0 and "--headless" in r.stdout
    r = run_program("--version")
    assert r.returncode == 0 and r.stdout.startswith("meowsum ")
    for args in (["--bogus"], ["--seed", "x"], ["--scene", "../x"], ["--save-dir"]):
        r = run_program(*args)
        assert r.returncode == 2, args
        assert r.stderr.startswith("meowsum: "), r.stderr


def test_bad_data():
    build_data = os.path.join(os.path.dirname(os.environ.get("MEOWSUM", "build/meowsum")), "data")
    with tempfile.TemporaryDirectory(prefix="meowsum-bad-") as tmp:
        data = os.path.join(tmp, "data")
        shutil.copytree(build_data, data)
        level_def = os.path.join(data, "resources", "LevelDef")
        with open(level_def, "rb") as f:
            good = f.read()
        with open(level_def, "wb") as f:
            f.write(good[:-7])  # cut inside the last record
        r = run_program("--headless", "--data", data, "--save-dir", os.path.join(tmp, "save"), stdin="quit\n")
        assert r.returncode == 1, r
        lines = [l for l in r.stderr.splitlines() if l.startswith("meowsum: ")]
        assert len(lines) == 1 and "LevelDef" in lines[0], r.stderr
        with open(level_def, "wb") as f:
            f.write(good)
        scene = os.path.join(data, "resources", "scenes", "game.json")
        with open(scene, encoding="utf-8") as f:
            doc = json.load(f)
        doc["objects"][0]["components"][0]["UI_main"] = "/Canvas/Missing"
        with open(scene, "w", encoding="utf-8") as f:
            json.dump(doc, f, ensure_ascii=False)
        r = run_program("--headless", "--data", data, "--save-dir", os.path.join(tmp, "save2"), stdin="quit\n")
        assert r.returncode == 1 and "no object at '/Canvas/Missing'" in r.stderr, r.stderr
        assert not os.path.exists(os.path.join(tmp, "save2", "progress.db")), "a bad scene must not touch the store"


def test_commands():
    with Game() as g:
        assert g.ok("tap /Canvas/UI_main/Title")["hit"] is None
        assert g.ok("tapxy 5 5")["hit"] is None
        assert g.cmd("tap /Nope")["ok"] is False
        assert g.ok("advance 0.5")["time"] >= 0.5
        assert "Canvas" in [c["name"] for c in g.ok("tree / 1")["tree"]["children"]]
        assert g.ok("find main")["paths"] == ["/Game"]
        assert isinstance(g.ok("log 3")["lines"], list)
        assert g.ok("get /Canvas/#0")["object"]["name"] == "Backdrop"
        assert g.cmd("type /Canvas/UI_main/Title hello")["ok"] is False
        shot = g.cmd("screenshot /tmp/never.png")
        assert "ok" in shot
        assert g.ok("key F12")
        assert g.ok("pause") and g.ok("resume")
        assert g.cmd("frobnicate")["ok"] is False
        assert g.ok("quit")


def main():
    test_options()
    test_bad_data()
    test_commands()


if __name__ == "__main__":
    main()
