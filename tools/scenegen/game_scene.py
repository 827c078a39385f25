"""Writes the game scene data/resources/scenes/game.json from the layout below.

The scene is data the engine loads; this file is where people edit it, since a tree of panels,
buttons and templates reads better as a few helpers than as 2000 lines of JSON.
  python3 tools/scenegen/game_scene.py            rewrites the scene
  python3 tools/scenegen/game_scene.py --check    fails when the scene differs from this file
"""
import json
import os
import sys
def obj(name, pos=None, rect=None, comps=None, children=None, active=True, scale=None):
    o = {"name": name}
    if not active: o["active"] = False
    if pos is not None: o["pos"] = pos
    if scale is not None: o["scale"] = scale
    if rect is not None: o["rect"] = rect
    if comps: o["components"] = comps
    if children: o["children"] = children
    return o
def text(t, size=48, color="#4a3728", **kw):
    d = {"type": "Text", "text": t, "fontSize": size, "color": color}; d.update(kw); return d
def image(color="#ffffff", radius=0, pic=None, ray=True, extend=False):
    d = {"type": "Image", "color": color}
    if extend: d["extendToScreen"] = True  # a backdrop or veil: reaches the edges of any screen
    if radius: d["cornerRadius"] = radius
    if pic: d["picture"] = pic
    if not ray: d["raycastTarget"] = False
    return d
TAP_SOUND = "sfx/tap"
# Presses that make a sound of their own (a drop, a pick, a purchase, a switch) do not click.
QUIET_HANDLERS = {"addBall", "choiceed", "btn_choice", "btn_sound", "btn_music"}
def button(handler, arg=None, target="/Game"):
    d = {"type": "Button", "target": target, "handler": handler}
    if arg is not None: d["arg"] = str(arg)
    if handler not in QUIET_HANDLERS: d["sound"] = TAP_SOUND
    return d
def label(name, t, pos, size=48, color="#4a3728", rect=None):
    return obj(name, pos, rect or [900, size * 1.5], [text(t, size, color)])
def btn(name, t, pos, handler, arg=None, rect=(420, 150), color="#ff9f43", tcolor="#ffffff", size=56):
    return obj(name, pos, list(rect), [image(color, 40), button(handler, arg)],
               [obj("Label", [0, 0], list(rect), [text(t, size, tcolor, bold=True)])])
def panel(name, children, color="#fff8ee", rect=(900, 1100), pos=(0, 0), active=False, comps=()):
    return obj(name, [0, 0], [1080, 1920], [image("#00000080", extend=True), *comps],
               [obj("Card", list(pos), list(rect), [image(color, 48)], children)], active=active)

rows = [obj("line%d" % i, [0, 0], [900, 100], [{"type": "HorizontalLayout", "spacing": 0}]) for i in range(1, 10)]

