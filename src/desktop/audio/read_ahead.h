// Streams read ahead of their playing on a thread of their own, so that the device's thread, which takes
// from them, never waits for the disk or the decoder.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "desktop/audio/sound_files.h"

namespace desktop {

// One playing of a stream: what has been read of it and not yet taken, a second or so at most.
class AheadStream {
 public:
  using Opener = std::function<std::unique_ptr<Stream>()>;

  AheadStream(Opener open, int capacity_frames, bool taker_waits);

  // Opened and its first stretch read, or found unreadable. Until then it is not to be played.
  bool Ready() const { return ready_.load(std::memory_order_acquire); }
  bool Failed() const { return Ready() && seconds_ < 0; }
  // Of one pass of its file, once it is ready.
  double Seconds() const { return seconds_; }
  // Takes what has been read ahead, at most `frames` stereo frames, and never waits for more unless the
  // taker may wait (as a mixer without a device does): a shortfall is a gap, counted.
  int Read(float* stereo, int frames);
  // Its file has ended, and all of it has been taken.
  bool Ended() const;
  // How many times a Read found less than it wanted, before the end.
  int Shortfalls() const { return shortfalls_.load(std::memory_order_relaxed); }
  // Frames read ahead and not yet taken.
  int Waiting() const;

  // Opens it if it is not yet open, and reads until it is full or its file has ended: the reader's work.
  void Fill();

 private:
  Opener open_;
  std::unique_ptr<Stream> stream_;
  std::vector<float> ring_;  // stereo frames, in a circle
  const std::size_t capacity_;
  const bool taker_waits_;
  std::vector<float> block_;
  std::mutex filling_;  // the reader, and a taker that may wait
  double seconds_ = 0;  // negative: the file cannot be read
  std::atomic<bool> ready_ = false;
  std::atomic<bool> file_ended_ = false;
  std::atomic<std::size_t> written_ = 0, taken_ = 0;  // frames since its start
  std::atomic<int> shortfalls_ = 0;
};

// The thread that keeps every stream of a mixer read ahead. Without a thread, a stream is read by its taker
// as it needs, and is ready as soon as it is opened.
class StreamReader {
 public:
  explicit StreamReader(bool on_a_thread);
  ~StreamReader();

  std::shared_ptr<AheadStream> Open(AheadStream::Opener open);
  // For a taker that has found a stream running low.
  void Wake() {
    wanted_.store(true, std::memory_order_release);
    wake_.notify_one();
  }

 private:
  void Read(const std::stop_token& stop);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::vector<std::shared_ptr<AheadStream>> streams_;  // dropped once no one else holds them
  std::atomic<bool> wanted_ = false;
  std::jthread thread_;
};

}  // namespace desktop
