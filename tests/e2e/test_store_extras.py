"""What a maintainer's SQLite tool adds beside a sound store (statistics, tables, indexes, views)
leaves the player where they were; a store whose kv a trigger or a unique index on another column
could refuse or rewrite saves is kept aside and a new game started."""
import json
import os
import sqlite3
import tempfile

from meowsum_driver import Game

LEVEL = "/Canvas/UI_main/LevelBadge/UI_maintextLevel"
COINS = "/Canvas/HUD/Coins/text_goldnum"

HARMLESS = [
    "ANALYZE",
    "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes (body) VALUES ('mine')",
    "CREATE INDEX kv_by_value ON kv (value)",
    "CREATE UNIQUE INDEX kv_key_again ON kv (key)",
    "CREATE VIEW levels AS SELECT value FROM kv WHERE key = 'LevelId'",
    "CREATE TABLE seen (at TEXT); CREATE TRIGGER seen_once BEFORE INSERT ON seen BEGIN SELECT 1; END",
    "CREATE INDEX kv_by_value ON kv (value); ANALYZE; CREATE VIEW everything AS SELECT * FROM kv",
]
WRONG = [
    "CREATE TRIGGER dropped BEFORE INSERT ON KV BEGIN SELECT RAISE(IGNORE); END",
    # A save of the level equal to the coins would replace (delete) the coins' row.
    "CREATE UNIQUE INDEX kv_one_value ON kv (value) WHERE key IN ('LevelId', 'playerGold')",
]


def change(save, sql):
    db = sqlite3.connect(os.path.join(save, "progress.db"))
    try:
        db.executescript(sql)
        db.commit()
    finally:
        db.close()


def kept_aside(save):
    return [n for n in os.listdir(save) if n.startswith("progress.db.damaged-") and not n.endswith(("-wal", "-shm"))]


def start_with(save, sql):
    """Level 4 with 345 coins, then `sql` run on the store; answers what the next start shows."""
    with Game(save):
        pass  # the first start writes the progress keys
    change(save, "UPDATE kv SET value = '4' WHERE key = 'LevelId';"
                 "UPDATE kv SET value = '345' WHERE key = 'playerGold'")
    change(save, sql)
    with Game(save) as g:
        shown = (g.text(LEVEL), g.text(COINS))
    return shown


def stored(save):
    db = sqlite3.connect(os.path.join(save, "progress.db"))
    try:
        return {k: json.loads(v) for k, v in db.execute("SELECT key, value FROM kv")}
    finally:
        db.close()


def test_harmless_extras_keep_the_players_place_and_a_kv_that_could_lose_saves_is_kept_aside():
    for sql in HARMLESS + WRONG:
        with tempfile.TemporaryDirectory(prefix="meowsum-extras-") as save:
            shown = start_with(save, sql)
            kv = stored(save)
            if sql in HARMLESS:
                assert shown == ("4", "345"), (sql, shown)
                assert kept_aside(save) == [], (sql, os.listdir(save))
                assert (kv["LevelId"], kv["playerGold"]) == (4, 345), (sql, kv)
            else:
                assert shown == ("1", "100"), (sql, shown)
                assert len(kept_aside(save)) == 1, (sql, os.listdir(save))
                assert kv["LevelId"] == 1, sql


def main():
    test_harmless_extras_keep_the_players_place_and_a_kv_that_could_lose_saves_is_kept_aside()


if __name__ == "__main__":
    main()
