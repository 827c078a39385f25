#include "engine/io/key_store.h"

#include <openssl/core_dispatch.h>
#include <openssl/decoder.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/io/atomic_file.h"
#include "engine/io/openssl_error_text.h"
#include "engine/io/persistent_folder.h"
#include "engine/io/regular_file.h"

namespace engine {

void PKeyDeleter::operator()(EVP_PKEY* key) const {
    EVP_PKEY_free(key);
}

namespace KeyStore {
namespace {

struct BioDeleter {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using Bio = std::unique_ptr<BIO, BioDeleter>;

std::string ErrnoText(int error) {
    return std::system_category().message(error);
}

[[noreturn]] void ThrowErrno(const std::string& what, const std::filesystem::path& path, int error) {
    throw KeyStoreError("key store: " + what + " " + path.string() + ": " + ErrnoText(error));
}

void CheckName(std::string_view name) {
    // The name becomes one path component, so separators are refused, and so is ".." anywhere,
    // even inside "a..b". The explicit length 3 keeps the NUL in the searched set; as a plain C
    // string the set would end before it.
    const bool plain = !name.empty() &&
                       name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
                       name.find("..") == std::string_view::npos;
    if (!plain)
        throw KeyStoreError("key store: container name \"" + std::string(name) + "\" is not a plain name");
}

std::filesystem::path StoreFolder() {
    return Paths::PersistentPath() / "KeyStore";
}

// The whole file, or absent when it does not exist. A key readable by others is made private
// first: it deciphers every save file of this device.
std::optional<std::string> ReadIfPresent(const std::filesystem::path& path) {
    std::optional<RegularFile> file;
    try {
        file = OpenRegularFile(InSaveFolder(), path);
    } catch (const FileReadError& e) {
        throw KeyStoreError(std::string("key store: ") + e.what());
    }
    if (!file) return std::nullopt;
    if ((file->mode & ~mode_t{0600}) != 0) {
        char mode[16];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(file->mode));
        // A hard link may lead out of the save folder: its file is not ours to change.
        struct stat own {};
        const bool ours = ::fstat(file->fd.Get(), &own) == 0 && own.st_nlink == 1;
        if (!ours)
            Log::Warning("key store: " + path.string() + " has permissions " + mode +
                         " and is a link to a file that may not be the game's; it is left as it is");
        else if (::fchmod(file->fd.Get(), 0600) == 0)
            Log::Warning("key store: " + path.string() + " had permissions " + mode + "; tightened to 0600");
        else
            Log::Warning("key store: " + path.string() + " has permissions " + mode +
                         " and cannot be tightened to 0600: " + ErrnoText(errno));
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(file->fd.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ThrowErrno("cannot read", path, errno);
        if (got == 0) return text;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

// Narrowed to PEM PKCS#8 RSA: a decoder left to guess tries every format and costs several times more.
PKey ParseRsa(const std::string& pem, const std::filesystem::path& path, int bits) {
    EVP_PKEY* raw = nullptr;
    std::unique_ptr<OSSL_DECODER_CTX, decltype(&OSSL_DECODER_CTX_free)> decoder(
        OSSL_DECODER_CTX_new_for_pkey(&raw, "PEM", "PrivateKeyInfo", "RSA", OSSL_KEYMGMT_SELECT_KEYPAIR,
                                      nullptr, nullptr),
        &OSSL_DECODER_CTX_free);
    const auto* data = reinterpret_cast<const unsigned char*>(pem.data());
    std::size_t size = pem.size();
    if (!decoder || OSSL_DECODER_from_data(decoder.get(), &data, &size) != 1 || !raw)
        throw KeyStoreError("key store: " + path.string() +
                            " holds no readable RSA private key: " + TakeOpenSslError());
    // From here the key is owned, so the throw below for a wrong size also frees it.
    PKey key(raw);
    // A stored key of another size is refused rather than replaced: a 2048-bit file opened with
    // bits = 3072 throws and stays untouched.
    if (EVP_PKEY_get_bits(key.get()) != bits)
        throw KeyStoreError("key store: " + path.string() + " holds a " +
                            std::to_string(EVP_PKEY_get_bits(key.get())) + "-bit RSA key, expected " +
                            std::to_string(bits) + " bits");
    return key;
}

PKey GenerateRsa(int bits) {
    PKey key(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<std::size_t>(bits)));
    if (!key) throw KeyStoreError("key store: RSA key generation failed: " + TakeOpenSslError());
    return key;
}

std::string ToPkcs8Pem(EVP_PKEY* key) {
    Bio bio(BIO_new(BIO_s_mem()));
    // With no cipher and no passphrase the PEM is written unencrypted, so the modes of the file
    // and its folder are what keep it private.
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1)
        throw KeyStoreError("key store: cannot encode the key as PEM: " + TakeOpenSslError());
    char* data = nullptr;
    // The pointer refers to memory the BIO owns, so the text is copied out before bio is freed.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

// The folder holds the keys to every save file: no one else may list or enter it. It is the
// one that holds `container`, reached inside the save folder; one that cannot be is left alone,
// and the key's read says why.
void KeepFolderPrivate(const std::filesystem::path& container) {
    const FolderEntry entry = FindInside(InSaveFolder(), container, LastLink::AsIs);
    struct stat info {};
    if (entry.folder.Get() < 0 || ::fstat(entry.folder.Get(), &info) != 0 || (info.st_mode & 077) == 0)
        return;
    if (::fchmod(entry.folder.Get(), 0700) != 0)
        Log::Warning("key store: " + container.parent_path().string() +
                     " cannot be made private: " + ErrnoText(errno));
}

void MakeFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder.parent_path(), ec);
    if (ec)
        throw KeyStoreError("key store: cannot create " + folder.parent_path().string() + ": " +
                            ec.message());
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) ThrowErrno("cannot create", folder, errno);
}

// Written privately beside its final name and linked in, so exactly one racer publishes; false
// tells the others they lost.
bool Publish(const std::filesystem::path& path, const std::string& pem) {
    try {
        if (!AtomicFile::Write(InSaveFolder(), path, pem, 0600, AtomicFile::Existing::Keep)) return false;
    } catch (const FileWriteError& e) {
        throw KeyStoreError(std::string("key store: ") + e.what());
    }
    PersistentFolder::Changed();
    return true;
}

}  // namespace

std::filesystem::path ContainerPath(std::string_view name) {
    CheckName(name);
    return StoreFolder() / (std::string(name) + ".pem");
}

PKey OpenRsa(std::string_view name, int bits) {
    const std::filesystem::path path = ContainerPath(name);
    KeepFolderPrivate(path);
    if (auto pem = ReadIfPresent(path)) return ParseRsa(*pem, path, bits);

    MakeFolder(path.parent_path());
    KeepFolderPrivate(path);
    PKey key = GenerateRsa(bits);
    if (Publish(path, ToPkcs8Pem(key.get()))) return key;

    // Another thread or process filled the container first: use its key.
    auto winner = ReadIfPresent(path);
    if (!winner) throw KeyStoreError("key store: " + path.string() + " vanished while it was being created");
    return ParseRsa(*winner, path, bits);
}

void RemoveInterruptedWrites() {
    AtomicFile::RemoveLeftovers(InSaveFolder(), StoreFolder());
}

}  // namespace KeyStore
}  // namespace engine
