/*
 * Opens a bundle file, checks its header and whole index once, and afterwards reads single assets
 * on demand. Open and OpenAsync meet in OpenResolved, which runs ReadIndex before handing the
 * Bundle to its caller; LoadAsset and LoadAssetAsync meet in Load. After ReadIndex no member
 * changes, and pread leaves the descriptor's position alone, so loads on the worker and on a
 * caller's thread do not disturb each other. Errors are thrown on the direct path and stored in
 * the request on the asynchronous one.
 */
#include "engine/io/bundle.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/io/bundle_bytes.h"
#include "engine/io/bundle_path.h"
#include "engine/io/bundle_worker.h"
#include "engine/io/regular_file.h"

namespace engine {
namespace {

constexpr std::uint64_t kChunk = 1 << 20;
// name length, type, offset, size: the least an index entry takes.
constexpr std::uint64_t kSmallestEntry = 2 + 1 + 1 + 8 + 8;

// Reads exactly `size` bytes at `offset`, telling `progress` how far it got; a file that ends
// early (shrunk since it was opened) is damaged.
template <class OnProgress>
void ReadFully(int fd, std::uint64_t offset, std::uint8_t* out, std::uint64_t size,
               const std::string& context, OnProgress&& progress) {
    std::uint64_t done = 0;
    while (done < size) {
        // At most 1 MiB per read, so progress moves during a large asset: 2.5 MiB takes at least
        // three reads.
        const std::size_t want = static_cast<std::size_t>(std::min(kChunk, size - done));
        const ssize_t got = ::pread(fd, out + done, want, static_cast<off_t>(offset + done));
        // A read broken off by a signal is repeated from the same place, as `done` has not moved.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw BundleError(context + ": cannot read: " + std::strerror(errno));
        if (got == 0) throw BundleError(context + ": the file ends early (truncated)");
        done += static_cast<std::uint64_t>(got);
        progress(done, size);
    }
}

void NoProgress(std::uint64_t, std::uint64_t) {}

// Progress of a request as a share of the bytes it has to read, kept below 1 until it is done.
template <class Request>
auto ProgressOf(Request* request, std::uint64_t before, std::uint64_t total) {
    // The size ReadFully passes is ignored in favour of `total`: with the 24-byte header and a
    // 76-byte index, half the index read gives (24 + 38) / 100 = 0.62.
    return [request, before, total](std::uint64_t done, std::uint64_t) {
        if (request && total > 0)
            request->SetProgress(
                std::min(0.99f, static_cast<float>(before + done) / static_cast<float>(total)));
    };
}

}  // namespace

// Takes ownership of `fd`, which the destructor closes. The object is not usable until ReadIndex
// has filled the index and m_dataStart.
Bundle::Bundle(Token, std::filesystem::path file, int fd, std::uint64_t fileSize)
    : m_file(std::move(file)), m_fd(fd), m_fileSize(fileSize) {}

Bundle::~Bundle() {
    ::close(m_fd);
}

std::shared_ptr<Bundle> Bundle::Open(std::string_view path) {
    auto file = ResolveBundlePath(path);
    if (!file) return nullptr;
    return OpenResolved(*file, nullptr);
}

std::shared_ptr<Bundle::OpenRequest> Bundle::OpenAsync(std::string_view path) {
    auto file = ResolveBundlePath(path);
    if (!file) return nullptr;
    auto request = std::make_shared<OpenRequest>();
    const bool posted = BundleWorker::Post([request, file = *file] {
        try {
            request->Complete(OpenResolved(file, request.get()));
        } catch (const std::exception& e) {
            // The caller has long returned, so the exception's text travels in the request
            // instead.
            request->Complete(nullptr, e.what());
        }
    });
    return posted ? request : nullptr;
}

std::shared_ptr<Bundle> Bundle::OpenResolved(const std::filesystem::path& file, OpenRequest* request) {
    std::optional<RegularFile> opened;
    try {
        opened = OpenRegularFile(file);
    } catch (const FileReadError& e) {
        throw BundleError(e.what());
    }
    if (!opened) return nullptr;
    // From here the Bundle owns the descriptor: if ReadIndex throws, the shared_ptr destroys the
    // Bundle and so closes the file.
    auto bundle = std::make_shared<Bundle>(Token{}, file, opened->fd.Release(), opened->size);
    bundle->ReadIndex(request);
    return bundle;
}

void Bundle::ReadIndex(OpenRequest* request) {
    const std::string context = m_file.string();
    if (m_fileSize < kBundleHeaderSize) throw BundleError(context + ": too short to be a bundle");
    std::uint8_t header[kBundleHeaderSize];
    ReadFully(m_fd, 0, header, kBundleHeaderSize, context, NoProgress);

    bundle_bytes::Reader head({header, kBundleHeaderSize}, context);
    auto magic = head.Bytes(sizeof kBundleMagic, "magic");
    if (!std::equal(magic.begin(), magic.end(), std::begin(kBundleMagic)))
        throw BundleError(context + ": not a bundle file");
    const std::uint32_t version = head.U32("format version");
    if (version != kBundleVersion)
        throw BundleError(context + ": bundle format version " + std::to_string(version) +
                          " is not supported");
    const std::uint32_t count = head.U32("asset count");
    const std::uint64_t indexSize = head.U64("index size");
    // The file is known to hold at least the header, so this subtraction cannot wrap; adding the
    // header size to an indexSize near 2^64 could.
    if (indexSize > m_fileSize - kBundleHeaderSize)
        throw BundleError(context + ": the index runs past the end of the file");
    // Tested before the reserve below, so a damaged count cannot ask for huge memory: an index of
    // 100 bytes has room for at most 100 / 20 = 5 entries.
    if (count > indexSize / kSmallestEntry)
        throw BundleError(context + ": the index is too small for its asset count");

    std::vector<std::uint8_t> index(static_cast<std::size_t>(indexSize));
    ReadFully(m_fd, kBundleHeaderSize, index.data(), indexSize, context,
              ProgressOf(request, kBundleHeaderSize, kBundleHeaderSize + indexSize));
    m_dataStart = kBundleHeaderSize + indexSize;
    const std::uint64_t dataSize = m_fileSize - m_dataStart;

    bundle_bytes::Reader in(index, context + ": index");
    m_entries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        Entry entry;
        entry.name = in.Name("asset name");
        const std::uint8_t type = in.U8("asset type");
        const auto known = AssetTypeFromByte(type);
        if (!known) in.Fail("asset '" + entry.name + "' has unknown type " + std::to_string(type));
        entry.type = *known;
        entry.offset = in.U64("asset offset");
        entry.size = in.U64("asset size");
        // Two comparisons instead of offset + size, which could wrap. With dataSize 100, offset 90
        // and size 20, the second one refuses the entry because 20 > 10; an empty asset at offset
        // 100 passes.
        if (entry.offset > dataSize || entry.size > dataSize - entry.offset)
            in.Fail("asset '" + entry.name + "' lies outside the file");
        // Stores the position that push_back is about to give the entry, so both steps must stay
        // in this order. A name already present makes emplace report false.
        if (!m_byName.emplace(entry.name, m_entries.size()).second)
            in.Fail("asset '" + entry.name + "' stands twice");
        m_entries.push_back(std::move(entry));
    }
    if (in.Remaining() != 0) in.Fail("bytes after the last index entry");
}

