"""Reasons to come back, played as a player would: the map of levels, which scrolls and replays a
won level for its stars; the home screen's chapter label beside its level; the daily board day by
day under --date, with its streak and its share line."""
import os
import tempfile

from board_solver import close_lessons, lose_current_level, win_current_level
from meowsum_driver import Game, start_at

MAP = "/Canvas/UI_map"
TILES = MAP + "/Card/View/Content"
VIEW = MAP + "/Card/View"
DAILY = "/Canvas/UI_daily/Card"
STRIP = "/Canvas/UI_main/DailyStrip/Status"


def tips(g):
    box = g.get("/Canvas/TipsPos")
    return [g.text(f"/Canvas/TipsPos/#{i}/Word") for i in range(box["children"])]


def offset(g):
    return g.fields(VIEW, "ScrollView")["offset"]


def dy_to_offset(g, offset_wanted):
    """The drag that brings the map from where it is to `offset_wanted`."""
    return offset(g) - offset_wanted


def tile(g, level):
    """What a level's tile shows: its state, and the pictures of its three stars when won."""
    path = f"{TILES}/Level{level}"
    if g.active(path + "/Lock"):
        return "locked"
    if g.active(path + "/Now"):
        return "current"
    return [g.fields(f"{path}/Stars/Star{i}", "Image")["picture"] for i in (1, 2, 3)].count("pic/ui/star")


def records(g):
    """The records card, opened from the map: levels won, stars, days won, streak, longest."""
    if not g.active(MAP):
        g.ok("tap /Canvas/UI_main/btn_home_map")
    g.ok(f"tap {MAP}/Card/btn_records")
    return [g.text(f"/Canvas/UI_records/Card/{row}/Value") for row in ("Levels", "Stars", "Daily", "Streak", "Longest")]


def start_level(g):
    g.ok("tap /Canvas/UI_main/btn_main_start")
    if g.active("/Canvas/UI_guide"):
        g.ok("advance 6")
        g.ok("tap /Canvas/UI_guide/Card/UI_guide_btn")


def win_with_a_hint(g):
    close_lessons(g)
    g.ok("tap /Canvas/UI_Game/TopBar/btn_hint")
    win_current_level(g)


def test_the_map_replays_a_won_level_for_the_stars_it_missed():
    with Game(extra=["--date", "2027-01-05"]) as g:
        g.ok("tap /Canvas/UI_main/btn_home_map")
        assert g.active(MAP)
        assert [tile(g, 1), tile(g, 2), tile(g, 60)] == ["current", "locked", "locked"]
        assert g.text(MAP + "/Card/Total/Label") == "星星 0/180"
        g.ok(f"tap {TILES}/Level2")
        assert tips(g)[-1] == "先通过第1关才能解锁哦" and g.active(MAP)
        g.ok(f"tap {TILES}/Level1")  # the current level: the start button's
        assert not g.active(MAP) and g.fields("/Game", "main")["playing"] == {"kind": "level", "level": 1}
        g.ok("advance 6")
        g.ok("tap /Canvas/UI_guide/Card/UI_guide_btn")
        win_with_a_hint(g)
        g.ok("tap /Canvas/UI_Win/Card/btn_UI_win_Back")
        coins = g.fields("/Game", "main")["playerGold"]

        g.ok("tap /Canvas/UI_main/Progress")  # the chapter label opens the map too
        assert [tile(g, 1), tile(g, 2)] == [2, "current"]
        g.ok(f"tap {TILES}/Level1")
        assert g.text("/Canvas/UI_Game/TopBar/LevelPill/text_levelid") == "1"
        g.ok("advance 6")
        g.ok("tap /Canvas/UI_guide/Card/UI_guide_btn")
        win_current_level(g)
        main = g.fields("/Game", "main")
        assert main["LevelId"] == 2 and main["playerGold"] == coins + 10, main
        assert g.text("/Canvas/UI_Win/Card/Reward/win_textgetgold") == "10"
        assert g.text("/Canvas/UI_Win/Card/btn_nextLevel/Label") == "回到地图"
        g.ok("tap /Canvas/UI_Win/Card/btn_nextLevel")
        assert g.active(MAP) and g.active("/Canvas/UI_main") and not g.active("/Canvas/UI_Game")
        assert tile(g, 1) == 3 and g.text(MAP + "/Card/Total/Label") == "星星 3/180"
        assert g.text("/Canvas/UI_main/LevelBadge/UI_maintextLevel") == "2"
        assert records(g) == ["1/60", "3/180", "0 天", "0 天", "0 天"]


