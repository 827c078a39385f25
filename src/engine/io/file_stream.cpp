/*
 * Wraps an open file descriptor in an SDL_RWops whose callbacks are built on POSIX calls. StreamOf
 * moves the descriptor into a heap-allocated UniqueFd and stores its pointer in the stream's
 * private data, where the callbacks find it. The stream has to be ended through its close
 * callback, which frees the descriptor, the UniqueFd and the stream.
 */
#include "engine/io/file_stream.h"

#include <SDL_error.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {
namespace {

int Descriptor(SDL_RWops* stream) {
    return static_cast<UniqueFd*>(stream->hidden.unknown.data1)->Get();
}

Sint64 Size(SDL_RWops* stream) {
    struct stat info {};
    // SDL_SetError returns -1, which is also the error value SDL expects from size and seek.
    if (::fstat(Descriptor(stream), &info) != 0) return SDL_SetError("%s", std::strerror(errno));
    return info.st_size;
}

Sint64 Seek(SDL_RWops* stream, Sint64 offset, int whence) {
    const int from = whence == RW_SEEK_CUR ? SEEK_CUR : whence == RW_SEEK_END ? SEEK_END : SEEK_SET;
    const off_t at = ::lseek(Descriptor(stream), static_cast<off_t>(offset), from);
    if (at < 0) return SDL_SetError("%s", std::strerror(errno));
    return at;
}

std::size_t Read(SDL_RWops* stream, void* into, std::size_t size, std::size_t count) {
    // Avoids dividing by zero in the return below.
    if (size == 0) return 0;
    auto* bytes = static_cast<char*>(into);
    std::size_t done = 0;
    const std::size_t wanted = size * count;
    // read may deliver less than asked, so this goes on until the request is met, the file ends or
    // an error occurs. Only whole items count: with size 4, count 3 and 10 bytes left, it returns
    // 2.
    while (done < wanted) {
        const ssize_t got = ::read(Descriptor(stream), bytes + done, wanted - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            SDL_SetError("%s", std::strerror(errno));
            break;
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done / size;
}

std::size_t Write(SDL_RWops*, const void*, std::size_t, std::size_t) {
    SDL_SetError("the stream is read-only");
    return 0;
}

int Close(SDL_RWops* stream) {
    auto* fd = static_cast<UniqueFd*>(stream->hidden.unknown.data1);
    // Release gives up ownership, so deleting the UniqueFd does not close the descriptor a second
    // time.
    const int result = ::close(fd->Release());
    delete fd;
    SDL_FreeRW(stream);
    return result == 0 ? 0 : SDL_SetError("%s", std::strerror(errno));
}

}  // namespace

SDL_RWops* StreamOf(RegularFile file) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->size = Size;
    stream->seek = Seek;
    stream->read = Read;
    stream->write = Write;
    stream->close = Close;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = new UniqueFd(std::move(file.fd));
    return stream;
}

}  // namespace engine
