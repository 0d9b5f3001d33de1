/*
 * Decodes a clip held in memory into RGBA pictures and interleaved audio samples through FFmpeg.
 * Open sets up the demuxer, the video codec and the pixel converter; NextFrame then pulls pictures
 * one by one, feeding packets when the codec asks for more, and Rewind takes codec and demuxer
 * back to the start. DecodeAudio builds a second demuxer and codec over the same bytes and returns
 * the track in one piece.
 */
#include "platform/services/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

namespace veredicto {

// Reads the clip's bytes through a custom I/O context, so nothing touches the file system.
struct VideoDecoder::Io {
    std::shared_ptr<const Bytes> bytes;
    int64_t pos = 0;

    static int Read(void* opaque, uint8_t* buf, int size) {
        Io& io = *static_cast<Io*>(opaque);
        const int64_t left = static_cast<int64_t>(io.bytes->size()) - io.pos;
        // FFmpeg expects AVERROR_EOF at the end, not 0. With 100 bytes left and 32768 asked for,
        // one call returns 100 and the next one ends here.
        if (left <= 0) return AVERROR_EOF;
        const int n = static_cast<int>(std::min<int64_t>(left, size));
        std::memcpy(buf, io.bytes->data() + io.pos, static_cast<size_t>(n));
        io.pos += n;
        return n;
    }
    static int64_t Seek(void* opaque, int64_t offset, int whence) {
        Io& io = *static_cast<Io*>(opaque);
        const int64_t size = static_cast<int64_t>(io.bytes->size());
        // A query for the total length, not a move, so pos stays as it is.
        if (whence == AVSEEK_SIZE) return size;
        int64_t to = offset;
        // AVSEEK_FORCE may be mixed into whence as a flag; left in, it would keep SEEK_CUR and
        // SEEK_END from matching.
        switch (whence & ~AVSEEK_FORCE) {
            case SEEK_CUR:
                to = io.pos + offset;
                break;
            case SEEK_END:
                to = size + offset;
                break;
            default:
                break;
        }
        // The end itself is a valid position, where the next read reports the end of data. A
        // refused seek leaves pos unchanged.
        if (to < 0 || to > size) return -1;
        io.pos = to;
        return to;
    }
};

namespace {

constexpr int kIoBufferSize = 32 * 1024;

struct Demuxer {
    AVIOContext* avio = nullptr;
    AVFormatContext* format = nullptr;

    // avformat_close_input does not free an I/O context supplied by the caller, so that is
    // released separately, and after the format that points to it.
    ~Demuxer() {
        if (format) avformat_close_input(&format);
        if (avio) {
            // Freed through the context because FFmpeg may have replaced the buffer it was given.
            av_freep(&avio->buffer);
            avio_context_free(&avio);
        }
    }
};

// FFmpeg keeps the io pointer, so io must outlive d. After a failure, whatever was already built
// stays in d for its destructor.
bool OpenDemuxer(Demuxer& d, void* io, int (*read)(void*, uint8_t*, int), int64_t (*seek)(void*, int64_t, int),
                 std::string* error) {
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferSize));
    d.avio = avio_alloc_context(buffer, kIoBufferSize, 0, io, read, nullptr, seek);
    d.format = avformat_alloc_context();
    if (!d.avio || !d.format) {
        if (error) *error = "out of memory";
        return false;
    }
    d.format->pb = d.avio;
    if (avformat_open_input(&d.format, nullptr, nullptr, nullptr) < 0) {
        d.format = nullptr;  // freed by the failed open
        if (error) *error = "not a video container";
        return false;
    }
    if (avformat_find_stream_info(d.format, nullptr) < 0) {
        if (error) *error = "no stream information";
        return false;
    }
    return true;
}

// The caller owns the result and frees it with avcodec_free_context. Null covers both an unknown
// codec and one that would not open.
AVCodecContext* OpenCodec(AVStream* stream) {
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) return nullptr;
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    if (!ctx) return nullptr;
    if (avcodec_parameters_to_context(ctx, stream->codecpar) < 0 || avcodec_open2(ctx, codec, nullptr) < 0) {
        avcodec_free_context(&ctx);
        return nullptr;
    }
    return ctx;
}

