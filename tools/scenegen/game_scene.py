"""Writes the game scene data/resources/scenes/game.json from the layout below.

The scene is data the engine loads; this file is where people edit it, since a tree of panels,
buttons and templates reads better as a few helpers than as 2000 lines of JSON.
  python3 tools/scenegen/game_scene.py            rewrites the scene
  python3 tools/scenegen/game_scene.py --check    fails when the scene differs from this file
"""
import json
import os
import sys

# Every colour the scene draws with, by role. Texts read at 4.5:1 on what is behind them (3:1 from
# 66 design pixels) and every button stands out from its surroundings by 3:1, by its fill or by
# its edge: labels on the coloured fills are white, the fills dark enough for them.
PALETTE = {
    "ink": "#4a3728",        # text on light
    "caption": "#7a5c45",    # quieter text on light
    "title": "#b34d00",      # titles, level numbers
    "alarm": "#c0392b",      # warnings, the lose card
    "onFill": "#ffffff",     # labels on the coloured fills
    "card": "#fff8ee",
    "home": "#fff1dc",
    "primary": "#b34d00",    # the main way on; a switch that is on
    "blue": "#2a64bd",
    "green": "#0a6b52",
    "purple": "#7d3cc4",
    "video": "#b02a5b",
    "coins": "#8a5a00",
    "quiet": "#5d6875",      # back, close; a switch that is off
    "edge": "#8a6a52",       # the rim of a light button
    "chosenTab": "#ffb978",
    "badge": "#ffe7a8",
    "bonus": "#ffc978",
    "priceTag": "#1a0f06",   # dark, so a price too dear reads in pure red
    "priceText": "#fff1c4",
    "slot": "#fffaf2",
    "satisfiedBack": "#506620",  # apart from the over-filled pill for every eye
    "overBack": "#0a0202",
    "overRim": "#e02020",
    "toast": "#3b2a1e",
}
EDGE = 5  # design pixels of a light button's rim
TAB = (290, 110)  # a shop tab: three in a row, a thumb's room apart


def obj(name, pos=None, rect=None, comps=None, children=None, active=True, scale=None):
    o = {"name": name}
    if not active: o["active"] = False
    if pos is not None: o["pos"] = pos
    if scale is not None: o["scale"] = scale
    if rect is not None: o["rect"] = rect
    if comps: o["components"] = comps
    if children: o["children"] = children
    return o
class K(str):
    """A catalogue key (locale/*.po): the label shows its text in the language in use."""


def text(t, size=48, color=PALETTE["ink"], **kw):
    """A label: a key's text, or `t` itself for what holds no words (digits, a count the game writes)."""
    d = {"type": "Text", **({"key": t} if isinstance(t, K) else {"text": t}), "fontSize": size, "color": color}
    d.update(kw); return d
def image(color="#ffffff", radius=0, pic=None, ray=True, extend=False):
    d = {"type": "Image", "color": color}
    if extend: d["extendToScreen"] = True  # a backdrop or veil: reaches the edges of any screen
    if radius: d["cornerRadius"] = radius
    if pic: d["picture"] = pic
    if not ray: d["raycastTarget"] = False
    return d
TAP_SOUND = "sfx/tap"
# Presses that make a sound of their own (a drop, a pick, a purchase, a switch) do not click.
QUIET_HANDLERS = {"addBall", "choiceed", "btn_choice", "btn_sound", "btn_music", "btn_firstMove_target"}
def button(handler, arg=None, target="/Game"):
    d = {"type": "Button", "target": target, "handler": handler}
    if arg is not None: d["arg"] = str(arg)
    if handler not in QUIET_HANDLERS: d["sound"] = TAP_SOUND
    return d
def label(name, t, pos, size=48, color=PALETTE["ink"], rect=None):
    return obj(name, pos, rect or [900, size * 1.5], [text(t, size, color)])
def btn(name, t, pos, handler, arg=None, rect=(420, 150), color=PALETTE["primary"], tcolor=PALETTE["onFill"], size=56,
        target="/Game"):
    return obj(name, pos, list(rect), [image(color, 40), button(handler, arg, target)],
               [obj("Label", [0, 0], list(rect), [text(t, size, tcolor, bold=True)])])
def face(rect, color, radius, active=True):
    """A light button's own colour inside its rim (the button's image is the rim)."""
    return obj("Face", [0, 0], [rect[0] - 2 * EDGE, rect[1] - 2 * EDGE], [image(color, max(0, radius - EDGE), ray=False)],
               active=active)
def edged_btn(name, t, pos, handler, arg=None, rect=(420, 150), fill="#ffffff", edge=PALETTE["edge"],
              tcolor=PALETTE["ink"], size=56, target="/Game", radius=40):
    return obj(name, pos, list(rect), [image(edge, radius), button(handler, arg, target)],
               [face(rect, fill, radius), obj("Label", [0, 0], list(rect), [text(t, size, tcolor, bold=True)])])
def panel(name, children, color=PALETTE["card"], rect=(900, 1100), pos=(0, 0), active=False, comps=()):
    return obj(name, [0, 0], [1080, 1920], [image("#00000080", extend=True), *comps],
               [obj("Card", list(pos), list(rect), [image(color, 48)], children)], active=active)

# Badges on the board and the picker: dark on light.
BADGE_BACK = PALETTE["badge"]
BADGE_TEXT = PALETTE["ink"]
BONUS_BACK = PALETTE["bonus"]
CELL = "/Canvas/Templates/Ones"


def cat_state_look():
    """The cell template's fields for a cat's state beyond the colour of its numbers."""
    return {"numbersBack": CELL + "/CatPos/Numbers", "satisfiedMark": CELL + "/CatPos/satisfiedMark",
            "overMark": CELL + "/CatPos/overMark", "overRim": CELL + "/CatPos/OverRim",
            "satisfiedBack": PALETTE["satisfiedBack"], "overBack": PALETTE["overBack"],
            "contentFace": "manzu"}


def cat_state_marks():
    """A check by a satisfied cat's numbers, a bang by an over-filled one's: told apart by shape."""
    return [obj(name, [34, -34], [36, 36], [image("#ffffff", pic=pic, ray=False)], active=False)
            for name, pic in (("satisfiedMark", "pic/ui/check"), ("overMark", "pic/ui/over"))]


def count_text(t):
    """A cat's numbers: the white ring round the digits is what they read by on the dark pills,
    whatever the eye makes of their red or green."""
    return text(t, 28, PALETTE["ink"], bold=True, outlineColor="#ffffff", outlineWidth=2.5)


def over_rim():
    """The over-filled pill's own frame, a red ring with a white line inside, behind the pill."""
    return obj("OverRim", [0, 31], [110, 52], [image(PALETTE["overRim"], 26, ray=False)], [
        obj("Line", [0, 0], [102, 44], [image("#ffffff", 22, ray=False)])], active=False)


def rules_button(name, pos, rect, size):
    """Opens the rules card, close button shown at once, from wherever the player is."""
    return edged_btn(name, K("scene.rules.open"), pos, "open_Rules", rect=rect, edge=PALETTE["alarm"], tcolor=PALETTE["alarm"], size=size)


