"""Reads the board through the driver and finds drops that satisfy every cat exactly."""

BOARD = "/Canvas/UI_Game/UI_gamePosScale"
PICKER = "/Canvas/UI_Game/Picker/shootPos"


LESSON = "/Canvas/UI_lesson"
FIRST_MOVE = "/Canvas/UI_Game/UI_firstMove"


def close_lessons(game):
    """Reads away the teaching cards a new board opens, as a player taps them closed, and skips
    level 1's first move by hand."""
    while game.active(LESSON):
        game.ok(f"tap {LESSON}/Card/btn_lesson_close")
    if game.active(FIRST_MOVE):
        game.ok(f"tap {FIRST_MOVE}/Card/btn_firstMove_skip")


def read_board(game, lessons_closed=True):
    if lessons_closed:
        close_lessons(game)
    level = game.fields("/Game", "main")
    cells = {}
    for path in level["hadOnes"]:
        f = game.fields(path, "OneC")
        cells[(f["Onex"], f["Oney"])] = dict(f, path=path)
    kinds = []
    picker = game.get(PICKER)
    for i in range(picker["children"]):
        kinds.append((game.fields(f"{PICKER}/#{i}", "BallPos")["Posnum"], f"{PICKER}/#{i}"))
    return cells, kinds


def tap_taken_by(game, path):
    """Taps PATH and checks that this very object took the tap."""
    hit = game.ok(f"tap {path}")["hit"]
    assert hit == game.get(path)["path"], f"tap {path} went to {hit}"


def neighbours(cells, x, y):
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            if (dx or dy) and (x + dx, y + dy) in cells:
                yield cells[(x + dx, y + dy)]


def solve(cells, kinds):
    """Returns [(slot path, kind)] whose drops leave every cat exact, or None."""
    plain = sorted(k for k, _ in kinds if k in (1, 2, 3))
    cats = [c for c in cells.values() if c["Type"] == 1]
    slots = [c for c in cells.values() if c["Type"] == 0 and not c["ishadball"]
             and any(n["Type"] == 1 for n in neighbours(cells, c["Onex"], c["Oney"]))]
    value = {}

    def cat_state(cat):
        total, open_ = cat["hadNum"], False
        for n in neighbours(cells, cat["Onex"], cat["Oney"]):
            if n["Type"] != 0:
                continue
            if n["path"] in value:
                k = value[n["path"]]
                total += (k + n["addNum"]) * (n["DNum"] + 1) if k else 0
            elif not n["ishadball"] and n in slots:
                open_ = True
        return total, open_

    def ok():
        for cat in cats:
            total, open_ = cat_state(cat)
            if total > cat["TypeNum"] or (not open_ and total != cat["TypeNum"]):
                return False
        return True

    def search(i):
        if not ok():
            return False
        if i == len(slots):
            return True
        for k in [0] + plain:
            value[slots[i]["path"]] = k
            if search(i + 1):
                return True
        del value[slots[i]["path"]]
        return False

    if not search(0):
        return None
    drops = [(path, k) for path, k in value.items() if k]
    if not drops:
        free = [c for c in cells.values() if c["Type"] == 0 and not c["ishadball"]]
        if not free:
            return None
        drops = [(free[0]["path"], plain[0])]
    return drops


def play_drops(game, kinds, drops):
    slot_of = {k: path for k, path in kinds}
    for path, kind in drops:
        tap_taken_by(game, slot_of[kind])
        tap_taken_by(game, f"{path}/emptyPos")


def win_current_level(g):
    cells, kinds = read_board(g)
    drops = solve(cells, kinds)
    assert drops, "the board must be solvable"
    play_drops(g, kinds, drops)
    g.ok("advance 2")
    assert g.active("/Canvas/UI_Win"), "the win screen opens"
    g.ok("tap /Canvas/UI_Win/Card/Title")  # skips the win moment to its end


def lose_current_level(g):
    """Over-fills a cat. On a board where no cat can be over-filled, or where every drop path
    passes through an exact count of its only cat, the level is won instead and the next one
    is tried."""
    for _ in range(5):
        cells, kinds = read_board(g)
        slot_of = {k: path for k, path in kinds}
        biggest = max(k for k in slot_of if k != 20)

        def reach(cat):
            slots = [n for n in neighbours(cells, cat["Onex"], cat["Oney"]) if n["Type"] == 0]
            return slots, sum((biggest + n["addNum"]) * (n["DNum"] + 1) for n in slots)

        cat = next((c for c in cells.values() if c["Type"] == 1 and reach(c)[1] > c["TypeNum"]), None)
        if cat is None:
            win_current_level(g)
            g.ok("tap /Canvas/UI_Win/Card/btn_nextLevel")
            continue
        g.ok(f"tap {slot_of[biggest]}")
        for n in sorted(reach(cat)[0], key=lambda n: -n["addNum"]):
            g.ok(f"tap {n['path']}/emptyPos")
            main = g.fields("/Game", "main")
            if main["isLose"] or g.active("/Canvas/UI_mask"):
                break
        if g.fields("/Game", "main")["isLose"]:
            g.ok("advance 1.9")
            assert not g.active("/Canvas/UI_Lose")
            g.ok("advance 0.2")
            assert g.active("/Canvas/UI_Lose")
            return
        g.ok("advance 2")
        assert g.active("/Canvas/UI_Win"), "a drop that does not lose here has won"
        g.ok("tap /Canvas/UI_Win/Card/btn_nextLevel")
    raise AssertionError("no level to lose")