// These formats are packed, with the channels interleaved in one buffer, which is why DecodeAudio
// can pass a single output pointer.
AVSampleFormat ToAv(VideoDecoder::SampleFormat format) {
    switch (format) {
        case VideoDecoder::SampleFormat::S32:
            return AV_SAMPLE_FMT_S32;
        case VideoDecoder::SampleFormat::F32:
            return AV_SAMPLE_FMT_FLT;
        case VideoDecoder::SampleFormat::U8:
            return AV_SAMPLE_FMT_U8;
        default:
            return AV_SAMPLE_FMT_S16;
    }
}

}  // namespace

struct VideoDecoder::Context {
    // Must stay declared before demux: members are destroyed in reverse order, and the demuxer
    // holds this object's address.
    Io io;
    Demuxer demux;
    AVCodecContext* codec = nullptr;
    SwsContext* sws = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int stream = -1;
    double timeBase = 0.0;
    // Set once the codec has been told that no more packets will come.
    bool draining = false;

    ~Context() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        if (sws) sws_freeContext(sws);
        if (codec) avcodec_free_context(&codec);
    }
};

std::unique_ptr<VideoDecoder> VideoDecoder::Open(std::shared_ptr<const Bytes> bytes, std::string* error) {
    if (!bytes || bytes->empty()) {
        if (error) *error = "no clip";
        return nullptr;
    }
    std::unique_ptr<VideoDecoder> decoder(new VideoDecoder());
    decoder->bytes_ = bytes;
    decoder->ctx_ = std::make_unique<Context>();
    Context& c = *decoder->ctx_;
    c.io.bytes = bytes;
    if (!c.packet || !c.frame) {
        if (error) *error = "out of memory";
        return nullptr;
    }
    if (!OpenDemuxer(c.demux, &c.io, &Io::Read, &Io::Seek, error)) return nullptr;
    AVFormatContext* format = c.demux.format;
    c.stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (c.stream < 0) {
        if (error) *error = "no video track";
        return nullptr;
    }
    // A clip without sound is no error: the index is then negative and DecodeAudio returns
    // nothing.
    decoder->audioStream_ = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    AVStream* stream = format->streams[c.stream];
    c.codec = OpenCodec(stream);
    if (!c.codec || c.codec->width <= 0 || c.codec->height <= 0) {
        if (error) *error = "no decoder for the video track";
        return nullptr;
    }
    // Seconds per timestamp tick: with a time base of 1/1000, a timestamp of 2500 means 2.5
    // seconds.
    c.timeBase = av_q2d(stream->time_base);
    decoder->width_ = c.codec->width;
    decoder->height_ = c.codec->height;
    // The container's duration comes first, in microseconds, so 2500000 is 2.5 seconds; the
    // track's own duration counts in its time base instead.
    if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
        decoder->length_ = static_cast<double>(format->duration) / AV_TIME_BASE;
    else if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        decoder->length_ = static_cast<double>(stream->duration) * c.timeBase;
    // Source and target have the same size, so only the pixel format changes.
    c.sws = sws_getContext(c.codec->width, c.codec->height, c.codec->pix_fmt, c.codec->width, c.codec->height,
                           AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!c.sws) {
        if (error) *error = "cannot convert the video's pixels";
        return nullptr;
    }
    return decoder;
}

// Defined here, where Context is a complete type and can be deleted.
VideoDecoder::~VideoDecoder() = default;

// False means the end or a decoding error alike, and leaves out and seconds untouched.
bool VideoDecoder::NextFrame(Picture& out, double& seconds) {
    Context& c = *ctx_;
    for (;;) {
        const int got = avcodec_receive_frame(c.codec, c.frame);
        if (got == 0) {
            // A picture of the right size is reused, so a caller passing the same one back avoids
            // an allocation per frame.
            if (out.Width() != width_ || out.Height() != height_) out = Picture(width_, height_);
            uint8_t* dst[4] = {out.Pixels().data(), nullptr, nullptr, nullptr};
            // Four bytes per pixel and no padding: a width of 640 gives rows of 2560 bytes.
            int dstStride[4] = {width_ * 4, 0, 0, 0};
            sws_scale(c.sws, c.frame->data, c.frame->linesize, 0, height_, dst, dstStride);
            const int64_t pts = c.frame->best_effort_timestamp;
            seconds = pts == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(pts) * c.timeBase;
            av_frame_unref(c.frame);
            return true;
        }
        if (got == AVERROR_EOF) return false;
        if (got != AVERROR(EAGAIN)) return false;
        if (c.draining) return false;
        // Feed the decoder the next packet of the video track.
        for (;;) {
            const int read = av_read_frame(c.demux.format, c.packet);
            if (read < 0) {
                c.draining = true;
                // A null packet starts draining, so frames the codec held back for reordering
                // still come out. A read error is treated like the end of the clip.
                avcodec_send_packet(c.codec, nullptr);
                break;
            }
            // Noted before av_packet_unref, which resets the packet's fields. Packets of other
            // tracks are dropped until one video packet has been sent, then the codec is asked
            // again.
            const bool ours = c.packet->stream_index == c.stream;
            if (ours) avcodec_send_packet(c.codec, c.packet);
            av_packet_unref(c.packet);
            if (ours) break;
        }
    }
}

