/*
 * Turns the inner document into enciphered file text and back: DES carries the document, RSA
 * carries the DES key and vector. Write builds the whole text in memory before the atomic write
 * touches the disk, and Read takes the same steps in reverse. Standard exceptions from either
 * direction are rethrown as SaveDataError with the path in front.
 */
#include "savedata/save_file.h"

#include "engine/io/atomic_file.h"
#include "engine/io/persistent_folder.h"
#include "engine/io/regular_file.h"
#include "savedata/base64.h"
#include "savedata/des_helper.h"
#include "savedata/rsa_helper.h"
#include "savedata/save_data_error.h"

namespace Utils::SaveFile {
namespace {

std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string Encipher(const SaveDataText& text) {
    const std::vector<std::uint8_t> key = DESHelper::CreateKey();
    const std::vector<std::uint8_t> iv = DESHelper::CreateIV();
    SaveDataBundle bundle;
    // RSA accepts at most 117 bytes here, enough for the key and the vector but not for a document
    // of free length.
    bundle.a = RSAHelper::Encrypt(key);
    bundle.b = RSAHelper::Encrypt(iv);
    bundle.c = Base64::Encode(DESHelper::Encrypt(BytesOf(text.ToJson()), key, iv));
    return bundle.ToJson();
}

SaveDataText Decipher(std::string_view file) {
    const SaveDataBundle bundle = SaveDataBundle::FromJson(file);
    // Key and vector come first because c cannot be deciphered without them; a file made under
    // another key pair ends here with CryptoError.
    const std::vector<std::uint8_t> key = RSAHelper::Decrypt(bundle.a);
    const std::vector<std::uint8_t> iv = RSAHelper::Decrypt(bundle.b);
    const std::vector<std::uint8_t> inner = DESHelper::Decrypt(Base64::Decode(bundle.c), key, iv);
    return SaveDataText::FromJson({reinterpret_cast<const char*>(inner.data()), inner.size()});
}

}  // namespace

void Write(const std::filesystem::path& path, const SaveDataText& text) {
    try {
        engine::AtomicFile::Write(engine::InSaveFolder(), path, Encipher(text));
    } catch (const std::exception& e) {
        throw SaveDataError("cannot save " + path.string() + ": " + e.what());
    }
    // Reached only when the write has succeeded, as the handler above throws.
    engine::PersistentFolder::Changed();
}

SaveDataText Read(const std::filesystem::path& path) {
    try {
        const auto bytes = engine::ReadRegularFile(engine::InSaveFolder(), path);
        // Thrown inside the try so that the handler adds the path to it.
        if (!bytes) throw SaveDataError("no such file");
        return Decipher({reinterpret_cast<const char*>(bytes->data()), bytes->size()});
    } catch (const std::exception& e) {
        throw SaveDataError("cannot load " + path.string() + ": " + e.what());
    }
}

}  // namespace Utils::SaveFile
