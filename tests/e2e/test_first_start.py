"""A fresh save folder starts at level 1 with 100 coins; a second start writes nothing."""
import hashlib
import os
import sys
import tempfile

from meowsum_driver import Game

LEVEL = "/Canvas/UI_main/LevelBadge/UI_maintextLevel"
COINS = "/Canvas/HUD/Coins/text_goldnum"


def store_digest(folder):
    """The progress store's files (the analytics stand-in keeps its own records beside them)."""
    digest = hashlib.sha256()
    for name in sorted(n for n in os.listdir(folder) if n.startswith("progress.db")):
        with open(os.path.join(folder, name), "rb") as f:
            digest.update(name.encode() + f.read())
    return digest.hexdigest()


def test_first_start_takes_the_defaults_and_a_second_start_writes_nothing():
    with tempfile.TemporaryDirectory(prefix="meowsum-first-") as save:
        with Game(save) as g:
            assert g.text(LEVEL) == "1", g.text(LEVEL)
            assert g.text(COINS) == "100", g.text(COINS)
            main_fields = g.fields("/Game", "main")
            assert main_fields["LevelId"] == 1 and main_fields["playerGold"] == 100
            owned = lambda key: [(i["sid"], i["isBuy"], i["isUse"]) for i in main_fields[key]]
            assert owned("playerHadCats") == [(1, True, True)]
            assert owned("playerHadToys") == [(1, True, True), (10, True, True), (19, True, True)]
            assert owned("playerHadBg") == [(1, True, True)]
            assert g.active("/Canvas/UI_main") and not g.active("/Canvas/UI_Game")
        before = store_digest(save)
        with Game(save) as g:
            assert g.text(LEVEL) == "1"
            assert g.text(COINS) == "100"
        assert store_digest(save) == before, "a second start must write nothing"


def main():
    test_first_start_takes_the_defaults_and_a_second_start_writes_nothing()


if __name__ == "__main__":
    sys.exit(main())
