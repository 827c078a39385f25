#pragma once
// The one background thread that runs asynchronous bundle opens and asset loads, first come
// first served. Jobs only read files and decode; they never touch the scene, SDL or the log.
// Stop, before the program ends, drops the queued jobs and waits for the running one.

#include <functional>

namespace engine::BundleWorker {

// False when the worker cannot be started or has stopped; the job is then not run.
bool Post(std::function<void()> job);

// Drops the jobs not yet started and waits for the one running; later Posts are refused.
void Stop();

}  // namespace engine::BundleWorker
