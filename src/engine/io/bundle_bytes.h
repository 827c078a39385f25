#pragma once
// Little-endian fields of bundle files. The reader checks the bounds of every field before it
// touches a byte and fails with a BundleError naming the file and the field; the writer lays
// fields out the same way. Knows nothing of what the fields mean.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::bundle_bytes {

class Reader {
public:
    // `context` names the file (and asset) in every error.
    Reader(std::span<const std::uint8_t> bytes, std::string context);

    std::uint8_t U8(std::string_view field);
    std::uint16_t U16(std::string_view field);
    std::uint32_t U32(std::string_view field);
    std::uint64_t U64(std::string_view field);
    // A u16 length, then that many bytes; never empty.
    std::string Name(std::string_view field);
    std::span<const std::uint8_t> Bytes(std::uint64_t count, std::string_view field);

    std::size_t Offset() const { return m_at; }
    std::size_t Remaining() const { return m_bytes.size() - m_at; }
    [[noreturn]] void Fail(std::string_view what) const;

private:
    std::span<const std::uint8_t> Take(std::uint64_t count, std::string_view field);

    std::span<const std::uint8_t> m_bytes;
    std::string m_context;
    std::size_t m_at = 0;
};

class Writer {
public:
    void U8(std::uint8_t v) { m_out.push_back(v); }
    void U16(std::uint16_t v) { Put(v, 2); }
    void U32(std::uint32_t v) { Put(v, 4); }
    void U64(std::uint64_t v) { Put(v, 8); }
    // Fails (BundleError) on an empty name or one longer than a u16 can count.
    void Name(std::string_view name, std::string_view what);
    void Bytes(std::span<const std::uint8_t> bytes) { m_out.insert(m_out.end(), bytes.begin(), bytes.end()); }

    std::size_t Size() const { return m_out.size(); }
    std::vector<std::uint8_t> Take() { return std::move(m_out); }

private:
    void Put(std::uint64_t v, int width) {
        for (int i = 0; i < width; ++i) m_out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::vector<std::uint8_t> m_out;
};

}  // namespace engine::bundle_bytes