LESSON = "/Canvas/UI_lesson"
# The teaching cards, by topic: 1 hole, 2 a slot that stays empty, 3 kind 2, 4 kind 3, 5 the special ball,
# 6 the subset rule, 7 one step of "what if".
LESSON_TOPICS = (K("scene.lesson.holes"), K("scene.lesson.empty"), K("scene.lesson.kind2"), K("scene.lesson.kind3"), K("scene.lesson.special"), K("scene.lesson.twoCats"), K("scene.lesson.whatIf"))


def ending_panel():
    """After the table's last level, once its win card closes: every level done, what this save
    earned (counted up as the card arrives), its stars and its cats."""
    card = "/Canvas/UI_ending/Card"
    return panel("UI_ending", [
        label("Title", K("scene.ending.title"), [0, -300], 80, PALETTE["title"]),
        label("Caption", "", [0, -170], 48, PALETTE["caption"]),
        obj("Reward", [0, -50], [520, 120], [image("#fff1c4", 60, ray=False)], [
            obj("Icon", [-150, 0], [80, 80], [image("#ffffff", pic="pic/ui/coin", ray=False)]),
            obj("ending_textgold", [40, 0], [300, 100], [text("0", 72, PALETTE["ink"], bold=True)])]),
        obj("Stars", [-150, 80], [300, 70], children=[
            obj("Icon", [-110, 0], [60, 60], [image("#ffffff", pic="pic/ui/star", ray=False)]),
            obj("Label", [30, 0], [230, 70], [text("", 44, PALETTE["ink"], bold=True)])]),
        obj("Cats", [170, 80], [300, 70], [text("", 44, PALETTE["ink"], bold=True)]),
        label("Next", K("scene.ending.next"), [0, 175], 44, PALETTE["caption"]),
        btn("btn_close_ending", K("scene.ending.close"), [0, 290], "btn_close_ending")], rect=(860, 860),
        comps=[entrance("UI_ending", "pop", 0.6),
               {"type": "CountUp", "figure": card + "/Reward/ending_textgold", "delay": 0.4, "seconds": 1.2}])


def lesson_panel():
    """One card at the top of the screen, clear of the board and the picker, and a frame that
    the card moves around its example; the dimmed backdrop takes every tap until it is closed."""
    bar = lambda name: obj(name, [0, 0], [8, 8], [image(PALETTE["title"], ray=False)])
    return obj("UI_lesson", [0, 0], [1080, 1920], [image("#00000030", extend=True), {"type": "Lessons", "game": "/Game",
        "panel": LESSON, "title": LESSON + "/Card/Title", "body": LESSON + "/Card/Body", "frame": LESSON + "/Frame"}],
        [obj("Frame", [0, 0], [100, 100], children=[bar(n) for n in ("Top", "Bottom", "Left", "Right")]),
         obj("Card", [0, -795], [1000, 300], [image(PALETTE["card"], 40)], [
             obj("Title", [0, -100], [940, 64], [text("", 50, PALETTE["title"], bold=True)]),
             obj("Body", [0, -10], [940, 100], [text("", 40)]),
             obj("btn_lesson_close", [0, 95], [280, 90], [image(PALETTE["primary"], 40), button("btn_lesson_close", target=LESSON)],
                 [obj("Label", [0, 0], [280, 90], [text(K("scene.lesson.close"), 44, PALETTE["onFill"], bold=True)])])])], active=False)


FIRST_MOVE = "/Canvas/UI_Game/UI_firstMove"


def first_move_panel():
    """Level 1's first move by hand, over the play screen: a veil of four bars round the target
    (the component places them) takes every other tap, an opening over the target passes its tap
    on, a hand points, and a card between the board and the picker says what to do."""
    bar = lambda name: obj(name, [0, 0], [10, 10], [image("#00000070")])
    return obj("UI_firstMove", [0, 0], [1080, 1920], [{"type": "FirstMove", "game": "/Game", "panel": FIRST_MOVE,
        "veil": FIRST_MOVE + "/Veil", "opening": FIRST_MOVE + "/Opening", "hand": FIRST_MOVE + "/Hand",
        "words": FIRST_MOVE + "/Card/Words", "skipLabel": FIRST_MOVE + "/Card/btn_firstMove_skip/Label"}], [
        obj("Veil", [0, 0], [0, 0], children=[bar(n) for n in ("Top", "Bottom", "Left", "Right")]),
        obj("Opening", [0, 0], [160, 160], [image("#00000000"), button("btn_firstMove_target", target=FIRST_MOVE)]),
        obj("Card", [0, 410], [1000, 230], [image(PALETTE["card"], 40)], [
            obj("Words", [0, -45], [940, 120], [text("", 40)]),
            edged_btn("btn_firstMove_skip", K("scene.firstMove.skip"), [0, 62], "btn_firstMove_skip", rect=(240, 90), size=40,
                      target=FIRST_MOVE)]),
        obj("Hand", [0, 0], [150, 150], [image("#ffffff", pic="pic/ui/hand", ray=False)])], active=False)


LEAVE = "/Canvas/UI_leave"
# What the back key presses, the first that a tap could reach: a card's way out, the first move's
# skip, the level's settings button.
BACK_BUTTONS = [LEAVE + "/Card/btn_leave_stay", "/Canvas/UI_Get/Card/btn_Close", "/Canvas/UI_shop/Card/btn_Close",
                LESSON + "/Card/btn_lesson_close", "/Canvas/UI_guide/Card/UI_guide_btn",
                "/Canvas/UI_ending/Card/btn_close_ending", "/Canvas/UI_setting/Card/btn_UI_setting_close",
                "/Canvas/UI_Win/Card/btn_UI_win_Back", "/Canvas/UI_Lose/Card/btn_lose_main",
                FIRST_MOVE + "/Card/btn_firstMove_skip", "/Canvas/UI_Game/TopBar/btn_setting"]


def leave_panel():
    """The back key's question on the home screen, before the game ends."""
    return panel("UI_leave", [
        label("Title", K("scene.leave.title"), [0, -90], 60, PALETTE["title"]),
        btn("btn_leave_quit", K("scene.leave.quit"), [-170, 80], "btn_leave_quit", rect=(300, 130), color=PALETTE["quiet"], size=52,
            target="/BackKey"),
        btn("btn_leave_stay", K("scene.leave.stay"), [170, 80], "btn_leave_stay", rect=(300, 130), size=52, target="/BackKey")],
        rect=(760, 440))


def lessons_again_row():
    """The rules card's way back to every teaching card."""
    width, gap = 100, 24  # seven in the card's width, a thumb's room apart
    left = -(len(LESSON_TOPICS) * width + (len(LESSON_TOPICS) - 1) * gap) / 2 + width / 2
    return obj("Lessons", [0, 50], [900, 90], children=[
        obj("btn_lesson_%d" % topic, [left + (topic - 1) * (width + gap), 0], [width, 90],
            [image(PALETTE["edge"], 30), button("btn_lesson_again", topic, target=LESSON)],
            [face((width, 90), "#fff1c4", 30), obj("Label", [0, 0], [width, 90], [text(name, 32, PALETTE["ink"], bold=True)])])
        for topic, name in enumerate(LESSON_TOPICS, 1)])

# The double-reward button keeps its place while its video is on its way, saying so.
def with_loading(button_obj, t):
    button_obj["children"].append(obj("Loading", [0, 0], button_obj["rect"], [text(t, 50, PALETTE["onFill"], bold=True)], active=False))
    return button_obj

