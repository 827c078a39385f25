"""A win is stored by the drop that decides it: however the program ends in the celebration (a
kill at any moment, the end of its input, a stop signal, a reader of the answers gone), the win
is kept; a store that still refuses it at the end is said on stderr and ends the program with
status 1."""
import os
import signal
import sqlite3

from board_solver import play_drops, read_board, solve
from meowsum_driver import Game


def stored_level(save):
    db = sqlite3.connect(os.path.join(save, "progress.db"))
    try:
        return db.execute("SELECT value FROM kv WHERE key = 'LevelId'").fetchone()[0]
    finally:
        db.close()


def winning_drop(g, before_it=lambda: None):
    """Plays level 1 up to its winning drop; the celebration has just begun."""
    g.ok("tap /Canvas/UI_main/btn_main_start")
    g.ok("advance 6")
    g.ok("tap /Canvas/UI_guide/Card/UI_guide_btn")
    cells, kinds = read_board(g)
    drops = solve(cells, kinds)
    play_drops(g, kinds, drops[:-1])
    assert stored_level(g.save_dir) == "1"
    before_it()
    play_drops(g, kinds, drops[-1:])
    assert not g.active("/Canvas/UI_Win")


def test_a_kill_at_any_moment_of_the_celebration_keeps_the_win():
    for tenths in range(0, 19):
        g = Game()
        winning_drop(g)
        if tenths:
            g.ok("advance %.1f" % (tenths / 10))
        g.proc.send_signal(signal.SIGKILL)
        g.proc.wait(timeout=30)
        assert stored_level(g.save_dir) == "2", tenths / 10
        g.proc.stderr.close()


def test_every_end_in_the_celebration_stores_the_win():
    ends = {
        "end of input": lambda g: g.proc.stdin.close(),
        "stop signal": lambda g: g.proc.send_signal(signal.SIGTERM),
        "reader gone": lambda g: (g.proc.stdout.close(), g.proc.stdin.write("log 5\n"),
                                  g.proc.stdin.close()),
    }
    for name, end in ends.items():
        g = Game()
        winning_drop(g)
        end(g)
        status = g.proc.wait(timeout=30)
        err = g.proc.stderr.read()
        assert stored_level(g.save_dir) == "2", (name, err[-2000:])
        if name == "reader gone":
            lines = [l for l in err.splitlines() if l.startswith("meowsum: ")]
            assert status == 1 and len(lines) == 1 and "standard output" in lines[0], (status, err)
        else:
            assert status == 0, (name, status, err[-2000:])
        g.proc.stderr.close()


def test_a_win_the_store_still_refuses_at_the_quit_is_said_and_fails_the_run():
    g = Game()
    db = sqlite3.connect(os.path.join(g.save_dir, "progress.db"))

    def refuse():
        db.execute("CREATE TRIGGER refuse BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'refused'); END")
        db.commit()

    winning_drop(g, refuse)
    g.ok("advance 2")
    assert g.active("/Canvas/UI_Win"), "the win is shown though not stored"
    g.ok("quit")
    status = g.proc.wait(timeout=30)
    err = g.proc.stderr.read()
    lines = [l for l in err.splitlines() if l.startswith("meowsum: ")]
    assert status == 1, (status, err[-2000:])
    assert len(lines) == 1 and "level 2" in lines[0] and "cannot be saved" in lines[0], err[-2000:]
    db.close()
    g.proc.stderr.close()
