/*
 * Turns a buffer of float samples into the bytes of a sound file and puts such bytes on disk.
 * WavBytes and OggBytes each build the whole file in a string, so an encoding failure is thrown
 * before WriteFile touches the folder. The Ogg path hands samples to libvorbis, collects the
 * packets it yields, and lets libogg gather these into pages that are appended to the string.
 */
#include "sound_files.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace sfxgen {

namespace {
// Vorbis quality -0.1..1; 0.3 keeps the bells clean at this rate and about 50 kbit/s.
constexpr float kVorbisQuality = 0.3f;

// Least significant byte first, as RIFF requires, whatever the host's own byte order: 22050
// (0x5622) in 4 bytes becomes 22 56 00 00.
void Put(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// The clamp comes before the cast because a louder sample would wrap to the other sign: 1.5 gives
// 32767 instead of a negative number, and -1 gives -32767.
std::int16_t Pcm(float v) {
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

// The page only points into the stream's buffers, which later calls on the stream reuse, so its
// bytes are copied at once.
void Append(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

// libvorbis's structures need their clear calls whichever way we leave.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // True once dsp, block and stream are initialised. If the encoder refuses the settings,
    // OggBytes throws before that, and the destructor must leave those three alone.
    bool started = false;
    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    // Clears in the reverse order of set-up: the block belongs to the dsp state, which in turn
    // refers to info, so info goes last.
    ~Encoder() {
        if (started) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};
}  // namespace

std::string WavBytes(const Samples& samples) {
    const auto data = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out += "RIFF";
    // Counts the bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the data
    // chunk's header, then the data. 1000 samples give 2036.
    Put(out, 36 + data, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, kRate, 4);
    Put(out, kRate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out += "data";
    Put(out, data, 4);
    // Going through 16 unsigned bits keeps the two's complement of a negative sample: -1 is
    // written as ff ff.
    for (float v : samples) Put(out, static_cast<std::uint16_t>(Pcm(v)), 2);
    return out;
}

std::string OggBytes(const Samples& samples, std::uint32_t serial, const Tags& tags) {
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, 1, kRate, kVorbisQuality) != 0)
        throw SoundFileError("the Vorbis encoder refuses mono at " + std::to_string(kRate) + " Hz");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, static_cast<int>(serial));
    e.started = true;
    // Tags must be in place before the header call below, which builds the comment packet from
    // them.
    for (const auto& [tag, value] : tags) vorbis_comment_add_tag(&e.comment, tag.c_str(), value.c_str());

    std::string out;
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &id);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    // Flushing, unlike pageout, forces out a page that is not full, so the audio begins on a fresh
    // page after the headers, as Vorbis in Ogg requires.
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page) != 0) Append(out, page);

    // Takes every block the encoder can complete so far through analysis and bitrate management
    // into packets. Pageout holds packets back until a page has filled or the stream ends, so a
    // call may append nothing.
    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
                ogg_stream_packetin(&e.stream, &packet);
                while (ogg_stream_pageout(&e.stream, &page) != 0) Append(out, page);
            }
        }
    };
    constexpr std::size_t kChunk = 1024;
    for (std::size_t at = 0; at < samples.size(); at += kChunk) {
        const std::size_t n = std::min(kChunk, samples.size() - at);
        // The encoder lends room for n samples and must then be told how many were filled. 2500
        // samples go in as 1024, 1024 and 452.
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
        std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(at), n, buffer[0]);
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
        drain();
    }
    vorbis_analysis_wrote(&e.dsp, 0);  // the end of the stream
    // The end mark makes the encoder release the samples it was holding back for later blocks; the
    // flush after this writes whatever page is left.
    drain();
    while (ogg_stream_flush(&e.stream, &page) != 0) Append(out, page);
    return out;
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) throw SoundFileError("cannot create " + file.parent_path().string() + ": " + ec.message());
    std::filesystem::path temp = file;
    temp += ".part";
    {
        // The block closes the stream before the rename, and the explicit flush brings out a write
        // error that would otherwise surface only in the destructor, unseen.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush())
            throw SoundFileError("cannot write " + temp.string());
    }
    std::filesystem::rename(temp, file, ec);
    if (ec)
        throw SoundFileError("cannot rename " + temp.string() + " to " + file.string() + ": " + ec.message());
}

}  // namespace sfxgen
