"""The web build as a phone's app, in headless Chromium: saved progress that a failed or hung
IndexedDB can never overwrite, a failed write-back told to the player and sent again, one game per
site across tabs, a second visit started offline, any screen's size, and a lost drawing context."""
import os
import shutil
import subprocess
import tempfile
import time

from test_web import COINS, MAIN_LEVEL, SCREENS, shop_tile, win_level_one_and_go_back, win_level_one_by_touch
from web_page import ROOT, SITE, Page, Site

# Scripts each page runs before its own, standing in for a browser whose storage misbehaves.
READ_FAILS_ONCE = """(() => { let failures = 1; const open = IDBIndex.prototype.openKeyCursor;
  IDBIndex.prototype.openKeyCursor = function() {
    if (failures-- > 0) throw new DOMException('the disk read failed', 'UnknownError');
    return open.apply(this, arguments); }; })()"""
NEVER_ANSWERS = "IDBFactory.prototype.open = function() { return {}; };"
NO_INDEXED_DB = "Object.defineProperty(window, 'indexedDB', { get: () => undefined, configurable: true });"
NO_WEB_LOCKS = "Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined, configurable: true });"
# A store that refuses to commit while window.storeFull is set, as a full quota does.
FULL_WHEN_TOLD = """(() => { const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function() { const request = put.apply(this, arguments);
    if (window.storeFull) request.addEventListener('success', () => { try { this.transaction.abort(); } catch (e) {} });
    return request; }; })()"""

ANOTHER_TAB = "游戏已在另一个标签页中打开"
READ_FAILED = "存档读取失败"


def level_two_kept(site, profile):
    """A profile whose store holds level 2 and 110 coins."""
    page = Page(site, profile)
    try:
        page.open()
        win_level_one_and_go_back(page)
        page.until(lambda: page.eval("Module.saveFolderWritten() > 0 && !Module.saveFolderBusy()"), "the write-back")
    finally:
        page.close()


def kept_level(site, profile):
    page = Page(site, profile)
    try:
        page.open()
        return page.text(MAIN_LEVEL)
    finally:
        page.close()


def test_a_failed_first_read_never_overwrites_the_store():
    """The game waits for the player; retried, the kept game comes back; played without saving,
    a new game runs and the store still holds the kept one at the next visit."""
    cases = [  # (what the browser does, what the page says, the player's choice, the level then)
        (READ_FAILS_ONCE, "存储出错了", "重试", "2"),
        (READ_FAILS_ONCE, "存储出错了", "不保存，直接玩", "1"),
        (NEVER_ANSWERS, "没有应答", "不保存，直接玩", "1"),
        (NO_INDEXED_DB, "不能保存游戏", "不保存，直接玩", "1"),
    ]
    site = Site()
    with tempfile.TemporaryDirectory(prefix="meowsum-web-") as profile:
        try:
            level_two_kept(site, profile)
            for init, why, choice, level in cases:
                page = Page(site, profile, init=init)
                try:
                    page.open(wait="load")
                    page.until(lambda: page.notice(), "the message of the failed read", seconds=8)
                    assert READ_FAILED in page.notice() and why in page.notice(), page.notice()
                    assert page.eval("Module.saveFolderState()") == "failed"
                    assert not page.eval("window.meowsum.firstFrame"), "the game waits for the player"
                    page.press(choice)
                    page.until(lambda: page.eval("window.meowsum.firstFrame"), "the game to start")
                    assert page.text(MAIN_LEVEL) == level, (init, choice)
                    if choice != "重试":
                        page.touch("/Canvas/UI_main/btn_main_start")  # the new game commits
                        page.until(lambda: page.active("/Canvas/UI_Game"), "the level")
                        assert page.eval("Module.saveFolderState()") == "unsaved"
                        assert not page.eval("Module.saveFolderBusy()"), "nothing written back"
                finally:
                    page.close()
                assert kept_level(site, profile) == "2", f"the store still holds the kept game ({init})"
        finally:
            site.close()


def failures(page):
    return len([l for l in page.eval("window.meowsum.log") if "the progress cannot be kept" in l])


