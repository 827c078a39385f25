"""One store, one game: a save folder whose store is a symbolic link into another game's folder
is refused while that game runs. A relative XDG_DATA_HOME is ignored as the XDG rules say; a
working folder that is gone does not stop a start that names --save-dir. The driver's writes
never replace a device, a FIFO or a symbolic link."""
import os
import stat
import subprocess
import tempfile

from meowsum_driver import Game, run_program


def test_a_store_linked_into_a_folder_in_use_is_refused():
    with tempfile.TemporaryDirectory(prefix="meowsum-linked-") as top:
        first, second = os.path.join(top, "first"), os.path.join(top, "second")
        os.makedirs(second)
        g = Game(save_dir=first)
        g.ok("advance 0.1")
        os.symlink(os.path.join(first, "progress.db"), os.path.join(second, "progress.db"))
        r = run_program("--headless", "--save-dir", second, stdin="quit\n")
        lines = [l for l in r.stderr.splitlines() if l.startswith("meowsum: ")]
        assert r.returncode == 1 and len(lines) == 1 and "in use" in lines[0], r.stderr[-2000:]
        g.close()
        r = run_program("--headless", "--save-dir", second, stdin="quit\n")
        assert r.returncode == 0, "free once the other game ends"


def test_a_relative_xdg_data_home_is_ignored_and_a_gone_working_folder_is_no_matter():
    program = os.path.abspath(os.environ.get("MEOWSUM", "build/meowsum"))
    with tempfile.TemporaryDirectory(prefix="meowsum-xdg-") as top:
        home, work = os.path.join(top, "home"), os.path.join(top, "work")
        os.makedirs(home)
        os.makedirs(work)
        env = dict(os.environ, HOME=home, XDG_DATA_HOME="relative/data")
        r = subprocess.run([program, "--headless"], input="quit\n", capture_output=True, text=True,
                           env=env, cwd=work, timeout=60)
        assert r.returncode == 0, r.stderr[-2000:]
        assert os.path.exists(os.path.join(home, ".local", "share", "meowsum", "progress.db"))
        assert not os.path.exists(os.path.join(work, "relative")), "nothing under the working folder"

        gone = os.path.join(top, "gone")
        os.makedirs(gone)
        env = {k: v for k, v in os.environ.items() if k not in ("HOME", "XDG_DATA_HOME")}
        save = os.path.join(top, "save")
        r = subprocess.run([program, "--headless", "--save-dir", save], input="quit\n",
                           capture_output=True, text=True, env=env, timeout=60,
                           preexec_fn=lambda: (os.chdir(gone), os.rmdir(gone)))
        assert r.returncode == 0, r.stderr[-2000:]
        assert os.path.exists(os.path.join(save, "progress.db"))


def test_a_screenshot_never_replaces_what_is_not_a_regular_file():
    with tempfile.TemporaryDirectory(prefix="meowsum-shot-") as top:
        fifo, plain, link = (os.path.join(top, n) for n in ("fifo", "plain", "link"))
        os.mkfifo(fifo)
        with open(plain, "w") as f:
            f.write("kept")
        os.symlink(plain, link)
        targets = [(fifo, "a FIFO"), (link, "a symbolic link")]
        try:  # a device of its own (where the tests may make one), never the system's
            device = os.path.join(top, "device")
            os.mknod(device, stat.S_IFCHR | 0o600, os.makedev(1, 3))
            targets.append((device, "a device"))
        except PermissionError:
            pass
        with Game() as g:
            for target, what in targets:
                answer = g.cmd("screenshot " + target)
                assert not answer["ok"] and what in answer["error"] and target in answer["error"], answer
        assert os.path.islink(link) and open(plain).read() == "kept"
        assert all(not os.path.isfile(t) or os.path.islink(t) for t, _ in targets)
