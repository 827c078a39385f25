#include "savedata/save_file.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/io/persistent_folder.h"
#include "engine/io/resources.h"
#include "engine/io/unique_fd.h"
#include "savedata/base64.h"
#include "savedata/des_helper.h"
#include "savedata/errors.h"
#include "savedata/rsa_helper.h"

namespace Utils::SaveFile {
namespace {

std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

[[noreturn]] void ThrowErrno(const std::string& what, const std::filesystem::path& path) {
    throw SaveDataError(what + " " + path.string() + ": " + std::system_category().message(errno));
}

using Fd = engine::UniqueFd;

std::filesystem::path TempPathBeside(const std::filesystem::path& path) {
    unsigned char salt[8];
    if (RAND_bytes(salt, sizeof salt) != 1) throw SaveDataError("no random bytes for a temporary file name");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name = "." + path.filename().string() + ".";
    for (unsigned char b : salt) {
        name += kHex[b >> 4];
        name += kHex[b & 15];
    }
    return path.parent_path() / (name + ".tmp");
}

void WriteTemp(const std::filesystem::path& temp, const std::string& text) {
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.Get() < 0) ThrowErrno("cannot create", temp);
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(fd.Get(), text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) ThrowErrno("cannot write", temp);
        done += static_cast<std::size_t>(put);
    }
    if (::fsync(fd.Get()) != 0) ThrowErrno("cannot flush", temp);
    if (::close(fd.Release()) != 0) ThrowErrno("cannot write", temp);
}

// Temporary file beside the target, flushed, then renamed over it; the rename is the commit.
void ReplaceAtomically(const std::filesystem::path& path, const std::string& text) {
    const std::filesystem::path temp = TempPathBeside(path);
    try {
        WriteTemp(temp, text);
        if (::rename(temp.c_str(), path.c_str()) != 0) ThrowErrno("cannot replace", path);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    Fd folder(::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0 || ::fsync(folder.Get()) != 0) ThrowErrno("cannot flush", path.parent_path());
    engine::PersistentFolder::Changed();
}

std::string Encipher(const SaveDataText& text) {
    const std::vector<std::uint8_t> key = DESHelper::CreateKey();
    const std::vector<std::uint8_t> iv = DESHelper::CreateIV();
    SaveDataBundle bundle;
    bundle.a = RSAHelper::Encrypt(key);
    bundle.b = RSAHelper::Encrypt(iv);
    bundle.c = Base64::Encode(DESHelper::Encrypt(BytesOf(text.ToJson()), key, iv));
    return bundle.ToJson();
}

SaveDataText Decipher(std::string_view file) {
    const SaveDataBundle bundle = SaveDataBundle::FromJson(file);
    const std::vector<std::uint8_t> key = RSAHelper::Decrypt(bundle.a);
    const std::vector<std::uint8_t> iv = RSAHelper::Decrypt(bundle.b);
    const std::vector<std::uint8_t> inner = DESHelper::Decrypt(Base64::Decode(bundle.c), key, iv);
    return SaveDataText::FromJson({reinterpret_cast<const char*>(inner.data()), inner.size()});
}

}  // namespace

void Write(const std::filesystem::path& path, const SaveDataText& text) {
    try {
        ReplaceAtomically(path, Encipher(text));
    } catch (const std::exception& e) {
        throw SaveDataError("cannot save " + path.string() + ": " + e.what());
    }
}

SaveDataText Read(const std::filesystem::path& path) {
    try {
        const auto bytes = engine::ReadFileBytes(path);
        if (!bytes) {
            std::error_code ec;
            throw SaveDataError(std::filesystem::exists(path, ec) ? "the file cannot be read"
                                                                  : "no such file");
        }
        return Decipher({reinterpret_cast<const char*>(bytes->data()), bytes->size()});
    } catch (const std::exception& e) {
        throw SaveDataError("cannot load " + path.string() + ": " + e.what());
    }
}

}  // namespace Utils::SaveFile