def test_a_failed_write_back_is_told_once_and_sent_again():
    """The store refuses the win and then a purchase: the player hears of it once; once the store
    takes writes again, the next save sends both."""
    site = Site()
    with tempfile.TemporaryDirectory(prefix="meowsum-web-") as profile:
        page = Page(site, profile, init=FULL_WHEN_TOLD)
        try:
            page.open()
            page.eval("window.storeFull = true")
            win_level_one_by_touch(page)
            page.until(lambda: page.eval("!document.getElementById('toast').hidden"), "the message")
            assert "没能保存" in page.eval("document.getElementById('toast').textContent")
            page.eval("document.getElementById('toast').hidden = true")
            told = failures(page)

            page.touch("/Canvas/UI_Win/Card/btn_UI_win_Back")
            page.until(lambda: page.active("/Canvas/UI_main"), "the main screen")
            page.touch("/Canvas/UI_main/ShopButtons/btn_shop_cats")
            page.until(lambda: page.active("/Canvas/UI_shop"), "the shop")
            page.touch(shop_tile(page, 102))  # bought: a second refused write-back
            page.until(lambda: failures(page) > told, "the purchase's write-back to fail")
            assert page.eval("document.getElementById('toast').hidden"), "told once"
            coins = page.text(COINS)

            page.eval("window.storeFull = false")
            page.touch("/Canvas/UI_Get/Card/btn_Close")
            page.until(lambda: not page.active("/Canvas/UI_Get"), "the reveal to close")
            written = page.eval("Module.saveFolderWritten()")
            page.touch(shop_tile(page, 101))  # back to the ginger cat: the next save
            page.until(lambda: page.eval("Module.saveFolderWritten()") > written, "the next write-back")
            page.kill()
            page = Page(site, profile)
            page.open()
            assert page.text(MAIN_LEVEL) == "2", "the refused win reached the store at the next save"
            assert page.text(COINS) == coins, "and so did the purchase"
        finally:
            page.close()
            site.close()


def test_a_second_tab_waits_and_takes_over_when_the_first_closes():
    site = Site()
    for init in (None, NO_WEB_LOCKS):
        with tempfile.TemporaryDirectory(prefix="meowsum-web-") as profile:
            level_two_kept(site, profile)
            page = Page(site, profile, init=init)
            try:
                page.open()
                page.new_tab(wait="load")
                page.until(lambda: page.notice(), "the second tab's message", seconds=8)
                assert ANOTHER_TAB in page.notice()
                assert page.eval("!document.querySelector('script[src=\"meowsum.js\"]')"), "not even loaded"
                page.use_tab(0)
                page.close_tab()  # the first; the second is driven now
                page.until(lambda: page.eval("window.meowsum.firstFrame"), "the second tab to take over")
                assert page.text(MAIN_LEVEL) == "2" and page.text(COINS) == "110"
            finally:
                page.close()
    site.close()


def open_and_keep(page):
    """Opens the game and waits until the service worker keeps the whole site."""
    page.open()
    page.until(lambda: page.eval("navigator.serviceWorker.ready.then(r => !!r.active)"),
               "the site kept for offline starts", seconds=30)


def test_a_second_visit_starts_offline_from_the_kept_site():
    site = Site()
    with tempfile.TemporaryDirectory(prefix="meowsum-web-") as profile:
        page = Page(site, profile)
        try:
            open_and_keep(page)
            coins = page.text(COINS)
            site.close()  # no server any more: only the browser's copy answers
            page.open()
            assert page.text(MAIN_LEVEL) == "1" and page.text(COINS) == coins
            assert page.eval("!!navigator.serviceWorker.controller"), "served by the kept site"
        finally:
            page.close()


def test_a_new_build_takes_over_at_the_next_start():
    """Served beside the running version, a new build waits until no page of the old one is left,
    so no visit mixes the two."""
    with tempfile.TemporaryDirectory(prefix="meowsum-site-") as folder:
        shutil.copytree(SITE, folder, dirs_exist_ok=True)
        site = Site(folder)
        with tempfile.TemporaryDirectory(prefix="meowsum-web-") as profile:
            page = Page(site, profile)
            try:
                open_and_keep(page)
                with open(os.path.join(folder, "index.html"), "a") as f:
                    f.write("<!-- the next build -->\n")
                subprocess.run([os.path.join(ROOT, "scripts", "web", "finish-site"), folder,
                                os.path.join(ROOT, "web", "service_worker.js")], check=True)
                page.open()
                has_next = "new XMLSerializer().serializeToString(document).includes('the next build')"
                assert not page.eval(has_next), "the running version serves this start"
                page.until(lambda: page.eval("navigator.serviceWorker.getRegistration().then(r => !!r.waiting)"),
                           "the next build fetched and waiting", seconds=30)
                page.call("open_blank", url="about:blank")  # the last page of the old version goes
                time.sleep(1)  # the next build's activation is the browser's, soon after
                page.open()
                assert page.eval(has_next), "the next start runs the next build"
            finally:
                page.close()
                site.close()


BACKDROP = (0xff, 0xf1, 0xdc)
START = "/Canvas/UI_main/btn_main_start"


def near(got, want, tolerance=6):
    return all(abs(a - b) <= tolerance for a, b in zip(got, want))


