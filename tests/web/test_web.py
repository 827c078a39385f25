"""Plays the web build in headless Chromium as a phone would: real touch taps at the cells'
places on the page, progress kept across a reload and a killed browser, a cat skin bought in the
shop, a damaged store kept aside, enciphered save data kept, and screenshots of the main screen, a level and the shop in build-web/screens/."""
import gzip
import http.client
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from board_solver import read_board, solve  # noqa: E402
from web_page import ROOT, SITE, Page, Site, site_size  # noqa: E402

SCREENS = os.path.join(ROOT, "build-web", "screens")
MAIN_LEVEL = "/Canvas/UI_main/LevelBadge/UI_maintextLevel"
COINS = "/Canvas/HUD/Coins/text_goldnum"
GUIDE_CLOSE = "/Canvas/UI_guide/Card/UI_guide_btn"
TILES = "/Canvas/UI_shop/Card/ObjPos"
TABBY = 102  # the cheapest cat skin on sale


def level_one_drops(page):
    """Opens level 1 from the main screen and reads the drops that win it: (picker slot, cell)."""
    page.touch("/Canvas/UI_main/btn_main_start")
    page.until(lambda: page.active("/Canvas/UI_Game"), "the level")
    page.until(lambda: page.active(GUIDE_CLOSE), "the guide's close button")
    page.touch(GUIDE_CLOSE)
    page.until(lambda: not page.active("/Canvas/UI_guide"), "the guide to close")
    page.screenshot(os.path.join(SCREENS, "level.png"))

    cells, kinds = read_board(page)
    drops = solve(cells, kinds)
    assert drops, "the board must be solvable"
    slot_of = {k: path for k, path in kinds}
    return [(slot_of[kind], path) for path, kind in drops]


def tap_drop(page, slot, cell):
    """Two taps: the picker's slot, then the cell's empty place."""
    page.touch(slot)
    page.touch(f"{cell}/emptyPos")


def drop_ball(page, slot, cell):
    """A drop, seen to land."""
    tap_drop(page, slot, cell)
    page.until(lambda: page.fields(cell, "OneC")["ishadball"], f"a ball in {cell}")


def play_level_one_to_its_last_drop(page):
    """Makes every winning drop of level 1 but the last, and returns that one."""
    drops = level_one_drops(page)
    for slot, cell in drops[:-1]:
        drop_ball(page, slot, cell)
    return drops[-1]


def win_level_one_by_touch(page):
    drop_ball(page, *play_level_one_to_its_last_drop(page))
    page.until(lambda: page.active("/Canvas/UI_Win"), "the win screen")
    assert page.text("/Canvas/UI_Win/Card/win_textLEVEL") == "1"
    # The counter counts up as the coins fly in; it ends on what was paid.
    page.until(lambda: page.text(COINS) == "110", "the coin counter to reach 110")


def win_level_one_and_go_back(page):
    win_level_one_by_touch(page)
    page.touch("/Canvas/UI_Win/Card/btn_UI_win_Back")
    page.until(lambda: page.active("/Canvas/UI_main"), "the main screen")


def shop_tile(page, item_id):
    """The shop's tile of an item (its id in tables/shop.csv) on the tab shown."""
    return next(f"{TILES}/#{i}" for i in range(page.get(TILES)["children"])
                if page.fields(f"{TILES}/#{i}", "Obj_shopitem")["id"] == item_id)


def test_level_one_won_by_touch_is_kept_across_a_reload():
    with tempfile.TemporaryDirectory(prefix="meowsum-web-") as profile:
        site = Site()
        page = Page(site, profile)
        try:
            page.open()
            assert page.text(MAIN_LEVEL) == "1"
            page.screenshot(os.path.join(SCREENS, "main.png"))
            win_level_one_by_touch(page)
            page.click("/Canvas/UI_Win/Card/btn_UI_win_Back")  # a mouse works as well as a finger
            page.until(lambda: page.active("/Canvas/UI_main"), "the main screen")
            assert page.text(MAIN_LEVEL) == "2"
            page.reload()
            assert page.text(MAIN_LEVEL) == "2", "the level is kept"
            assert page.text(COINS) == "110", "the coins are kept"
        finally:
            page.close()
            site.close()


