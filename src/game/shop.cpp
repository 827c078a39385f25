/*
 * Builds the tiles for one item kind and runs the rules for a tap on one. A tap enters at
 * choiceItem, which copies the held progress and picks a rule by the item's type. The rule changes
 * coins, records and tile flags in memory, and queues what the player will see or hear. choiceItem
 * then commits: success runs the queue, failure puts the copy back and rebuilds the tiles. The
 * rules read theCS to learn what is in use, so openUI must have filled it for the kind being
 * tapped.
 */
#include "game/shop.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "config/shop_def_manager.h"
#include "engine/core/engine.h"
#include "engine/io/resources.h"
#include "framework/single_instance.h"
#include "game/sounds.h"

namespace game {

engine::Ref<UI_shop> UI_shop::theShop;

namespace {
constexpr const char* kTooPoor = "shop.tooPoor";
constexpr const char* kSwitched = "shop.switched";
constexpr const char* kAlreadyInUse = "shop.alreadyInUse";
constexpr const char* kLastToy = "shop.lastToy";
constexpr const char* kLastCat = "shop.lastCat";

// Points at the live records of one kind, or is null for a kind the shop does not know, which
// openUI shows as an empty panel.
PlayerItems* OwnedOfKind(main& m, int type) {
    switch (type) {
        case Config::ShopKind::kCatSkin:
            return &m.playerHadCats;
        case Config::ShopKind::kToy:
            return &m.playerHadToys;
        case Config::ShopKind::kBackground:
            return &m.playerHadBg;
        default:
            return nullptr;
    }
}

// Plays and speaks at once, not through whenStored: a refused tap has changed no progress, so
// there is no commit to wait for. Call it before any change is made.
void Refuse(main& m, const char* words) {
    Sounds::Play(Sounds::kRefusal);
    m.callTip(words);
}
}  // namespace

// Set as soon as the panel first becomes active, so tiles can reach the shop at once.
void UI_shop::Awake() {
    if (!theShop) theShop = this;
}

void UI_shop::showTab(int type) {
    if (type < 1 || type > 3) return;
    CatsBtnPic->SetActive(type == Config::ShopKind::kCatSkin);
    ToysBtnPic->SetActive(type == Config::ShopKind::kToy);
    BgsBtnPic->SetActive(type == Config::ShopKind::kBackground);
}

void UI_shop::openUI(int type) {
    main& m = *main::themain;
    allShopPool = m.allShopPool;
    nowChoiceNum = type;
    // Emptied before clearPos destroys the old tiles, so that the list ends up with only the tiles
    // made below.
    theCS.clear();
    showTab(type);
    clearPos();
    PlayerItems* owned = OwnedOfKind(m, type);
    if (!owned) return;
    engine::Engine& eng = *GetObject()->GetEngine();
    for (auto& [id, def] : *allShopPool) {
        if (def->type != type) continue;
        engine::Object* copy = eng.Instantiate(*Obj_item, ObjPos.Get());
        copy->localScale = {1, 1, 1};
        auto* tile = copy->GetComponent<Obj_shopitem>();
        tile->id = def->id;
        theCS.push_back(tile);
        // Records are keyed by the definition's sid, while the tile keeps the id that looks the
        // definition up.
        if (auto it = owned->find(def->sid); it != owned->end()) {
            tile->isbuy = true;
            tile->isuse = it->second.isUse;
        } else {
            tile->isbuy = false;
        }
        // Comes after the flags, which decide between price and marker. For a toy it also sets
        // inttoyNum, which choiceToy counts by.
        tile->updateSelf();
    }
}

void UI_shop::btn_changeType(int i) {
    if (i == nowChoiceNum) return;
    openUI(i);
    showTab(i);
}

void UI_shop::clearPos() {
    // The children are copied out first, so destroying a tile cannot disturb the list being
    // walked.
    std::vector<engine::Object*> tiles;
    for (auto& child : ObjPos->Children()) tiles.push_back(child.get());
    for (engine::Object* tile : tiles) GetObject()->GetEngine()->Destroy(tile);
}

void UI_shop::btn_Close() {
    GetObject()->SetActive(false);
}

// Record and tile change together: the record is what gets stored, the tile's flag is what the
// in-use counts read.
void UI_shop::setInUse(PlayerItem& record, Obj_shopitem& tile, bool v) {
    whenStored([] { Sounds::Play(Sounds::kTap); });
    record.isUse = v;
    tile.isuse = v;
    tile.updateSelf();
}

// The purchase test; on success the coins are spent and the item is owned and in use.
bool UI_shop::buy(const Config::ShopDef& def, PlayerItems& owned, Obj_shopitem& tile) {
    main& m = *main::themain;
    // A price equal to the coins passes: 100 coins buy an item at 100 and leave 0.
    if (m.playerGold < def.price) {
        Refuse(m, kTooPoor);
        return false;
    }
    whenStored([] { Sounds::Play(Sounds::kPurchase); });
    m.playerGold = Saturated(std::int64_t{m.playerGold} - def.price);
    owned[def.sid] = PlayerItem{true, true};
    tile.isbuy = true;
    tile.isuse = true;
    return true;
}

// An item not owned is bought, one in use is put away, and an idle one is put in use. Several cats
// can be in use, but the last one cannot be put away.
void UI_shop::choiceCat(const Config::ShopDef& def, Obj_shopitem& tile) {
    main& m = *main::themain;
    auto it = m.playerHadCats.find(def.sid);
    if (it == m.playerHadCats.end()) {
        // Queued after the purchase sound that buy adds, so it runs second. The id is copied
        // because the queue runs after this method has returned.
        if (buy(def, m.playerHadCats, tile)) whenStored([&m, id = def.id] { m.openGetUI(id); });
    } else if (it.value().isUse) {
        int inUse = 0;
        for (auto& t : theCS)
            if (t && t->isuse) ++inUse;
        // The count includes the tapped tile, so 2 means another cat stays in use; at 1 the tap is
        // refused.
        if (inUse >= 2)
            setInUse(it.value(), tile, false);
        else
            Refuse(m, kLastCat);
    } else {
        setInUse(it.value(), tile, true);
    }
}

// Follows choiceCat, but counts only toys with the same toyNum. With two toys of number 2 and one
// of number 3 in use, either of the first two can be put away and the third is refused.
void UI_shop::choiceToy(const Config::ShopDef& def, Obj_shopitem& tile) {
    main& m = *main::themain;
    auto it = m.playerHadToys.find(def.sid);
    if (it == m.playerHadToys.end()) {
        if (buy(def, m.playerHadToys, tile)) whenStored([&m, id = def.id] { m.openGetUI(id); });
    } else if (it.value().isUse) {
        int inUse = 0;
        for (auto& t : theCS)
            if (t && t->inttoyNum == def.toyNum && t->isuse) ++inUse;
        if (inUse >= 2)
            setInUse(it.value(), tile, false);
        else
            Refuse(m, kLastToy);
    } else {
        setInUse(it.value(), tile, true);
    }
}

// Choosing a background replaces the one in use, so a tap on the current one is refused instead of
// putting it away.
void UI_shop::choiceBackground(const Config::ShopDef& def, Obj_shopitem& tile) {
    main& m = *main::themain;
    auto it = m.playerHadBg.find(def.sid);
    if (it != m.playerHadBg.end() && !it.value().isUse) {
        for (auto& t : theCS) {
            if (!t || !t->isuse) continue;
            t->isuse = false;
            t->updateSelf();
            auto other = Utils::SingleInstance<Config::ShopDefManager>::instance()->GetDataByID(t->id);
            if (auto rec = m.playerHadBg.find(other->sid); rec != m.playerHadBg.end())
                rec.value().isUse = false;
            break;
        }
        m.playerHadBg[def.sid].isUse = true;
        tile.isbuy = true;
        tile.isuse = true;
        whenStored([&m, picture = def.bgpic] {
            m.gameBg->SetPicture(engine::Resources::LoadSprite(picture));
            Sounds::Play(Sounds::kTap);
            m.callTip(kSwitched);
        });
    } else if (it != m.playerHadBg.end()) {
        Refuse(m, kAlreadyInUse);
    } else {
        // Tested before any flag is cleared, so a refusal leaves the current background in use.
        if (m.playerGold < def.price) {
            Refuse(m, kTooPoor);
            return;
        }
        for (auto& t : theCS) {
            if (!t || !t->isuse) continue;
            t->isuse = false;
            t->updateSelf();
        }
        // Must run before the new record is added below, or it would clear that one's flag too.
        for (auto rec = m.playerHadBg.begin(); rec != m.playerHadBg.end(); ++rec) rec.value().isUse = false;
        m.playerGold = Saturated(std::int64_t{m.playerGold} - def.price);
        m.playerHadBg[def.sid] = PlayerItem{true, true};
        tile.isbuy = true;
        tile.isuse = true;
        whenStored([&m, id = def.id, picture = def.bgpic] {
            Sounds::Play(Sounds::kPurchase);
            m.openGetUI(id);
            m.gameBg->SetPicture(engine::Resources::LoadSprite(picture));
        });
    }
}

void UI_shop::choiceItem(Obj_shopitem* the) {
    main& m = *main::themain;
    auto def = Utils::SingleInstance<Config::ShopDefManager>::instance()->GetDataByID(the->id);
    const Progress before = m.heldProgress();
    // Drops anything an earlier tap left queued.
    m_whenStored.clear();
    switch (def->type) {
        case Config::ShopKind::kCatSkin:
            choiceCat(*def, *the);
            break;
        case Config::ShopKind::kToy:
            choiceToy(*def, *the);
            break;
        case Config::ShopKind::kBackground:
            choiceBackground(*def, *the);
            break;
        default:
            break;
    }
    // The coins spent and the item owned are stored together, and shown only once stored: a
    // store that refuses leaves the progress, the tiles and the screen as they were.
    if (m.heldProgress() != before && !m.tryCommit()) {
        m.hold(before);
        m_whenStored.clear();
        // Rebuilding from the restored records undoes the tile flags the rule had set. The tapped
        // tile is destroyed with the rest, so the method returns without touching it.
        // btn_changeType would not do here, as it ignores the kind already shown.
        openUI(nowChoiceNum);
        return;
    }
    // A purchase or a change of background sets the tapped tile's flags without drawing them; this
    // does.
    the->updateSelf();
    m.updateGoldUI();
    // The queue is emptied before its first entry runs, so whatever an entry queues goes to a
    // fresh list and not the one being walked.
    for (auto& show : std::exchange(m_whenStored, {})) show();
}

void UI_shop::whenStored(std::function<void()> show) {
    m_whenStored.push_back(std::move(show));
}

void main::open_Shop(int type) {
    // Activated first, so that Awake can set theShop before openUI makes the tiles.
    UI_shop->SetActive(true);
    UI_shop->GetComponent<game::UI_shop>()->openUI(type);
}

void UI_shop::Fields(engine::FieldVisitor& v) {
    v.Field("ObjPos", ObjPos);
    v.Field("Obj_item", Obj_item);
    v.Field("CatsBtnPic", CatsBtnPic);
    v.Field("ToysBtnPic", ToysBtnPic);
    v.Field("BgsBtnPic", BgsBtnPic);
    v.Field("nowChoiceNum", nowChoiceNum);
    v.Show("theCS", [this] { return nlohmann::json(theCS.size()); });
}

void UI_shop::Handlers(engine::HandlerTable& t) {
    t.Bind("btn_changeType", this, &UI_shop::btn_changeType);
    t.Bind("btn_Close", this, &UI_shop::btn_Close);
}

}  // namespace game
