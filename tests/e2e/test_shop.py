"""Earns coins by winning, buys a cat skin, a toy and a background, and finds them owned and in
use after a restart of the program, on the next board."""
import tempfile

from board_solver import win_current_level
from meowsum_driver import Game

COINS = "/Canvas/HUD/Coins/text_goldnum"
TILES = "/Canvas/UI_shop/Card/ObjPos"


def buy(g, tab_button, item_id):
    g.ok(f"tap {tab_button}")
    tiles = g.get(TILES)["children"]
    for i in range(tiles):
        fields = g.fields(f"{TILES}/#{i}", "Obj_shopitem")
        if fields["id"] == item_id:
            assert not fields["isbuy"]
            coins = int(g.text(COINS))
            g.ok(f"tap {TILES}/#{i}")
            after = g.fields(f"{TILES}/#{i}", "Obj_shopitem")
            assert after["isbuy"] and after["isuse"], after
            assert int(g.text(COINS)) < coins
            assert g.active("/Canvas/UI_Get"), "the reveal screen shows the new item"
            g.ok("tap /Canvas/UI_Get/Card/btn_Close")
            assert not g.active("/Canvas/UI_Get")
            return
    raise AssertionError(f"no tile for item {item_id}")


def owned(fields, key, sid):
    return next((i for i in fields[key] if i["sid"] == sid), None)


def test_bought_items_are_used_and_survive_a_restart():
    with tempfile.TemporaryDirectory(prefix="meowsum-shop-") as save:
        with Game(save, seed=21) as g:
            g.ok("tap /Canvas/UI_main/btn_main_start")
            g.ok("tap /Canvas/UI_guide/Card/UI_guide_btn")  # hidden at first: the tap goes elsewhere
            g.ok("advance 6")
            g.ok("tap /Canvas/UI_guide/Card/UI_guide_btn")
            while int(g.text(COINS)) < 200:
                win_current_level(g)
                g.ok("tap /Canvas/UI_Win/Card/btn_nextLevel")
            g.ok("tap /Canvas/UI_Game/TopBar/btn_setting")
            g.ok("tap /Canvas/UI_setting/Card/btn_UI_setting_Back")
            g.ok("tap /Canvas/UI_main/ShopButtons/btn_shop_cats")
            assert g.active("/Canvas/UI_shop")
            buy(g, "/Canvas/UI_shop/Card/Tabs/btn_cats", 102)
            buy(g, "/Canvas/UI_shop/Card/Tabs/btn_toys", 202)
            buy(g, "/Canvas/UI_shop/Card/Tabs/btn_bgs", 302)
            assert g.fields("/Canvas/UI_Game/gameBg", "Image")["picture"] == "pic/bg/bg_02"
            g.ok("tap /Canvas/UI_shop/Card/btn_Close")
            assert not g.active("/Canvas/UI_shop")
            coins = g.text(COINS)
        with Game(save, seed=22) as g:
            assert g.text(COINS) == coins
            m = g.fields("/Game", "main")
            assert owned(m, "playerHadCats", 2) == {"sid": 2, "isBuy": True, "isUse": True}
            assert owned(m, "playerHadToys", 2) == {"sid": 2, "isBuy": True, "isUse": True}
            assert owned(m, "playerHadBg", 2) == {"sid": 2, "isBuy": True, "isUse": True}
            assert owned(m, "playerHadBg", 1)["isUse"] is False
            assert g.fields("/Canvas/UI_Game/gameBg", "Image")["picture"] == "pic/bg/bg_02"
            g.ok("tap /Canvas/UI_main/btn_main_start")
            m = g.fields("/Game", "main")
            assert sorted(m["catsName"]) == ["ginger", "tabby"]
            assert "pic/toys/toy_02" in m["Ball_1"] and "pic/toys/toy_01" in m["Ball_1"]
            skins = {g.fields(p, "OneC")["catsName"] for p in m["catG"]}
            assert skins <= {"ginger", "tabby"}


def main():
    test_bought_items_are_used_and_survive_a_restart()


if __name__ == "__main__":
    main()
