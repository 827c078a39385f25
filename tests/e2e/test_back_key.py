"""The back key (Escape): it closes the card on show, opens the settings card in a level, leaves
a card that waits for its own button (the guide's, a celebration) alone, and on the home screen
asks before the game ends."""
import tempfile

from board_solver import play_drops, read_board, solve
from meowsum_driver import Game, start_at

LEAVE = "/Canvas/UI_leave"
GUIDE = "/Canvas/UI_guide"
STEPS = "/Canvas/UI_Game/UI_firstMove"
SETTINGS = "/Canvas/UI_setting"


def back(g):
    g.ok("key Escape")


def test_back_closes_the_card_on_show_and_opens_the_settings_in_a_level():
    with Game() as g:
        g.ok("tap /Canvas/UI_main/btn_main_rules")
        back(g)
        assert not g.active(GUIDE) and not g.active(LEAVE), "the rules card closes, nothing more"
        g.ok("tap /Canvas/UI_main/ShopButtons/btn_shop_cats")
        back(g)
        assert not g.active("/Canvas/UI_shop") and g.active("/Canvas/UI_main")

        g.ok("tap /Canvas/UI_main/btn_main_start")
        back(g)
        assert g.active(GUIDE), "level 1's guide waits for its own button"
        g.ok("advance 6")
        back(g)
        assert not g.active(GUIDE) and g.active(STEPS)
        back(g)
        assert not g.active(STEPS) and not g.active(SETTINGS), "the first move is skipped"
        back(g)
        assert g.active(SETTINGS), "in a level the back key opens the settings card"
        back(g)
        assert not g.active(SETTINGS) and g.active("/Canvas/UI_Game")

        cells, kinds = read_board(g)
        play_drops(g, kinds, solve(cells, kinds))
        back(g)
        g.ok("advance 0.5")
        assert not g.active(SETTINGS) and not g.active("/Canvas/UI_Win"), "a celebration is not cut short"
        g.ok("advance 2")
        assert g.active("/Canvas/UI_Win")
        back(g)
        assert not g.active("/Canvas/UI_Win") and g.active("/Canvas/UI_main"), "from the win card, home"


def test_back_on_the_home_screen_asks_before_the_game_ends():
    with tempfile.TemporaryDirectory(prefix="meowsum-back-") as save:
        start_at(save, 7)
        with Game(save) as g:
            back(g)
            assert g.active(LEAVE), "it asks first"
            assert g.text(LEAVE + "/Card/Title") == "要离开游戏吗？"
            back(g)
            assert not g.active(LEAVE) and g.active("/Canvas/UI_main"), "back again stays"
            back(g)
            assert g.ok(f"tap {LEAVE}/Card/btn_leave_stay")["hit"] == f"{LEAVE}/Card/btn_leave_stay"
            assert not g.active(LEAVE)
            back(g)
            g.ok(f"tap {LEAVE}/Card/btn_leave_quit")
            assert g.proc.wait(timeout=30) == 0, "the game ends"
        with Game(save) as g:
            assert g.text("/Canvas/UI_main/LevelBadge/UI_maintextLevel") == "7", "its progress kept"
