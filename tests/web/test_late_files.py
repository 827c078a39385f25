"""The page draws first and downloads the rest after: the first frame needs only the first
package (at most 1.5 MB as shipped with brotli, the program included); the other backgrounds,
the sounds and the tune come in a late package after it, under a slim bar, and a picture or the
tune asked for while it was on its way shows and plays once it is in."""
import contextlib
import os
import tempfile

from test_phone_app import fresh_page
from web_page import FIRST_FRAME_BYTES, SITE, Page, Site

FIRST_FRAME_BUDGET = 1_500_000
# What the page loads before the first frame: the page and the program with its first package.
FIRST_FILES = ("index.html", "page.js", "one_tab.js", "meowsum.js", "meowsum.wasm", "meowsum.data")
LATE = "meowsum-late.data"
COINS = "/Canvas/HUD/Coins/text_goldnum"
TILES = "/Canvas/UI_shop/Card/ObjPos"
LATE_BAR = "!document.getElementById('late').hidden"
LATE_IN = "Module.meowsumLateFiles === 'in'"


def test_the_first_frame_needs_at_most_one_and_a_half_megabytes():
    """Summed from the site's brotli copies, and as received by a fresh browser before its first
    frame; the late package is received after it."""
    shipped = {name: os.path.getsize(os.path.join(SITE, name + ".br")) for name in FIRST_FILES}
    assert sum(shipped.values()) <= FIRST_FRAME_BUDGET, shipped
    site = Site()
    try:
        with tempfile.TemporaryDirectory(prefix="meowsum-web-") as profile:
            page = Page(site, profile)
            try:
                page.open()
                received = page.eval(FIRST_FRAME_BYTES)
                assert received <= FIRST_FRAME_BUDGET, f"{received} bytes before the first frame"
                page.until(lambda: page.eval(LATE_IN), "the late package")
            finally:
                page.close()
    finally:
        site.close()


def buy_background(page, item_id):
    page.touch("/Canvas/UI_main/ShopButtons/btn_shop_bgs")
    page.until(lambda: page.active("/Canvas/UI_shop"), "the shop of backgrounds")
    tiles = page.get(TILES)["children"]
    tile = next(f"{TILES}/#{i}" for i in range(tiles) if page.fields(f"{TILES}/#{i}", "Obj_shopitem")["id"] == item_id)
    page.touch(tile)
    page.until(lambda: page.active("/Canvas/UI_Get"), "the reveal of the bought background")
    page.touch("/Canvas/UI_Get/Card/btn_Close")
    page.until(lambda: not page.active("/Canvas/UI_Get"), "the reveal closed")
    page.touch("/Canvas/UI_shop/Card/btn_Close")
    page.until(lambda: page.active("/Canvas/UI_main"), "the main screen")


@contextlib.contextmanager
def page_with_the_late_package_held():
    """A fresh browser showing the game, the answer to its late package's request held back
    until the test releases it."""
    site = Site()
    try:
        with fresh_page(site) as page:
            page.call("hold", file=LATE)
            page.open()
            yield page
    finally:
        site.close()


def test_a_late_background_and_the_tune_show_and_play_once_the_late_package_is_in():
    """With the late package held back: a background bought and the play screen opened on it
    draw nothing of it, under the slim bar, and no tune plays; once it is let through, the same
    screen shows the picture and the tune asked for at the start plays."""
    with page_with_the_late_package_held() as page:
        assert page.eval(LATE_BAR), "the slim bar shows while the late package is on its way"
        buy_background(page, 302)
        page.touch("/Canvas/UI_main/btn_main_start")
        page.until(lambda: page.active("/Canvas/UI_Game"), "the level")
        assert page.fields("/Canvas/UI_Game/gameBg", "Image")["picture"] == "pic/bg/bg_02"
        # A strip along the left edge, beside the board.
        top, bottom = (page.eval(f"window.meowsum.toPage({x}, {y})") for x, y in ((4, 1300), (60, 1500)))
        rect = (top["x"], top["y"], bottom["x"], bottom["y"])
        page.eval("new Promise(r => setTimeout(r, 300))")
        before = page.colours(rect)
        assert page.eval(LATE_BAR)
        assert not [s for s in page.cmd("sounds")["sounds"] if s["kind"] == "music"], "no tune yet"
        page.call("release", file=LATE)
        page.until(lambda: page.eval(LATE_IN), "the late package")
        assert not page.eval(LATE_BAR), "the slim bar goes once the late package is in"
        page.eval("new Promise(r => setTimeout(r, 300))")
        after = page.colours(rect)
        assert len(after) > 3 * len(before), f"the background drawn: {len(before)} colours, then {len(after)}"
        played = [(s["kind"], s["path"]) for s in page.cmd("sounds")["sounds"]]
        assert ("music", "music/calm") in played, played
        log = page.eval("window.meowsum.log")
        assert not [l for l in log if "cannot be played" in l or "no picture" in l], log


def test_a_late_package_that_failed_is_fetched_again_once_the_browser_is_online():
    """A first visit that goes offline before the late package has come: its fetch fails, and the
    package is fetched again and used as soon as the browser is back online."""
    with page_with_the_late_package_held() as page:
        page.call("offline", on=True)
        page.call("release", file=LATE)
        page.until(lambda: any("the late files cannot be loaded" in line
                               for line in page.eval("window.meowsum.log")), "the failed fetch")
        assert not page.eval(LATE_IN)
        page.call("offline", on=False)
        page.until(lambda: page.eval(LATE_IN), "the late package, fetched again")


def main():
    test_the_first_frame_needs_at_most_one_and_a_half_megabytes()
    test_a_late_background_and_the_tune_show_and_play_once_the_late_package_is_in()
    test_a_late_package_that_failed_is_fetched_again_once_the_browser_is_online()
    print("web: the late files' tests passed")


if __name__ == "__main__":
    main()
