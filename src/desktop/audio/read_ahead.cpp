#include "desktop/audio/read_ahead.h"

#include <algorithm>
#include <chrono>

#include "desktop/audio/track.h"

namespace desktop {
namespace {

constexpr int BLOCK_FRAMES = 1024;
// Each stream is read this far ahead of its playing: longer than the reader is ever kept from running on a
// busy machine, and short enough that a piece of some minutes takes a few hundred kilobytes.
constexpr double AHEAD_SECONDS = 1;
// The reader looks at its streams this often even when no taker has found one running low.
constexpr auto READ_EVERY = std::chrono::milliseconds(20);

}  // namespace

AheadStream::AheadStream(Opener open, int capacity_frames, bool taker_waits)
    : open_(std::move(open)),
      ring_(2 * static_cast<std::size_t>(capacity_frames)),
      capacity_(static_cast<std::size_t>(capacity_frames)),
      taker_waits_(taker_waits),
      block_(2 * BLOCK_FRAMES) {}

int AheadStream::Waiting() const {
  return static_cast<int>(written_.load(std::memory_order_acquire) - taken_.load(std::memory_order_acquire));
}

bool AheadStream::Ended() const {
  return file_ended_.load(std::memory_order_acquire) &&
         taken_.load(std::memory_order_acquire) == written_.load(std::memory_order_acquire);
}

void AheadStream::Fill() {
  const std::lock_guard guard(filling_);
  if (!Ready()) {
    stream_ = open_();
    seconds_ = stream_ ? stream_->Seconds() : -1;
    if (!stream_) file_ended_.store(true, std::memory_order_release);
  }
  while (stream_ && !file_ended_.load(std::memory_order_relaxed)) {
    const std::size_t written = written_.load(std::memory_order_relaxed);
    const std::size_t room = capacity_ - (written - taken_.load(std::memory_order_acquire));
    const int wanted = static_cast<int>(std::min<std::size_t>(room, BLOCK_FRAMES));
    if (wanted == 0) break;
    const int got = stream_->Read(block_.data(), wanted);
    for (int i = 0; i < got; ++i) {
      const std::size_t at = 2 * ((written + i) % capacity_);
      ring_[at] = block_[2 * i];
      ring_[at + 1] = block_[2 * i + 1];
    }
    written_.store(written + got, std::memory_order_release);
    if (got < wanted) file_ended_.store(true, std::memory_order_release);
  }
  ready_.store(true, std::memory_order_release);
}

int AheadStream::Read(float* stereo, int frames) {
  int got = 0;
  while (got < frames) {
    if (taker_waits_ && Waiting() == 0 && !Ended()) Fill();
    // The end is looked at first: once it has come, all that was written before it is there to be seen.
    const bool file_ended = file_ended_.load(std::memory_order_acquire);
    const std::size_t taken = taken_.load(std::memory_order_relaxed);
    const std::size_t written = written_.load(std::memory_order_acquire);
    const int now = static_cast<int>(std::min<std::size_t>(frames - got, written - taken));
    for (int i = 0; i < now; ++i) {
      const std::size_t at = 2 * ((taken + i) % capacity_);
      stereo[2 * (got + i)] = ring_[at];
      stereo[2 * (got + i) + 1] = ring_[at + 1];
    }
    taken_.store(taken + now, std::memory_order_release);
    got += now;
    if (now == 0) {
      if (!file_ended) shortfalls_.fetch_add(1, std::memory_order_relaxed);
      break;
    }
    if (!taker_waits_) break;
  }
  return got;
}

StreamReader::StreamReader(bool on_a_thread) {
  if (on_a_thread) thread_ = std::jthread([this](std::stop_token stop) { Read(stop); });
}

StreamReader::~StreamReader() {
  thread_.request_stop();
  if (thread_.joinable()) thread_.join();
}

std::shared_ptr<AheadStream> StreamReader::Open(AheadStream::Opener open) {
  const bool threaded = thread_.joinable();
  auto stream = std::make_shared<AheadStream>(std::move(open), static_cast<int>(AHEAD_SECONDS * SAMPLE_RATE),
                                              !threaded);
  if (!threaded) {
    stream->Fill();
    return stream;
  }
  {
    const std::lock_guard guard(mutex_);
    streams_.push_back(stream);
  }
  Wake();
  return stream;
}

void StreamReader::Read(const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  while (!stop.stop_requested()) {
    // A stream that no one else holds has stopped playing; it is let go here, off the device's thread.
    std::erase_if(streams_, [](const auto& stream) { return stream.use_count() == 1; });
    std::vector<std::shared_ptr<AheadStream>> streams = streams_;
    lock.unlock();
    for (const auto& stream : streams) stream->Fill();
    streams.clear();
    lock.lock();
    wake_.wait_for(lock, stop, READ_EVERY, [this] { return wanted_.exchange(false); });
  }
}

}  // namespace desktop
