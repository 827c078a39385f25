"""The Chinese of every keyed label is, byte for byte, the text the scene showed before its labels
named catalogue keys: the text every check of the screens was written against. Read from the
scene file and the Chinese catalogue as shipped from the repository."""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")

# Each label of the scene and the Chinese it shows.
CHINESE = [
    ("/Canvas/UI_main/btn_main_rules/Label", "玩法说明"),
    ("/Canvas/UI_main/Title", "喵喵数一数"),
    ("/Canvas/UI_main/Subtitle", "让每只猫咪刚好满足"),
    ("/Canvas/UI_main/LevelBadge/Caption", "当前关卡"),
    ("/Canvas/UI_main/btn_main_start/Label", "开始游戏"),
    ("/Canvas/UI_main/ShopCaption", "喵喵商店"),
    ("/Canvas/UI_main/ShopButtons/btn_shop_cats/Label", "猫咪"),
    ("/Canvas/UI_main/ShopButtons/btn_shop_toys/Label", "玩具"),
    ("/Canvas/UI_main/ShopButtons/btn_shop_bgs/Label", "背景"),
    ("/Canvas/UI_main/btn_home_map/Label", "关卡地图"),
    ("/Canvas/UI_main/DailyStrip/Title", "每日挑战"),
    ("/Canvas/UI_Game/TopBar/LevelPill/Caption", "关卡"),
    ("/Canvas/UI_Game/Picker/Hint", "选择小球，点空格子放下"),
    ("/Canvas/UI_Game/UI_firstMove/Card/btn_firstMove_skip/Label", "跳过"),
    ("/Canvas/UI_map/Card/Title", "关卡地图"),
    ("/Canvas/UI_map/Card/btn_page_up/Label", "上一页"),
    ("/Canvas/UI_map/Card/btn_page_down/Label", "下一页"),
    ("/Canvas/UI_map/Card/btn_records/Label", "战绩"),
    ("/Canvas/UI_map/Card/btn_map_close/Label", "关闭"),
    ("/Canvas/UI_daily/Card/Title", "每日挑战"),
    ("/Canvas/UI_daily/Card/Week/W0", "一"),
    ("/Canvas/UI_daily/Card/Week/W1", "二"),
    ("/Canvas/UI_daily/Card/Week/W2", "三"),
    ("/Canvas/UI_daily/Card/Week/W3", "四"),
    ("/Canvas/UI_daily/Card/Week/W4", "五"),
    ("/Canvas/UI_daily/Card/Week/W5", "六"),
    ("/Canvas/UI_daily/Card/Week/W6", "日"),
    ("/Canvas/UI_daily/Card/btn_daily_play/Label", "开始挑战"),
    ("/Canvas/UI_daily/Card/btn_daily_share/Label", "分享战绩"),
    ("/Canvas/UI_daily/Card/btn_daily_close/Label", "关闭"),
    ("/Canvas/UI_records/Card/Title", "我的战绩"),
    ("/Canvas/UI_records/Card/Levels/Caption", "已过关卡"),
    ("/Canvas/UI_records/Card/Stars/Caption", "获得星星"),
    ("/Canvas/UI_records/Card/Daily/Caption", "每日挑战完成"),
    ("/Canvas/UI_records/Card/Streak/Caption", "当前连胜"),
    ("/Canvas/UI_records/Card/Longest/Caption", "最长连胜"),
    ("/Canvas/UI_records/Card/btn_records_close/Label", "关闭"),
    ("/Canvas/UI_setting/Card/Title", "设置"),
    ("/Canvas/UI_setting/Card/btn_UI_setting_close/Label", "继续游戏"),
    ("/Canvas/UI_setting/Card/btn_UI_setting_restart/Label", "重新开始"),
    ("/Canvas/UI_setting/Card/btn_UI_setting_Back/Label", "返回主页"),
    ("/Canvas/UI_setting/Card/btn_setting_shop/Label", "逛逛商店"),
    ("/Canvas/UI_setting/Card/btn_setting_rules/Label", "玩法说明"),
    ("/Canvas/UI_Win/Card/Title", "过关啦！"),
    ("/Canvas/UI_Win/Card/Caption", "关卡"),
    ("/Canvas/UI_Win/Card/Stars/NewBest/Label", "新纪录"),
    ("/Canvas/UI_Win/Card/win_btn_ad/Label", "看视频 奖励翻4倍"),
    ("/Canvas/UI_Win/Card/win_btn_ad/Loading", "视频加载中…"),
    ("/Canvas/UI_Win/Card/win_adTips", "奖励已到账！"),
    ("/Canvas/UI_Win/Card/btn_nextLevel/Label", "下一关"),
    ("/Canvas/UI_Win/Card/btn_UI_win_Back/Label", "返回主页"),
    ("/Canvas/UI_ending/Card/Title", "全部关卡完成啦！"),
    ("/Canvas/UI_ending/Card/Next", "无尽模式开启，继续陪你玩"),
    ("/Canvas/UI_ending/Card/btn_close_ending/Label", "继续玩"),
    ("/Canvas/UI_Lose/Card/Title", "哎呀，撑坏了！"),
    ("/Canvas/UI_Lose/Card/Caption", "关卡"),
    ("/Canvas/UI_Lose/Card/btn_takeBackVideo/Label", "撤回一步"),
    ("/Canvas/UI_Lose/Card/btn_takeBackVideo/Cost", "看视频"),
    ("/Canvas/UI_Lose/Card/btn_takeBackVideo/Loading", "视频加载中…"),
    ("/Canvas/UI_Lose/Card/btn_takeBackCoins/Label", "撤回一步"),
    ("/Canvas/UI_Lose/Card/btn_takeBackCoins/Cost", "30金币"),
    ("/Canvas/UI_Lose/Card/btn_reStartLevel/Label", "换一盘"),
    ("/Canvas/UI_Lose/Card/btn_replayBoard/Label", "再玩这一盘"),
    ("/Canvas/UI_Lose/Card/btn_lose_main/Label", "返回主页"),
    ("/Canvas/UI_guide/Card/Title", "玩法说明"),
    ("/Canvas/UI_guide/Card/Rule1", "猫咪下方写着：已有 / 需要"),
    ("/Canvas/UI_guide/Card/Rule2", "把小球放在猫咪身边的格子里"),
    ("/Canvas/UI_guide/Card/Rule3", "周围八格的球加起来要刚好等于它"),
    ("/Canvas/UI_guide/Card/Rule4", "多一点都不行，猫咪会撑坏哦！"),
    ("/Canvas/UI_guide/Card/Lessons/btn_lesson_1/Label", "空洞"),
    ("/Canvas/UI_guide/Card/Lessons/btn_lesson_2/Label", "空着"),
    ("/Canvas/UI_guide/Card/Lessons/btn_lesson_3/Label", "2号球"),
    ("/Canvas/UI_guide/Card/Lessons/btn_lesson_4/Label", "3号球"),
    ("/Canvas/UI_guide/Card/Lessons/btn_lesson_5/Label", "特殊球"),
    ("/Canvas/UI_guide/Card/Lessons/btn_lesson_6/Label", "两只猫"),
    ("/Canvas/UI_guide/Card/Lessons/btn_lesson_7/Label", "假设"),
    ("/Canvas/UI_guide/Card/UI_guide_btn/Label", "我知道了"),
    ("/Canvas/UI_lesson/Card/btn_lesson_close/Label", "知道了"),
    ("/Canvas/UI_shop/Card/Title", "喵喵商店"),
    ("/Canvas/UI_shop/Card/Tabs/btn_cats/Label", "猫咪"),
    ("/Canvas/UI_shop/Card/Tabs/btn_toys/Label", "玩具"),
    ("/Canvas/UI_shop/Card/Tabs/btn_bgs/Label", "背景"),
    ("/Canvas/UI_shop/Card/btn_Close/Label", "关闭"),
    ("/Canvas/UI_Get/Card/Title", "获得新物品！"),
    ("/Canvas/UI_Get/Card/btn_Close/Label", "太棒了"),
    ("/Canvas/UI_leave/Card/Title", "要离开游戏吗？"),
    ("/Canvas/UI_leave/Card/btn_leave_quit/Label", "离开"),
    ("/Canvas/UI_leave/Card/btn_leave_stay/Label", "再玩会儿"),
    ("/Canvas/Templates/MapTile/Now", "开始"),
    ("/Canvas/Templates/Obj_item/choicePos/Label", "使用"),
    ("/Canvas/Templates/Obj_item/cancelPos/Label", "使用中"),
]


