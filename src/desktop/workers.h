// A few threads that take jobs from a queue, in order.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace desktop {

// Jobs that have not begun when the workers end are dropped.
class Workers {
 public:
  // At most one thread a core is started.
  explicit Workers(unsigned wanted);

  template <typename Job>
  std::future<std::invoke_result_t<Job>> Submit(Job job) {
    auto task = std::make_shared<std::packaged_task<std::invoke_result_t<Job>()>>(std::move(job));
    auto result = task->get_future();
    Enqueue([task] { (*task)(); });
    return result;
  }

  // Runs job(0) to job(count - 1) on the workers and the calling thread, and returns when all are done.
  void ForEach(int count, const std::function<void(int)>& job);

 private:
  void Enqueue(std::function<void()> job);
  void Work(std::stop_token stop);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::jthread> threads_;
};

}  // namespace desktop