const Bundle::Entry* Bundle::Find(std::string_view name) const {
    auto it = m_byName.find(std::string(name));
    // The pointer leads into m_entries, which no longer grows once the bundle is open, so it holds
    // as long as the Bundle lives.
    return it == m_byName.end() ? nullptr : &m_entries[it->second];
}

AssetPtr Bundle::Load(const Entry& entry, AssetRequest* request) const {
    const std::string context = m_file.string();
    const auto progress = ProgressOf(request, 0, entry.size);
    // Text is read straight into the string it will live in, sparing the copy DecodeAsset would
    // make from a byte vector.
    if (entry.type == AssetType::Text) {
        std::string text(static_cast<std::size_t>(entry.size), '\0');
        ReadFully(m_fd, m_dataStart + entry.offset, reinterpret_cast<std::uint8_t*>(text.data()), entry.size,
                  context, progress);
        return std::make_shared<TextAsset>(entry.name, std::move(text));
    }
    std::vector<std::uint8_t> payload(static_cast<std::size_t>(entry.size));
    ReadFully(m_fd, m_dataStart + entry.offset, payload.data(), entry.size, context, progress);
    return DecodeAsset(entry.name, entry.type, std::move(payload), context);
}

AssetPtr Bundle::LoadAsset(std::string_view name) const {
    const Entry* entry = Find(name);
    return entry ? Load(*entry, nullptr) : nullptr;
}

std::shared_ptr<Bundle::AssetRequest> Bundle::LoadAssetAsync(std::string_view name,
                                                             std::optional<AssetType> kind) const {
    auto request = std::make_shared<AssetRequest>();
    const bool posted =
        BundleWorker::Post([self = shared_from_this(), request, name = std::string(name), kind] {
            try {
                const Entry* entry = self->Find(name);
                if (!entry || (kind && entry->type != *kind)) {
                    request->Complete(nullptr);
                    return;
                }
                request->Complete(self->Load(*entry, request.get()));
            } catch (const std::exception& e) {
                request->Complete(nullptr, e.what());
            }
        });
    return posted ? request : nullptr;
}

}  // namespace engine