def test_a_cat_skin_bought_is_kept_when_the_browser_is_killed():
    with tempfile.TemporaryDirectory(prefix="meowsum-web-") as profile:
        site = Site()
        page = Page(site, profile)
        try:
            page.open()
            win_level_one_and_go_back(page)
            page.touch("/Canvas/UI_main/ShopButtons/btn_shop_cats")
            page.until(lambda: page.active("/Canvas/UI_shop"), "the shop")
            page.touch("/Canvas/UI_shop/Card/Tabs/btn_cats")
            tile = shop_tile(page, TABBY)
            assert not page.fields(tile, "Obj_shopitem")["isbuy"]
            page.screenshot(os.path.join(SCREENS, "shop.png"))
            page.touch(tile)
            page.until(lambda: page.active("/Canvas/UI_Get"), "the reveal of the new skin")
            assert page.fields(tile, "Obj_shopitem")["isbuy"]
            coins = page.text(COINS)
            assert int(coins) < 110
            # Once the purchase's write-back has ended, the browser ends with no warning.
            page.until(lambda: not page.eval("Module.saveFolderBusy()"), "the write-back")
            page.kill()

            page = Page(site, profile)
            page.open()
            assert page.text(COINS) == coins, "the coins after the purchase are kept"
            cats = page.fields("/Game", "main")["playerHadCats"]
            assert {"sid": 2, "isBuy": True, "isUse": True} in cats, cats
        finally:
            page.close()
            site.close()


def test_sound_plays_in_the_page_from_the_first_tap():
    """Browsers hold a page's sound until the player touches it; from then on the page's audio
    runs and every sound the game asks for can be played."""
    audio_state = "(() => { try { return Module.SDL2.audioContext.state } catch (e) { return 'none' } })()"
    with tempfile.TemporaryDirectory(prefix="meowsum-web-") as profile:
        site = Site()
        page = Page(site, profile)
        try:
            page.open()
            page.until(lambda: page.eval(audio_state) in ("suspended", "running"),
                       "the device, which opens once the first frame is on screen")
            win_level_one_by_touch(page)
            assert page.eval(audio_state) == "running"
            played = [(s["kind"], s["path"]) for s in page.cmd("sounds")["sounds"]]
            assert played[0] == ("music", "music/calm") and ("effect", "sfx/win") in played, played
            log = page.cmd("log 1000")["lines"]
            assert not [l for l in log if l["text"].startswith("sound")], "no sound refused or silenced"
        finally:
            page.close()
            site.close()


def test_a_damaged_progress_store_is_kept_aside_and_a_new_game_starts():
    damaged = b"not a database, whatever it once was " * 64
    with tempfile.TemporaryDirectory(prefix="meowsum-web-") as profile:
        site = Site()
        page = Page(site, profile)
        try:
            page.open()
            page.write_saved_file("progress.db", damaged)
            page.open()
            assert page.text(MAIN_LEVEL) == "1" and page.text(COINS) == "100", "a new game"
            assert any("the progress store is damaged" in line for line in page.eval("window.meowsum.log"))
            aside = [p for p in page.saved_files() if p.startswith("/save/progress.db.damaged-")]
            assert len(aside) == 1, page.saved_files()
            assert page.read_saved_file(aside[0][len("/save/"):]) == damaged, "kept as it was"
        finally:
            page.close()
            site.close()


