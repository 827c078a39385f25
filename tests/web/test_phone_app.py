"""The web build as a phone's app, in headless Chromium: saved progress that a failed or hung
IndexedDB can never overwrite, a win kept however soon the page goes, a failed write-back told to
the player, marked until it is sent again and asked about on leaving, the storage kept from
eviction, one game per site across tabs, a second visit started offline, a new build offered to
an open tab, any screen's size, a phone held sideways, and a lost drawing context."""
import contextlib
import json
import os
import shutil
import subprocess
import tempfile
import time

from test_web import (COINS, MAIN_LEVEL, SCREENS, drop_ball, play_level_one_to_its_last_drop, shop_tile, tap_drop,
                      win_level_one_and_go_back, win_level_one_by_touch)
from web_page import PAGE_TEXTS, ROOT, SITE, Page, Site
from board_solver import read_board, solve  # (tests/e2e, on the path test_web gives)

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
# A store that keeps its write-backs running while window.storeHeld is set, as a slow disk does.
HELD_WHEN_TOLD = """(() => { const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function() { const request = put.apply(this, arguments), store = this;
    const hold = () => { if (window.storeHeld) store.get('').onsuccess = hold; };
    if (window.storeHeld) request.addEventListener('success', hold);
    return request; }; })()"""
# Counts the page's requests to keep its storage; window.keepRefused makes the browser refuse.
KEEP_COUNTED = """(() => { window.keepAsked = 0; const persist = StorageManager.prototype.persist;
  StorageManager.prototype.persist = function() { ++window.keepAsked;
    return window.keepRefused ? Promise.resolve(false) : persist.apply(this, arguments); }; })()"""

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


# Resolves in the first animation frame in which the game holds level 2 (or gives up after two
# seconds of frames) with the level it holds: the frame that took the winning tap.
LEVEL_IN_FRAME = """new Promise((ok) => { const look = (frames) => {
    const main = window.meowsum.drive('get /Game').object.components.find((c) => c.type === 'main').fields;
    if (main.LevelId === 2 || frames > 120) ok(main.LevelId); else requestAnimationFrame(() => look(frames + 1)); };
  requestAnimationFrame(() => look(0)); })"""


@contextlib.contextmanager
def fresh_page(site, init=None, viewport=None, locale="zh-CN"):
    """A browser on a profile of its own, in Chinese unless told another locale, showing nothing
    yet; closed after."""
    with tempfile.TemporaryDirectory(prefix="meowsum-web-") as profile:
        page = Page(site, profile, init=init, viewport=viewport, locale=locale)
        try:
            yield page
        finally:
            page.close()


def test_a_win_is_kept_however_soon_the_page_goes():
    """The page reloaded, or its tab closed and a new one opened, right after the frame that took
    the winning tap and through the celebration: the next start is at level 2 with the coins paid
    (asked first, the player leaves anyway)."""
    site = Site()
    try:
        for leave in ("reload", "close the tab"):
            for ms in (0, 300, 1000, 1600):
                with fresh_page(site) as page:
                    page.open()
                    tap_drop(page, *play_level_one_to_its_last_drop(page))
                    assert page.eval(LEVEL_IN_FRAME) == 2, "the game took the winning tap"
                    time.sleep(ms / 1000)
                    if leave == "reload":
                        page.reload()
                    else:
                        page.close_tab()
                        page.open()
                    assert (page.text(MAIN_LEVEL), page.text(COINS)) == ("2", "110"), f"{leave} after {ms} ms"
    finally:
        site.close()


MARK = """(() => { const m = document.getElementById('mark');
  if (!m || m.hidden) return null;
  const text = document.createRange(); text.selectNodeContents(m);
  const t = text.getBoundingClientRect(), b = m.getBoundingClientRect(), style = getComputedStyle(m);
  return {text: m.textContent, box: [b.left, b.top, b.right, b.bottom], glyphs: [t.left, t.top, t.right, t.bottom],
          color: style.color, size: parseFloat(style.fontSize)}; })()"""
NOT_KEPT = "进度未保存"
UNSAVED = "不保存模式"


def mark(page):
    """The page's lasting mark of progress not kept, or None."""
    return page.eval(MARK)