bool VideoDecoder::Rewind() {
    Context& c = *ctx_;
    c.draining = false;
    // Discards frames from the old position and ends the drained state, in which the codec would
    // accept no more packets.
    avcodec_flush_buffers(c.codec);
    return av_seek_frame(c.demux.format, c.stream, 0, AVSEEK_FLAG_BACKWARD) >= 0;
}

std::vector<uint8_t> VideoDecoder::DecodeAudio(int32_t rate, int32_t channels, SampleFormat format) const {
    std::vector<uint8_t> out;
    if (audioStream_ < 0 || rate <= 0 || channels <= 0) return out;
    // A demuxer of its own, so the video's position is left alone.
    Io io{bytes_, 0};
    // Declared after io so that it is destroyed first, while the address it holds is still valid.
    Demuxer demux;
    if (!OpenDemuxer(demux, &io, &Io::Read, &Io::Seek, nullptr)) return out;
    AVCodecContext* codec = OpenCodec(demux.format->streams[audioStream_]);
    if (!codec) return out;
    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, channels);
    const AVSampleFormat outFormat = ToAv(format);
    SwrContext* swr = nullptr;
    if (swr_alloc_set_opts2(&swr, &outLayout, outFormat, rate, &codec->ch_layout, codec->sample_fmt,
                            codec->sample_rate, 0, nullptr) < 0 ||
        swr_init(swr) < 0) {
        swr_free(&swr);
        avcodec_free_context(&codec);
        return out;
    }
    const int bytesPerFrame = av_get_bytes_per_sample(outFormat) * channels;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    auto drain = [&] {
        while (avcodec_receive_frame(codec, frame) == 0) {
            // An upper bound that includes samples the resampler has buffered. The output grows by
            // that much and is then cut to what was made: at 4 bytes per frame, a bound of 1100
            // and 1024 made, it grows by 4400 and keeps 4096.
            const int most = swr_get_out_samples(swr, frame->nb_samples);
            const size_t at = out.size();
            out.resize(at + static_cast<size_t>(most) * bytesPerFrame);
            // Taken after the resize, which may move the storage.
            uint8_t* dst = out.data() + at;
            const int made = swr_convert(swr, &dst, most, const_cast<const uint8_t**>(frame->extended_data),
                                         frame->nb_samples);
            out.resize(at + static_cast<size_t>(std::max(made, 0)) * bytesPerFrame);
            av_frame_unref(frame);
        }
    };
    while (av_read_frame(demux.format, packet) >= 0) {
        if (packet->stream_index == audioStream_ && avcodec_send_packet(codec, packet) >= 0) drain();
        av_packet_unref(packet);
    }
    // Tells the codec the track is over, so the last drain also gets the frames it was holding.
    avcodec_send_packet(codec, nullptr);
    drain();
    // What the resampler still holds.
    for (;;) {
        const size_t at = out.size();
        out.resize(at + 4096 * static_cast<size_t>(bytesPerFrame));
        uint8_t* dst = out.data() + at;
        // Null input asks for the buffered remainder, up to 4096 frames a round, until none is
        // left; an error also ends the loop and adds nothing.
        const int made = swr_convert(swr, &dst, 4096, nullptr, 0);
        out.resize(at + static_cast<size_t>(std::max(made, 0)) * bytesPerFrame);
        if (made <= 0) break;
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    swr_free(&swr);
    avcodec_free_context(&codec);
    av_channel_layout_uninit(&outLayout);
    return out;
}

}  // namespace veredicto
