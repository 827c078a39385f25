"""The balance tool studies the boards the game builds: for a level and a seed, the board that
`balance --show` draws is the one the game shows after `--seed`, and its winning plan, dropped
into the game, wins; with each level's fairness rule, and with `--boards drawn` (every board
exactly as drawn) in both. On the way the hint button marks a step that the winning plan takes
too: a forced kind is in every win."""
import json
import os
import subprocess
import tempfile

from board_solver import read_board, play_drops
from meowsum_driver import Game, start_at

BUILD = os.path.dirname(os.path.abspath(os.environ.get("MEOWSUM", "build/meowsum")))
CASES = [(1, 3), (9, 5), (31, 4), (47, 2), (60, 8)]


def balance_show(level, seed, boards):
    out = subprocess.run([os.path.join(BUILD, "tools", "balance"), "--table",
                          os.path.join(BUILD, "data", "resources", "LevelDef"), "--scene",
                          os.path.join(BUILD, "data", "resources", "scenes", "game.json"),
                          "--boards", boards, "--show", str(level), "--seed", str(seed)],
                         capture_output=True, text=True, timeout=60, check=True).stdout
    return json.loads(out)


def check_hint(g, cells, plan, where):
    g.ok("tap /Canvas/UI_Game/TopBar/btn_hint")
    marked = [c for c in cells.values() if g.active(c["path"] + "/emptyPos/hintMark")]
    if not marked:  # nothing follows from the board: the hint says so
        return
    assert len(marked) == 1, where
    mark = g.text(marked[0]["path"] + "/emptyPos/hintMark/Label")
    dropped = {(d["x"], d["y"]): d["kind"] for d in plan}
    at = (marked[0]["Onex"], marked[0]["Oney"])
    assert str(dropped.get(at, "空")) == mark, f"{where}: the hint marks {at} {mark}"


def the_tool_draws_the_game_board_and_its_plan_wins(boards):
    for level, seed in CASES:
        with tempfile.TemporaryDirectory(prefix="meowsum-balance-") as save:
            start_at(save, level)
            shown = balance_show(level, seed, boards)
            with Game(save, seed=seed, extra=("--boards", boards)) as g:
                g.ok("tap /Canvas/UI_main/btn_main_start")
                if level == 1:  # the guide shows its close button after its script
                    g.ok("advance 6")
                    g.ok("tap /Canvas/UI_guide/Card/UI_guide_btn")
                assert g.text("/Canvas/UI_Game/TopBar/LevelPill/text_levelid") == str(level)
                cells, kinds = read_board(g)
                for c in shown["cells"]:
                    game = cells[(c["x"], c["y"])]
                    where = f"level {level} seed {seed} cell ({c['x']},{c['y']})"
                    assert game["Type"] == c["type"], where
                    assert (game["TypeNum"] if game["Type"] == 1 else 0) == c["need"], where
                    assert (game["addNum"] if game["Type"] == 0 else 0) == c["bonus"], where
                assert shown["plan"], f"level {level} seed {seed} has a plan"
                check_hint(g, cells, shown["plan"], f"level {level} seed {seed}")
                drops = [(cells[(d["x"], d["y"])]["path"], d["kind"]) for d in shown["plan"]]
                play_drops(g, kinds, drops)
                g.ok("advance 2")
                assert g.active("/Canvas/UI_Win"), f"level {level} seed {seed}: the plan wins"


def test_the_tool_draws_the_game_board_and_its_plan_wins():
    the_tool_draws_the_game_board_and_its_plan_wins("fair")


def test_the_boards_as_first_drawn_too():
    the_tool_draws_the_game_board_and_its_plan_wins("drawn")


def main():
    test_the_tool_draws_the_game_board_and_its_plan_wins()
    test_the_boards_as_first_drawn_too()


if __name__ == "__main__":
    main()
