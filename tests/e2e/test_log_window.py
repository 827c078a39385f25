"""The on-screen log window: in every scene, hidden until ` or F1 in a developer's run (a player's
keys leave it alone), error lines in the error colour, Clear, Collapse with counts, and no more
than the newest 1000 lines."""
import os
import sys

from meowsum_driver import Game

PANEL = "/LogWindow/Panel"
ROWS = "/LogWindow/Panel/Rows"
BUTTONS = "/LogWindow/Panel/Header/Buttons"


def window(g):
    return g.fields("/LogWindow", "LogWindow")


def rows(g):
    """(message, count) of every row, top to bottom."""
    tree = g.ok(f"tree {ROWS} 2")["tree"]
    out = []
    for row in tree["children"]:
        texts = {child["name"]: child.get("text", "") for child in row["children"]}
        out.append((texts["Message"], texts["Count"]))
    return out


def filled(g):
    return [r for r in rows(g) if r[0]]


def test_every_scene():
    for scene in ("game", "savedata_test"):
        with Game(extra=("--scene", scene, "--debug-tools")) as g:
            assert g.ok("find LogWindow")["paths"] == ["/LogWindow"], scene
            assert not g.active(PANEL), scene
            g.ok("key `")
            assert g.active(PANEL) and window(g)["visible"], scene
            g.ok("key F1")
            assert not g.active(PANEL), scene
            g.ok("key F1")
            assert g.active(PANEL), scene
            assert g.ok(f"tap {BUTTONS}/Hide")["hit"] == f"{BUTTONS}/Hide"
            assert not g.active(PANEL), scene


def test_a_players_keys_leave_it_hidden():
    # A debug build is a developer's run whatever its options say.
    developer = os.environ.get("MEOWSUM_BUILD_TYPE") == "Debug"
    with Game() as g:
        assert window(g)["answersKeys"] == developer
        for key in ("`", "F1"):
            g.ok(f"key {key}")
            assert g.active(PANEL) == developer, key
            if developer:
                g.ok(f"key {key}")


def test_levels_clear_collapse_and_limit():
    with Game(extra=("--scene", "savedata_test", "--debug-tools")) as g:
        g.ok("key `")
        g.ok(f"tap {BUTTONS}/Clear")
        assert filled(g) == []

        # Load with no file logs an error; the window shows it in the error colour.
        g.ok("tap /Canvas/Buttons/Load")
        error = None
        for _ in range(400):
            g.ok("advance 0.05")
            errors = [l["text"] for l in g.ok("log 50")["lines"] if l["level"] == "error"]
            if errors:
                error = errors[-1]
                g.ok("advance 0.02")
                break
        assert error, "the load never failed"
        shown = filled(g)
        at = [m for m, _ in shown].index(error)
        colour = g.fields(f"{ROWS}/#{at}/Message", "Text")["color"]
        assert colour == window(g)["errorColor"] and colour != window(g)["infoColor"], colour

        g.ok(f"tap {BUTTONS}/Clear")
        assert filled(g) == [] and window(g)["entries"] == 0

        for _ in range(3):
            g.ok("tap /Canvas/Buttons/Print")
        g.ok("advance 0.02")
        assert len(filled(g)) == 6
        g.ok(f"tap {BUTTONS}/Collapse")
        assert window(g)["collapsed"]
        assert filled(g) == [('SaveTest1 {"id":0,"name":"","age":0}', "3"),
                             ('SaveTest2 {"id":0,"name":"","income":0}', "3")], filled(g)
        g.ok(f"tap {BUTTONS}/Collapse")
        assert len(filled(g)) == 6 and all(count == "" for _, count in filled(g))

        # 3 + 500 prints make 1006 lines: only the newest 1000 stay.
        for _ in range(500):
            g.ok("tap /Canvas/Buttons/Print")
        g.ok("advance 0.02")
        assert window(g)["entries"] == 1000
        assert g.text("/LogWindow/Panel/Header/Title") == "Log 1000"
        assert len(filled(g)) == len(rows(g))
        g.ok(f"tap {BUTTONS}/Collapse")
        assert filled(g) == [('SaveTest1 {"id":0,"name":"","age":0}', "500"),
                             ('SaveTest2 {"id":0,"name":"","income":0}', "500")], filled(g)


def main():
    test_every_scene()
    test_a_players_keys_leave_it_hidden()
    test_levels_clear_collapse_and_limit()


if __name__ == "__main__":
    sys.exit(main())