MAP = "/Canvas/UI_map"
DAILY = "/Canvas/UI_daily"
DAILY_STRIP = "/Canvas/UI_main/DailyStrip"
RECORDS = "/Canvas/UI_records"
DAILY_CARD = {"type": "DailyCard", "game": "/Game", "panel": DAILY, "homeStatus": DAILY_STRIP + "/Status",
              "dateLabel": DAILY + "/Card/Date", "statusLabel": DAILY + "/Card/Status",
              "streakLabel": DAILY + "/Card/Streak", "monthLabel": DAILY + "/Card/Month",
              "days": DAILY + "/Card/Days", "playLabel": DAILY + "/Card/btn_daily_play/Label"}


def win_stars():
    """The win card's three stars, filled one by one as they are earned, and the note of a new best."""
    places = [obj("Place%d" % i, [(i - 2) * 130, 0], [110, 110], [image("#ffffff", pic="pic/ui/star_empty", ray=False)], [
        obj("On", [0, 0], [110, 110], [image("#ffffff", pic="pic/ui/star", ray=False)], active=False)]) for i in (1, 2, 3)]
    stars = "/Canvas/UI_Win/Card/Stars"
    return obj("Stars", [0, -140], [420, 110], [{"type": "StarsMoment", "star1": stars + "/Place1/On",
        "star2": stars + "/Place2/On", "star3": stars + "/Place3/On", "newBest": stars + "/NewBest"}], [
        *places, obj("NewBest", [270, -30], [150, 56], [image(PALETTE["green"], 28, ray=False)], [
            obj("Label", [0, 0], [150, 56], [text(K("scene.win.newBest"), 32, "#ffffff", bold=True)])], active=False)], active=False)


def map_panel():
    """Every level by chapter, in a window that scrolls: by a drag, the wheel or the page buttons."""
    view = MAP + "/Card/View"
    return obj("UI_map", [0, 0], [1080, 1920], [image("#00000080", extend=True), {"type": "LevelMap", "game": "/Game",
        "view": view, "chapterTemplate": "/Canvas/Templates/MapChapter", "tileTemplate": "/Canvas/Templates/MapTile",
        "totalLabel": MAP + "/Card/Total/Label", "starOn": "pic/ui/star", "starOff": "pic/ui/star_empty",
        "columns": 6, "tileSize": [130, 156], "gap": [24, 24], "chapterHeight": 90}], active=False, children=[
      obj("Card", [0, 20], [1010, 1640], [image("#fff8ee", 48)], [
        label("Title", K("scene.map.title"), [-200, -740], 72, PALETTE["title"], [500, 108]),
        obj("Total", [250, -740], [420, 90], [image("#fff1c4", 45, ray=False)], [
          obj("Icon", [-160, 0], [64, 64], [image("#ffffff", pic="pic/ui/star", ray=False)]),
          obj("Label", [35, 0], [300, 80], [text("", 44, PALETTE["ink"], bold=True)])]),
        obj("View", [0, -20], [940, 1300], [image("#00000000"), {"type": "RectMask"},
            {"type": "ScrollView", "content": view + "/Content"}], [
          obj("Content", [0, 0], [940, 1300])]),
        obj("btn_page_up", [-351, 720], [210, 110], [image(PALETTE["edge"], 40), button("Page", -1, target=view)], [
          face((210, 110), "#f3e2cc", 40),
          obj("Label", [0, 0], [210, 110], [text(K("scene.map.pageUp"), 44, PALETTE["ink"], bold=True)])]),
        obj("btn_page_down", [-117, 720], [210, 110], [image(PALETTE["edge"], 40), button("Page", 1, target=view)], [
          face((210, 110), "#f3e2cc", 40),
          obj("Label", [0, 0], [210, 110], [text(K("scene.map.pageDown"), 44, PALETTE["ink"], bold=True)])]),
        obj("btn_records", [117, 720], [210, 110], [image(PALETTE["blue"], 40), button("open_records", target=RECORDS)], [
          obj("Label", [0, 0], [210, 110], [text(K("scene.map.records"), 44, "#ffffff", bold=True)])]),
        obj("btn_map_close", [351, 720], [210, 110], [image(PALETTE["quiet"], 40), button("btn_map_close", target=MAP)], [
          obj("Label", [0, 0], [210, 110], [text(K("scene.close"), 44, "#ffffff", bold=True)])])])])


def map_templates():
    """A chapter's title row and a level's tile, copied for every chapter and level of the table."""
    return [
      obj("MapChapter", [0, 0], [900, 90], children=[
        obj("Title", [-300, 0], [300, 80], [text("", 48, PALETTE["title"], bold=True, alignment="left")]),
        obj("Icon", [220, 0], [56, 56], [image("#ffffff", pic="pic/ui/star", ray=False)]),
        obj("Stars", [350, 0], [180, 80], [text("0/0", 42, PALETTE["caption"], bold=True, alignment="left")])]),
      obj("MapTile", [0, 0], [130, 156], [image(PALETTE["edge"], 30), button("btn_map_level", 1, target=MAP)], [
        face((130, 156), "#ffffff", 30),  # coloured by the level's state; the rim shows every tile
        obj("Number", [0, -22], [120, 80], [text("1", 56, PALETTE["ink"], bold=True)]),
        obj("Stars", [0, 44], [120, 40], children=[
          obj("Star%d" % i, [(i - 2) * 40, 0], [38, 38], [image("#ffffff", pic="pic/ui/star_empty", ray=False)])
          for i in (1, 2, 3)]),
        obj("Lock", [0, 44], [44, 44], [image("#ffffff", pic="pic/ui/lock", ray=False)], active=False),
        obj("Now", [0, 44], [120, 44], [text(K("scene.map.now"), 34, "#ffffff", bold=True)], active=False)]),
    ]


def daily_panel():
    """The day's board: its date, whether it is won, the streak, the month's won days, play and share."""
    week = [K("scene.daily.monday"), K("scene.daily.tuesday"), K("scene.daily.wednesday"), K("scene.daily.thursday"), K("scene.daily.friday"), K("scene.daily.saturday"), K("scene.daily.sunday")]
    cells = [obj("Day%d" % i, [0, 0], [110, 84], [image("#f3e2cc", 42, ray=False)], [
        obj("Number", [0, 0], [100, 70], [text("1", 38, PALETTE["ink"], bold=True)]),
        obj("Check", [34, -24], [34, 34], [image("#ffffff", pic="pic/ui/check", ray=False)], active=False)])
        for i in range(42)]
    return panel("UI_daily", [
      label("Title", K("scene.daily.title"), [0, -660], 80, PALETTE["green"]),
      obj("Date", [0, -560], [900, 70], [text("", 46, PALETTE["ink"], bold=True)]),
      obj("Status", [0, -485], [900, 60], [text("", 40, PALETTE["caption"])]),
      obj("Streak", [0, -400], [700, 90], [image("#fff1c4", 45, ray=False), text("", 44, PALETTE["title"], bold=True)]),
      obj("Month", [0, -310], [600, 60], [text("", 40, PALETTE["caption"], bold=True)]),
      obj("Week", [0, -255], [840, 50], [{"type": "HorizontalLayout", "spacing": 10}], [
        obj("W%d" % i, [0, 0], [110, 50], [text(w, 34, PALETTE["caption"], bold=True)]) for i, w in enumerate(week)]),
      obj("Days", [0, 40], [840, 520], [{"type": "GridLayout", "cellSize": [110, 84], "spacing": [10, 3],
          "columns": 7, "alignTop": True}], cells),
      btn("btn_daily_play", K("scene.daily.play"), [0, 390], "btn_daily_play", rect=(520, 150), color=PALETTE["green"], size=58,
          target=DAILY_STRIP),
      btn("btn_daily_share", K("scene.daily.share"), [-172, 560], "btn_daily_share", rect=(316, 120), color=PALETTE["blue"], size=48,
          target=DAILY_STRIP),
      btn("btn_daily_close", K("scene.close"), [172, 560], "btn_daily_close", rect=(316, 120), color=PALETTE["quiet"], size=48,
          target=DAILY_STRIP)],
      rect=(960, 1500), pos=(0, 20))


