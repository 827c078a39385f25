"""The mix a player would hear, rendered headless with --sound-file: a win's cascade of cat
chimes, fanfare, coins and music stays under -1 dBFS, and a drop sounds where its ball lands."""
import array
import os
import re
import tempfile
import wave

from board_solver import neighbours, play_drops, read_board, solve
from meowsum_driver import Game

CEILING = round(10 ** (-1 / 20) * 32767)  # -1 dBFS in 16-bit samples
RATE = 44100


def samples(path):
    with wave.open(path) as w:
        assert (w.getnchannels(), w.getsampwidth(), w.getframerate()) == (2, 2, RATE)
        data = array.array("h", w.readframes(w.getnframes()))
    return data


def start_level_one(g):
    g.ok("tap /Canvas/UI_main/btn_main_start")
    g.ok("advance 6")
    g.ok("tap /Canvas/UI_guide/Card/UI_guide_btn")


def test_a_win_cascade_never_passes_minus_one_dbfs():
    with tempfile.TemporaryDirectory(prefix="meowsum-mix-") as folder:
        wav = os.path.join(folder, "win.wav")
        g = Game(seed=11, extra=("--sound-file", wav))
        start_level_one(g)
        cells, kinds = read_board(g)
        play_drops(g, kinds, solve(cells, kinds))
        g.ok("advance 4")  # the cascade, the card, the coins and their tails
        err = g.close()
        data = samples(wav)
        assert len(data) == 2 * round(10 * RATE), "the file runs in game time, start to quit"
        assert max(abs(s) for s in data) <= CEILING
        line = next(l for l in err.splitlines() if "before the limiter" in l)
        assert re.search(r"peak -1\.00 dBFS|peak -[1-9]", line), line


def run_until(wav, drop):
    """Level 1 of seed 13; `drop` taps a slot next to no cat at 8 s; the run ends at 9 s."""
    g = Game(seed=13, extra=("--sound-file", wav))
    start_level_one(g)
    cells, _ = read_board(g)
    lonely = next(c for c in cells.values()
                  if c["Type"] == 0 and not any(n["Type"] == 1 for n in neighbours(cells, c["Onex"], c["Oney"])))
    g.ok("advance 2")
    g.ok("sounds")
    heard = []
    if drop:
        g.ok(f"tap {lonely['path']}/emptyPos")  # the picker's first kind is already chosen
        heard = [e["path"] for e in g.ok("sounds")["sounds"] if e["path"].startswith("sfx/")]
    g.ok("advance 1")
    g.close()
    return samples(wav), heard


def test_the_drop_is_heard_where_the_ball_lands():
    with tempfile.TemporaryDirectory(prefix="meowsum-mix-") as folder:
        quiet, _ = run_until(os.path.join(folder, "quiet.wav"), drop=False)
        dropped, heard = run_until(os.path.join(folder, "drop.wav"), drop=True)
        assert heard == [], "nothing sounds with the tap itself"
        assert len(quiet) == len(dropped)
        first = next(i for i in range(len(quiet)) if quiet[i] != dropped[i]) // 2
        # Everything else is the same mix: the first difference is the drop, 0.2 s after the tap at 8 s.
        assert abs(first / RATE - 8.2) <= 1 / 60, first / RATE
