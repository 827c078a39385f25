"""The app's name and description where the system shows them, in each language of the
catalogues: the desktop entry holds the catalogues' texts (as tablec gives them to the page)."""
import configparser
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# The desktop entry's locale for each catalogue's language ("Name" alone is English's).
LOCALES = {"zh": ("zh", "zh_CN"), "en": ("",)}


def page_texts():
    build = os.path.dirname(os.path.abspath(os.environ.get("MEOWSUM", "build/meowsum")))
    with open(os.path.join(build, "texts", "page.json"), encoding="utf-8") as f:
        return json.load(f)


def test_the_desktop_entry_names_the_app_in_every_language():
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str  # keys are case-sensitive
    entry.read(os.path.join(ROOT, "packaging", "meowsum.desktop"), encoding="utf-8")
    fields = entry["Desktop Entry"]
    texts = page_texts()
    assert set(texts) == set(LOCALES), f"a desktop locale for each catalogue: {sorted(texts)}"
    for language, locales in LOCALES.items():
        for locale in locales:
            suffix = f"[{locale}]" if locale else ""
            assert fields.get("Name" + suffix) == texts[language]["app.name"], (language, locale)
            assert fields.get("Comment" + suffix) == texts[language]["page.description"], (language, locale)
