/*
 * Hands the engine's registry the game's component classes, one Register call per class.
 */
#include "game/register.h"

#include "engine/core/registry.h"
#include "game/back_key.h"
#include "game/ball_pos.h"
#include "game/card_entrance.h"
#include "game/chapter_progress.h"
#include "game/count_up.h"
#include "game/daily_card.h"
#include "game/first_move.h"
#include "game/guide.h"
#include "game/home_cat.h"
#include "game/item_reveal.h"
#include "game/language_switch.h"
#include "game/lessons.h"
#include "game/level_map.h"
#include "game/main.h"
#include "game/one_c.h"
#include "game/records_card.h"
#include "game/shop.h"
#include "game/sound_switches.h"
#include "game/stars_moment.h"
#include "game/tips.h"
#include "game/win_moment.h"
#include "services/ad_controller.h"

namespace game {
// Each call passes a type and no instance, so the class must be declared by one of the headers
// above. A new component class of the game needs its header there and a line in this list.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
    registry.Register<main>();
    registry.Register<OneC>();
    registry.Register<BallPos>();
    registry.Register<UI_guide>();
    registry.Register<Guide_1>();
    registry.Register<Obj_Tips>();
    registry.Register<Example>();
    registry.Register<UI_shop>();
    // Its header is not included by name above: shop.h brings in shop_item.h.
    registry.Register<Obj_shopitem>();
    registry.Register<UI_get>();
    registry.Register<SoundSwitches>();
    registry.Register<LanguageSwitch>();
    registry.Register<Lessons>();
    registry.Register<CardEntrance>();
    registry.Register<WinMoment>();
    registry.Register<HomeCat>();
    registry.Register<ChapterProgress>();
    registry.Register<StarsMoment>();
    registry.Register<CountUp>();
    registry.Register<LevelMap>();
    registry.Register<DailyCard>();
    registry.Register<RecordsCard>();
    registry.Register<FirstMove>();
    registry.Register<BackKey>();
}
}  // namespace game
