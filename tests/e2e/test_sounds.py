"""What the player hears, through the silent program's record of each play: the music from the
start, the drops, the cats and the fanfare in step with the win sequence, the loss, a purchase
and a refusal in the shop, and the two switches, which persist across a restart."""
import tempfile

from board_solver import close_lessons, lose_current_level, read_board, solve, tap_taken_by, win_current_level
from meowsum_driver import Game

FRAME = 1 / 60 + 1e-6
SETTINGS = "/Canvas/UI_setting/Card"
TILES = "/Canvas/UI_shop/Card/ObjPos"


def sounds(g):
    return g.ok("sounds")["sounds"]


def paths(events):
    return [e.get("path", e["kind"]) for e in events]


def start_level_one(g):
    """The start, the guide's close and the first move's skip: three taps."""
    g.ok("tap /Canvas/UI_main/btn_main_start")
    g.ok("advance 6")
    g.ok("tap /Canvas/UI_guide/Card/UI_guide_btn")
    close_lessons(g)


def check_no_missing_sound(g):
    lines = [l["text"] for l in g.ok("log 1000")["lines"]]
    assert not [l for l in lines if "cannot be played" in l], lines


def test_win_sounds_follow_the_win_sequence():
    with Game(seed=11) as g:
        assert paths(sounds(g)) == ["music/calm"], "a store without the switches plays music"
        start_level_one(g)
        assert paths(sounds(g)) == ["sfx/tap"] * 3
        cells, kinds = read_board(g)
        cats = sum(1 for c in cells.values() if c["Type"] == 1)
        slot_of = {k: path for k, path in kinds}
        drops = solve(cells, kinds)
        for i, (path, kind) in enumerate(drops):
            tap_taken_by(g, slot_of[kind])
            tap_taken_by(g, f"{path}/emptyPos")
            heard = sounds(g)
            assert paths(heard)[0] == "sfx/pick", heard
            dropped_at = heard[0]["time"]
            if i < len(drops) - 1:
                assert paths(heard) == ["sfx/pick"], "what a drop did is heard as its ball lands"
                g.ok("advance 0.2")
                landed = sounds(g)
                # The ball lands with its sound; a cat it turned exact chimes with it.
                assert paths(landed)[0] == f"sfx/drop_{kind}", landed
                assert set(paths(landed)[1:]) <= {"sfx/cat_satisfied"}, landed
                assert all(abs(e["time"] - dropped_at - 0.2) <= FRAME for e in landed), landed
        assert paths(heard)[1:] == ["sfx/cat_satisfied"], "the first cat celebrates with the drop"
        g.ok("advance 1.9")
        heard = sounds(g)
        assert heard[0]["path"] == f"sfx/drop_{kind}" and abs(heard[0]["time"] - dropped_at - 0.2) <= FRAME, heard
        heard = heard[1:]
        assert paths(heard) == ["sfx/cat_satisfied"] * (cats - 1) + ["sfx/win"], heard
        for i, e in enumerate(heard[:-1]):
            assert abs(e["time"] - dropped_at - 1.3 / cats * (i + 1)) <= FRAME, heard
        assert abs(heard[-1]["time"] - dropped_at - 1.8) <= FRAME, heard
        assert g.active("/Canvas/UI_Win")
        g.ok("advance 1")
        assert paths(sounds(g)) == ["sfx/coins"], "the level's coins are counted after the fanfare"
        g.ok("tap /Canvas/UI_Win/Card/btn_nextLevel")
        assert paths(sounds(g)) == ["sfx/tap"]
        check_no_missing_sound(g)


