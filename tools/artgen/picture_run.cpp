/*
 * Runs the jobs on a pool of threads that take indices from one shared counter. The calling thread
 * works too, and the first exception is kept until the others have been joined.
 */
#include "picture_run.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "contact_sheet.h"
#include "png_file.h"

namespace artgen {

std::vector<std::optional<Canvas>> RenderPictures(const std::vector<PictureJob>& jobs,
                                                  const std::filesystem::path& outDir, bool keepThumbnails) {
    std::vector<std::optional<Canvas>> thumbnails(jobs.size());
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr firstError;
    std::mutex errorLock;

    const auto work = [&] {
        // `next++` hands each index to one thread, so `thumbnails[i]` needs no lock. After a
        // failure, jobs already begun still finish, but no new one starts.
        for (std::size_t i = next++; i < jobs.size() && !failed; i = next++) {
            try {
                const PictureJob& job = jobs[i];
                Canvas canvas(job.width, job.height);
                job.draw(canvas);
                SavePng(canvas, outDir / (job.path + ".png"), job.opaque);
                if (keepThumbnails) {
                    const ThumbSize size = SheetThumbSize(job);
                    thumbnails[i] = canvas.Resized(size.width, size.height);
                }
            } catch (...) {
                const std::lock_guard lock(errorLock);
                if (!firstError) firstError = std::current_exception();
                failed = true;
            }
        }
    };
    // `hardware_concurrency` may return 0, and the upper bound must not fall below 1 when there
    // are no jobs.
    const std::size_t count =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, jobs.size() == 0 ? 1 : jobs.size());
    std::vector<std::jthread> workers;
    for (std::size_t t = 1; t < count; ++t) workers.emplace_back(work);
    work();
    // Destroying a jthread joins it, so `firstError` and `thumbnails` are read only after the last
    // write.
    workers.clear();
    if (firstError) std::rethrow_exception(firstError);
    return thumbnails;
}

}  // namespace artgen