def test_the_map_scrolls_and_what_it_hides_takes_no_tap():
    with Game() as g:
        g.ok("tap /Canvas/UI_main/btn_home_map")
        assert offset(g) == 0
        assert g.ok("drag 540 1200 -600")["scrolled"]
        dragged = offset(g)
        assert dragged == 600, dragged
        assert not g.active("/Canvas/UI_Game"), "a drag that starts on a tile taps nothing"
        assert g.ok("wheel 540 1000 -2")["scrolled"] and offset(g) == dragged + 240
        view = g.get(VIEW)["rect"]
        end, page = g.get(TILES)["rect"][3] - view[3], 0.85 * view[3]
        g.ok(f"tap {MAP}/Card/btn_page_down")
        assert offset(g) == min(dragged + 240 + page, end)
        g.ok(f"tap {MAP}/Card/btn_page_down")
        assert offset(g) == end, "held at the end"
        g.ok(f"tap {MAP}/Card/btn_page_up")
        assert offset(g) == max(end - page, 0)
        g.ok(f"tap {MAP}/Card/btn_page_down")
        assert g.ok("drag 540 1000 20")["scrolled"] is False, "a press that hardly moves is a tap"
        # Scrolled so that level 1's tile is half above the window, under the title: a tap on its
        # hidden half is the card's, one on the half in view is the tile's.
        g.ok(f"drag 540 1000 {dy_to_offset(g, 200)}")
        x, y, w, h = g.get(f"{TILES}/Level1")["rect"]
        assert y < view[1] < y + h, (y, h, view)
        assert g.ok(f"tapxy {x + w / 2} {view[1] - 10}")["hit"] != g.get(f"{TILES}/Level1")["path"]
        assert g.ok(f"tapxy {x + w / 2} {view[1] + 10}")["hit"] == g.get(f"{TILES}/Level1")["path"]
        assert g.active("/Canvas/UI_Game"), "level 1, the current one, starts"


def test_the_home_screen_names_the_chapter_of_the_level_it_shows():
    with tempfile.TemporaryDirectory(prefix="meowsum-label-") as save:
        start_at(save, 3)
        with Game(save) as g:
            start_level(g)
            win_current_level(g)
            g.ok("tap /Canvas/UI_Win/Card/btn_nextLevel")
            lose_current_level(g)
            g.ok("tap /Canvas/UI_Lose/Card/btn_lose_main")
            g.ok("advance 0.1")
            level = g.fields("/Game", "main")["LevelId"]
            assert g.text("/Canvas/UI_main/LevelBadge/UI_maintextLevel") == str(level)
            assert g.text("/Canvas/UI_main/Progress/Label") == f"第1章 {level}/8"


def play_the_day(save, date, seed=7):
    """Starts on `date`, wins its board from the daily card; answers the strip before and after,
    the board as dealt and the line shared."""
    with Game(save, seed=seed, extra=["--date", date]) as g:
        before = g.text(STRIP)
        g.ok("tap /Canvas/UI_main/DailyStrip")
        status = g.text(DAILY + "/Status")
        g.ok(f"tap {DAILY}/btn_daily_play")
        close_lessons(g)
        board = [(c["Type"], c["TypeNum"]) for c in
                 (g.fields(p, "OneC") for p in g.fields("/Game", "main")["hadOnes"])]
        level = g.fields("/Game", "main")["LevelId"]
        win_current_level(g)
        assert g.text("/Canvas/UI_Win/Card/Caption") == "每日挑战"
        paid = int(g.text("/Canvas/UI_Win/Card/Reward/win_textgetgold"))
        assert g.fields("/Game", "main")["LevelId"] == level
        g.ok("tap /Canvas/UI_Win/Card/btn_UI_win_Back")
        g.ok("tap /Canvas/UI_main/DailyStrip")
        g.ok(f"tap {DAILY}/btn_daily_share")
        shared = g.ok("clipboard")["text"]
        return {"before": before, "status": status, "after": g.text(STRIP), "paid": paid, "board": board,
                "shared": shared, "streak": g.text(DAILY + "/Streak")}


def test_the_daily_board_day_by_day():
    with tempfile.TemporaryDirectory(prefix="meowsum-daily-") as save, \
            tempfile.TemporaryDirectory(prefix="meowsum-daily-other-") as other:
        start_at(save, 5)
        first = play_the_day(save, "2027-01-05")
        assert first["before"] == "今日未完成 · 连胜 0 天" and first["after"] == "今日已完成 · 连胜 1 天", first
        assert first["status"] == "今天的还没完成，赢了得 50 金币" and first["paid"] == 50
        assert first["shared"] == "喵喵数一数 每日 2027-01-05 已完成 连胜 1 天"
        assert play_the_day(other, "2027-01-05", seed=99)["board"] == first["board"], "every player's board"

        again = play_the_day(save, "2027-01-05")
        assert again["paid"] == 0 and again["board"] == first["board"]
        second = play_the_day(save, "2027-01-06")
        assert second["after"] == "今日已完成 · 连胜 2 天" and second["paid"] == 50
        assert second["board"] != first["board"]
        skipped = play_the_day(save, "2027-01-08")
        assert skipped["before"] == "今日未完成 · 连胜 0 天" and skipped["after"] == "今日已完成 · 连胜 1 天"
        assert skipped["streak"] == "连胜 1 天 · 最长 2 天"
        back = play_the_day(save, "2027-01-07")  # the clock set back a day
        assert back["status"] == "日期早于上次完成的那天，这盘不计入" and back["paid"] == 0
        assert back["before"] == back["after"] == "今日未完成 · 连胜 1 天"
        assert back["shared"] is None, "a day not won has nothing to share"
        with Game(save, extra=["--date", "2027-01-08"]) as g:
            assert records(g) == ["4/60", "0/180", "3 天", "1 天", "2 天"]
