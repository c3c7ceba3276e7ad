/*
 * Decodes Ogg Vorbis and WAV files to floats and passes them through an SDL audio stream, which
 * converts rate, channels and sample format. A short sound is decoded to its end and then taken
 * out of the converter in one go; a stream decodes only as much as each read asks for and keeps
 * the surplus in the converter. Encoding runs the other way: the caller's blocks are regrouped
 * into even pieces, coded by libvorbis and written page by page to a temporary file, which gets
 * its real name only when everything succeeded.
 */
#include "desktop/audio/sound_files.h"

#include <SDL.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

#include "desktop/owned.h"

namespace desktop {
namespace {

constexpr std::size_t READ_FRAMES = 4096;
constexpr float VORBIS_QUALITY = 0.5f;

using AudioStream = Owned<SDL_AudioStream, SDL_FreeAudioStream>;
using File = Owned<SDL_RWops, SDL_RWclose>;

// Decoded samples of a file, as floats in the file's own rate and channels.
class Source {
 public:
  // An implementation may give fewer frames than asked before its end, so callers go on until they
  // get 0. A failed read gives 0 too.
  virtual ~Source() = default;
  virtual long Read(float* interleaved, long frames) = 0;  // 0 at the end
  virtual bool Rewind() = 0;
  virtual long Frames() const = 0;

  // Filled in by a successful Open, which refuses values that are not positive; buffers and
  // converters are sized by them.
  int channels = 0;
  int rate = 0;
};

class VorbisSource : public Source {
 public:
  bool Open(const std::string& file) {
    if (ov_fopen(file.c_str(), &file_) != 0) return false;
    // Set before the checks below, since from here on the destructor must clear the file even if
    // Open returns false.
    open_ = true;
    const vorbis_info* info = ov_info(&file_, -1);
    channels = info->channels;
    rate = static_cast<int>(info->rate);
    return channels > 0 && rate > 0;
  }
  ~VorbisSource() override {
    if (open_) ov_clear(&file_);
  }

  long Read(float* interleaved, long frames) override {
    float** pcm = nullptr;
    int section = 0;
    // The library hands out its own buffers, one per channel, so the samples are copied into
    // interleaved order: in stereo, the right sample of frame 3 lands at 3 * 2 + 1 = 7.
    const long got = ov_read_float(&file_, &pcm, static_cast<int>(frames), &section);
    if (got <= 0) return 0;
    for (long i = 0; i < got; ++i) {
      for (int c = 0; c < channels; ++c) interleaved[i * channels + c] = pcm[c][i];
    }
    return got;
  }
  bool Rewind() override { return ov_pcm_seek(&file_, 0) == 0; }
  long Frames() const override {
    // The library's function takes a pointer to non-const, hence the cast; -1 asks for the total
    // of the whole file.
    return static_cast<long>(ov_pcm_total(const_cast<OggVorbis_File*>(&file_), -1));
  }

