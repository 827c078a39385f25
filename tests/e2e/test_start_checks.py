"""What the game relies on is checked when it starts: tables whose values would crash or hang it
and missing resources give one clear line and exit 1, before a player could reach the fault.
Values the tables' rules give a play for (authoring mistakes the table compiler refuses) play."""
import os
import struct
import tempfile

from test_bad_input import copy_data, one_error_line
from meowsum_driver import run_program

LEVEL_FIELDS = 13
# Plays level 1, where a faulty table or a missing guide would show.
PLAY = "tap /Canvas/UI_main/btn_main_start\nadvance 1\nquit\n"


def level(id, heng=3, shu=3, ball1=5, gold=10, double=1, ball=6, ball2=3, ball3=0, ballD=0):
    # id, heng, shu, ball, cat, empty, null, ball1, ball2, ball3, ballD, getGold, isDouble
    return struct.pack("<13i", id, heng, shu, ball, 3, 0, 1, ball1, ball2, ball3, ballD, gold, double)


def shop_item(id, sid, type, toy=0, pic="", price=10):
    def text(s):
        b = s.encode()
        return bytes([len(b)]) + b
    return (struct.pack("<2i", id, sid) + text("item") + struct.pack("<3i", type, price, toy) +
            text(pic) + text(pic))


STARTER_SHOP = (shop_item(101, 1, 1, pic="ginger") + shop_item(201, 1, 2, 1) + shop_item(210, 10, 2, 2) +
                shop_item(219, 19, 2, 3) + shop_item(301, 1, 3, pic="pic/bg/bg_01"))


def run_with(change):
    with tempfile.TemporaryDirectory(prefix="meowsum-start-") as tmp:
        data = copy_data(tmp)
        change(os.path.join(data, "resources"))
        return run_program("--headless", "--data", data, "--save-dir", os.path.join(tmp, "save"), stdin=PLAY)


def write(name, content):
    def change(resources):
        with open(os.path.join(resources, name), "wb") as f:
            f.write(content)
    return change


def remove(name):
    return lambda resources: os.remove(os.path.join(resources, name))


def expect_refused(change, *words):
    r = run_with(change)
    assert r.returncode == 1, (words, r.returncode, r.stderr[-2000:])
    line = one_error_line(r)
    for w in words:
        assert w in line, (w, line)


def test_tables_that_break_the_limits_are_refused():
    cases = [
        (write("LevelDef", b""), "LevelDef", "no levels"),
        (write("ShopDef", b""), "ShopDef", "missing cat skin sid 1"),
        (write("LevelDef", level(1) + level(2, heng=0)), "LevelDef: record 2 (id 2): heng 0 is outside 1..9"),
        (write("LevelDef", level(1, shu=10)), "LevelDef: record 1 (id 1): shu 10 is outside 1..9"),
        (write("LevelDef", level(1, ball=-1)), "LevelDef: record 1 (id 1): ballProbability -1 is negative"),
        (write("LevelDef", level(1, ball1=0, ball2=0)), "no ball kind has a weight"),
        (write("LevelDef", level(1) + level(2, gold=-5)), "LevelDef: record 2 (id 2): getGold -5 is negative"),
        (write("ShopDef", STARTER_SHOP[:-len(shop_item(301, 1, 3, pic="pic/bg/bg_01"))]),
         "ShopDef", "missing background sid 1"),
        (write("ShopDef", STARTER_SHOP + shop_item(250, 10, 2, 2)), "ShopDef: record 6 (id 250): toy sid 10"),
    ]
    for change, *words in cases:
        expect_refused(change, *words)
    played = [
        write("ShopDef", STARTER_SHOP),
        write("LevelDef", level(1, ball1=0)),
        write("LevelDef", level(1) + level(3)),
        write("LevelDef", level(2) + level(1)),
        write("LevelDef", level(1, gold=0, double=2)),
        write("ShopDef", STARTER_SHOP + shop_item(250, 50, 2, 4) + shop_item(260, 60, 3, price=-10) +
              shop_item(270, 70, 4)),
    ]
    for change in played:
        r = run_with(change)
        assert r.returncode == 0, "a table the game can play is played: " + r.stderr[-2000:]


def test_missing_resources_are_refused():
    expect_refused(remove("timelines/guide.json"), "/Canvas/UI_guide/Card/Guide_1", "timelines/guide")
    expect_refused(remove("timelines/tip_toast.json"), "Obj_Tips", "timelines/tip_toast")
    expect_refused(remove("figures/cat.json"), "figures/cat")
    expect_refused(remove("scenes/game.json"), "game.json")


def main():
    test_tables_that_break_the_limits_are_refused()
    test_missing_resources_are_refused()


if __name__ == "__main__":
    main()
