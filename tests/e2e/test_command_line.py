"""The command line: help, version, bad options, bad data and every driver command answers."""
import json
import os
import resource
import shutil
import signal
import subprocess
import tempfile

from meowsum_driver import Game, run_program


def test_options():
    r = run_program("--help")
    assert r.returncode == 0 and "--headless" in r.stdout
    r = run_program("--version")
    assert r.returncode == 0 and r.stdout.startswith("meowsum ")
    for args in (["--bogus"], ["--seed", "x"], ["--scene", "../x"], ["--save-dir"], ["--date", "2027-02-29"],
                 ["--date", "2027-1-5"], ["--date", "tomorrow"], ["--date"]):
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
        assert g.ok("drag 540 960 10")["scrolled"] is False
        assert g.ok("wheel 540 960 1")["scrolled"] is False
        for bad in ("drag 1 2", "wheel x 2 3", "drag 1 2 inf"):
            assert g.cmd(bad)["ok"] is False, bad
        assert g.ok("clipboard")["text"] is None
        assert g.ok("quit")


def test_bad_script_and_save_dir_are_usage_errors():
    """--script must name a readable regular file and --save-dir a folder: status 2 and one line."""
    with tempfile.TemporaryDirectory(prefix="meowsum-cli-") as tmp:
        fifo = os.path.join(tmp, "fifo")
        os.mkfifo(fifo)
        for args, why in ((["--script", fifo], "is a FIFO"), (["--script", tmp], "is a folder"),
                          (["--script", os.path.join(tmp, "missing")], "no such file"),
                          (["--save-dir", ""], "--save-dir needs a folder")):
            r = run_program("--headless", "--save-dir", os.path.join(tmp, "save"), *args)
            assert r.returncode == 2, (args, r)
            assert r.stderr.startswith("meowsum: ") and why in r.stderr.splitlines()[0], (args, r.stderr)
        assert not os.path.exists(os.path.join(tmp, "save")), "nothing starts before the command line is good"


def test_a_sound_file_that_cannot_be_written_is_refused_before_the_run():
    """--sound-file names where the run's sound is written when it ends: a folder, a missing or
    unwritable folder is refused at the start as bad options are (status 2, one line), nothing
    plays, and the check leaves no file behind."""
    with tempfile.TemporaryDirectory(prefix="meowsum-cli-") as tmp:
        with open(os.path.join(tmp, "file"), "w") as f:
            f.write("kept")
        for target, why in ((tmp, "it is a folder"),
                            (os.path.join(tmp, "missing", "run.wav"), "No such file or directory"),
                            (os.path.join(tmp, "file", "run.wav"), "Not a directory"),
                            ("/sys/meowsum-run.wav", "cannot create")):
            r = run_program("--headless", "--save-dir", os.path.join(tmp, "save"), "--sound-file", target,
                            stdin="advance 2\nget /Canvas\nquit\n")
            assert r.returncode == 2, (target, r.returncode, r.stderr[-2000:])
            first = r.stderr.splitlines()[0]
            assert first.startswith("meowsum: --sound-file: ") and target in first and why in first, (target, first)
            assert r.stdout == "", "nothing plays before the command line is good"
        assert sorted(os.listdir(tmp)) == ["file"], "the checks left something behind"
        wav = os.path.join(tmp, "run.wav")
        r = run_program("--headless", "--save-dir", os.path.join(tmp, "save"), "--sound-file", wav, stdin="quit\n")
        assert r.returncode == 0, r.stderr[-2000:]
        assert sorted(os.listdir(tmp)) == ["file", "run.wav", "save"], "a stray file beside the sound file"


def test_advance_refuses_what_the_clock_cannot_count():
    with Game() as g:
        for value in ("86401", "1e13", "1e300"):
            answer = g.cmd("advance " + value)
            assert not answer["ok"] and "more than a day of game time" in answer["error"], answer
        assert g.ok("advance 0.25")["time"] == 0.25


def ignore_big_files(limit):
    """Before exec: files may grow to `limit` bytes; a write past it fails instead of killing."""
    def apply():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
    return apply


def test_screenshot_on_a_full_disk_fails_and_keeps_the_old_file():
    """A screenshot that cannot be written whole answers ok:false with the reason and leaves the file
    that was there as it was."""
    with tempfile.TemporaryDirectory(prefix="meowsum-cli-") as tmp:
        save = os.path.join(tmp, "save")
        shot = os.path.join(tmp, "shot.png")
        # The first start makes the store (its shared-memory file takes 32 KiB) and a good shot.
        r = run_program("--headless", "--save-dir", save, stdin=f"screenshot {shot}\nquit\n")
        assert r.returncode == 0, r.stderr
        limit = 40_000
        assert os.path.getsize(shot) > limit + 10_000, os.path.getsize(shot)
        with open(shot, "wb") as f:
            f.write(b"the previous shot")
        program = os.environ.get("MEOWSUM", "build/meowsum")
        r = subprocess.run([program, "--headless", "--save-dir", save], input=f"screenshot {shot}\nquit\n",
                           capture_output=True, text=True, timeout=60, preexec_fn=ignore_big_files(limit))
        answers = [json.loads(l) for l in r.stdout.splitlines()]
        assert r.returncode == 0 and not answers[0]["ok"], (answers, r.stderr)
        assert shot in answers[0]["error"] and "too large" in answers[0]["error"], answers[0]
        with open(shot, "rb") as f:
            assert f.read() == b"the previous shot"
        assert sorted(os.listdir(tmp)) == ["save", "shot.png"], "no temporary file is left beside it"


def test_unwritable_standard_output_ends_the_driver_with_an_error():
    """Answers nobody can read end the program with status 1 and one line on standard error."""
    program = os.environ.get("MEOWSUM", "build/meowsum")
    with tempfile.TemporaryDirectory(prefix="meowsum-cli-") as tmp:
        for name, stdout in (("full", "/dev/full"), ("closed", None)):
            out = open(stdout, "w") if stdout else None
            try:
                r = subprocess.run([program, "--headless", "--save-dir", os.path.join(tmp, name)],
                                   input="get /Canvas\nquit\n", stdout=out, stderr=subprocess.PIPE, text=True,
                                   timeout=60, close_fds=True,
                                   preexec_fn=None if stdout else lambda: os.close(1))
            finally:
                if out:
                    out.close()
            assert r.returncode == 1, (name, r.returncode, r.stderr)
            lines = [l for l in r.stderr.splitlines() if l.startswith("meowsum: ")]
            assert lines == ["meowsum: cannot write the answers to standard output"], (name, r.stderr)


def main():
    test_options()
    test_bad_data()
    test_commands()
    test_bad_script_and_save_dir_are_usage_errors()
    test_a_sound_file_that_cannot_be_written_is_refused_before_the_run()
    test_advance_refuses_what_the_clock_cannot_count()
    test_screenshot_on_a_full_disk_fails_and_keeps_the_old_file()
    test_unwritable_standard_output_ends_the_driver_with_an_error()


if __name__ == "__main__":
    main()
