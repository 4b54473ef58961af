/*
 * Waits the configured seconds in a coroutine, then loads the scene named "Loading".
 */
#include "frontend/Splash.h"

#include "engine/core/Engine.h"

void Splash::Start() {
  StartCoroutine(LoadScene("Loading"));
}

rl::Routine Splash::LoadScene(std::string sceneName) {
  co_await rl::WaitForSeconds{waitForSecond};
  rl::SceneManager::LoadScene(sceneName);
}
