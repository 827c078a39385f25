"""The settings card's language switch: a tap relabels every screen at once and keeps the choice
in the progress store, over the system's language from then on; a store that refuses keeps the
language and says so; a stored value the game has no language for is dropped at the start and
the system's language followed."""
import os
import sqlite3
import tempfile

from meowsum_driver import Game

SETTINGS = "/Canvas/UI_setting/Card"
SWITCH = SETTINGS + "/btn_language"
NOT_SAVED = "保存失败，未做更改，请稍后再试"


def stored_language(save):
    db = sqlite3.connect(os.path.join(save, "progress.db"))
    try:
        row = db.execute("SELECT value FROM kv WHERE key = 'language'").fetchone()
        return row and row[0]
    finally:
        db.close()


def change(save, sql, *values):
    db = sqlite3.connect(os.path.join(save, "progress.db"))
    try:
        db.execute(sql, values)
        db.commit()
    finally:
        db.close()


def shown(g):
    """The switch's own words, its language, and labels of other screens, shown or not."""
    return (g.text(SWITCH + "/Label"), g.text(SWITCH + "/Value"), g.text(SETTINGS + "/Title"),
            g.text("/Canvas/UI_main/btn_main_start/Label"), g.text("/Canvas/UI_shop/Card/Title"))


CHINESE = ("语言 / Language", "中文", "设置", "开始游戏", "喵喵商店")
ENGLISH = ("语言 / Language", "English", "Settings", "Play", "Cat Shop")


def test_each_tap_relabels_every_screen_and_the_choice_outlives_the_system_language():
    with tempfile.TemporaryDirectory(prefix="meowsum-language-") as save:
        with Game(save, extra=["--system-language", "zh"]) as g:
            g.ok("tap /Canvas/UI_main/btn_home_setting")
            assert shown(g) == CHINESE
            g.ok(f"tap {SWITCH}")
            assert shown(g) == ENGLISH and stored_language(save) == "en"
            g.ok(f"tap {SWITCH}")
            assert shown(g) == CHINESE and stored_language(save) == "zh"
            g.ok(f"tap {SWITCH}")
        with Game(save, extra=["--system-language", "zh"]) as g:
            assert shown(g) == ENGLISH


def test_a_store_that_refuses_keeps_the_language_and_the_tip_says_so():
    with tempfile.TemporaryDirectory(prefix="meowsum-language-") as save:
        with Game(save, extra=["--system-language", "zh"]) as g:
            g.ok("tap /Canvas/UI_main/btn_home_setting")
            change(save, "CREATE TRIGGER refuse BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'refused'); END")
            g.ok(f"tap {SWITCH}")
            tips = g.get("/Canvas/TipsPos")["children"]
            words = [g.text(f"/Canvas/TipsPos/#{i}/Word") for i in range(tips)]
            assert shown(g) == CHINESE and NOT_SAVED in words, words
            change(save, "DROP TRIGGER refuse")
        assert stored_language(save) is None


def test_a_stored_language_the_game_has_not_is_dropped_and_the_system_followed():
    for kept, system, expected in [("fr", "en", ENGLISH), ("", "zh", CHINESE), ("EN", "zh", CHINESE),
                                   ('"en"', "zh", CHINESE)]:
        with tempfile.TemporaryDirectory(prefix="meowsum-language-") as save:
            with Game(save):
                pass  # the first start writes the progress keys
            change(save, "INSERT INTO kv (key, value) VALUES ('language', ?)", kept)
            with Game(save, extra=["--system-language", system]) as g:
                assert shown(g) == expected, kept
                warnings = [l["text"] for l in g.ok("log 50")["lines"] if l["level"] == "warning"]
                assert any('progress key "language" cannot be used' in w for w in warnings), (kept, warnings)
            assert stored_language(save) is None, kept
            assert any(n.startswith("progress.db.damaged-") for n in os.listdir(save)), kept
