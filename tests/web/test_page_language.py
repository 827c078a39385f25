"""The page in the browser's language: its title, its own messages and the manifest it links are
the catalogues' texts in English for an English browser and in Chinese for a Chinese one, before
the program runs and once it has started in that language; a language the game keeps in its
store comes first, and the page follows the game to it; a screenshot of the English home
screen and of the English card to turn the phone in build/screens-en/."""
import json
import os
import sqlite3
import tempfile

from test_phone_app import NO_INDEXED_DB, fresh_page
from web_page import PAGE_TEXTS, ROOT, Site

SCREENS = os.path.join(ROOT, "build", "screens-en")

# What the page shows of its own, after two more animation frames (the game tells the page its
# language at its first).
STATE = """new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => {
  const text = (css) => document.querySelector(css).textContent;
  done({title: document.title, lang: document.documentElement.lang,
        manifest: document.querySelector('link[rel=manifest]').getAttribute('href'),
        heading: text('#loading h1'), status: text('#status'), turn: text('#turn h1.sideways'),
        low: text('#turn h1.low'), update: text('#update')});
})))"""
MANIFEST = "fetch(document.querySelector('link[rel=manifest]').href).then((r) => r.json())"


def page_texts():
    with open(PAGE_TEXTS, encoding="utf-8") as f:
        return json.load(f)


def test_the_page_starts_in_the_browser_s_language():
    """en-US and every language but Chinese read English; zh-CN reads Chinese; the installed app
    is named in it too."""
    texts = page_texts()
    site = Site()
    try:
        for locale, language in (("en-US", "en"), ("zh-CN", "zh"), ("de-DE", "en")):
            own = texts[language]
            with fresh_page(site, locale=locale) as page:
                page.open(wait="load")
                assert page.eval("document.title") == own["app.name"], f"{locale}: before the program"
                page.until(lambda: page.eval("window.meowsum.firstFrame"), "the game to start")
                state = page.eval(STATE)
                assert state == {"title": own["app.name"], "lang": language,
                                 "manifest": f"manifest-{language}.webmanifest", "heading": own["app.name"],
                                 "status": own["page.preparing"], "turn": own["page.turn_upright"],
                                 "low": own["page.window_too_low"], "update": own["page.update"]}, locale
                manifest = page.eval(MANIFEST)
                assert (manifest["name"], manifest["description"], manifest["lang"]) == (
                    own["app.name"], own["page.description"], language), locale
                if language == "en":
                    os.makedirs(SCREENS, exist_ok=True)
                    page.screenshot(os.path.join(SCREENS, "web-home.png"))
    finally:
        site.close()


def with_language(store, language):
    """The store's bytes with the game's language key set, as the settings card keeps it."""
    with tempfile.TemporaryDirectory(prefix="meowsum-store-") as folder:
        path = os.path.join(folder, "progress.db")
        with open(path, "wb") as f:
            f.write(store)
        db = sqlite3.connect(path)
        with db:
            db.execute("INSERT OR REPLACE INTO kv (key, value) VALUES ('language', ?)", (language,))
        db.close()
        with open(path, "rb") as f:
            return f.read()


def test_the_page_follows_the_language_the_game_keeps():
    """A store that keeps English, in a Chinese browser: the game starts in English and the page's
    texts, title and manifest turn English with it, and from the next load on before the game starts."""
    en = page_texts()["en"]
    site = Site()
    try:
        with fresh_page(site, locale="zh-CN") as page:
            page.open()
            page.touch("/Canvas/UI_main/btn_main_start")  # the new game commits its store
            page.until(lambda: page.eval("Module.saveFolderWritten() > 0 && !Module.saveFolderBusy()"),
                       "the write-back")
            page.write_saved_file("progress.db", with_language(page.read_saved_file("progress.db"), "en"))
            page.open()
            state = page.eval(STATE)
            assert (state["title"], state["lang"], state["manifest"], state["heading"], state["update"]) == (
                en["app.name"], "en", "manifest-en.webmanifest", en["app.name"], en["page.update"]), state
            page.open(wait="load")  # the next load reads English before the game has started
            assert (page.eval("document.title"), page.eval("document.querySelector('#loading h1').textContent")) == (
                en["app.name"], en["app.name"]), "the loading, before the program"
    finally:
        site.close()


def test_the_page_s_messages_read_in_english_in_an_english_browser():
    """A browser that cannot keep the game: its message, its buttons and the mark of progress not
    kept are the English texts; held sideways, the card says to turn the phone in English."""
    en = page_texts()["en"]
    site = Site()
    try:
        with fresh_page(site, init=NO_INDEXED_DB, locale="en-US") as page:
            page.open(wait="load")
            page.until(lambda: page.notice(), "the message of the failed read", seconds=8)
            notice = page.notice()
            for text in (en["page.load_failed"], en["page.store_absent"], en["page.retry"], en["page.play_unsaved"],
                         en["page.load_failed_text"].replace("{why}", "").strip()):
                assert text in notice, (text, notice)
            page.press(en["page.play_unsaved"])
            page.until(lambda: page.eval("window.meowsum.firstFrame"), "the game to start")
            assert page.eval("document.getElementById('mark').textContent") == en["page.unsaved_choice"]
        with fresh_page(site, viewport=(844, 390), locale="en-US") as page:
            page.open()
            assert page.eval("document.getElementById('turn').innerText").strip() == en["page.turn_upright"]
            page.screenshot(os.path.join(SCREENS, "web-turn.png"))
    finally:
        site.close()


def main():
    test_the_page_starts_in_the_browser_s_language()
    test_the_page_follows_the_language_the_game_keeps()
    test_the_page_s_messages_read_in_english_in_an_english_browser()
    print("web: the page's language tests passed")


if __name__ == "__main__":
    main()
