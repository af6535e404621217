// Music is written as Ogg Vorbis: the game streams it instead of holding the decoded
// samples, and a track weighs a tenth of its WAV.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "synth.h"

namespace assetc {

namespace {

// The encoder's state, released in the order libvorbis wants whatever way we leave.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    bool dspReady = false, streamReady = false;
    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (streamReady) ogg_stream_clear(&stream);
        if (dspReady) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

bool writePage(std::FILE* f, const ogg_page& page) {
    return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f) ==
               static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f) == static_cast<size_t>(page.body_len);
}

// Moves every finished block of the encoder into pages of the file.
bool drain(Encoder& e, std::FILE* f) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
            ogg_stream_packetin(&e.stream, &packet);
            while (ogg_stream_pageout(&e.stream, &page))
                if (!writePage(f, page)) return false;
        }
    }
    return true;
}

}  // namespace

bool writeOgg(const std::string& path, const std::vector<float>& samples, int serial, float quality) {
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, 1, kSampleRate, quality) != 0) return false;
    vorbis_comment_add_tag(&e.comment, "ENCODER", "assetc");
    if (vorbis_analysis_init(&e.dsp, &e.info) != 0) return false;
    vorbis_block_init(&e.dsp, &e.block);
    e.dspReady = true;
    ogg_stream_init(&e.stream, serial);  // a fixed serial keeps the build repeatable
    e.streamReady = true;

    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) return false;
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &id);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page))  // the headers stand on pages of their own
        if (!writePage(file.get(), page)) return false;

    constexpr size_t kChunk = 4096;
    for (size_t at = 0; at < samples.size(); at += kChunk) {
        const size_t n = std::min(kChunk, samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
        std::copy(samples.begin() + static_cast<long>(at), samples.begin() + static_cast<long>(at + n), buffer[0]);
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
        if (!drain(e, file.get())) return false;
    }
    vorbis_analysis_wrote(&e.dsp, 0);  // end of stream
    if (!drain(e, file.get())) return false;
    while (ogg_stream_flush(&e.stream, &page))
        if (!writePage(file.get(), page)) return false;
    return std::fflush(file.get()) == 0;
}

}  // namespace assetc
