"""The tune loops without a click: rendered with --sound-file, the join of its end to its start
has no kink in the waveform and no more above 10 kHz than the music around it."""
import array
import math
import os
import tempfile
import wave

from meowsum_driver import Game

LOOP_SECONDS = 40  # the tune: 16 bars of 4 beats at 96 a minute
CUT_HZ = 10000
WINDOW = 0.002  # seconds of each measured piece
SEAM = 0.005  # seconds either side of the join that belong to it


def left_channel(path):
    with wave.open(path) as w:
        rate = w.getframerate()
        data = array.array("h", w.readframes(w.getnframes()))
    return data[0::2], rate


def high_pass(rate, taps=63):
    """A windowed-sinc high-pass at CUT_HZ (Blackman window)."""
    mid = taps // 2
    h = []
    for i in range(taps):
        k = i - mid
        low = 2 * CUT_HZ / rate if k == 0 else math.sin(2 * math.pi * CUT_HZ / rate * k) / (math.pi * k)
        window = 0.42 - 0.5 * math.cos(2 * math.pi * i / (taps - 1)) + 0.08 * math.cos(4 * math.pi * i / (taps - 1))
        h.append(-low * window)
    h[mid] += 1
    return h


def pieces(x, rate, start, end):
    """(time, RMS above CUT_HZ) of each WINDOW from start to end (seconds)."""
    h = high_pass(rate)
    mid, n = len(h) // 2, round(WINDOW * rate)
    out = []
    for a in range(round(start * rate), round(end * rate) - n, n):
        filtered = [sum(c * x[i - mid + j] for j, c in enumerate(h)) for i in range(a, a + n)]
        out.append(((a + n / 2) / rate, math.sqrt(sum(v * v for v in filtered) / n)))
    return out


def test_the_tune_joins_its_end_to_its_start_without_a_click():
    with tempfile.TemporaryDirectory(prefix="meowsum-loop-") as folder:
        wav = os.path.join(folder, "music.wav")
        g = Game(seed=5, extra=("--sound-file", wav))
        started = next(e["time"] for e in g.ok("sounds")["sounds"] if e["kind"] == "music")
        g.ok(f"advance {LOOP_SECONDS + 1.5}")
        g.close()
        x, rate = left_channel(wav)

    join = started + LOOP_SECONDS
    measured = pieces(x, rate, join - 0.5, join + 0.5)
    at_join = max(r for t, r in measured if abs(t - join) <= SEAM)
    around = max(r for t, r in measured if abs(t - join) > 4 * SEAM)
    assert at_join <= around, f"above 10 kHz the join is {20 * math.log10(at_join / around):+.1f} dB over the music"

    def bend(i):
        return abs(x[i + 1] - 2 * x[i] + x[i - 1])

    c = round(join * rate)
    kink = max(bend(i) for i in range(c - round(SEAM * rate), c + round(SEAM * rate)))
    usual = max(bend(i) for i in range(c - rate // 2, c + rate // 2) if abs(i - c) > 4 * SEAM * rate)
    assert kink <= usual, f"the waveform bends by {kink} at the join, at most {usual} in the music around it"