 private:
  OggVorbis_File file_{};
  bool open_ = false;
};

// Plain 16-bit or float WAV files. Others are left to SDL, and read whole.
class WavSource : public Source {
 public:
  bool Open(const std::string& file) {
    file_.reset(SDL_RWFromFile(file.c_str(), "rb"));
    char head[12];
    if (!file_ || SDL_RWread(file_.get(), head, 1, 12) != 12 || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0)
      return false;
    // Walks the chunks until the sample data, leaving the file at the first sample. The format
    // chunk has to come first, or channels is still 0 and the file is refused.
    for (char tag[4]; SDL_RWread(file_.get(), tag, 1, 4) == 4;) {
      const Uint32 size = SDL_ReadLE32(file_.get());
      // Chunks are padded to an even length: one of 5 bytes is followed by the next after 6.
      const Sint64 next = SDL_RWtell(file_.get()) + size + (size & 1);
      if (std::memcmp(tag, "fmt ", 4) == 0 && size >= 16) {
        const Uint16 format = SDL_ReadLE16(file_.get());
        channels = SDL_ReadLE16(file_.get());
        rate = static_cast<int>(SDL_ReadLE32(file_.get()));
        // Skips the byte rate (4 bytes) and the block size (2 bytes), which follow from the other
        // fields.
        SDL_RWseek(file_.get(), 6, RW_SEEK_CUR);
        const Uint16 bits = SDL_ReadLE16(file_.get());
        is_float_ = format == 3 && bits == 32;
        if (!(format == 1 && bits == 16) && !is_float_) return false;
      } else if (std::memcmp(tag, "data", 4) == 0) {
        data_ = SDL_RWtell(file_.get());
        // Bytes over bytes per frame: 4000 bytes of 16-bit stereo are 4000 / (2 * 2) = 1000
        // frames.
        frames_ = channels ? size / (channels * (is_float_ ? 4 : 2)) : 0;
        left_ = frames_;
        return channels > 0 && rate > 0;
      }
      SDL_RWseek(file_.get(), next, RW_SEEK_SET);
    }
    return false;
  }

  long Read(float* interleaved, long frames) override {
    // Bounded by what is left of the data chunk, so that chunks behind it are not played as sound.
    const long wanted = std::min(frames, left_);
    if (wanted <= 0) return 0;
    const long values = wanted * channels;
    if (is_float_) {
      if (SDL_RWread(file_.get(), interleaved, 4, values) != static_cast<std::size_t>(values)) return 0;
    } else {
      buffer_.resize(values);
      if (SDL_RWread(file_.get(), buffer_.data(), 2, values) != static_cast<std::size_t>(values)) return 0;
      // WAV samples are little-endian, hence the swap on other machines. Dividing by 32768 maps
      // -32768 to -1 and 16384 to 0.5.
      for (long i = 0; i < values; ++i)
        interleaved[i] = static_cast<Sint16>(SDL_SwapLE16(buffer_[i])) / 32768.0f;
    }
    left_ -= wanted;
    return wanted;
  }
  bool Rewind() override {
    // Both the count and the position go back, the latter to the first sample and not to the start
    // of the file, where the header is.
    left_ = frames_;
    return SDL_RWseek(file_.get(), data_, RW_SEEK_SET) == data_;
  }
  long Frames() const override { return frames_; }

 private:
  File file_;
  Sint64 data_ = 0;
  long frames_ = 0;
  long left_ = 0;
  bool is_float_ = false;
  std::vector<Uint16> buffer_;
};

// The ending decides the reader: a broken .ogg is not tried as WAV, while any other name is. Null
// when the reader refuses the file.
std::unique_ptr<Source> OpenSource(const std::string& file) {
  if (file.ends_with(".ogg")) {
    auto source = std::make_unique<VorbisSource>();
    if (source->Open(file)) return source;
  } else if (auto source = std::make_unique<WavSource>(); source->Open(file)) {
    return source;
  }
  return nullptr;
}

// Takes floats in the source's own layout, so the source must be open already. Null when SDL
// cannot make the conversion.
AudioStream Converter(const Source& source, SDL_AudioFormat format, int channels, int rate) {
  return AudioStream(SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(source.channels), source.rate,
                                        format, static_cast<Uint8>(channels), rate));
}

class FileStream : public Stream {
 public:
  FileStream(std::unique_ptr<Source> source, AudioStream converter, bool loop)
      : source_(std::move(source)), converter_(std::move(converter)), loop_(loop) {}