def inside(page, path, safe, width, height):
    """Whether the object's rect lies on the page within the safe area."""
    x, y, w, h = page.get(path)["rect"]
    top_left, bottom_right = (page.eval(f"window.meowsum.toPage({px}, {py})") for px, py in ((x, y), (x + w, y + h)))
    return (top_left["x"] >= safe.get("left", 0) - 0.5 and top_left["y"] >= safe.get("top", 0) - 0.5 and
            bottom_right["x"] <= width - safe.get("right", 0) + 0.5 and
            bottom_right["y"] <= height - safe.get("bottom", 0) + 0.5)


def test_any_screen_is_filled_and_the_banner_covers_no_button():
    """Portrait phones large and small, a tablet, a landscape phone (the phones with a notch and
    a home bar): the backdrop reaches every edge (no black bars), the coins and buttons keep to
    the safe area, and on the win card no button lies under the ad banner."""
    screens = [((390, 844), {"top": 47, "bottom": 34}), ((320, 568), {}), ((1024, 1366), {}),
               ((844, 390), {"left": 47, "right": 47, "bottom": 21})]
    site = Site()
    try:
        for (width, height), safe in screens:
            with tempfile.TemporaryDirectory(prefix="meowsum-web-") as profile:
                page = Page(site, profile, viewport=(width, height))
                try:
                    page.call("cdp", method="Emulation.setSafeAreaInsetsOverride", params={"insets": safe})
                    page.open()
                    edges = [(1, 1), (width - 2, height - 2), (width / 2, 1), (1, height / 2)]
                    for at, colour in zip(edges, page.pixels(edges)):
                        assert near(colour, BACKDROP), f"{width}x{height}: {colour} at {at}"
                    for path in ("/Canvas/HUD/Coins", START, "/Canvas/UI_main/ShopButtons"):
                        assert inside(page, path, safe, width, height), f"{width}x{height}: {path}"
                    page.screenshot(os.path.join(SCREENS, f"main-{width}x{height}.png"))
                    if not safe:
                        continue
                    win_level_one_by_touch(page)
                    page.screenshot(os.path.join(SCREENS, f"win-{width}x{height}.png"))
                    banners = page.cmd("find Banner")["paths"]
                    assert banners, "the banner is shown"
                    bx, by, bw, bh = page.get(banners[0])["rect"]
                    for button in ("btn_UI_win_Back", "win_btn_ad"):
                        path = f"/Canvas/UI_Win/Card/{button}"
                        x, y, w, h = page.get(path)["rect"]
                        assert y + h <= by or x + w <= bx or x >= bx + bw, f"{button} under the banner"
                        assert inside(page, path, safe, width, height), f"{width}x{height}: {path}"
                    page.touch("/Canvas/UI_Win/Card/btn_UI_win_Back")
                    page.until(lambda: page.active("/Canvas/UI_main"), "the main screen")
                finally:
                    page.close()
    finally:
        site.close()


def test_the_game_draws_again_after_its_drawing_context_is_lost():
    lose = """(async () => { const c = document.getElementById('canvas');
      const gl = c.getContext('webgl') || c.getContext('webgl2'); const ext = gl.getExtension('WEBGL_lose_context');
      ext.loseContext(); await new Promise(r => setTimeout(r, 300)); ext.restoreContext(); return true; })()"""
    site = Site()
    with tempfile.TemporaryDirectory(prefix="meowsum-web-") as profile:
        page = Page(site, profile)
        try:
            page.open()
            x, y, w, h = page.get(START)["rect"]
            points = [(x + 12, y + h / 2), (540, 960 - 120)]  # the start button's orange, the level badge
            before = page.canvas_pixels(points)
            assert near(before[0], (0xff, 0x9f, 0x43)), before
            for times in (1, 2):  # the second loss is heard as well as the first
                page.eval(lose)
                page.until(lambda: sum("renderer made anew" in l for l in page.eval("window.meowsum.log")) == times,
                           "the renderer made anew")
                page.until(lambda: all(near(a, b) for a, b in zip(page.canvas_pixels(points), before)),
                           "the main screen drawn again")
            page.touch("/Canvas/UI_main/ShopButtons/btn_shop_cats")  # and what changes is drawn
            page.until(lambda: page.active("/Canvas/UI_shop"), "the shop")
            page.until(lambda: not near(page.canvas_pixels(points)[0], before[0]), "the shop drawn")
        finally:
            page.close()
            site.close()


def main():
    os.makedirs(SCREENS, exist_ok=True)
    test_a_failed_first_read_never_overwrites_the_store()
    test_a_failed_write_back_is_told_once_and_sent_again()
    test_a_second_tab_waits_and_takes_over_when_the_first_closes()
    test_a_second_visit_starts_offline_from_the_kept_site()
    test_a_new_build_takes_over_at_the_next_start()
    test_any_screen_is_filled_and_the_banner_covers_no_button()
    test_the_game_draws_again_after_its_drawing_context_is_lost()
    print("web: the phone app's tests passed")


if __name__ == "__main__":
    main()
