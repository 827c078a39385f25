/*
 * Loads figure files by resource path and shares one read-only copy of each through a cache behind
 * a mutex. Load resolves the pictures before it publishes a figure, and ClearCache drops only the
 * cache's own hold, so figures in use live on.
 */
#include "engine/anim/figure_library.h"

#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/io/regular_file.h"

namespace engine::Figures {

namespace {
struct Cache {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<const FigureData>> figures;
};
// Built on first use, so it is ready whatever order static objects start in.
Cache& TheCache() {
    static Cache cache;
    return cache;
}

const Services::Registration s_reset(ClearCache);

void ResolvePictures(FigureData& fig) {
    for (Skin& skin : fig.skins)
        for (auto& [key, attachment] : skin.attachments)
            for (Shape& shape : attachment.shapes) {
                if (shape.picturePath.empty()) continue;
                shape.picture = Resources::LoadSprite(shape.picturePath);
                if (!shape.picture) Log::Warning(fig.source + ": no picture '" + shape.picturePath + "'");
            }
}
}  // namespace

std::shared_ptr<const FigureData> Load(std::string_view path) {
    Cache& cache = TheCache();
    const std::string key(path);
    {
        std::lock_guard lock(cache.mutex);
        if (auto it = cache.figures.find(key); it != cache.figures.end()) return it->second;
    }
    // Reading and parsing run without the lock. A missing file or a parse error stores nothing, so
    // the next call tries again.
    auto file = Resources::Locate(path, {".json"});
    if (!file) return nullptr;
    auto bytes = ReadRegularFile(InDataFolder(), *file);
    if (!bytes) return nullptr;
    auto fig = std::make_shared<FigureData>(ParseFigure(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), key + ".json"));
    ResolvePictures(*fig);
    std::lock_guard lock(cache.mutex);
    // Two threads may have parsed the same file; emplace keeps the first result and both return
    // it.
    return cache.figures.emplace(key, std::move(fig)).first->second;
}

void ClearCache() {
    std::lock_guard lock(TheCache().mutex);
    TheCache().figures.clear();
}

}  // namespace engine::Figures
