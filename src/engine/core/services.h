#pragma once
// The one home of the process's shared services. Each lives in its own module behind the
// accessor listed here and registers, as the program starts, how it goes back to the state the
// program starts with, so a test (or a restart inside one process) resets all of them with one
// call to Services::ResetAll(). Holds no service itself.
//
//   service              accessor (layer)                          what ResetAll does
//   log                  Log::Write, Log::Recent (engine/core)      forgets the recent lines
//   random source        Random::Range, SetSource (engine/core)     drops a scripted source, reseeds
//                                                                   the calling thread's generator
//   player store         PlayerStore() (engine/io)                  closes it; the next use opens
//                                                                   the current folder's store
//   picture cache        Resources::LoadSprite (engine/io)          empties it
//   audio                Audio() (engine/audio)                     closes the device, forgets
//                                                                   settings and records
//   calendar             Today, SetToday (engine/core)              forgets the date set
//   clipboard            CopyText, LastCopied (engine/io)          forgets the text copied
//   ui selection         EventTrigger::Selected() (engine/ui)       selects nothing
//   figure cache         Figures::Load (engine/anim)                empties it
//   timeline clip cache  TimelineClips::Load (engine/anim)          empties it
//   analytics            sdk::Analytics (engine/sdk)                closes the session, stops
//                                                                   exception reporting
//
// Layers above register theirs the same way (the framework's plain singletons, when first made).
// Settings stay as set, since fixtures set them: the folders of Paths, the log's standard-error
// switch. Not reset: the font library (engine/render), found once per process, whose fonts the
// text caches of live windows hold; weak handles to scene objects, which lapse with their engine.

#include <functional>

namespace engine::Services {

// Resets every registered service, the last registered first. Main thread, no frame running.
void ResetAll();

// A service's entry: a static of the module that owns the service, so linking the service
// registers it.
class Registration {
public:
    explicit Registration(std::function<void()> reset);
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
};

}  // namespace engine::Services
