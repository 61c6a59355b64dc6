/*
 * Turns interleaved floats into an Ogg Vorbis file. writeOgg sets up the encoder and the Ogg
 * stream, writes three header packets, then feeds audio in chunks and drains finished blocks
 * through packets to pages, which put writes. From the headers on, a write error only clears ok:
 * encoding runs on without further writes, so cleanup has a single path, and a partial file stays
 * on disk.
 */
#include "OggWriter.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

namespace sfx {

namespace {
bool put(std::FILE* f, const ogg_page& pg) {
    return std::fwrite(pg.header, 1, pg.header_len, f) == std::size_t(pg.header_len) &&
           std::fwrite(pg.body, 1, pg.body_len, f) == std::size_t(pg.body_len);
}
}  // namespace

bool writeOgg(const std::string& path, const std::vector<float>& interleaved, int channels,
              int rate, float quality, int serial, std::string* error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        std::fclose(f);
        if (error) *error = "the encoder refused its settings";
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);

    bool ok = true;
    ogg_packet h0, h1, h2;
    vorbis_analysis_headerout(&vd, &vc, &h0, &h1, &h2);
    ogg_stream_packetin(&os, &h0);
    ogg_stream_packetin(&os, &h1);
    ogg_stream_packetin(&os, &h2);
    // Flushing forces the headers out now, so that audio starts on a fresh page, as Vorbis in Ogg
    // requires.
    ogg_page pg;
    while (ogg_stream_flush(&os, &pg) != 0) ok = ok && put(f, pg);

    const long frames = long(interleaved.size() / channels);
    constexpr long kChunk = 1024;
    long pos = 0;
    bool eos = false;
    while (!eos) {
        // For 2500 frames this gives 1024, 1024, 452, then 0, which tells the encoder the stream
        // is over.
        const long n = std::min(kChunk, frames - pos);
        if (n > 0) {
            float** buf = vorbis_analysis_buffer(&vd, int(n));
            for (long i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buf[c][i] = interleaved[std::size_t(pos + i) * channels + c];
            vorbis_analysis_wrote(&vd, int(n));
            pos += n;
        } else {
            vorbis_analysis_wrote(&vd, 0);
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &pg) != 0) {
                    ok = ok && put(f, pg);
                    // Checked whatever ok says, so the loop ends after a write error too.
                    if (ogg_page_eos(&pg)) eos = true;
                }
            }
        }
    }
    // vi goes last because vd refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // fclose comes first in the test so it runs even after an error; it also reports buffered data
    // that could not be written out.
    ok = std::fclose(f) == 0 && ok;
    if (!ok && error) *error = "write error on " + path;
    return ok;
}

}  // namespace sfx
