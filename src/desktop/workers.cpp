/*
 * Each thread loops in Work over one queue guarded by mutex_, and ForEach shares out indexes
 * through a counter instead of queuing a job for each.
 */
#include "desktop/workers.h"

#include <algorithm>
#include <atomic>
#include <latch>

namespace desktop {

Workers::Workers(unsigned wanted) {
  // An unknown core count is reported as 0 and becomes 1; `wanted` must be at least 1.
  const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, wanted);
  while (threads_.size() < count) threads_.emplace_back([this](std::stop_token stop) { Work(stop); });
}

void Workers::ForEach(int count, const std::function<void(int)>& job) {
  // A worker that wakes late finds nothing left to take, and nobody waits for it.
  struct Batch {
    explicit Batch(int count) : unfinished(count) {}
    std::atomic<int> next = 0;
    std::latch unfinished;
  };
  const auto batch = std::make_shared<Batch>(count);
  // `job` may be a reference: a late worker draws an index past the end and does not touch it.
  const auto take_part = [batch, count, &job] {
    for (int index = batch->next++; index < count; index = batch->next++) {
      job(index);
      batch->unfinished.count_down();
    }
  };
  for (std::size_t i = 0; i < threads_.size(); ++i) Enqueue(take_part);
  take_part();
  batch->unfinished.wait();
}

void Workers::Enqueue(std::function<void()> job) {
  const std::lock_guard lock(mutex_);
  jobs_.push_back(std::move(job));
  wake_.notify_one();
}

void Workers::Work(std::stop_token stop) {
  while (true) {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, stop, [this] { return !jobs_.empty(); });
    // Checked before the queue, which is how waiting jobs get dropped.
    if (stop.stop_requested()) return;
    const auto job = std::move(jobs_.front());
    jobs_.pop_front();
    // Jobs run unlocked, so others can be queued and taken meanwhile.
    lock.unlock();
    job();
  }
}

}  // namespace desktop