  int Read(float* stereo, int frames) override {
    const int bytes = frames * 2 * static_cast<int>(sizeof(float));
    // One decoded piece may yield too little after resampling, so pieces are added until the
    // request is covered.
    while (!ended_ && SDL_AudioStreamAvailable(converter_.get()) < bytes) {
      decoded_.resize(READ_FRAMES * source_->channels);
      const long got = source_->Read(decoded_.data(), READ_FRAMES);
      if (got > 0) {
        // At the end of a pass a looping stream rewinds and goes round again. The first empty read
        // sets empty_pass_; if the next read is empty as well, the stream ends instead of spinning
        // here for ever.
        SDL_AudioStreamPut(converter_.get(), decoded_.data(),
                           static_cast<int>(got * source_->channels * sizeof(float)));
      } else if (!loop_ || !source_->Rewind() || std::exchange(empty_pass_, true)) {
        // Brings out the samples the resampler holds back. Done only at the real end: between
        // passes the same converter runs on, so the loop joins without a break.
        SDL_AudioStreamFlush(converter_.get());
        ended_ = true;
      }
      if (got > 0) empty_pass_ = false;
    }
    // SDL answers in bytes, or -1 on failure, which becomes 0 frames.
    const int got = SDL_AudioStreamGet(converter_.get(), stereo, bytes);
    return std::max(got, 0) / (2 * static_cast<int>(sizeof(float)));
  }

  // The length of a single pass, in the file's own rate, even when the stream loops.
  double Seconds() const override { return 1.0 * source_->Frames() / source_->rate; }

 private:
  std::unique_ptr<Source> source_;
  AudioStream converter_;
  bool loop_;
  bool ended_ = false;
  bool empty_pass_ = false;  // a rewind that gave nothing: the file is empty
  std::vector<float> decoded_;
};

// For WAV encodings that WavSource refuses. SDL loads the whole file into a buffer of its own,
// which is freed whether or not the conversion works; a failed one leaves the clip empty and gives
// null.
std::unique_ptr<Clip> ReadWithSdl(const std::string& file, int rate) {
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &length)) return nullptr;
  const int channels = std::min<int>(spec.channels, 2);
  AudioStream converter(SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                           static_cast<Uint8>(channels), rate));
  auto clip = std::make_unique<Clip>();
  clip->channels = channels;
  if (converter && SDL_AudioStreamPut(converter.get(), buffer, static_cast<int>(length)) == 0 &&
      SDL_AudioStreamFlush(converter.get()) == 0) {
    clip->samples.resize(SDL_AudioStreamAvailable(converter.get()) / 2);
    SDL_AudioStreamGet(converter.get(), clip->samples.data(), static_cast<int>(clip->samples.size() * 2));
  }
  SDL_FreeWAV(buffer);
  return clip->samples.empty() ? nullptr : std::move(clip);
}

}  // namespace

std::unique_ptr<Clip> ReadClip(const std::string& file, int rate) {
  const std::unique_ptr<Source> source = OpenSource(file);
  if (!source) return file.ends_with(".wav") ? ReadWithSdl(file, rate) : nullptr;
  // Mono stays mono, which takes half the memory; more than two channels are brought down to two.
  const int channels = std::min(source->channels, 2);
  const AudioStream converter = Converter(*source, AUDIO_S16SYS, channels, rate);
  if (!converter) return nullptr;
  std::vector<float> decoded(READ_FRAMES * source->channels);
  for (long got; (got = source->Read(decoded.data(), READ_FRAMES)) > 0;)
    SDL_AudioStreamPut(converter.get(), decoded.data(),
                       static_cast<int>(got * source->channels * sizeof(float)));
  // Must come before the size is asked for, or the tail still held in the resampler would be
  // missing from the clip.
  SDL_AudioStreamFlush(converter.get());
  auto clip = std::make_unique<Clip>();
  clip->channels = channels;
  clip->samples.resize(SDL_AudioStreamAvailable(converter.get()) / 2);
  SDL_AudioStreamGet(converter.get(), clip->samples.data(), static_cast<int>(clip->samples.size() * 2));
  return clip->samples.empty() ? nullptr : std::move(clip);
}