def test_save_data_is_enciphered_kept_and_loaded_back_in_the_browser():
    """The save-data screen: its workers run between frames, DES and RSA in WebAssembly, the key
    store's first key published without hard links, all of it kept across a reload."""
    fields = [f"/Canvas/{record}/{name}/Field" for record, names in
              (("SaveTest1", ("id", "name", "age")), ("SaveTest2", ("id", "name", "income"))) for name in names]
    saved = ["7", "小猫 Tom", "3", "8", "Ann Lee", "123456789012"]

    def press(page, button, status):
        page.touch(f"/Canvas/Buttons/{button}")
        page.until(lambda: page.text("/Canvas/Status") == status, status)

    with tempfile.TemporaryDirectory(prefix="meowsum-web-") as profile:
        site = Site()
        page = Page(site, profile)
        try:
            page.open("?scene=savedata_test")
            for path, value in zip(fields, saved):
                page.ok(f"type {path} {value}")
            press(page, "Save", "Save of testsav finished")
            page.reload()
            assert [page.fields(p, "InputField")["text"] for p in fields] != saved, "a fresh screen"
            press(page, "Load", "Loaded testsav")
            assert [page.fields(p, "InputField")["text"] for p in fields] == saved
            assert b"Ann Lee" not in page.read_saved_file("Save/testsav"), "the file is enciphered"  # a space: never in Base64
            assert "/save/KeyStore/tarnwick.pem" in page.saved_files()
        finally:
            page.close()
            site.close()


# The whole site, gzip -9 and as shipped, as a browser downloads it; it has shrunk from 6.8 MB
# and may not grow back unseen (make web-bench reports the figures).
SIZE_BUDGET = 2_650_000


def test_the_site_is_served_with_its_precompressed_copies_and_the_headers_it_needs():
    """As make serve serves it: the brotli copy to a browser that takes it, else the gzip one,
    else the file; WebAssembly as application/wasm; every answer revalidated; nothing outside."""
    site = Site()
    try:
        port = site.server.server_address[1]

        def get(path, encoding):
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
            connection.request("GET", path, headers={"Accept-Encoding": encoding} if encoding else {})
            answer = connection.getresponse()
            body = answer.read()
            connection.close()
            return answer, body

        with open(os.path.join(SITE, "meowsum.wasm"), "rb") as f:
            wasm = f.read()
        with open(os.path.join(SITE, "meowsum.wasm.br"), "rb") as f:
            brotli = f.read()
        for encoding, want in (("gzip, deflate, br", "br"), ("gzip", "gzip"), ("br;q=0, gzip", "gzip"), (None, None)):
            answer, body = get("/meowsum.wasm", encoding)
            assert answer.status == 200, encoding
            assert answer.getheader("Content-Type") == "application/wasm", encoding
            assert answer.getheader("Content-Encoding") == want, encoding
            assert answer.getheader("Cache-Control") == "no-cache", encoding
            if want == "br":
                assert body == brotli, "the brotli copy"
            else:
                assert (gzip.decompress(body) if want else body) == wasm, encoding
        answer, body = get("/", "br")
        assert answer.status == 200 and answer.getheader("Content-Encoding") == "br", "the page itself"
        for outside in ("/../CMakeLists.txt", "/%2e%2e/CMakeLists.txt", "/meowsum.wasm.br.br"):
            assert get(outside, "br")[0].status == 404, outside
    finally:
        site.close()


# The bar's width and whether the program has arrived whole, sampled every 20 ms until the
# first frame.
WATCH_LOADING = """() => new Promise((done) => { const seen = []; const bar = document.getElementById('bar');
  const sample = () => { const program = performance.getEntriesByType('resource').find((e) => e.name.endsWith('/meowsum.wasm'));
    seen.push([parseFloat(bar.style.width) || 0, !!(program && program.responseEnd > 0)]);
    if (window.meowsum.firstFrame) done(seen); else setTimeout(sample, 20); };
  sample(); })"""


