"""A file too large to read whole (a huge scene) is refused with one line naming it before memory
is taken for it: the program does not die of an allocation it cannot make."""
import os
import resource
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



SCENE_BYTES = 60 << 20  # under the read limit of 64 MiB
# Each shape took over a gigabyte to parse before the parse was bounded (or minutes, for the
# objects); bounded it stops near the start, and the program stays far below this.
MEMORY_CEILING_KB = 768 << 10


def pathological_scene(shape):
    """SCENE_BYTES of a scene that is small in each part and huge in number or depth."""
    if shape == "deep":
        half = (SCENE_BYTES - 16) // 2
        return '{"objects":[' + "[" * half + "]" * half + "]}"
    if shape == "numbers":
        count = (SCENE_BYTES - 32) // 2
        return '{"objects":[],"numbers":[' + "0," * (count - 1) + "0]}"
    one = '{"name":"a"},'
    return '{"objects":[' + one * (SCENE_BYTES // len(one) - 1) + '{"name":"a"}]}'


def test_a_pathological_scene_under_the_read_limit_is_one_line_naming_it():
    for shape, why in (("deep", "nests deeper than"), ("numbers", "JSON values and keys"),
                       ("objects", "JSON values and keys")):
        with tempfile.TemporaryDirectory(prefix="meowsum-huge-") as tmp:
            data = copy_data(tmp)
            scene = os.path.join(data, "resources", "scenes", "game.json")
            with open(scene, "w", encoding="ascii") as f:
                f.write(pathological_scene(shape))
            r = run_program("--headless", "--data", data, "--save-dir", os.path.join(tmp, "save"), stdin="quit\n")
            assert r.returncode == 1, (shape, r.stderr[-2000:])
            line = one_error_line(r)
            assert scene in line and why in line and "more than a scene may have" in line, (shape, line)
        peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
        assert peak < MEMORY_CEILING_KB, (shape, f"{peak} KB at the peak")
