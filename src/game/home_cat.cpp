#include "game/home_cat.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "game/cosmetics.h"
#include "game/lessons.h"
#include "game/main.h"

namespace game {

namespace {
constexpr const char* kIdle = "daiji";
constexpr const char* kFidget = "fangzhi";
// Shorter than half a second, so two frames that far apart never both fall in one rest.
constexpr float kRestSeconds = 0.3f;
}  // namespace

void HomeCat::OnEnable() {
    m_turn = 0;
    m_nextUs = GetObject()->GetEngine()->TimeMicros();
}

// Runs only while the screen is up; between animations it asks for no frame before the next.
void HomeCat::Update(float dt) {
    Dress();
    engine::SkeletonAnimation* cat = figure.Get();
    if (!cat) return;
    engine::Engine& eng = *GetObject()->GetEngine();
    const bool covered = Covered();
    cat->timeScale = covered ? 0.0f : 1.0f;
    if (covered) {
        m_nextUs += std::llround(static_cast<double>(dt) * 1e6);  // its cycle waits with it
        return;
    }
    if (eng.TimeMicros() >= m_nextUs) {
        const char* name = m_turn++ % 2 == 0 ? kIdle : kFidget;
        cat->State().SetAnimation(0, name, false);
        const double seconds = static_cast<double>(cat->AnimationDuration(name) + kRestSeconds);
        m_nextUs = eng.TimeMicros() + std::llround(seconds * 1e6);
    }
    eng.RequestFrameWithin(m_nextUs - eng.TimeMicros());
}

// The skin follows the shop while the screen is up; a figure is rebuilt only when it changes.
void HomeCat::Dress() {
    const main* m = game.Get();
    engine::SkeletonAnimation* cat = figure.Get();
    if (!m || !cat || !m->allShopPool) return;
    const std::vector<std::string> skins = SkinsInUse(*m->allShopPool, m->playerHadCats);
    if (skins.empty() || skins.front() == m_skin) return;
    m_skin = skins.front();
    cat->initialSkinName = m_skin;
    cat->Initialize(true);
}

bool HomeCat::Covered() const {
    const main* m = game.Get();
    if (!m) return false;
    for (const engine::Ref<engine::Object>* card : {&m->UI_setting, &m->UI_shop, &m->UI_Get, &m->UI_guide})
        if (const engine::Object* c = card->Get(); c && c->ActiveInHierarchy()) return true;
    const Lessons* lessons = m->lessons.Get();
    return lessons && lessons->GetObject()->ActiveInHierarchy();
}

void HomeCat::Fields(engine::FieldVisitor& v) {
    v.Field("game", game);
    v.Field("figure", figure);
}

}  // namespace game
