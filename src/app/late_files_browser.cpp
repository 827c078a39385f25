#include <emscripten/emscripten.h>

#include "app/late_files.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/io/resources.h"

namespace app {
namespace {
// web/page.js sets it before the program starts, unless it loaded the late package first.
EM_JS(bool, PageSendsLateFiles, (), { return Module.meowsumLateFiles == "coming"; });
}  // namespace

void AwaitPageLateFiles() {
    if (PageSendsLateFiles()) engine::Resources::AwaitLateFiles();
}

}  // namespace app

// The page's call once the late package's files are in the file system: pictures and the tune
// asked for while they were awaited show and play, on a frame drawn again.
extern "C" EMSCRIPTEN_KEEPALIVE void meowsum_late_files_arrived() {
    if (!engine::Resources::LateFilesAwaited()) return;
    engine::Resources::LateFilesArrived();
    engine::Audio().LateFilesArrived();
    if (engine::Engine* current = engine::Engine::Current()) current->MarkDirty();
}
