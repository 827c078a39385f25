#pragma once
// FNV-1a over the bytes of plain values (numbers, pointers, small structs of them): a cheap way
// to tell one pose or one still layer from another. Not for anything that must resist collisions.

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

namespace engine {

class ByteHash {
public:
    template <class T>
    void Add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        for (std::byte b : std::as_bytes(std::span<const T, 1>(&v, 1)))
            m_value = (m_value ^ std::to_integer<std::uint64_t>(b)) * 1099511628211ull;
    }
    std::uint64_t Value() const { return m_value; }

private:
    std::uint64_t m_value = 14695981039346656037ull;
};

}  // namespace engine
