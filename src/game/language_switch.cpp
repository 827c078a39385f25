/*
 * The step starts from the language the texts use now, not from the stored one, and the same
 * result goes first to the controller's commit and then to UseLanguage.
 */
#include "game/language_switch.h"

#include <algorithm>

#include "engine/core/texts.h"
#include "engine/io/save_store.h"
#include "engine/ui/language.h"
#include "game/language.h"
#include "game/main.h"

namespace game {

namespace {
std::string NextLanguage() {
    const auto& known = Languages();
    auto it = std::find(known.begin(), known.end(), engine::Texts::Language());
    // From zh this gives en; from en the increment reaches the end and wraps to zh. The unknown
    // case is tested first because end() must not be incremented.
    return it == known.end() || ++it == known.end() ? known.front() : *it;
}
}  // namespace

void LanguageSwitch::btn_language() {
    const std::string next = NextLanguage();
    if (!game || !game->tryCommit([&next](engine::SaveStore& store) { store.SaveText(kLanguageKey, next); }))
        return;
    engine::UseLanguage(next, kFirstLanguage);
}

void LanguageSwitch::Fields(engine::FieldVisitor& v) {
    v.Field("game", game);
}

void LanguageSwitch::Handlers(engine::HandlerTable& t) {
    t.Bind("btn_language", this, &LanguageSwitch::btn_language);
}

}  // namespace game