def assert_leaving_asks(page, why):
    """Leaving the page asks first; asked, the player stays, and so does the game."""
    page.dialogs(answer="dismiss")
    page.eval("window.stayed = true; location.reload()")
    time.sleep(0.5)  # a reload not held would have begun by now
    asked = page.dialogs(answer="accept")
    assert asked == ["beforeunload"], f"{why}: {asked}"
    assert page.eval("window.stayed === true"), "the page is still there"


def reloads_without_asking(page):
    page.reload()
    return page.dialogs() == []


def test_progress_not_kept_stays_marked_and_leaving_asks():
    """A refused write-back is marked until a save reaches the store, past the message that tells
    of it. With a refused write-back, one still running, or a game played without saving, leaving
    asks first; once all is kept, nothing is marked and leaving asks nothing."""
    site = Site()
    try:
        with fresh_page(site, init=FULL_WHEN_TOLD) as page:
            page.open()
            page.eval("window.storeFull = true")
            win_level_one_by_touch(page)
            page.until(lambda: mark(page), "the mark")
            assert NOT_KEPT in mark(page)["text"]
            page.until(lambda: page.eval("document.getElementById('toast').hidden"), "the message to go", seconds=10)
            assert mark(page) and NOT_KEPT in mark(page)["text"], "the mark outlasts the message"
            page.screenshot(os.path.join(SCREENS, "not-kept-win.png"))
            assert_leaving_asks(page, "a refused write-back")

            page.eval("window.storeFull = false")
            written = page.eval("Module.saveFolderWritten()")
            page.touch("/Canvas/UI_Win/Card/btn_UI_win_Back")
            page.until(lambda: page.active("/Canvas/UI_main"), "the main screen")
            page.touch("/Canvas/UI_main/ShopButtons/btn_shop_cats")
            page.until(lambda: page.active("/Canvas/UI_shop"), "the shop")
            page.touch(shop_tile(page, 102))  # bought: the next save
            page.until(lambda: page.eval(f"Module.saveFolderWritten() > {written} && !Module.saveFolderBusy()"),
                       "the next write-back")
            assert mark(page) is None, "kept again"
            assert reloads_without_asking(page)
            assert page.text(MAIN_LEVEL) == "2", "the refused win was sent with the next save"

        with fresh_page(site, init=HELD_WHEN_TOLD) as page:
            page.open()
            page.eval("window.storeHeld = true")
            page.touch("/Canvas/UI_main/btn_home_setting")
            page.until(lambda: page.active("/Canvas/UI_setting"), "the settings")
            page.touch("/Canvas/UI_setting/Card/btn_sound")  # a save, held on its way
            page.until(lambda: page.eval("Module.saveFolderBusy()"), "the write-back")
            assert_leaving_asks(page, "a write-back running")
            page.eval("window.storeHeld = false")
            page.until(lambda: not page.eval("Module.saveFolderBusy()"), "the write-back to end")
            assert mark(page) is None and reloads_without_asking(page)

        with fresh_page(site, init=NO_INDEXED_DB) as page:
            play_unsaved(page)
            assert UNSAVED in mark(page)["text"]
            page.touch("/Canvas/UI_main/btn_main_start")  # the player has played
            assert_leaving_asks(page, "nothing of this game kept")
    finally:
        site.close()


def play_unsaved(page):
    page.open(wait="load")
    page.until(lambda: page.notice(), "the message of the failed read", seconds=8)
    page.press("不保存，直接玩")
    page.until(lambda: page.eval("window.meowsum.firstFrame"), "the game to start")