def records_panel():
    """The player's records, from the map."""
    rows = [("Levels", K("scene.records.levels")), ("Stars", K("scene.records.stars")), ("Daily", K("scene.records.daily")), ("Streak", K("scene.records.streak")),
            ("Longest", K("scene.records.longest"))]
    return panel("UI_records", [
      label("Title", K("scene.records.title"), [0, -380], 72, PALETTE["title"]),
      *[obj(name, [0, -250 + i * 110], [700, 96], [image("#fff1c4" if i % 2 == 0 else "#ffffff", 40, ray=False)], [
          obj("Caption", [-150, 0], [380, 80], [text(words, 44, PALETTE["caption"], alignment="left")]),
          obj("Value", [200, 0], [260, 80], [text("0", 48, PALETTE["ink"], bold=True, alignment="right")])])
        for i, (name, words) in enumerate(rows)],
      btn("btn_records_close", K("scene.close"), [0, 370], "btn_records_close", rect=(360, 130), color=PALETTE["quiet"],
          target=RECORDS)],
      rect=(820, 960), comps=[{"type": "RecordsCard", "game": "/Game",
        **{key: RECORDS + "/Card/%s/Value" % name for key, name in (("levels", "Levels"), ("stars", "Stars"),
           ("daily", "Daily"), ("streak", "Streak"), ("longest", "Longest"))}}])


# The home screen's life: the player's cat beside the level (posed 10 times a second, its own
# beat, so the screen sleeps between poses), the chapter's progress under it, and the settings
# within reach.
HOME_LIFE = [
  obj("HomeCat", [-362, -110], [300, 320], children=[
    obj("Glow", [0, 10], [256, 256], [image("#ffe3b8", 128, ray=False)]),
    obj("Figure", [0, 30], [300, 300], [{"type": "SkeletonAnimation", "figure": "figures/cat",
        "initialSkinName": "ginger", "startingAnimation": "daiji", "startingLoop": False, "beat": 10}],
        scale=[1.25, 1.25])]),
  obj("Progress", [0, 80], [640, 120], [image(PALETTE["edge"], 36), button("open_map", target=MAP)], children=[
    face((640, 120), PALETTE["slot"], 36),
    obj("Label", [0, -22], [600, 60], [text("", 42, PALETTE["caption"], bold=True)]),
    obj("Bar", [0, 30], [560, 24], [image("#f3e2cc", 12, ray=False)], [
      obj("Fill", [0, 0], [560, 24], [image(PALETTE["title"], 12, ray=False)])])]),
  # The lower part: the map of levels, and the day's board with its streak.
  obj("btn_home_map", [-250, 775], [400, 150], [image(PALETTE["edge"], 40), button("open_map", target=MAP)], [
    face((400, 150), "#ffffff", 40),
    obj("Icon", [-125, 0], [80, 80], [image("#ffffff", pic="pic/ui/star", ray=False)]),
    obj("Label", [40, 0], [260, 80], [text(K("scene.map.title"), 52, PALETTE["title"], bold=True)])]),
  obj("DailyStrip", [225, 775], [490, 150], [image(PALETTE["edge"], 40), button("open_daily", target=DAILY_STRIP), DAILY_CARD], [
    face((490, 150), "#ffffff", 40),
    obj("Title", [0, -30], [460, 60], [text(K("scene.daily.title"), 48, PALETTE["green"], bold=True)]),
    obj("Status", [0, 32], [460, 50], [text("", 34, PALETTE["caption"])])]),
  obj("btn_home_setting", [-440, -890], [110, 110], [image(PALETTE["primary"], 55), button("open_setting")], [
    obj("Gear", [0, 0], [76, 76], [image("#ffffff", pic="pic/ui/gear", ray=False)])]),
]

# The lose card's rescue: the losing ball taken back, once per board, for a video or for coins
# (the price is the controller's kTakeBackPrice, which the text of scene.lose.coins names).


def take_back_button(name, cost, pos, handler, color):
    rect = [370, 150]
    b = obj(name, pos, rect, [image(color, 40), button(handler)], [
        obj("Label", [0, -20], [370, 70], [text(K("scene.lose.takeBack"), 48, PALETTE["onFill"], bold=True)]),
        obj("Cost", [0, 38], [370, 50], [text(cost, 34, PALETTE["onFill"])])])
    return b if handler != "btn_takeBackVideo" else with_loading(b, K("scene.video.loading"))


# The end cards arrive with motion: the win card pops in and pays out, the lose card drops in.
def entrance(panel_name, style, seconds):
    return {"type": "CardEntrance", "card": "/Canvas/%s/Card" % panel_name, "backdrop": "/Canvas/" + panel_name,
            "style": style, "seconds": seconds}
WIN_MOTION = [entrance("UI_Win", "pop", 0.3), {"type": "WinMoment",
    "reward": "/Canvas/UI_Win/Card/Reward/win_textgetgold", "rewardIcon": "/Canvas/UI_Win/Card/Reward/Icon",
    "counter": "/Canvas/HUD/Coins/text_goldnum", "counterIcon": "/Canvas/HUD/Coins/Icon",
    "confettiFrom": "/Canvas/UI_Win/Card/Title"}]
LOSE_MOTION = [entrance("UI_Lose", "drop", 0.4)]

rows = [obj("line%d" % i, [0, 0], [900, 100], [{"type": "HorizontalLayout", "spacing": 0}]) for i in range(1, 10)]

