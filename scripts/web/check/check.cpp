// Proves each library built for the web works, run under node: one case per library, each
// exercising what the game relies on. Prints a line per case and a closing tally.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <sqlite3.h>
#include <tsl/ordered_map.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// A failed case throws its reason.
struct Failure {
    std::string why;
};

// The throw ends the case at its first failed check, and main goes on with the next case. Code
// after a call may therefore rely on the condition.
void Expect(bool ok, const std::string& why) {
    if (!ok) throw Failure{why};
}

// A file that cannot be opened gives an empty vector, not a failure, so the caller notices it only
// when the bytes fail to decode.
std::vector<unsigned char> ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Writes through one connection, closes it and reads through a second, so the sum comes from what
// reached the file and not from the first connection's state.
void SqliteCommits() {
    sqlite3* db = nullptr;
    auto exec = [&](const char* sql) {
        char* error = nullptr;
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
        // The message is copied before SQLite's buffer is freed. On success the pointer stays
        // null, which sqlite3_free accepts.
        std::string message = error ? error : "";
        sqlite3_free(error);
        Expect(rc == SQLITE_OK, std::string(sql) + ": " + message);
    };
    Expect(sqlite3_open("/tmp/check.db", &db) == SQLITE_OK, "open");
    // The progress store runs in WAL mode; the page's file system must allow it.
    sqlite3_stmt* mode = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
    bool wal = sqlite3_step(mode) == SQLITE_ROW &&
               std::string(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))) == "wal";
    // Finalizing comes after the column text was compared, as that text belongs to the statement,
    // and before the check that may throw.
    sqlite3_finalize(mode);
    Expect(wal, "no WAL journal");
    exec("PRAGMA synchronous=FULL");
    // There is no IF NOT EXISTS, so a database left at this path with the table in it fails the
    // case.
    exec("CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER)");
    exec("BEGIN; INSERT INTO progress VALUES('level', 2), ('coins', 40); COMMIT;");
    sqlite3_close(db);

    Expect(sqlite3_open("/tmp/check.db", &db) == SQLITE_OK, "reopen");
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT sum(value) FROM progress", -1, &query, nullptr);
    // The two committed rows add up to 2 + 40 = 42.
    Expect(sqlite3_step(query) == SQLITE_ROW && sqlite3_column_int(query, 0) == 42, "committed rows");
    sqlite3_finalize(query);
    sqlite3_close(db);
    Expect(sqlite3_compileoption_used("OMIT_LOAD_EXTENSION") == 1, "extension loading left in");
}

// Runs either direction through one path. Padding is off, so the input must be a whole number of
// 8-byte blocks, and the output has the same length: 24 bytes in, 24 out. The cipher can be
// fetched only after the legacy provider is loaded.
std::vector<unsigned char> DesCbc(bool encrypt, const std::vector<unsigned char>& in) {
    static const unsigned char key[] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};
    static const unsigned char iv[] = {0x12, 0x34, 0x56, 0x78, 0x90, 0xab, 0xcd, 0xef};
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr);
    Expect(cipher != nullptr, "DES-CBC not provided");
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    std::vector<unsigned char> out(in.size() + 8);
    int n = 0, tail = 0;
    bool ok = EVP_CipherInit_ex2(ctx, cipher, key, iv, encrypt, nullptr) &&
              EVP_CIPHER_CTX_set_padding(ctx, 0) &&
              EVP_CipherUpdate(ctx, out.data(), &n, in.data(), int(in.size())) &&
              EVP_CipherFinal_ex(ctx, out.data() + n, &tail);
    // Both objects are released before the result is checked, so a failure does not leak them.
    EVP_CIPHER_CTX_free(ctx);
    EVP_CIPHER_free(cipher);
    Expect(ok, "DES-CBC failed");
    out.resize(n + tail);
    return out;
}

void OpenSslLegacyDesAndRsa() {
    // Loading a provider by hand stops OpenSSL from loading the default one by itself, so both are
    // loaded: DES comes from legacy, RSA from default.
    Expect(OSSL_PROVIDER_load(nullptr, "legacy") != nullptr, "no legacy provider");
    Expect(OSSL_PROVIDER_load(nullptr, "default") != nullptr, "no default provider");
    // The CBC example of FIPS 81.
    std::string text = "Now is the time for all ";
    // The text is 24 characters with its trailing space, exactly three DES blocks, as unpadded CBC
    // needs.
    std::vector<unsigned char> plain(text.begin(), text.end());
    std::vector<unsigned char> expected = {0xe5, 0xc7, 0xcd, 0xde, 0x87, 0x2b, 0xf2, 0x7c,
                                           0x43, 0xe9, 0x34, 0x00, 0x8c, 0x38, 0x9c, 0x0f,
                                           0x68, 0x37, 0x88, 0x49, 0x9a, 0x7c, 0x05, 0xf6};
    auto sealed = DesCbc(true, plain);
    Expect(sealed == expected, "DES-CBC ciphertext differs from FIPS 81");
    Expect(DesCbc(false, sealed) == plain, "DES-CBC round trip");

    // The size goes through a variadic argument read as size_t, so a plain int literal would have
    // the wrong type.
    EVP_PKEY* rsa = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t{1024});
    Expect(rsa != nullptr, "RSA-1024 key generation");
    Expect(EVP_PKEY_get_bits(rsa) == 1024, "RSA key size");
    EVP_PKEY_free(rsa);
}

// Works only for surfaces with 4-byte pixels. The pitch is in bytes, so it is divided by 4: with a
// pitch of 256, the pixel at (10, 10) is element 10 * 64 + 10 = 650.
Uint32 PixelAt(SDL_Surface* surface, int x, int y) {
    return static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
}

