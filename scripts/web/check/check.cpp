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

void expect(bool ok, const std::string& why) {
    if (!ok) throw Failure{why};
}

std::vector<unsigned char> read_file(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void sqlite_commits() {
    sqlite3* db = nullptr;
    auto exec = [&](const char* sql) {
        char* error = nullptr;
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
        std::string message = error ? error : "";
        sqlite3_free(error);
        expect(rc == SQLITE_OK, std::string(sql) + ": " + message);
    };
    expect(sqlite3_open("/tmp/check.db", &db) == SQLITE_OK, "open");
    exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
    exec("CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER)");
    exec("BEGIN; INSERT INTO progress VALUES('level', 2), ('coins', 40); COMMIT;");
    sqlite3_close(db);

    expect(sqlite3_open("/tmp/check.db", &db) == SQLITE_OK, "reopen");
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT sum(value) FROM progress", -1, &query, nullptr);
    expect(sqlite3_step(query) == SQLITE_ROW && sqlite3_column_int(query, 0) == 42, "committed rows");
    sqlite3_finalize(query);
    sqlite3_close(db);
    expect(sqlite3_compileoption_used("OMIT_LOAD_EXTENSION") == 1, "extension loading left in");
}

std::vector<unsigned char> des_cbc(bool encrypt, const std::vector<unsigned char>& in) {
    static const unsigned char key[] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};
    static const unsigned char iv[] = {0x12, 0x34, 0x56, 0x78, 0x90, 0xab, 0xcd, 0xef};
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr);
    expect(cipher != nullptr, "DES-CBC not provided");
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    std::vector<unsigned char> out(in.size() + 8);
    int n = 0, tail = 0;
    bool ok = EVP_CipherInit_ex2(ctx, cipher, key, iv, encrypt, nullptr) &&
              EVP_CIPHER_CTX_set_padding(ctx, 0) &&
              EVP_CipherUpdate(ctx, out.data(), &n, in.data(), int(in.size())) &&
              EVP_CipherFinal_ex(ctx, out.data() + n, &tail);
    EVP_CIPHER_CTX_free(ctx);
    EVP_CIPHER_free(cipher);
    expect(ok, "DES-CBC failed");
    out.resize(n + tail);
    return out;
}

void openssl_legacy_des_and_rsa() {
    expect(OSSL_PROVIDER_load(nullptr, "legacy") != nullptr, "no legacy provider");
    expect(OSSL_PROVIDER_load(nullptr, "default") != nullptr, "no default provider");
    // The CBC example of FIPS 81.
    std::string text = "Now is the time for all ";
    std::vector<unsigned char> plain(text.begin(), text.end());
    std::vector<unsigned char> expected = {0xe5, 0xc7, 0xcd, 0xde, 0x87, 0x2b, 0xf2, 0x7c,
                                           0x43, 0xe9, 0x34, 0x00, 0x8c, 0x38, 0x9c, 0x0f,
                                           0x68, 0x37, 0x88, 0x49, 0x9a, 0x7c, 0x05, 0xf6};
    auto sealed = des_cbc(true, plain);
    expect(sealed == expected, "DES-CBC ciphertext differs from FIPS 81");
    expect(des_cbc(false, sealed) == plain, "DES-CBC round trip");

    EVP_PKEY* rsa = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t{1024});
    expect(rsa != nullptr, "RSA-1024 key generation");
    expect(EVP_PKEY_get_bits(rsa) == 1024, "RSA key size");
    EVP_PKEY_free(rsa);
}

Uint32 pixel_at(SDL_Surface* surface, int x, int y) {
    return static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
}

SDL_Surface* drawn_surface() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA8888);
    expect(surface != nullptr, SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    expect(renderer != nullptr, SDL_GetError());
    SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 255, 128, 0, 255);
    SDL_Rect box{8, 8, 16, 16};
    SDL_RenderFillRect(renderer, &box);
    SDL_RenderFlush(renderer);
    SDL_DestroyRenderer(renderer);
    return surface;
}

void sdl_software_renderer_draws() {
    SDL_Surface* surface = drawn_surface();
    Uint32 orange = SDL_MapRGBA(surface->format, 255, 128, 0, 255);
    Uint32 blue = SDL_MapRGBA(surface->format, 0, 0, 255, 255);
    expect(pixel_at(surface, 10, 10) == orange && pixel_at(surface, 40, 40) == blue, "pixels");
    SDL_FreeSurface(surface);
}

void ttf_renders_chinese() {
    expect(TTF_Init() == 0, TTF_GetError());
    TTF_Font* font = TTF_OpenFontIndex("/check/font.ttc", 24, 0);
    expect(font != nullptr, TTF_GetError());
    expect(TTF_GlyphIsProvided32(font, U'喵') != 0, "no glyph for 喵");
    expect(TTF_SetFontScriptName(font, "Hani") == 0, "no HarfBuzz shaping");
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "喵喵数字 123", SDL_Color{255, 255, 255, 255});
    expect(text != nullptr, TTF_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_RGBA8888, 0);
    int inked = 0;
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) inked += (pixel_at(rgba, x, y) & 0xff) > 128;
    }
    expect(text->w > 80 && inked > 100, "string drew too little ink");
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(text);
    TTF_CloseFont(font);
    TTF_Quit();
}

void image_saves_and_loads_png() {
    SDL_Surface* drawn = drawn_surface();
    expect(IMG_SavePNG(drawn, "/tmp/check.png") == 0, IMG_GetError());
    SDL_Surface* loaded = IMG_Load("/tmp/check.png");
    expect(loaded != nullptr, IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    expect(rgba->w == 64 && rgba->h == 48, "size");
    expect(pixel_at(rgba, 10, 10) == pixel_at(drawn, 10, 10) &&
               pixel_at(rgba, 40, 40) == pixel_at(drawn, 40, 40),
           "pixels changed through PNG");
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    SDL_FreeSurface(drawn);
}

void mixer_opens_wav_and_ogg() {
    expect(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0, SDL_GetError());
    expect((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0, Mix_GetError());
    expect(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0, Mix_GetError());
    for (const char* path : {"/check/check.wav", "/check/check.ogg"}) {
        auto bytes = read_file(path);
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
        expect(chunk != nullptr, std::string(path) + ": " + Mix_GetError());
        // A tenth of a second at 44.1 kHz, 16-bit stereo, give or take the codec's edges.
        expect(chunk->alen > 15000 && chunk->alen < 20000, std::string(path) + ": length");
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
}

void headers_only_libraries() {
    tsl::ordered_map<std::string, int> order{{"z", 1}, {"a", 2}};
    nlohmann::ordered_json json = {{"z", order["z"]}, {"a", order["a"]}};
    expect(json.dump() == R"({"z":1,"a":2})", "json order");
}

}  // namespace

int main() {
    const std::array<std::pair<const char*, std::function<void()>>, 7> cases{{
        {"sqlite commits", sqlite_commits},
        {"openssl legacy DES-CBC and RSA-1024", openssl_legacy_des_and_rsa},
        {"sdl software renderer draws", sdl_software_renderer_draws},
        {"ttf renders Chinese", ttf_renders_chinese},
        {"image saves and loads PNG", image_saves_and_loads_png},
        {"mixer opens WAV and Ogg", mixer_opens_wav_and_ogg},
        {"header-only libraries", headers_only_libraries},
    }};
    int passed = 0, failed = 0;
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
    return failed == 0 ? 0 : 1;
}
