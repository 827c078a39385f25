"""One game per save folder: a second game on a folder in use is refused with one line and
exit 1, in a window or headless, and touches nothing; the first keeps saving whole; a game
killed with SIGKILL never blocks the next start. One game per store too, whatever names lead to
it: hard links from two folders, or symbolic links to a store not made yet."""
import os
import random
import signal
import sqlite3
import subprocess
import tempfile
import time

from board_solver import win_current_level
from meowsum_driver import Game, run_program

COINS = "/Canvas/HUD/Coins/text_goldnum"
LEVEL = "/Canvas/UI_main/LevelBadge/UI_maintextLevel"


def stored(save):
    db = sqlite3.connect(os.path.join(save, "progress.db"))
    try:
        return {k: v for k, v in db.execute("SELECT key, value FROM kv")}
    finally:
        db.close()


def win_one(g):
    g.ok("tap /Canvas/UI_main/btn_main_start")
    g.ok("advance 6")
    g.ok("tap /Canvas/UI_guide/Card/UI_guide_btn")
    win_current_level(g)
    g.ok("tap /Canvas/UI_Win/Card/btn_UI_win_Back")


def refused(save, *mode, named=None):
    r = run_program(*mode, "--save-dir", save, stdin="quit\n")
    lines = [l for l in r.stderr.splitlines() if l.startswith("meowsum: ")]
    assert r.returncode == 1, (mode, r.returncode, r.stderr[-2000:])
    assert len(lines) == 1 and (named or save) in lines[0] and "in use" in lines[0], r.stderr
    assert r.stdout == "", "a refused game answers nothing"


def test_a_second_game_is_refused_and_the_first_saves_whole():
    with tempfile.TemporaryDirectory(prefix="meowsum-lock-") as save:
        with Game(save, seed=21) as first:
            win_one(first)
            with open(os.path.join(save, "progress.db"), "rb") as f:
                before = f.read()
            refused(save, "--headless")
            refused(save)  # in a window too
            with open(os.path.join(save, "progress.db"), "rb") as f:
                assert f.read() == before, "the refused game touched the store"
            first.ok("tap /Canvas/UI_main/btn_main_start")
            win_current_level(first)
            first.ok("tap /Canvas/UI_Win/Card/btn_UI_win_Back")
            shown = (first.text(LEVEL), first.text(COINS))
        kv = stored(save)
        assert (kv["LevelId"], kv["playerGold"]) == shown, (kv, shown)
        assert shown[0] == "3"
        with Game(save) as again:
            assert (again.text(LEVEL), again.text(COINS)) == shown, "the lock ends with its game"


def test_a_killed_game_never_blocks_the_next_start():
    rng = random.Random(5)
    with tempfile.TemporaryDirectory(prefix="meowsum-lock-") as save:
        level = "1"
        for kill in range(4):
            holder = Game(save, seed=30 + kill)
            holder.get(LEVEL)  # started, and holding the folder
            holder.proc.stdin.write("tap /Canvas/UI_main/btn_main_start\nadvance 30\n")
            holder.proc.stdin.flush()
            time.sleep(rng.uniform(0, 0.2))
            holder.proc.send_signal(signal.SIGKILL)
            assert holder.proc.wait(timeout=30) == -signal.SIGKILL
            holder.close()
            with Game(save) as nxt:
                assert nxt.text(LEVEL) == level, f"the next start plays, after kill {kill}"
                if kill == 0:
                    win_one(nxt)
                    level = "2"
        assert stored(save)["LevelId"] == "2", "progress saved between kills is kept"


def hard_linked(top):
    """Two save folders sharing one store through a hard link, as a snapshot tool leaves them."""
    a, b = os.path.join(top, "a"), os.path.join(top, "b")
    with Game(a):
        pass  # the first start makes the store
    os.makedirs(b)
    os.link(os.path.join(a, "progress.db"), os.path.join(b, "progress.db"))
    return a, b, {a: a, b: b}


def linked_to_a_shared_folder(top):
    """Two save folders whose stores are symbolic links to one not made yet, in a third folder."""
    a, b, shared = (os.path.join(top, n) for n in ("a", "b", "shared"))
    for folder in (a, b):
        os.makedirs(folder)
        os.symlink(os.path.join(shared, "progress.db"), os.path.join(folder, "progress.db"))
    os.makedirs(shared)
    return a, b, {a: shared, b: shared}


def linked_into_a_new_folder(top):
    """A save folder whose store is a symbolic link to the one another, new folder would make."""
    a, b = os.path.join(top, "a"), os.path.join(top, "b")
    os.makedirs(a)
    os.makedirs(b)
    os.symlink(os.path.join("..", "b", "progress.db"), os.path.join(a, "progress.db"))
    return a, b, {a: b, b: b}


def test_one_store_under_two_names_plays_one_game_at_a_time():
    for setup in (hard_linked, linked_to_a_shared_folder, linked_into_a_new_folder):
        with tempfile.TemporaryDirectory(prefix="meowsum-shared-") as top:
            first, second, named = setup(top)
            with Game(first, seed=21) as g:
                win_one(g)
                refused(second, "--headless", named=named[second])
                shown = (g.text(LEVEL), g.text(COINS))
            assert shown[0] == "2", setup.__name__
            with Game(second) as g:
                assert (g.text(LEVEL), g.text(COINS)) == shown, (setup.__name__, "the one store")
                refused(first, "--headless", named=named[first])
            with Game(first) as g:
                assert (g.text(LEVEL), g.text(COINS)) == shown, setup.__name__
            assert not [n for n in os.listdir(first) if "damaged" in n], setup.__name__


def main():
    test_a_second_game_is_refused_and_the_first_saves_whole()
    test_a_killed_game_never_blocks_the_next_start()
    test_one_store_under_two_names_plays_one_game_at_a_time()


if __name__ == "__main__":
    main()