scene = {"fixedStep": 0.02, "objects": [
  obj("Game", comps=[{"type": "main",
     "Ones": "/Canvas/Templates/Ones", "Shoots": "/Canvas/Templates/Shoots", "Obj_Tips": "/Canvas/Templates/Obj_Tips",
     **{"line%d" % i: "/Canvas/UI_Game/UI_gamePosScale/line%d" % i for i in range(1, 10)},
     "UI_gamePosScale": "/Canvas/UI_Game/UI_gamePosScale",
     "gameScale": [1.0, 2.6, 2.6, 2.6, 2.1, 1.7, 1.45, 1.25, 1.1, 1.0],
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
     "UI_mask": "/Canvas/UI_mask", "UI_guide": "/Canvas/UI_guide", "UI_guide_btn": "/Canvas/UI_guide/Card/UI_guide_btn",
     "UI_setting": "/Canvas/UI_setting", "UI_shop": "/Canvas/UI_shop", "UI_Get": "/Canvas/UI_Get",
     "TipsPos": "/Canvas/TipsPos", "theAD": "/AD",
     "analyticsAppKey": "5f3c9a1e7b2d4c6e8a0b1c2d3e4f5a6b", "analyticsChannel": "meowsum-desktop"}]),
  obj("CsvDataCached", comps=[{"type": "CsvDataCached"}]),
  obj("AD", comps=[{"type": "Example", "information": "/Canvas/AdStatus",
     "bannerCodeId": "945812306", "rewardCodeId": "945812377"}]),
  obj("Canvas", [540, 960], [1080, 1920], children=[
    obj("Backdrop", [0, 0], [1080, 1920], [image("#fff1dc", ray=False, extend=True)]),
    obj("UI_main", [0, 0], [1080, 1920], children=[
      label("Title", "喵喵数一数", [0, -560], 120, "#e8743b"),
      label("Subtitle", "让每只猫咪刚好满足", [0, -430], 48, "#8a6a52"),
      obj("LevelBadge", [0, -120], [420, 300], [image("#ffffff", 60, ray=False)], [
        label("Caption", "当前关卡", [0, -80], 48, "#8a6a52", [400, 70]),
        obj("UI_maintextLevel", [0, 40], [400, 160], [text("1", 120, "#e8743b", bold=True)])]),
      btn("btn_main_start", "开始游戏", [0, 250], "btn_main_start", rect=(520, 170), size=64),
      label("ShopCaption", "喵喵商店", [0, 470], 44, "#8a6a52"),
      obj("ShopButtons", [0, 600], [900, 160], children=[
        btn("btn_shop_cats", "猫咪", [-300, 0], "open_Shop", 1, rect=(260, 140), color="#54a0ff", size=52),
        btn("btn_shop_toys", "玩具", [0, 0], "open_Shop", 2, rect=(260, 140), color="#10ac84", size=52),
        btn("btn_shop_bgs", "背景", [300, 0], "open_Shop", 3, rect=(260, 140), color="#a55eea", size=52)]),
    ]),
    obj("UI_Game", [0, 0], [1080, 1920], active=False, children=[
      obj("gameBg", [0, 0], [1080, 1920], [image("#ffffff", ray=False, extend=True)]),
      obj("TopBar", [0, -780], [1080, 130], children=[
        obj("LevelPill", [-330, 0], [300, 100], [image("#ffffffd8", 50, ray=False)], [
          label("Caption", "关卡", [-60, 0], 44, "#8a6a52", [120, 80]),
          obj("text_levelid", [60, 0], [120, 90], [text("1", 64, "#e8743b", bold=True)])]),
        obj("btn_setting", [400, 0], [110, 110], [image("#ff9f43", 55), button("open_setting")], [
          obj("Gear", [0, 0], [76, 76], [image("#ffffff", pic="pic/ui/gear", ray=False)])])]),
      obj("UI_gamePosScale", [0, -120], [900, 900], [{"type": "VerticalLayout", "spacing": 0}], rows),
      obj("Picker", [0, 700], [1080, 260], [image("#ffffffb0", 40, ray=False)], [
        label("Hint", "选择小球，点空格子放下", [0, -90], 40, "#8a6a52"),
        obj("shootPos", [0, 30], [1000, 160], [{"type": "HorizontalLayout", "spacing": 40}])]),
    ]),
    obj("HUD", [0, 0], [1080, 1920], children=[
      obj("Coins", [330, -900], [320, 90], [image("#ffffffd0", 45, ray=False)], [
        obj("Icon", [-110, 0], [70, 70], [image("#ffffff", pic="pic/ui/coin", ray=False)]),
        obj("text_goldnum", [30, 0], [220, 80], [text("100", 52, "#4a3728", bold=True)])])]),
    panel("UI_setting", [
      label("Title", "设置", [0, -440], 72, "#e8743b"),
      btn("btn_UI_setting_close", "继续游戏", [0, -285], "btn_UI_setting_close"),
      btn("btn_UI_setting_restart", "重新开始", [0, -115], "btn_UI_setting_restart", color="#54a0ff"),
      btn("btn_UI_setting_Back", "返回主页", [0, 55], "btn_UI_setting_Back", color="#a4b0be"),
      btn("btn_setting_shop", "逛逛商店", [0, 225], "open_Shop", 1, color="#10ac84"),
      # The switches: the panel's buttons at half width, orange when on and grey when off.
      obj("btn_sound", [-170, 415], [310, 140], [image("#ff9f43", 40), button("btn_sound", target="/Canvas/UI_setting")],
          [obj("Label", [0, 0], [310, 140], [text("音效：开", 52, "#ffffff", bold=True)])]),
      obj("btn_music", [170, 415], [310, 140], [image("#ff9f43", 40), button("btn_music", target="/Canvas/UI_setting")],
          [obj("Label", [0, 0], [310, 140], [text("音乐：开", 52, "#ffffff", bold=True)])])],
      rect=(760, 1140), comps=[{"type": "SoundSwitches",
        "soundBack": "/Canvas/UI_setting/Card/btn_sound", "soundLabel": "/Canvas/UI_setting/Card/btn_sound/Label",
        "musicBack": "/Canvas/UI_setting/Card/btn_music", "musicLabel": "/Canvas/UI_setting/Card/btn_music/Label",
        "onColor": "#ff9f43", "offColor": "#c8bfb4"}]),
    panel("UI_Win", [
      label("Title", "过关啦！", [0, -420], 96, "#e8743b"),
      label("Caption", "关卡", [0, -290], 44, "#8a6a52"),
      obj("win_textLEVEL", [0, -200], [400, 110], [text("1", 96, "#e8743b", bold=True)]),
      obj("Reward", [0, -40], [520, 120], [image("#fff1c4", 60, ray=False)], [
        obj("Icon", [-150, 0], [80, 80], [image("#ffffff", pic="pic/ui/coin", ray=False)]),
        obj("win_textgetgold", [40, 0], [300, 100], [text("0", 72, "#4a3728", bold=True)])]),
      btn("win_btn_ad", "看视频 奖励翻4倍", [0, 130], "btn_UI_win_ad", rect=(620, 150), color="#ff6b81", size=50),
      obj("win_adTips", [0, 130], [620, 100], [text("奖励已到账！", 52, "#10ac84", bold=True)], active=False),
      btn("btn_nextLevel", "下一关", [0, 300], "Btn_nextLevel"),
      btn("btn_UI_win_Back", "返回主页", [0, 460], "btn_UI_win_Back", color="#a4b0be")]),
    panel("UI_Lose", [
      label("Title", "哎呀，撑坏了！", [0, -300], 88, "#ee5253"),
      label("Caption", "关卡", [0, -170], 44, "#8a6a52"),
      obj("lose_textLEVEL", [0, -80], [400, 110], [text("1", 96, "#ee5253", bold=True)]),
      btn("btn_reStartLevel", "再试一次", [0, 120], "Btn_reStartLevel"),
      btn("btn_lose_main", "返回主页", [0, 300], "open_main", color="#a4b0be")], rect=(860, 900)),
    panel("UI_guide", [
      label("Title", "玩法说明", [0, -420], 72, "#e8743b"),
      obj("Rule1", [0, -300], [760, 80], [text("每只猫咪头上写着它需要的数字", 44)]),
      obj("Rule2", [0, -220], [760, 80], [text("把小球放在猫咪身边的格子里", 44)]),
      obj("Rule3", [0, -140], [760, 80], [text("周围八格的球加起来要刚好等于它", 44)]),
      obj("Rule4", [0, -60], [760, 80], [text("多一点都不行，猫咪会撑坏哦！", 44, "#ee5253")]),
      obj("Guide_1", [0, 230], [200, 200], [{"type": "SkeletonAnimation", "figure": "figures/cat", "initialSkinName": "guide",
          "startingAnimation": "daiji", "startingLoop": True},
          {"type": "Guide_1", "CatAnime": "/Canvas/UI_guide/Card/Guide_1"},
          {"type": "Timeline", "clip": "timelines/guide"}], scale=[1.1, 1.1]),
      btn("UI_guide_btn", "我知道了", [0, 440], "btn_close_Guide")], rect=(900, 1100), comps=[{"type": "UI_guide"}]),
    obj("UI_shop", [0, 0], [1080, 1920], [image("#00000080", extend=True), {"type": "UI_shop",
        "ObjPos": "/Canvas/UI_shop/Card/ObjPos", "Obj_item": "/Canvas/Templates/Obj_item",
        "CatsBtnPic": "/Canvas/UI_shop/Card/Tabs/btn_cats/CatsBtnPic",
        "ToysBtnPic": "/Canvas/UI_shop/Card/Tabs/btn_toys/ToysBtnPic",
        "BgsBtnPic": "/Canvas/UI_shop/Card/Tabs/btn_bgs/BgsBtnPic"}], active=False, children=[
      obj("Card", [0, 40], [1010, 1560], [image("#fff8ee", 48)], [
        label("Title", "喵喵商店", [0, -700], 72, "#e8743b"),
        obj("Tabs", [0, -570], [960, 130], children=[
          obj("btn_cats", [-320, 0], [300, 110], [image("#f3e2cc", 55), button("btn_changeType", 1, "/Canvas/UI_shop")], [
            obj("CatsBtnPic", [0, 0], [300, 110], [image("#ff9f43", 55, ray=False)]),
            obj("Label", [0, 0], [300, 110], [text("猫咪", 50, "#4a3728", bold=True)])]),
          obj("btn_toys", [0, 0], [300, 110], [image("#f3e2cc", 55), button("btn_changeType", 2, "/Canvas/UI_shop")], [
            obj("ToysBtnPic", [0, 0], [300, 110], [image("#ff9f43", 55, ray=False)], active=False),
            obj("Label", [0, 0], [300, 110], [text("玩具", 50, "#4a3728", bold=True)])]),
          obj("btn_bgs", [320, 0], [300, 110], [image("#f3e2cc", 55), button("btn_changeType", 3, "/Canvas/UI_shop")], [
            obj("BgsBtnPic", [0, 0], [300, 110], [image("#ff9f43", 55, ray=False)], active=False),
            obj("Label", [0, 0], [300, 110], [text("背景", 50, "#4a3728", bold=True)])])]),
        obj("ObjPos", [0, 60], [960, 1080], [{"type": "GridLayout", "cellSize": [225, 310], "spacing": [15, 20],
            "columns": 4, "alignTop": True}]),
        obj("btn_Close", [0, 680], [360, 120], [image("#a4b0be", 40), button("btn_Close", target="/Canvas/UI_shop")], [
          obj("Label", [0, 0], [360, 120], [text("关闭", 52, "#ffffff", bold=True)])])])]),
    obj("UI_Get", [0, 0], [1080, 1920], [image("#000000a0", extend=True), {"type": "UI_get",
        "text_name": "/Canvas/UI_Get/Card/text_name", "type1": "/Canvas/UI_Get/Card/type1",
        "cat": "/Canvas/UI_Get/Card/type1/cat", "type2": "/Canvas/UI_Get/Card/type2",
        "type3": "/Canvas/UI_Get/Card/type3", "getPic": "/Canvas/UI_Get/Card/type2/getPic",
        "getPic2": "/Canvas/UI_Get/Card/type3/getPic2"}], active=False, children=[
      obj("Card", [0, 0], [820, 1080], [image("#fff8ee", 48)], [
        label("Title", "获得新物品！", [0, -440], 72, "#e8743b"),
        obj("text_name", [0, -330], [700, 90], [text("", 60, "#4a3728", bold=True)]),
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
        obj("btn_Close", [0, 420], [420, 140], [image("#ff9f43", 40), button("btn_Close", target="/Canvas/UI_Get")], [
          obj("Label", [0, 0], [420, 140], [text("太棒了", 56, "#ffffff", bold=True)])])])]),
    obj("UI_mask", [0, 0], [1080, 1920], [image("#00000000")], active=False),
    obj("AdStatus", [0, 930], [1000, 40], [text("", 24, "#8a6a5280")], active=False),
    obj("ScreenShot", comps=[{"type": "ScreenShot"}]),
    obj("Width", [0, 0], [300, 60], [{"type": "InputField"}], active=False),
    obj("Height", [0, 0], [300, 60], [{"type": "InputField"}], active=False),
    obj("AdsRit", [0, 0], [300, 60], [{"type": "InputField"}], active=False),
    obj("TipsPos", [0, 300], [10, 10]),
    obj("Templates", [0, 0], [0, 0], active=False, children=[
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
          "DNum": 0,
          "movePos": "/Canvas/Templates/Ones/emptyPos/movePos",
          "pos0": "/Canvas/Templates/Ones/emptyPos/pos0", "pos1": "/Canvas/Templates/Ones/emptyPos/pos1"}], [
        obj("emptyPos", [0, 0], [96, 96], [image("#fffaf2", 22), button("addBall", target="/Canvas/Templates/Ones")], [
          obj("Hole", [0, 2], [80, 80], [image("#f1dcc4", 40, ray=False)]),
          obj("pos0", [0, -70], [1, 1]),
          obj("pos1", [0, 0], [1, 1]),
          obj("movePos", [0, 0], [86, 86], children=[
            obj("ballPic", [0, 0], [86, 86], [image("#ffffff", pic=None, ray=False)], active=False),
            obj("ballPic3", [0, 0], [86, 86], [image("#ffffff", ray=False)], active=False)]),
          obj("outNumObj", [30, 30], [44, 44], [image("#4a3728", 22, ray=False)], [
            obj("outNumText", [0, 0], [44, 44], [text("0", 30, "#ffffff", bold=True)])], active=False),
          obj("addNumObj", [-24, -30], [48, 30], [image("#ff9f43", 15, ray=False)], [
            obj("addNumText", [0, 0], [48, 30], [text("+1", 24, "#ffffff", bold=True)])], active=False)]),
        obj("CatPos", [0, 0], [100, 100], [], [
          obj("Tile", [0, 0], [96, 96], [image("#ffe3b8", 22, ray=False)]),
          obj("CatAnime", [0, -2], [90, 90], [{"type": "SkeletonAnimation", "figure": "figures/cat",
              "initialSkinName": "ginger", "startingAnimation": "daiji", "startingLoop": True}], scale=[0.4, 0.4]),
          obj("Numbers", [0, 34], [84, 30], [image("#ffffffe8", 15, ray=False)], [
            obj("hadNumtext", [-24, 0], [34, 30], [text("0", 24, "#4a3728", bold=True)]),
            obj("fuhao", [0, 0], [14, 30], [text("/", 24, "#4a3728", bold=True)]),
            obj("needNumtext", [24, 0], [34, 30], [text("0", 24, "#4a3728", bold=True)])])], active=False),
        obj("nullPos", [0, 0], [100, 100], [], [
          obj("Gap", [0, 0], [60, 60], [image("#00000014", 30, ray=False)])], active=False)]),
      obj("Shoots", [0, 0], [150, 150], [image("#ffffff", 75), button("choiceed", target="/Canvas/Templates/Shoots"),
          {"type": "BallPos", "pic": "/Canvas/Templates/Shoots/pic", "pic3": "/Canvas/Templates/Shoots/pic3",
           "num": "/Canvas/Templates/Shoots/Badge/num", "choiceedObj": "/Canvas/Templates/Shoots/choiceedObj"}], [
        obj("choiceedObj", [0, 0], [166, 166], [image("#ff9f43", 83, ray=False)], active=False),
        obj("Inner", [0, 0], [140, 140], [image("#ffffff", 70, ray=False)]),
        obj("pic", [0, 0], [118, 118], [image("#ffffff", ray=False)]),
        obj("pic3", [0, 0], [118, 118], [image("#ffffff", ray=False)], active=False),
        obj("Badge", [50, 50], [56, 56], [image("#4a3728", 28, ray=False)], [
          obj("num", [0, 0], [56, 56], [text("1", 32, "#ffffff", bold=True)])])]),
      obj("Obj_item", [0, 0], [225, 310], [image("#ffffff", 28), button("btn_choice", target="/Canvas/Templates/Obj_item"),
          {"type": "Obj_shopitem", "Pic": "/Canvas/Templates/Obj_item/ItemPic/Pic",
           "CatsAnime": "/Canvas/Templates/Obj_item/CatsAnime", "ItemPic": "/Canvas/Templates/Obj_item/ItemPic",
           "toyNumPos": "/Canvas/Templates/Obj_item/toyNumPos", "buyPos": "/Canvas/Templates/Obj_item/buyPos",
           "choicePos": "/Canvas/Templates/Obj_item/choicePos", "cancelPos": "/Canvas/Templates/Obj_item/cancelPos",
           "Price": "/Canvas/Templates/Obj_item/buyPos/Price", "toyNum": "/Canvas/Templates/Obj_item/toyNumPos/toyNum",
           "Name": "/Canvas/Templates/Obj_item/Name"}], [
        obj("Name", [0, -122], [215, 50], [text("", 34, "#4a3728", bold=True)]),
        obj("ItemPic", [0, -10], [200, 200], [], [
          obj("Pic", [0, 0], [150, 150], [image("#ffffff", ray=False, **{})], )]),
        obj("CatsAnime", [0, 20], [160, 160], [{"type": "SkeletonAnimation", "figure": "figures/cat",
            "initialSkinName": "ginger", "startingAnimation": "daiji", "startingLoop": True}], scale=[0.75, 0.75]),
        obj("toyNumPos", [72, -62], [56, 56], [image("#4a3728", 28, ray=False)], [
          obj("toyNum", [0, 0], [56, 56], [text("1", 32, "#ffffff", bold=True)])]),
        obj("buyPos", [0, 118], [190, 56], [image("#fff1c4", 28, ray=False)], [
          obj("Coin", [-62, 0], [42, 42], [image("#ffffff", pic="pic/ui/coin", ray=False)]),
          obj("Price", [18, 0], [130, 50], [text("0", 36, "#4a3728", bold=True)])]),
        obj("choicePos", [0, 118], [190, 56], [image("#54a0ff", 28, ray=False)], [
          obj("Label", [0, 0], [190, 56], [text("使用", 34, "#ffffff", bold=True)])], active=False),
        obj("cancelPos", [0, 118], [190, 56], [image("#10ac84", 28, ray=False)], [
          obj("Label", [0, 0], [190, 56], [text("使用中", 34, "#ffffff", bold=True)])], active=False)]),
      obj("Obj_Tips", [0, 0], [760, 120], [{"type": "Obj_Tips", "Word": "/Canvas/Templates/Obj_Tips/Word"},
          {"type": "Timeline", "clip": "timelines/tip_toast"}], [
        obj("Back", [0, 0], [760, 120], [image("#4a3728e6", 60, ray=False)]),
        obj("Word", [0, 0], [720, 100], [text("", 46, "#ffffff")])]),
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
