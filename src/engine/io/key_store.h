#pragma once
// Named key containers in the persistent data folder: one PKCS#8 PEM private key per container
// at KeyStore/<name>.pem (mode 0600). A container is filled on first use and never replaced, so
// every thread and every process that opens it gets the same key, now and in later runs.
// Neither a key nor its folder is reached through a symbolic link out of the save folder.
// Knows nothing of what the keys protect; does not cache keys between calls.

#include <openssl/types.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace engine {

class KeyStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PKeyDeleter {
    void operator()(EVP_PKEY* key) const;
};
using PKey = std::unique_ptr<EVP_PKEY, PKeyDeleter>;

namespace KeyStore {
// <persistent data folder>/KeyStore/<name>.pem; the name must be a plain file name.
std::filesystem::path ContainerPath(std::string_view name);

// The RSA key pair of the container, generated with `bits` bits when the container is empty.
// When two callers race to fill it, one key is kept and both return that one.
// Throws KeyStoreError when the container cannot be read or written, or holds another kind of key.
PKey OpenRsa(std::string_view name, int bits);

// Removes the temporaries of key writes a kill interrupted (a private key in the clear, half
// written). Call at the start, before any key is opened.
void RemoveInterruptedWrites();
}  // namespace KeyStore

}  // namespace engine