// Shared by the renderer and PNG cases. The box covers 8 to 23 on both axes, so (10, 10) is orange
// and (40, 40) is background. The caller frees the surface.
SDL_Surface* DrawnSurface() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA8888);
    Expect(surface != nullptr, SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    Expect(renderer != nullptr, SDL_GetError());
    SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 255, 128, 0, 255);
    SDL_Rect box{8, 8, 16, 16};
    SDL_RenderFillRect(renderer, &box);
    // SDL may queue draw commands, so they are flushed into the surface before its pixels are
    // read.
    SDL_RenderFlush(renderer);
    SDL_DestroyRenderer(renderer);
    return surface;
}

void SdlSoftwareRendererDraws() {
    SDL_Surface* surface = DrawnSurface();
    Uint32 orange = SDL_MapRGBA(surface->format, 255, 128, 0, 255);
    Uint32 blue = SDL_MapRGBA(surface->format, 0, 0, 255, 255);
    Expect(PixelAt(surface, 10, 10) == orange && PixelAt(surface, 40, 40) == blue, "pixels");
    SDL_FreeSurface(surface);
}

void TtfRendersChinese() {
    Expect(TTF_Init() == 0, TTF_GetError());
    TTF_Font* font = TTF_OpenFontIndex("/check/font.ttc", 24, 0);
    Expect(font != nullptr, TTF_GetError());
    Expect(TTF_GlyphIsProvided32(font, U'喵') != 0, "no glyph for 喵");
    // This call fails when SDL_ttf was built without HarfBuzz, which makes it a test of the build.
    Expect(TTF_SetFontScriptName(font, "Hani") == 0, "no HarfBuzz shaping");
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "喵喵数字 123", SDL_Color{255, 255, 255, 255});
    Expect(text != nullptr, TTF_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_RGBA8888, 0);
    int inked = 0;
    for (int y = 0; y < rgba->h; ++y) {
        // In RGBA8888 the low byte is alpha, which holds the glyph coverage in blended text, so
        // this counts pixels more than half covered.
        for (int x = 0; x < rgba->w; ++x) inked += (PixelAt(rgba, x, y) & 0xff) > 128;
    }
    Expect(text->w > 80 && inked > 100, "string drew too little ink");
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(text);
    TTF_CloseFont(font);
    TTF_Quit();
}

void ImageSavesAndLoadsPng() {
    SDL_Surface* drawn = DrawnSurface();
    Expect(IMG_SavePNG(drawn, "/tmp/check.png") == 0, IMG_GetError());
    SDL_Surface* loaded = IMG_Load("/tmp/check.png");
    Expect(loaded != nullptr, IMG_GetError());
    // The decoder picks its own pixel layout, so the picture is converted to the drawn surface's
    // format before raw values are compared.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    Expect(rgba->w == 64 && rgba->h == 48, "size");
    Expect(PixelAt(rgba, 10, 10) == PixelAt(drawn, 10, 10) && PixelAt(rgba, 40, 40) == PixelAt(drawn, 40, 40),
           "pixels changed through PNG");
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    SDL_FreeSurface(drawn);
}

void MixerOpensWavAndOgg() {
    Expect(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0, SDL_GetError());
    // Mix_Init returns the set of decoders that are ready, so the OGG bit is tested instead of
    // comparing with zero.
    Expect((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0, Mix_GetError());
    // Loaded chunks are converted to this output format, which fixes their expected size: 4410
    // frames of 4 bytes are 17640 bytes, within the limits below.
    Expect(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0, Mix_GetError());
    for (const char* path : {"/check/check.wav", "/check/check.ogg"}) {
        auto bytes = ReadFile(path);
        // The stream reads straight from the vector, which must outlive the load. The final 1
        // hands the stream to the loader to close.
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
        Expect(chunk != nullptr, std::string(path) + ": " + Mix_GetError());
        // A tenth of a second at 44.1 kHz, 16-bit stereo, give or take the codec's edges.
        Expect(chunk->alen > 15000 && chunk->alen < 20000, std::string(path) + ": length");
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
}

void HeaderOnlyLibraries() {
    tsl::ordered_map<std::string, int> order{{"z", 1}, {"a", 2}};
    // The keys are deliberately out of alphabetical order: an object that sorted them would write
    // "a" first and fail.
    nlohmann::ordered_json json = {{"z", order["z"]}, {"a", order["a"]}};
    Expect(json.dump() == R"({"z":1,"a":2})", "json order");
}

}  // namespace

int main() {
    const std::array<std::pair<const char*, std::function<void()>>, 7> cases{{
        {"sqlite commits in WAL mode", SqliteCommits},
        {"openssl legacy DES-CBC and RSA-1024", OpenSslLegacyDesAndRsa},
        {"sdl software renderer draws", SdlSoftwareRendererDraws},
        {"ttf renders Chinese", TtfRendersChinese},
        {"image saves and loads PNG", ImageSavesAndLoadsPng},
        {"mixer opens WAV and Ogg", MixerOpensWavAndOgg},
        {"header-only libraries", HeaderOnlyLibraries},
    }};
    int passed = 0, failed = 0;
    // Only Failure is caught, so another exception would end the run before the tally. A case
    // counts as passed once it returns.
    for (const auto& [name, run] : cases) {
        try {
            run();
            ++passed;
            std::printf("ok   %s\n", name);
        } catch (const Failure& failure) {
            ++failed;
            std::printf("FAIL %s: %s\n", name, failure.why.c_str());
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    // The exit status lets a calling script see a failed case without reading the output.
    return failed == 0 ? 0 : 1;
}
