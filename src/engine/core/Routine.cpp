/*
 * Turns each co_await in a routine into a RoutineWait on its promise, stamped with the engine's
 * current pass, and then suspends; Routine::Wait() hands that record to the code that resumes it.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"

namespace rl {

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitForSeconds w) {
  Engine& engine = Engine::Get();
  // Starting from a blank wait drops what the previous co_await left, such as a shared load.
  wait = RoutineWait{};
  wait.kind = RoutineWait::Kind::Seconds;
  wait.resumeAtScaledTime = engine.time() + static_cast<double>(w.seconds);
  wait.setInPass = engine.routinePass();
  return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(NextFrame) {
  wait = RoutineWait{};
  wait.kind = RoutineWait::Kind::NextFrame;
  wait.setInPass = Engine::Get().routinePass();
  return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitForLoad w) {
  wait = RoutineWait{};
  wait.kind = RoutineWait::Kind::Load;
  wait.load = std::move(w.load);
  wait.setInPass = Engine::Get().routinePass();
  return {};
}

}  // namespace rl