// Always gives stereo floats, whatever the file holds. There is no fallback to SDL's loader here,
// so a WAV must be 16-bit or float.
std::unique_ptr<Stream> OpenStream(const std::string& file, int rate, bool loop) {
  std::unique_ptr<Source> source = OpenSource(file);
  if (!source) return nullptr;
  AudioStream converter = Converter(*source, AUDIO_F32SYS, 2, rate);
  if (!converter) return nullptr;
  return std::make_unique<FileStream>(std::move(source), std::move(converter), loop);
}

bool WriteOgg(const std::string& file, int rate, const std::function<bool(const SoundBlocks&)>& play) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 2, rate, VORBIS_QUALITY) != 0) {
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state ogg;
  ogg_stream_init(&ogg, 1);

  const std::string part = file + ".part";
  std::ofstream out(part, std::ios::binary | std::ios::trunc);
  ogg_page page;
  // Without flush only pages that are full are written; with it the packets still waiting go out
  // as a short page.
  const auto write_pages = [&](bool flush) {
    while (flush ? ogg_stream_flush(&ogg, &page) : ogg_stream_pageout(&ogg, &page)) {
      out.write(reinterpret_cast<const char*>(page.header), page.header_len);
      out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }
  };
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&dsp, &comment, &header, &comments, &codebooks);
  ogg_stream_packetin(&ogg, &header);
  ogg_stream_packetin(&ogg, &comments);
  ogg_stream_packetin(&ogg, &codebooks);
  // The headers are flushed so that the audio begins on a page of its own, as Vorbis in Ogg
  // requires.
  write_pages(true);

  // In pieces of READ_FRAMES, whatever the blocks, and an empty one at the end.
  Stereo staged;
  // A count of 0 tells the encoder that the sound is over, so it may be passed only once, as the
  // last call.
  const auto encode = [&](const float* stereo, long count) {
    if (count > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
      for (long i = 0; i < count; ++i) {
        buffer[0][i] = stereo[2 * i];
        buffer[1][i] = stereo[2 * i + 1];
      }
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(count));
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      for (ogg_packet packet; vorbis_bitrate_flushpacket(&dsp, &packet);) {
        ogg_stream_packetin(&ogg, &packet);
        write_pages(false);
      }
    }
  };
  // Between calls, staged holds less than one piece. With blocks of 3000 frames, the first is only
  // staged; the second gives 1096 to complete 4096, which are encoded, and its other 1904 are
  // staged. The rest is copied, so the caller may reuse its block afterwards.
  const bool played = play([&](const float* stereo, std::size_t frames) {
    if (!staged.empty()) {
      const std::size_t taken = std::min(frames, READ_FRAMES - staged.size() / 2);
      staged.insert(staged.end(), stereo, stereo + 2 * taken);
      stereo += 2 * taken;
      frames -= taken;
      if (staged.size() < 2 * READ_FRAMES) return;
      encode(staged.data(), READ_FRAMES);
      staged.clear();
    }
    for (; frames >= READ_FRAMES; stereo += 2 * READ_FRAMES, frames -= READ_FRAMES)
      encode(stereo, READ_FRAMES);
    staged.assign(stereo, stereo + 2 * frames);
  });
  // Checked for being empty, since a count of 0 would end the sound here already.
  if (!staged.empty()) encode(staged.data(), static_cast<long>(staged.size() / 2));
  encode(nullptr, 0);
  write_pages(true);
  ogg_stream_clear(&ogg);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  // Closed before the check, so that a failure to write the last buffered bytes is noticed too.
  out.close();
  std::error_code error;
  if (!out || !played) {
    std::filesystem::remove(part, error);
    return false;
  }
  std::filesystem::rename(part, file, error);
  return !error;
}

bool WriteOgg(const std::string& file, const Stereo& sound, int rate) {
  return WriteOgg(file, rate, [&](const SoundBlocks& take) {
    take(sound.data(), sound.size() / 2);
    return true;
  });
}

}  // namespace desktop