def test_loss_sounds_with_the_drop_and_the_lose_screen():
    with Game(seed=11) as g:
        start_level_one(g)
        win_current_level(g)  # level 1 gives too little room to over-fill a cat
        g.ok("tap /Canvas/UI_Win/Card/btn_nextLevel")
        sounds(g)
        lose_current_level(g)
        heard = sounds(g)
        over = next(e for e in heard if e["path"] == "sfx/cat_overfilled")
        drop = [e for e in heard if e["path"].startswith("sfx/drop_")][-1]
        sting = heard[-1]
        assert abs(drop["time"] - over["time"]) <= FRAME, "the cat bursts as the last ball lands"
        assert abs(sting["time"] - over["time"] - 1.8) <= FRAME, "the lose card opens 2 s after the tap"
        assert sting["path"] == "sfx/lose" and "sfx/win" not in paths(heard[-3:])
        check_no_missing_sound(g)


def tile_of(g, item_id):
    for i in range(g.get(TILES)["children"]):
        if g.fields(f"{TILES}/#{i}", "Obj_shopitem")["id"] == item_id:
            return f"{TILES}/#{i}"
    raise AssertionError(f"no tile for item {item_id}")


def test_purchase_and_refusal_sounds():
    with Game(seed=3) as g:
        g.ok("tap /Canvas/UI_main/ShopButtons/btn_shop_cats")
        sounds(g)
        g.ok(f"tap {tile_of(g, 101)}")  # the only cat skin in use
        assert paths(sounds(g)) == ["sfx/refusal"]
        g.ok(f"tap {tile_of(g, 103)}")  # 150 coins, with 100
        assert paths(sounds(g)) == ["sfx/refusal"]
        g.ok(f"tap {tile_of(g, 102)}")
        assert paths(sounds(g)) == ["sfx/purchase", "sfx/reveal"]
        g.ok("tap /Canvas/UI_Get/Card/btn_Close")
        g.ok(f"tap {tile_of(g, 102)}")  # out of use again: a plain tap
        assert paths(sounds(g)) == ["sfx/tap", "sfx/tap"]
        check_no_missing_sound(g)


def switch_labels(g):
    return g.text(f"{SETTINGS}/btn_sound/Label"), g.text(f"{SETTINGS}/btn_music/Label")


def open_settings(g):
    start_level_one(g)
    g.ok("tap /Canvas/UI_Game/TopBar/btn_setting")
    sounds(g)


def test_switches_silence_effects_and_music_across_a_restart():
    with tempfile.TemporaryDirectory(prefix="meowsum-sounds-") as save:
        with Game(save, seed=4) as g:
            open_settings(g)
            assert switch_labels(g) == ("音效：开", "音乐：开")
            g.ok(f"tap {SETTINGS}/btn_sound")
            g.ok(f"tap {SETTINGS}/btn_UI_setting_close")
            assert paths(sounds(g)) == [], "no effect plays once sound is off"
            g.ok("tap /Canvas/UI_Game/TopBar/btn_setting")
            g.ok(f"tap {SETTINGS}/btn_music")
            assert paths(sounds(g)) == ["music-stop"]
            assert switch_labels(g) == ("音效：关", "音乐：关")
            assert g.fields(f"{SETTINGS}/btn_sound", "Image")["color"] != \
                g.fields(f"{SETTINGS}/btn_UI_setting_close", "Image")["color"], "off looks off"
        with Game(save, seed=5) as g:
            assert paths(sounds(g)) == [], "the music stays off after a restart"
            open_settings(g)
            assert paths(sounds(g)) == [] and switch_labels(g) == ("音效：关", "音乐：关")
            g.ok(f"tap {SETTINGS}/btn_music")
            assert paths(sounds(g)) == ["music/calm"]
            g.ok(f"tap {SETTINGS}/btn_sound")
            assert paths(sounds(g)) == ["sfx/tap"], "turning sound on answers with a tap"
        with Game(save, seed=6) as g:
            assert paths(sounds(g)) == ["music/calm"]
            g.ok("pause")
            g.ok("resume")
            assert paths(sounds(g)) == ["pause", "resume"]


def main():
    test_win_sounds_follow_the_win_sequence()
    test_loss_sounds_with_the_drop_and_the_lose_screen()
    test_purchase_and_refusal_sounds()
    test_switches_silence_effects_and_music_across_a_restart()


if __name__ == "__main__":
    main()
