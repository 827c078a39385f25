"""A file too large to read whole (a huge scene) is refused with one line naming it before memory
is taken for it: the program does not die of an allocation it cannot make."""
import os
import tempfile

from test_bad_input import copy_data, one_error_line
from meowsum_driver import run_program

HUGE = 1 << 30  # sparse: no disk is used


def test_a_huge_scene_is_one_line_naming_it():
    with tempfile.TemporaryDirectory(prefix="meowsum-huge-") as tmp:
        data = copy_data(tmp)
        scene = os.path.join(data, "resources", "scenes", "game.json")
        os.truncate(scene, HUGE)
        r = run_program("--headless", "--data", data, "--save-dir", os.path.join(tmp, "save"), stdin="quit\n")
        assert r.returncode == 1, r.stderr[-2000:]
        line = one_error_line(r)
        assert "game.json" in line and "too large" in line, line