def luminance(rgb):
    """WCAG 2's relative luminance of an sRGB colour."""
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    light, dark = sorted((luminance(a), luminance(b)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


def mark_contrast(page, file):
    """Screenshots the page to FILE, then the lowest contrast of the mark's text colour with any
    pixel behind its text, seen with the text made transparent."""
    shown = mark(page)
    assert shown, "the mark is shown"
    page.screenshot(file)
    page.eval("document.getElementById('mark').style.color = 'transparent'")
    behind = page.colours(shown["glyphs"])
    page.eval("document.getElementById('mark').style.color = ''")
    text = tuple(int(v) for v in shown["color"][shown["color"].index("(") + 1:-1].split(",")[:3])
    return min(contrast(text, p) for p in behind)


def test_the_unsaved_mark_is_readable_over_every_screen():
    """Played without saving, the reminder stays readable over the main screen, a level, the win
    card and the shop, and over the card a phone held sideways shows: 4.5:1 at least against what
    lies behind its text, at a size read without effort, and over none of the game's picture."""
    site = Site()
    try:
        for width, height in ((390, 844), (844, 390)):
            with fresh_page(site, init=NO_INDEXED_DB, viewport=(width, height)) as page:
                play_unsaved(page)

                def measure(screen):
                    low = mark_contrast(page, os.path.join(SCREENS, f"unsaved-{screen}-{width}x{height}.png"))
                    assert low >= 4.5, f"{width}x{height} {screen}: contrast {low:.2f}"
                    shown = mark(page)
                    assert shown["size"] >= 14, f"{width}x{height}: {shown['size']} px"
                    left, top, right, bottom = shown["box"]
                    picture = [page.eval(f"window.meowsum.toPage({x}, {y})") for x, y in ((0, 0), (1080, 1920))]
                    assert left >= 0 and right <= width and bottom <= height, f"{width}x{height}: {shown['box']}"
                    if screen == "turn":
                        return  # the card covers the game's picture
                    assert top >= picture[1]["y"] or right <= picture[0]["x"], \
                        f"{width}x{height} {screen}: the mark {shown['box']} lies over the game's picture {picture}"

                if width > height:  # the game waits under its card until the phone is turned
                    assert not page.eval("document.getElementById('turn').hidden"), "the card to turn the phone"
                    measure("turn")
                    continue
                measure("main")
                win_level_one_by_touch(page)
                measure("win")
                page.touch("/Canvas/UI_Win/Card/btn_UI_win_Back")
                page.until(lambda: page.active("/Canvas/UI_main"), "the main screen")
                page.touch("/Canvas/UI_main/ShopButtons/btn_shop_cats")
                page.until(lambda: page.active("/Canvas/UI_shop"), "the shop")
                measure("shop")
                page.touch("/Canvas/UI_shop/Card/btn_Close")
                page.until(lambda: page.active("/Canvas/UI_main"), "the main screen")
                page.touch("/Canvas/UI_main/btn_main_start")
                page.until(lambda: page.active("/Canvas/UI_Game"), "the level")
                read_board(page)  # its teaching cards closed
                measure("level")
    finally:
        site.close()


def win_the_level_shown(page):
    """From the main screen: starts the level and wins it by touch."""
    page.touch("/Canvas/UI_main/btn_main_start")
    page.until(lambda: page.active("/Canvas/UI_Game"), "the level")
    cells, kinds = read_board(page)
    slot_of = {k: path for k, path in kinds}
    for cell, kind in solve(cells, kinds):
        drop_ball(page, slot_of[kind], cell)
    page.until(lambda: page.active("/Canvas/UI_Win"), "the win screen")


def test_the_first_win_asks_the_browser_once_to_keep_the_storage():
    """Asked after the first win, not before and not again in the same visit; a refusal is only
    logged."""
    site = Site()
    try:
        with fresh_page(site, init=KEEP_COUNTED) as page:
            page.open()
            page.eval("window.keepRefused = true")
            last = play_level_one_to_its_last_drop(page)
            assert page.eval("window.keepAsked") == 0, "not before a win"
            tap_drop(page, *last)
            page.until(lambda: page.eval("window.keepAsked") > 0, "the request after the win")
            page.until(lambda: page.text(COINS) == "110", "the win card's coins")
            page.touch("/Canvas/UI_Win/Card/btn_UI_win_Back")
            page.until(lambda: page.active("/Canvas/UI_main"), "the main screen")
            win_the_level_shown(page)
            assert page.eval("window.keepAsked") == 1, "once a visit"
            assert any("only while it has room" in line for line in page.eval("window.meowsum.log"))
            assert page.notice() is None and mark(page) is None, "the refusal is not shown"
            assert page.eval("document.getElementById('toast').hidden")
    finally:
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
            page.until(lambda: page.eval("Module.meowsumLateFiles === 'in'"), "the late package, kept too")
        finally:
            page.close()


HAS_NEXT = "new XMLSerializer().serializeToString(document).includes('the next build')"
UPDATE_CARD = "有新版本，点此更新"
CARD = "document.getElementById('update')"


def deploy_next_build(folder):
    """Puts a new build of the site in the served folder: a changed page, its worker written anew."""
    with open(os.path.join(folder, "index.html"), "a") as f:
        f.write("<!-- the next build -->\n")
    subprocess.run([os.path.join(ROOT, "scripts", "web", "finish-site"), folder,
                    os.path.join(ROOT, "web", "service_worker.js"), os.path.join(ROOT, "web", "manifest.webmanifest"),
                    PAGE_TEXTS], check=True)


def settled(page, js):
    """The expression's value, or None while the page is between two documents."""
    try:
        return page.eval(js)
    except AssertionError:
        return None


def test_a_new_build_under_an_open_tab_is_offered_and_a_tap_brings_it_in():
    """A build deployed while the game is open is told as the page comes back to the front; the tap
    waits for the write-back still running, then the page starts again on the new build with the
    progress kept. On the first visit (a page the kept site does not serve) and on a later one
    (a page whose version the new one must wait for)."""
    for visit in ("first", "later"):
        with tempfile.TemporaryDirectory(prefix="meowsum-site-") as folder:
            shutil.copytree(SITE, folder, dirs_exist_ok=True)
            site = Site(folder)
            with tempfile.TemporaryDirectory(prefix="meowsum-web-") as profile:
                page = Page(site, profile, init=HELD_WHEN_TOLD)
                try:
                    offered_and_taken(page, folder, visit)
                finally:
                    page.close()
                    site.close()


def offered_and_taken(page, folder, visit):
    """Opens the game, deploys the next build into `folder`, and takes it through the card."""
    open_and_keep(page)
    if visit == "later":
        page.open()
        assert page.eval("!!navigator.serviceWorker.controller"), "served by the kept site"
    assert page.eval(CARD + ".hidden"), "no card while the version running is the newest"
    deploy_next_build(folder)
    page.eval("document.dispatchEvent(new Event('visibilitychange'))")  # back to the front
    page.until(lambda: not page.eval(CARD + ".hidden"), "the update card", seconds=30)
    assert UPDATE_CARD in page.eval(CARD + ".innerText")
    box = page.eval(f"(() => {{ const b = {CARD}.getBoundingClientRect(); return [b.width, b.height]; }})()")
    assert min(box) >= 24, f"the card is {box} CSS px"
    page.eval("window.storeHeld = true")
    win_level_one_and_go_back(page)
    assert page.eval("Module.saveFolderBusy()"), "the win's write-back is held"
    page.eval(CARD + ".click()")
    time.sleep(1.5)
    assert not page.eval(HAS_NEXT), "the old version stays while the write-back runs"
    page.eval("window.storeHeld = false")
    page.until(lambda: settled(page, "!!(window.meowsum && window.meowsum.firstFrame) && " + HAS_NEXT),
               "the page started again on the new build", seconds=30)
    assert (page.text(MAIN_LEVEL), page.text(COINS)) == ("2", "110"), f"the win kept, {visit} visit"
    assert page.eval(CARD + ".hidden"), "the new version is the newest"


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
                deploy_next_build(folder)
                page.open()
                assert not page.eval(HAS_NEXT), "the running version serves this start"
                page.until(lambda: page.eval("navigator.serviceWorker.getRegistration().then(r => !!r.waiting)"),
                           "the next build fetched and waiting", seconds=30)
                page.call("open_blank", url="about:blank")  # the last page of the old version goes
                time.sleep(1)  # the next build's activation is the browser's, soon after
                page.open()
                assert page.eval(HAS_NEXT), "the next start runs the next build"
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


def smallest_button_design_px():
    """The shortest side of any button of the scene, in design pixels."""
    with open(os.path.join(ROOT, "data", "resources", "scenes", "game.json"), encoding="utf-8") as f:
        scene = json.load(f)
    sides = []
    def walk(o):
        if any(c.get("type") == "Button" for c in o.get("components", [])):
            sides.append(min(o["rect"]))
        for child in o.get("children", []):
            walk(child)
    for o in scene["objects"]:
        walk(o)
    return min(sides)


def css_px_per_design_px(page):
    a, b = (page.eval(f"window.meowsum.toPage({x}, 0)") for x in (0, 1000))
    return (b["x"] - a["x"]) / 1000


TURN = "document.getElementById('turn')"


def test_any_screen_is_filled_and_the_banner_covers_no_button():
    """Portrait phones large and small, a tablet, a tablet held sideways (the phone with a notch
    and a home bar): the backdrop reaches every edge (no black bars), the coins and buttons keep
    to the safe area and no button is below 24 CSS pixels, and on the win card no button lies
    under the ad banner."""
    screens = [((390, 844), {"top": 47, "bottom": 34}), ((320, 568), {}), ((1024, 1366), {}), ((1366, 1024), {})]
    smallest = smallest_button_design_px()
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
                    assert page.eval(TURN + ".hidden"), f"{width}x{height}: the game, not a card"
                    side = smallest * css_px_per_design_px(page)
                    assert side >= 24, f"{width}x{height}: a button of {side:.1f} CSS px"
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


def test_a_phone_held_sideways_is_asked_to_turn_upright():
    """Sideways the game's buttons would be below a finger's 24 CSS pixels: a card says to turn the
    phone and covers the game; turned upright, the game is there and every button large enough."""
    site = Site()
    try:
        with fresh_page(site, viewport=(844, 390)) as page:
            page.call("cdp", method="Emulation.setSafeAreaInsetsOverride",
                      params={"insets": {"left": 47, "right": 47, "bottom": 21}})
            page.open()
            assert not page.eval(TURN + ".hidden"), "the card is shown"
            assert "请把手机竖过来" in page.eval(TURN + ".innerText")
            covered = page.eval(f"[[10, 10], [422, 195], [834, 380]].every(([x, y]) => {TURN}.contains("
                                "document.elementFromPoint(x, y)))")
            assert covered, "the card lies over the whole game"
            page.screenshot(os.path.join(SCREENS, "sideways-844x390.png"))
            page.call("viewport", width=390, height=844)
            page.until(lambda: page.eval(TURN + ".hidden"), "the card gone once upright")
            side = smallest_button_design_px() * css_px_per_design_px(page)
            assert side >= 24, f"upright, a button of {side:.1f} CSS px"
            page.touch(START)
            page.until(lambda: page.active("/Canvas/UI_Game"), "the game plays upright")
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
            points = [(x + 12, y + h / 2), (540, 960 - 120)]  # the start button's fill, the level badge
            before = page.canvas_pixels(points)
            assert near(before[0], (0xb3, 0x4d, 0x00)), before  # the palette's "primary" (game_scene.py)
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


def test_the_day_s_share_line_goes_onto_the_clipboard():
    """The game hands the day's share line to the page, which copies it and says it took it."""
    site = Site()
    try:
        with fresh_page(site) as page:
            page.open()
            line = "喵喵数一数 每日 2027-01-04 已完成 连胜 3 天"
            assert page.eval(f"Module.meowsumShareText({json.dumps(line)})") is True
            page.until(lambda: page.eval("navigator.clipboard.readText()") == line, "the line on the clipboard")
    finally:
        site.close()


def main():
    os.makedirs(SCREENS, exist_ok=True)
    test_a_failed_first_read_never_overwrites_the_store()
    test_a_failed_write_back_is_told_once_and_sent_again()
    test_a_win_is_kept_however_soon_the_page_goes()
    test_progress_not_kept_stays_marked_and_leaving_asks()
    test_the_unsaved_mark_is_readable_over_every_screen()
    test_the_first_win_asks_the_browser_once_to_keep_the_storage()
    test_a_second_tab_waits_and_takes_over_when_the_first_closes()
    test_a_second_visit_starts_offline_from_the_kept_site()
    test_a_new_build_takes_over_at_the_next_start()
    test_a_new_build_under_an_open_tab_is_offered_and_a_tap_brings_it_in()
    test_any_screen_is_filled_and_the_banner_covers_no_button()
    test_a_phone_held_sideways_is_asked_to_turn_upright()
    test_the_game_draws_again_after_its_drawing_context_is_lost()
    test_the_day_s_share_line_goes_onto_the_clipboard()
    print("web: the phone app's tests passed")


if __name__ == "__main__":
    main()
