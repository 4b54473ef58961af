#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace rl {

class AsyncOperation;

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, Seconds, NextFrame, Load };
  Kind kind = Kind::None;
  double resumeAtScaledTime = 0.0;
  long long setInPass = 0;
  std::shared_ptr<AsyncOperation> load;
};

// Awaitable: this many seconds of scaled game time; stands still at time scale 0.
struct WaitForSeconds {
  float seconds = 0.0f;
};
// Awaitable: resume at the next frame.
struct NextFrame {};
// Awaitable: resume once an asynchronous scene load reports done.
struct WaitForLoad {
  std::shared_ptr<AsyncOperation> load;
};

// A timed routine: a C++20 coroutine run by the frame loop on behalf of the
// component that started it.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    struct Suspend {
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Suspend await_transform(WaitForSeconds w);
    Suspend await_transform(NextFrame);
    Suspend await_transform(WaitForLoad w);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool Done() const { return !handle_ || handle_.done(); }
  void Resume() {
    if (!Done()) handle_.resume();
  }
  RoutineWait& Wait() { return handle_.promise().wait; }

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace rl