def catalogue(path):
    """msgid -> msgstr of a .po file, its escapes read (the keys here are never plural)."""
    texts, key, field = {}, None, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith(("msgid ", "msgstr ")):
                field, _, value = line.partition(" ")
                value = json.loads(value)
                if field == "msgid":
                    key = value
                else:
                    texts[key] = value
            elif line.startswith('"') and field == "msgstr":
                texts[key] += json.loads(line)
    return texts


def keyed_labels():
    """Every label of the scene with a key: path -> key."""
    found = {}

    def walk(o, parent):
        path = parent + "/" + o["name"]
        for c in o.get("components", []):
            if c.get("type") == "Text" and c.get("key"):
                found[path] = c["key"]
        for child in o.get("children", []):
            walk(child, path)

    with open(os.path.join(ROOT, "data", "resources", "scenes", "game.json"), encoding="utf-8") as f:
        for o in json.load(f)["objects"]:
            walk(o, "")
    return found


def test_every_keyed_label_shows_in_chinese_the_text_the_screens_were_checked_with():
    zh = catalogue(os.path.join(ROOT, "locale", "zh.po"))
    labels = keyed_labels()
    wrong = [f"{path}: {labels.get(path)} is {zh.get(labels.get(path))!r}, not {text!r}"
             for path, text in CHINESE if zh.get(labels.get(path)) != text]
    assert not wrong, "\n".join(wrong)
    # A label that names a key is in this list, or it is the language switch's (new beside them).
    unlisted = set(labels) - {path for path, _ in CHINESE}
    switch = "/Canvas/UI_setting/Card/btn_language"
    assert unlisted == {switch + "/Label", switch + "/Value"}, sorted(unlisted)
