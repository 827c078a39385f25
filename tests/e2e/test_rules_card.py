"""The rules card on demand: from the main screen and from the settings card, with its close
button shown at once; level 1 still opens it with the button hidden until its script shows it."""
from meowsum_driver import Game

GUIDE = "/Canvas/UI_guide"
CLOSE = "/Canvas/UI_guide/Card/UI_guide_btn"


def test_the_rules_open_anywhere_and_level_one_keeps_its_guide():
    with Game() as g:
        g.ok("tap /Canvas/UI_main/btn_main_rules")
        assert g.active(GUIDE) and g.active(CLOSE)
        g.ok(f"tap {CLOSE}")
        assert not g.active(GUIDE) and g.active("/Canvas/UI_main")

        g.ok("tap /Canvas/UI_main/btn_main_start")
        assert g.active(GUIDE) and not g.active(CLOSE), "level 1's guide hides its button first"
        g.ok("advance 4.4")
        assert not g.active(CLOSE)
        g.ok("advance 0.2")
        assert g.active(CLOSE)
        g.ok(f"tap {CLOSE}")
        g.ok("tap /Canvas/UI_Game/UI_firstMove/Card/btn_firstMove_skip")

        g.ok("tap /Canvas/UI_Game/TopBar/btn_setting")
        assert g.ok("tap /Canvas/UI_setting/Card/btn_setting_rules")["hit"] == "/Canvas/UI_setting/Card/btn_setting_rules"
        assert g.active(GUIDE) and g.active(CLOSE)
        g.ok(f"tap {CLOSE}")
        assert not g.active(GUIDE)
        assert g.active("/Canvas/UI_setting"), "the settings card is still there beneath"
        g.ok("tap /Canvas/UI_setting/Card/btn_UI_setting_restart")
        assert g.active(GUIDE) and not g.active(CLOSE), "a level 1 restart hides the button again"
