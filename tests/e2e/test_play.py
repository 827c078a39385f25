"""Plays from the main screen: a win, a loss, next level, restart, back, the double reward,
and a restart of the program that keeps the progress."""
import tempfile

from board_solver import win_current_level, lose_current_level
from meowsum_driver import Game

MAIN_LEVEL = "/Canvas/UI_main/LevelBadge/UI_maintextLevel"
COINS = "/Canvas/HUD/Coins/text_goldnum"
WIN = "/Canvas/UI_Win"
LOSE = "/Canvas/UI_Lose"


def test_wins_losses_restarts_and_the_double_reward_survive_a_restart():
    with tempfile.TemporaryDirectory(prefix="meowsum-play-") as save:
        with Game(save, seed=11) as g:
            g.ok("tap /Canvas/UI_main/btn_main_start")
            assert g.active("/Canvas/UI_Game")
            assert g.active("/Canvas/UI_guide") and not g.active("/Canvas/UI_guide/Card/UI_guide_btn")
            g.ok("advance 6")
            assert g.active("/Canvas/UI_guide/Card/UI_guide_btn"), "the guide reveals its close button"
            g.ok("tap /Canvas/UI_guide/Card/UI_guide_btn")
            assert not g.active("/Canvas/UI_guide")

            win_current_level(g)
            assert g.text("/Canvas/UI_Win/Card/win_textLEVEL") == "1"
            assert g.text("/Canvas/UI_Win/Card/Reward/win_textgetgold") == "10"
            assert g.text(COINS) == "110"
            assert not g.active("/Canvas/UI_Win/Card/win_btn_ad"), "level 1 offers no double reward"

            g.ok("tap /Canvas/UI_Win/Card/btn_nextLevel")
            assert g.text("/Canvas/UI_Game/TopBar/LevelPill/text_levelid") == "2"
            lose_current_level(g)
            lost = int(g.text("/Canvas/UI_Lose/Card/lose_textLEVEL"))
            assert lost >= 2
            g.ok("tap /Canvas/UI_Lose/Card/btn_reStartLevel")
            assert g.text("/Canvas/UI_Game/TopBar/LevelPill/text_levelid") == str(lost) and not g.active(LOSE)
            win_current_level(g)
            g.ok("tap /Canvas/UI_Win/Card/btn_UI_win_Back")
            assert g.active("/Canvas/UI_main") and g.text(MAIN_LEVEL) == str(lost + 1)

            g.ok("tap /Canvas/UI_main/btn_main_start")
            win_current_level(g)
            coins = int(g.text(COINS))
            pay = int(g.text("/Canvas/UI_Win/Card/Reward/win_textgetgold"))
            assert g.active("/Canvas/UI_Win/Card/win_btn_ad")
            # Every level build asks for a video, so the first press plays one.
            g.ok("tap /Canvas/UI_Win/Card/win_btn_ad")
            assert int(g.text(COINS)) == coins
            g.ok("advance 16")
            assert int(g.text(COINS)) == coins + 4 * pay
            assert g.text("/Canvas/UI_Win/Card/Reward/win_textgetgold") == str(4 * pay)
            assert g.active("/Canvas/UI_Win/Card/win_adTips")
            close = g.ok("find RewardedVideo")["paths"][0] + "/Close"
            g.ok(f"tap {close}")
            final_coins = g.text(COINS)
        with Game(save, seed=12) as g:
            assert g.text(MAIN_LEVEL) == str(lost + 2)
            assert g.text(COINS) == final_coins


def main():
    test_wins_losses_restarts_and_the_double_reward_survive_a_restart()


if __name__ == "__main__":
    main()
