#pragma once
// The one background thread that runs asynchronous bundle opens and asset loads, first come
// first served. Jobs only read files and decode; they never touch the scene, SDL or the log.
// Jobs still queued when the process ends are dropped.

#include <functional>

namespace engine::BundleWorker {

// False when the worker cannot be started; the job is then not run.
bool Post(std::function<void()> job);

}  // namespace engine::BundleWorker