scene = {"fixedStep": 0.02, "objects": [
  obj("Game", comps=[{"type": "main",
     "Ones": "/Canvas/Templates/Ones", "Shoots": "/Canvas/Templates/Shoots", "Obj_Tips": "/Canvas/Templates/Obj_Tips",
     **{"line%d" % i: "/Canvas/UI_Game/UI_gamePosScale/line%d" % i for i in range(1, 10)},
     "UI_gamePosScale": "/Canvas/UI_Game/UI_gamePosScale",
     # 8- and 9-wide boards keep cells of 110 design pixels or more: the board takes the height
     # the play screen has between the top bar and the picker.
     "gameScale": [1.0, 2.6, 2.6, 2.6, 2.1, 1.7, 1.45, 1.25, 1.25, 1.12],
     "gameBg": "/Canvas/UI_Game/gameBg",
     "shootPos": "/Canvas/UI_Game/Picker/shootPos",
     "Ball_20": ["pic/balls/special_1", "pic/balls/special_2"],
     "UI_main": "/Canvas/UI_main", "UI_maintextLevel": "/Canvas/UI_main/LevelBadge/UI_maintextLevel",
     "UI_Game": "/Canvas/UI_Game", "text_levelid": "/Canvas/UI_Game/TopBar/LevelPill/text_levelid",
     "text_goldnum": "/Canvas/HUD/Coins/text_goldnum",
     "UI_Win": "/Canvas/UI_Win", "win_textLEVEL": "/Canvas/UI_Win/Card/win_textLEVEL",
     "win_textgetgold": "/Canvas/UI_Win/Card/Reward/win_textgetgold",
     "win_btn_ad": "/Canvas/UI_Win/Card/win_btn_ad", "win_adTips": "/Canvas/UI_Win/Card/win_adTips",
     "UI_Lose": "/Canvas/UI_Lose", "lose_textLEVEL": "/Canvas/UI_Lose/Card/lose_textLEVEL",
     "lose_btn_takeBackVideo": "/Canvas/UI_Lose/Card/btn_takeBackVideo",
     "lose_btn_takeBackCoins": "/Canvas/UI_Lose/Card/btn_takeBackCoins",
     "UI_mask": "/Canvas/UI_mask", "UI_guide": "/Canvas/UI_guide", "UI_guide_btn": "/Canvas/UI_guide/Card/UI_guide_btn",
     "UI_setting": "/Canvas/UI_setting", "UI_shop": "/Canvas/UI_shop", "UI_Get": "/Canvas/UI_Get",
     "TipsPos": "/Canvas/TipsPos", "theAD": "/AD", "lessons": LESSON, "firstMove": FIRST_MOVE,
     "UI_ending": "/Canvas/UI_ending", "ending_textgold": "/Canvas/UI_ending/Card/Reward/ending_textgold",
     "ending_caption": "/Canvas/UI_ending/Card/Caption", "ending_count": "/Canvas/UI_ending",
     "ending_stars": "/Canvas/UI_ending/Card/Stars/Label", "ending_cats": "/Canvas/UI_ending/Card/Cats",
     "win_stars": "/Canvas/UI_Win/Card/Stars", "win_caption": "/Canvas/UI_Win/Card/Caption",
     "win_nextLabel": "/Canvas/UI_Win/Card/btn_nextLevel/Label", "lose_caption": "/Canvas/UI_Lose/Card/Caption",
     "win_dailyStreak": "/Canvas/UI_Win/Card/DailyStreak",
     "levelMap": "/Canvas/UI_map",
     "analyticsAppKey": "5f3c9a1e7b2d4c6e8a0b1c2d3e4f5a6b", "analyticsChannel": "meowsum-desktop"}]),
  obj("CsvDataCached", comps=[{"type": "CsvDataCached"}]),
  obj("BackKey", comps=[{"type": "BackKey", "buttons": BACK_BUTTONS, "home": "/Canvas/UI_main/btn_main_start",
     "leaveCard": LEAVE}]),
  obj("AD", comps=[{"type": "Example", "information": "/Canvas/AdStatus",
     "bannerCodeId": "945812306", "rewardCodeId": "945812377"}]),
  obj("Canvas", [540, 960], [1080, 1920], children=[
    obj("Backdrop", [0, 0], [1080, 1920], [image(PALETTE["home"], ray=False, extend=True)]),
    obj("UI_main", [0, 0], [1080, 1920], children=[
      rules_button("btn_main_rules", [-210, -900], (280, 90), 46),
      label("Title", K("app.name"), [0, -560], 120, PALETTE["title"]),
      label("Subtitle", K("scene.home.subtitle"), [0, -430], 48, PALETTE["caption"]),
      obj("LevelBadge", [0, -120], [420, 300], [image("#ffffff", 60, ray=False)], [
        label("Caption", K("scene.home.level"), [0, -80], 48, PALETTE["caption"], [400, 70]),
        obj("UI_maintextLevel", [0, 40], [400, 160], [text("1", 120, PALETTE["title"], bold=True)])]),
      btn("btn_main_start", K("scene.home.start"), [0, 250], "btn_main_start", rect=(520, 170), size=64),
      label("ShopCaption", K("scene.shop.title"), [0, 470], 44, PALETTE["caption"]),
      obj("ShopButtons", [0, 600], [900, 160], children=[
        btn("btn_shop_cats", K("scene.shop.cats"), [-300, 0], "open_Shop", 1, rect=(260, 140), color=PALETTE["blue"], size=52),
        btn("btn_shop_toys", K("scene.shop.toys"), [0, 0], "open_Shop", 2, rect=(260, 140), color=PALETTE["green"], size=52),
        btn("btn_shop_bgs", K("scene.shop.backgrounds"), [300, 0], "open_Shop", 3, rect=(260, 140), color=PALETTE["purple"], size=52)]),
      *HOME_LIFE,
    ], comps=[{"type": "HomeCat", "game": "/Game", "figure": "/Canvas/UI_main/HomeCat/Figure"},
              {"type": "ChapterProgress", "game": "/Game", "label": "/Canvas/UI_main/Progress/Label",
               "fill": "/Canvas/UI_main/Progress/Bar/Fill", "barWidth": 560}]),
    obj("UI_Game", [0, 0], [1080, 1920], active=False, children=[
      obj("gameBg", [0, 0], [1080, 1920], [image("#ffffff", ray=False, extend=True)]),
      obj("TopBar", [0, -780], [1080, 130], children=[
        obj("LevelPill", [-330, 0], [300, 100], [image("#ffffffd8", 50, ray=False)], [
          label("Caption", K("scene.level.caption"), [-60, 0], 44, PALETTE["caption"], [120, 80]),
          obj("text_levelid", [60, 0], [120, 90], [text("1", 64, PALETTE["title"], bold=True)])]),
        # The hint: one step that follows from the board; its label counts the free ones left.
        obj("btn_hint", [150, 0], [250, 100], [image(PALETTE["green"], 50), button("btn_hint")], [
          obj("Label", [0, 0], [240, 90], [text("", 40, PALETTE["onFill"], bold=True)])]),
        obj("btn_setting", [400, 0], [110, 110], [image(PALETTE["primary"], 55), button("open_setting")], [
          obj("Gear", [0, 0], [76, 76], [image("#ffffff", pic="pic/ui/gear", ray=False)])])]),
      obj("UI_gamePosScale", [0, -120], [900, 900], [{"type": "VerticalLayout", "spacing": 0}], rows),
      obj("Picker", [0, 700], [1080, 260], [image("#ffffffb0", 40, ray=False)], [
        label("Hint", K("scene.level.pickHint"), [0, -90], 40, PALETTE["caption"]),
        obj("shootPos", [0, 30], [1000, 160], [{"type": "HorizontalLayout", "spacing": 40}])]),
      first_move_panel(),
    ]),
    obj("HUD", [0, 0], [1080, 1920], children=[
      obj("Coins", [330, -900], [320, 90], [image("#ffffffd0", 45, ray=False)], [
        obj("Icon", [-110, 0], [70, 70], [image("#ffffff", pic="pic/ui/coin", ray=False)]),
        obj("text_goldnum", [30, 0], [220, 80], [text("100", 52, PALETTE["ink"], bold=True)])])]),
    map_panel(),
    daily_panel(),
    records_panel(),
    panel("UI_setting", [
      label("Title", K("scene.settings.title"), [0, -610], 72, PALETTE["title"]),
      btn("btn_UI_setting_close", K("scene.settings.resume"), [0, -470], "btn_UI_setting_close", rect=(420, 140)),
      btn("btn_UI_setting_restart", K("scene.settings.restart"), [0, -305], "btn_UI_setting_restart", rect=(420, 140), color=PALETTE["blue"]),
      btn("btn_UI_setting_Back", K("scene.home.back"), [0, -140], "btn_UI_setting_Back", rect=(420, 140), color=PALETTE["quiet"]),
      btn("btn_setting_shop", K("scene.settings.shop"), [0, 25], "open_Shop", 1, rect=(420, 140), color=PALETTE["green"]),
      rules_button("btn_setting_rules", [0, 190], (420, 140), 56),
      # The switches: the panel's buttons at half width, orange when on and grey when off.
      obj("btn_sound", [-170, 355], [310, 140], [image(PALETTE["primary"], 40), button("btn_sound", target="/Canvas/UI_setting")],
          [obj("Label", [0, 0], [310, 140], [text("", 52, PALETTE["onFill"], bold=True)])]),
      obj("btn_music", [170, 355], [310, 140], [image(PALETTE["primary"], 40), button("btn_music", target="/Canvas/UI_setting")],
          [obj("Label", [0, 0], [310, 140], [text("", 52, PALETTE["onFill"], bold=True)])]),
      # The language: named the same in every language, so a player lost in one finds it; the
      # language in use below, in its own words.
      obj("btn_language", [0, 530], [650, 140], [image(PALETTE["purple"], 40), button("btn_language", target="/Canvas/UI_setting")],
          [obj("Label", [0, -30], [620, 60], [text(K("scene.settings.language"), 40, PALETTE["onFill"])]),
           obj("Value", [0, 28], [620, 70], [text(K("scene.settings.languageName"), 52, PALETTE["onFill"], bold=True)])])],
      rect=(760, 1440), comps=[{"type": "SoundSwitches", "game": "/Game",
        "soundBack": "/Canvas/UI_setting/Card/btn_sound", "soundLabel": "/Canvas/UI_setting/Card/btn_sound/Label",
        "musicBack": "/Canvas/UI_setting/Card/btn_music", "musicLabel": "/Canvas/UI_setting/Card/btn_music/Label",
        "onColor": PALETTE["primary"], "offColor": PALETTE["quiet"]}, {"type": "LanguageSwitch", "game": "/Game"}]),
    panel("UI_Win", [
      label("Title", K("scene.win.title"), [0, -450], 96, PALETTE["title"]),
      label("Caption", K("scene.level.caption"), [0, -350], 44, PALETTE["caption"]),
      obj("win_textLEVEL", [0, -270], [400, 120], [text("1", 96, PALETTE["title"], bold=True)]),
      win_stars(),
      obj("DailyStreak", [0, -140], [600, 90], [text("", 56, PALETTE["green"], bold=True)], active=False),
      obj("Reward", [0, -10], [520, 120], [image("#fff1c4", 60, ray=False)], [
        obj("Icon", [-150, 0], [80, 80], [image("#ffffff", pic="pic/ui/coin", ray=False)]),
        obj("win_textgetgold", [40, 0], [300, 100], [text("0", 72, PALETTE["ink"], bold=True)])]),
      with_loading(btn("win_btn_ad", K("scene.win.video"), [0, 130], "btn_UI_win_ad", rect=(620, 140), color=PALETTE["video"], size=50), K("scene.video.loading")),
      obj("win_adTips", [0, 130], [620, 100], [text(K("scene.win.paid"), 52, PALETTE["green"], bold=True)], active=False),
      btn("btn_nextLevel", K("scene.win.next"), [0, 300], "Btn_nextLevel", rect=(420, 140)),
      btn("btn_UI_win_Back", K("scene.home.back"), [0, 470], "btn_UI_win_Back", rect=(420, 140), color=PALETTE["quiet"])], comps=WIN_MOTION),
    ending_panel(),
    panel("UI_Lose", [
      label("Title", K("scene.lose.title"), [0, -300], 88, PALETTE["alarm"]),
      label("Caption", K("scene.level.caption"), [0, -170], 44, PALETTE["caption"]),
      obj("lose_textLEVEL", [0, -80], [400, 120], [text("1", 96, PALETTE["alarm"], bold=True)]),
      take_back_button("btn_takeBackVideo", K("scene.lose.video"), [-200, 90], "btn_takeBackVideo", PALETTE["video"]),
      take_back_button("btn_takeBackCoins", K("scene.lose.coins"), [200, 90], "btn_takeBackCoins", PALETTE["coins"]),
      btn("btn_reStartLevel", K("scene.lose.newBoard"), [-200, 270], "Btn_reStartLevel", rect=(370, 150), size=52),
      btn("btn_replayBoard", K("scene.lose.replay"), [200, 270], "Btn_replayBoard", rect=(370, 150), color=PALETTE["blue"], size=52),
      btn("btn_lose_main", K("scene.home.back"), [0, 450], "btn_UI_lose_Back", color=PALETTE["quiet"])], rect=(860, 1080), comps=LOSE_MOTION),
    panel("UI_guide", [
      label("Title", K("scene.rules.title"), [0, -420], 72, PALETTE["title"]),
      obj("Rule1", [0, -300], [760, 80], [text(K("scene.rules.line1"), 44)]),
      obj("Rule2", [0, -220], [760, 80], [text(K("scene.rules.line2"), 44)]),
      obj("Rule3", [0, -140], [760, 80], [text(K("scene.rules.line3"), 44)]),
      obj("Rule4", [0, -60], [760, 80], [text(K("scene.rules.line4"), 44, PALETTE["alarm"])]),
      obj("Guide_1", [0, 230], [200, 200], [{"type": "SkeletonAnimation", "figure": "figures/cat", "initialSkinName": "guide",
          "startingAnimation": "daiji", "startingLoop": True},
          {"type": "Guide_1", "CatAnime": "/Canvas/UI_guide/Card/Guide_1"},
          {"type": "Timeline", "clip": "timelines/guide"}], scale=[1.1, 1.1]),
      lessons_again_row(),
      btn("UI_guide_btn", K("scene.rules.close"), [0, 440], "btn_close_Guide")], rect=(900, 1100), comps=[{"type": "UI_guide"}]),
    lesson_panel(),
    obj("UI_shop", [0, 0], [1080, 1920], [image("#00000080", extend=True), {"type": "UI_shop",
        "ObjPos": "/Canvas/UI_shop/Card/ObjPos", "Obj_item": "/Canvas/Templates/Obj_item",
        "CatsBtnPic": "/Canvas/UI_shop/Card/Tabs/btn_cats/CatsBtnPic",
        "ToysBtnPic": "/Canvas/UI_shop/Card/Tabs/btn_toys/ToysBtnPic",
        "BgsBtnPic": "/Canvas/UI_shop/Card/Tabs/btn_bgs/BgsBtnPic"}], active=False, children=[
      obj("Card", [0, 40], [1010, 1560], [image(PALETTE["card"], 48)], [
        label("Title", K("scene.shop.title"), [0, -700], 72, PALETTE["title"]),
        obj("Tabs", [0, -570], [960, 130], children=[
          obj("btn_cats", [-320, 0], [TAB[0], TAB[1]], [image(PALETTE["edge"], 55), button("btn_changeType", 1, "/Canvas/UI_shop")], [
            face(TAB, "#f3e2cc", 55),
            obj("CatsBtnPic", [0, 0], [TAB[0] - 2 * EDGE, TAB[1] - 2 * EDGE], [image(PALETTE["chosenTab"], 55 - EDGE, ray=False)]),
            obj("Label", [0, 0], list(TAB), [text(K("scene.shop.cats"), 50, PALETTE["ink"], bold=True)])]),
          obj("btn_toys", [0, 0], [TAB[0], TAB[1]], [image(PALETTE["edge"], 55), button("btn_changeType", 2, "/Canvas/UI_shop")], [
            face(TAB, "#f3e2cc", 55),
            obj("ToysBtnPic", [0, 0], [TAB[0] - 2 * EDGE, TAB[1] - 2 * EDGE], [image(PALETTE["chosenTab"], 55 - EDGE, ray=False)], active=False),
            obj("Label", [0, 0], list(TAB), [text(K("scene.shop.toys"), 50, PALETTE["ink"], bold=True)])]),
          obj("btn_bgs", [320, 0], [TAB[0], TAB[1]], [image(PALETTE["edge"], 55), button("btn_changeType", 3, "/Canvas/UI_shop")], [
            face(TAB, "#f3e2cc", 55),
            obj("BgsBtnPic", [0, 0], [TAB[0] - 2 * EDGE, TAB[1] - 2 * EDGE], [image(PALETTE["chosenTab"], 55 - EDGE, ray=False)], active=False),
            obj("Label", [0, 0], list(TAB), [text(K("scene.shop.backgrounds"), 50, PALETTE["ink"], bold=True)])])]),
        obj("ObjPos", [0, 60], [960, 1080], [{"type": "GridLayout", "cellSize": [222, 310], "spacing": [24, 24],
            "columns": 4, "alignTop": True}]),
        obj("btn_Close", [0, 680], [360, 120], [image(PALETTE["quiet"], 40), button("btn_Close", target="/Canvas/UI_shop")], [
          obj("Label", [0, 0], [360, 120], [text(K("scene.close"), 52, PALETTE["onFill"], bold=True)])])])]),
    obj("UI_Get", [0, 0], [1080, 1920], [image("#000000a0", extend=True), {"type": "UI_get",
        "text_name": "/Canvas/UI_Get/Card/text_name", "type1": "/Canvas/UI_Get/Card/type1",
        "cat": "/Canvas/UI_Get/Card/type1/cat", "type2": "/Canvas/UI_Get/Card/type2",
        "type3": "/Canvas/UI_Get/Card/type3", "getPic": "/Canvas/UI_Get/Card/type2/getPic",
        "getPic2": "/Canvas/UI_Get/Card/type3/getPic2"}], active=False, children=[
      obj("Card", [0, 0], [820, 1080], [image(PALETTE["card"], 48)], [
        label("Title", K("scene.reveal.title"), [0, -440], 72, PALETTE["title"]),
        obj("text_name", [0, -330], [700, 90], [text("", 60, PALETTE["ink"], bold=True)]),
        obj("type1", [0, 20], [500, 500], children=[
          obj("Glow", [0, 0], [460, 460], [image("#ffe3b8", 230, ray=False)]),
          obj("cat", [0, 40], [400, 400], [{"type": "SkeletonAnimation", "figure": "figures/cat",
              "initialSkinName": "ginger", "startingAnimation": "shengli", "startingLoop": True}], scale=[1.8, 1.8])]),
        obj("type2", [0, 20], [500, 500], children=[
          obj("Glow", [0, 0], [420, 420], [image("#ffe3b8", 210, ray=False)]),
          obj("getPic", [0, 0], [320, 320], [image("#ffffff", ray=False)])], active=False),
        obj("type3", [0, 20], [500, 560], children=[
          obj("Frame", [0, 0], [312, 512], [image("#ffffff", 20, ray=False)]),
          obj("getPic2", [0, 0], [288, 480], [image("#ffffff", 12, ray=False)])], active=False),
        obj("btn_Close", [0, 420], [420, 140], [image(PALETTE["primary"], 40), button("btn_Close", target="/Canvas/UI_Get")], [
          obj("Label", [0, 0], [420, 140], [text(K("scene.reveal.close"), 56, PALETTE["onFill"], bold=True)])])])]),
    leave_panel(),
    obj("UI_mask", [0, 0], [1080, 1920], [image("#00000000")], active=False),
    obj("AdStatus", [0, 930], [1000, 40], [text("", 24, PALETTE["caption"])], active=False),
    obj("ScreenShot", comps=[{"type": "ScreenShot"}]),
    obj("Width", [0, 0], [300, 60], [{"type": "InputField"}], active=False),
    obj("Height", [0, 0], [300, 60], [{"type": "InputField"}], active=False),
    obj("AdsRit", [0, 0], [300, 60], [{"type": "InputField"}], active=False),
    # Messages sit in one place, off the board: above the picker, clear of the cards' buttons. A
    # toast is opaque and holds still, so a new one covers the one before it whole.
    obj("TipsPos", [0, 595], [10, 10]),
    obj("Templates", [0, 0], [0, 0], active=False, children=[
      *map_templates(),
      obj("Ones", [0, 0], [100, 100], [{"type": "OneC",
          "emptyPos": "/Canvas/Templates/Ones/emptyPos", "CatPos": "/Canvas/Templates/Ones/CatPos",
          "nullPos": "/Canvas/Templates/Ones/nullPos", "CatAnime": "/Canvas/Templates/Ones/CatPos/CatAnime",
          "outNumText": "/Canvas/Templates/Ones/emptyPos/outNumObj/outNumText",
          "outNumObj": "/Canvas/Templates/Ones/emptyPos/outNumObj",
          "addNumText": "/Canvas/Templates/Ones/emptyPos/addNumObj/addNumText",
          "addNumObj": "/Canvas/Templates/Ones/emptyPos/addNumObj",
          "ballPic": "/Canvas/Templates/Ones/emptyPos/movePos/ballPic",
          "ballPic3": "/Canvas/Templates/Ones/emptyPos/movePos/ballPic3",
          "hadNumtext": "/Canvas/Templates/Ones/CatPos/Numbers/hadNumtext",
          "fuhao": "/Canvas/Templates/Ones/CatPos/Numbers/fuhao",
          "needNumtext": "/Canvas/Templates/Ones/CatPos/Numbers/needNumtext",
          "DNum": 0, **cat_state_look(),
          "movePos": "/Canvas/Templates/Ones/emptyPos/movePos",
          "pos0": "/Canvas/Templates/Ones/emptyPos/pos0", "pos1": "/Canvas/Templates/Ones/emptyPos/pos1"}], [
        obj("emptyPos", [0, 0], [96, 96], [image(PALETTE["edge"], 22), button("addBall", target="/Canvas/Templates/Ones")], [
          obj("Face", [0, 0], [88, 88], [image(PALETTE["slot"], 18, ray=False)]),
          obj("Hole", [0, 2], [80, 80], [image("#f1dcc4", 40, ray=False)]),
          obj("pos0", [0, -70], [1, 1]),
          obj("pos1", [0, 0], [1, 1]),
          obj("movePos", [0, 0], [86, 86], children=[
            obj("ballPic", [0, 0], [86, 86], [image("#ffffff", pic=None, ray=False)], active=False),
            obj("ballPic3", [0, 0], [86, 86], [image("#ffffff", ray=False)], active=False)]),
          # A hint's mark: a ring round the slot and what goes there (a kind, or empty).
          obj("hintMark", [0, 0], [96, 96], [image("#0a6b5240", 22, ray=False)], [
            obj("Ring", [0, 0], [104, 104], [image(PALETTE["green"], 26, ray=False)]),
            obj("Inner", [0, 0], [88, 88], [image(PALETTE["slot"], 20, ray=False)]),
            obj("Label", [0, 0], [88, 88], [text("1", 44, PALETTE["green"], bold=True)])], active=False),
          obj("outNumObj", [28, 28], [48, 48], [image(BADGE_BACK, 24, ray=False)], [
            obj("outNumText", [0, 0], [48, 48], [text("0", 30, BADGE_TEXT, bold=True)])], active=False),
          obj("addNumObj", [-22, -28], [56, 38], [image(BONUS_BACK, 19, ray=False)], [
            obj("addNumText", [0, 0], [56, 38], [text("+1", 28, BADGE_TEXT, bold=True)])], active=False)]),
        obj("CatPos", [0, 0], [100, 100], [], [
          obj("Tile", [0, 0], [96, 96], [image("#ffe3b8", 22, ray=False)]),
          obj("CatAnime", [0, -2], [90, 90], [{"type": "SkeletonAnimation", "figure": "figures/cat",
              "initialSkinName": "ginger", "startingAnimation": "daiji", "startingLoop": True}], scale=[0.4, 0.4]),
          over_rim(),
          obj("Numbers", [0, 31], [96, 38], [image("#ffffff", 19, ray=False)], [
            obj("hadNumtext", [-28, 0], [40, 38], [count_text("0")]),
            obj("fuhao", [0, 0], [14, 38], [count_text("/")]),
            obj("needNumtext", [28, 0], [40, 38], [count_text("0")])]),
          *cat_state_marks()], active=False),
        obj("nullPos", [0, 0], [100, 100], [], [
          obj("Gap", [0, 0], [60, 60], [image("#00000014", 30, ray=False)])], active=False)]),
      obj("Shoots", [0, 0], [150, 150], [image(PALETTE["edge"], 75), button("choiceed", target="/Canvas/Templates/Shoots"),
          {"type": "BallPos", "pic": "/Canvas/Templates/Shoots/pic", "pic3": "/Canvas/Templates/Shoots/pic3",
           "num": "/Canvas/Templates/Shoots/Badge/num", "choiceedObj": "/Canvas/Templates/Shoots/choiceedObj"}], [
        obj("choiceedObj", [0, 0], [166, 166], [image(PALETTE["primary"], 83, ray=False)], active=False),
        obj("Inner", [0, 0], [140, 140], [image("#ffffff", 70, ray=False)]),
        obj("pic", [0, 0], [118, 118], [image("#ffffff", ray=False)]),
        obj("pic3", [0, 0], [118, 118], [image("#ffffff", ray=False)], active=False),
        obj("Badge", [50, 50], [60, 60], [image(BADGE_BACK, 30, ray=False)], [
          obj("num", [0, 0], [60, 60], [text("1", 32, BADGE_TEXT, bold=True)])])]),
      obj("Obj_item", [0, 0], [222, 310], [image(PALETTE["edge"], 28), button("btn_choice", target="/Canvas/Templates/Obj_item"),
          {"type": "Obj_shopitem", "Pic": "/Canvas/Templates/Obj_item/ItemPic/Pic",
           "CatsAnime": "/Canvas/Templates/Obj_item/CatsAnime", "ItemPic": "/Canvas/Templates/Obj_item/ItemPic",
           "toyNumPos": "/Canvas/Templates/Obj_item/toyNumPos", "buyPos": "/Canvas/Templates/Obj_item/buyPos",
           "choicePos": "/Canvas/Templates/Obj_item/choicePos", "cancelPos": "/Canvas/Templates/Obj_item/cancelPos",
           "Price": "/Canvas/Templates/Obj_item/buyPos/Price", "toyNum": "/Canvas/Templates/Obj_item/toyNumPos/toyNum",
           "Name": "/Canvas/Templates/Obj_item/Name"}], [
        face((222, 310), "#ffffff", 28),
        obj("Name", [0, -122], [215, 50], [text("", 34, PALETTE["ink"], bold=True)]),
        obj("ItemPic", [0, -10], [200, 200], [], [
          obj("Pic", [0, 0], [150, 150], [image("#ffffff", ray=False, **{})], )]),
        obj("CatsAnime", [0, 20], [160, 160], [{"type": "SkeletonAnimation", "figure": "figures/cat",
            "initialSkinName": "ginger", "startingAnimation": "daiji", "startingLoop": True}], scale=[0.75, 0.75]),
        obj("toyNumPos", [72, -62], [56, 56], [image(PALETTE["ink"], 28, ray=False)], [
          obj("toyNum", [0, 0], [56, 56], [text("1", 32, PALETTE["onFill"], bold=True)])]),
        obj("buyPos", [0, 118], [190, 56], [image(PALETTE["priceTag"], 28, ray=False)], [
          obj("Coin", [-62, 0], [42, 42], [image("#ffffff", pic="pic/ui/coin", ray=False)]),
          obj("Price", [18, 0], [130, 50], [text("0", 36, PALETTE["priceText"], bold=True)])]),
        obj("choicePos", [0, 118], [190, 56], [image(PALETTE["blue"], 28, ray=False)], [
          obj("Label", [0, 0], [190, 56], [text(K("scene.shop.use"), 34, PALETTE["onFill"], bold=True)])], active=False),
        obj("cancelPos", [0, 118], [190, 56], [image(PALETTE["green"], 28, ray=False)], [
          obj("Label", [0, 0], [190, 56], [text(K("scene.shop.inUse"), 34, PALETTE["onFill"], bold=True)])], active=False)]),
      obj("Obj_Tips", [0, 0], [760, 96], [{"type": "Obj_Tips", "Word": "/Canvas/Templates/Obj_Tips/Word"},
          {"type": "Timeline", "clip": "timelines/tip_toast"}], [
        obj("Back", [0, 0], [760, 96], [image(PALETTE["toast"], 48, ray=False)]),
        obj("Word", [0, 0], [720, 84], [text("", 40, PALETTE["onFill"])])]),
    ]),
  ]),
]}

def main():
    target = os.path.join(os.path.dirname(__file__), "..", "..", "data", "resources", "scenes", "game.json")
    text = json.dumps(scene, ensure_ascii=False, indent=1) + "\n"
    if "--check" in sys.argv:
        with open(target, encoding="utf-8") as f:
            if f.read() != text:
                sys.exit("game.json differs from tools/scenegen/game_scene.py: run the script and commit both")
        return
    with open(target, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
