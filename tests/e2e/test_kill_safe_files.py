"""A kill inside any step of keeping a damaged store aside leaves the kept copy whole (with its
journal) or the store still in its place, and never a journal beside a store it does not belong
to; the next start then keeps it aside and starts a sound store. A key write a kill interrupted
leaves no private-key temporary at the next start. Kills land inside chosen system calls."""
import glob
import os
import resource
import signal
import subprocess
import tempfile

from meowsum_driver import run_program

GARBAGE = b"x" * 4096
WAL = b"wal-of-the-damaged-store" * 20


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def stage(save, journal=True):
    with open(os.path.join(save, "progress.db"), "wb") as f:
        f.write(GARBAGE)
    if journal:
        with open(os.path.join(save, "progress.db-wal"), "wb") as f:
            f.write(WAL)


def kept_whole(save, wal=WAL):
    return any(read(p) == GARBAGE and read(p + "-wal") == wal
               for p in glob.glob(os.path.join(save, "progress.db.damaged-*")) if not p.endswith(("-wal", "-shm")))


def check(save, when):
    store, wal = read(os.path.join(save, "progress.db")), read(os.path.join(save, "progress.db-wal"))
    in_place = store == GARBAGE and wal == WAL
    assert kept_whole(save) or in_place, (when, sorted(os.listdir(save)))
    assert wal != WAL or store == GARBAGE, (when, "a journal beside a store it does not belong to")


def test_a_kill_while_a_damaged_store_is_kept_aside_loses_nothing():
    program = os.environ.get("MEOWSUM", "build/meowsum")
    for call in ("rename", "link", "unlink"):
        for nth in (1, 2, 3):
            with tempfile.TemporaryDirectory(prefix="meowsum-kill-") as save:
                stage(save)
                subprocess.run(["strace", "-f", "-qq", "-o", "/dev/null", "-e", f"trace={call}",
                                "-e", f"inject={call}:signal=SIGKILL:when={nth}",
                                program, "--headless", "--save-dir", save],
                               input="quit\n", capture_output=True, text=True, timeout=60)
                check(save, (call, nth))
                r = run_program("--headless", "--save-dir", save, stdin="quit\n")
                assert r.returncode == 0, (call, nth, r.stderr[-2000:])
                assert kept_whole(save), (call, nth, sorted(os.listdir(save)))


def no_room():
    """A file size limit stands in for a full disk: no file may grow at all."""
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (0, resource.RLIM_INFINITY))


def test_a_damaged_store_found_with_no_room_for_a_new_one_is_kept_aside_and_told_later():
    program = os.environ.get("MEOWSUM", "build/meowsum")
    with tempfile.TemporaryDirectory(prefix="meowsum-full-") as save:
        # Without a journal the store is read as damaged without a file written; with one, the
        # read itself needs room and fails first.
        stage(save, journal=False)
        r = subprocess.run([program, "--headless", "--save-dir", save], input="quit\n",
                           capture_output=True, text=True, timeout=60, preexec_fn=no_room)
        assert r.returncode == 1, r.stderr[-2000:]
        assert "no new one can be started" in r.stderr, r.stderr[-2000:]
        assert read(os.path.join(save, "progress.db")) == GARBAGE, "the damaged store is back in place"
        r = run_program("--headless", "--save-dir", save, stdin="quit\n")
        assert r.returncode == 0, r.stderr[-2000:]
        assert kept_whole(save, wal=None)
        assert "is kept as" in r.stderr, "the start that keeps it aside tells it"


def test_a_key_write_cut_short_leaves_no_temporary_at_the_next_start():
    with tempfile.TemporaryDirectory(prefix="meowsum-key-") as save:
        keys = os.path.join(save, "KeyStore")
        os.makedirs(keys)
        leftover = os.path.join(keys, ".rsa.pem.0123456789abcdef.tmp")
        with open(leftover, "w") as f:
            f.write("-----BEGIN PRIVATE KEY-----\nhalf")
        kept = os.path.join(keys, "notes.txt")
        with open(kept, "w") as f:
            f.write("not ours")
        r = run_program("--headless", "--save-dir", save, stdin="quit\n")
        assert r.returncode == 0, r.stderr[-2000:]
        assert not os.path.exists(leftover)
        assert os.path.exists(kept)