def test_the_loading_bar_counts_the_program_too():
    """On a slow line the bar is full only once the program has arrived as well as the data, and
    it moves on the way."""
    site = Site()
    try:
        with tempfile.TemporaryDirectory(prefix="meowsum-web-") as profile:
            page = Page(site, profile)
            try:
                page.call("cdp", method="Network.enable", params={})
                page.call("cdp", method="Network.emulateNetworkConditions",
                          params={"offline": False, "latency": 40, "downloadThroughput": 1_600_000 / 8,
                                  "uploadThroughput": 750_000 / 8})
                page.open(wait="load")
                seen = page.call("eval_with", js=WATCH_LOADING.replace("\n", " "), arg=None)["value"]
                full = [arrived for width, arrived in seen if width >= 100]
                assert all(full), f"the bar was full before the program arrived ({full.count(False)} samples)"
                widths = sorted({round(width) for width, _ in seen})
                assert len(widths) >= 5, f"the bar moved through {widths}"
            finally:
                page.close()
    finally:
        site.close()


def test_the_site_stays_small_and_draws_what_it_ships():
    """The site's size, its precompressed copies, and its backgrounds, shipped as JPEG, and other
    pictures, as palette PNG, read and drawn."""
    _, packed, shipped = site_size()
    assert packed <= SIZE_BUDGET, f"the site is {packed} bytes gzip, over its budget of {SIZE_BUDGET}"
    assert shipped <= SIZE_BUDGET, f"the site is {shipped} bytes as shipped, over its budget of {SIZE_BUDGET}"
    copies = [n for n in os.listdir(SITE) if n.endswith(".gz")]
    assert "meowsum.wasm.gz" in copies, copies
    assert all(os.path.isfile(os.path.join(SITE, n[:-3] + ".br")) for n in copies), "a brotli copy beside each"
    for name in copies:
        with open(os.path.join(SITE, name), "rb") as gz, open(os.path.join(SITE, name[:-3]), "rb") as f:
            assert gzip.decompress(gz.read()) == f.read(), f"{name} is not its file, compressed"
    with open(os.path.join(SITE, "meowsum.js"), encoding="utf-8") as f:
        shipped = re.findall(r'"filename": ?"(/data/resources/pic/bg/[^"]+)"', f.read())
    assert shipped and all(name.endswith(".jpg") for name in shipped), shipped
    with tempfile.TemporaryDirectory(prefix="meowsum-web-") as profile:
        site = Site()
        page = Page(site, profile)
        try:
            page.open()
            page.touch("/Canvas/UI_main/ShopButtons/btn_shop_bgs")
            page.until(lambda: page.active("/Canvas/UI_shop"), "the shop of backgrounds")
            page.screenshot(os.path.join(SCREENS, "shop-backgrounds.png"))
            page.touch("/Canvas/UI_shop/Card/btn_Close")
            page.until(lambda: page.active("/Canvas/UI_main"), "the main screen")
            page.touch("/Canvas/UI_main/btn_main_start")
            page.until(lambda: page.active("/Canvas/UI_Game"), "the level")
            page.screenshot(os.path.join(SCREENS, "level-background.png"))
            log = page.eval("window.meowsum.log")
            assert not [l for l in log if "cannot read the picture" in l], log
        finally:
            page.close()
            site.close()


def main():
    os.makedirs(SCREENS, exist_ok=True)
    test_level_one_won_by_touch_is_kept_across_a_reload()
    test_a_cat_skin_bought_is_kept_when_the_browser_is_killed()
    test_sound_plays_in_the_page_from_the_first_tap()
    test_a_damaged_progress_store_is_kept_aside_and_a_new_game_starts()
    test_save_data_is_enciphered_kept_and_loaded_back_in_the_browser()
    test_the_site_stays_small_and_draws_what_it_ships()
    test_the_site_is_served_with_its_precompressed_copies_and_the_headers_it_needs()
    test_the_loading_bar_counts_the_program_too()
    print("web: all passed; screenshots in", SCREENS)


if __name__ == "__main__":
    main()
