/*
 * Fills a timed wait before the menu: Start begins the music and the wait, Update animates on
 * every frame meanwhile, and the end of the wait switches scene. The animation measures no
 * progress; waitForSecond sets the delay.
 */
#include "frontend/Loading.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "frontend/AudioClipFiles.h"

void Loading::Reflect(rl::FieldVisitor& v) {
  rl::Field(v, "waitForSecond", waitForSecond);
  rl::Field(v, "rectComponent", rectComponent);
  rl::Field(v, "imageComp", imageComp);
  rl::Field(v, "rotateSpeed", rotateSpeed);
  rl::Field(v, "openSpeed", openSpeed);
  rl::Field(v, "closeSpeed", closeSpeed);
}

void Loading::Start() {
  if (AudioClipFiles* audio = AudioClipFiles::instance.Get()) {
    audio->PlayBackgroundMusic();
    // The menu must not restart the music that is already playing.
    audio->commingFromGame = false;
  } else {
    rl::Log::Write("Loading: no AudioClipFiles in the scenes before it; starting without music");
  }
  StartCoroutine(LoadScene("Menu"));
}

void Loading::Update() {
  if (rectComponent != nullptr) {
    rl::Transform& t = rectComponent->transform;
    // At 200 degrees a second, a frame of 0.02 s turns it by -4 degrees.
    t.Rotate({0.0f, 0.0f, -rotateSpeed * rl::Time::deltaTime()});
    const rl::Vec3 a = t.localEulerAngles();
    t.SetLocalEulerAngles({a.x, a.y, std::fmod(a.z, 360.0f)});
  }
  changeSize();
}

// A frame that finds the limit passed only flips `up`. With the default steps the arc never
// empties: the last 0.01 comes off a fill of at least 0.02.
void Loading::changeSize() {
  if (imageComp == nullptr) return;
  const float fill = imageComp->fillAmount();
  if (up) {
    if (fill < kArcTop) {
      imageComp->SetFillAmount(fill + openSpeed);
    } else {
      up = false;
    }
  } else {
    if (fill >= kArcBottom) {
      imageComp->SetFillAmount(fill - closeSpeed);
    } else {
      up = true;
    }
  }
}

// `sceneName` is taken by value because the routine resumes after the caller's temporary string is
// gone.
rl::Routine Loading::LoadScene(std::string sceneName) {
  co_await rl::WaitForSeconds{waitForSecond};
  rl::SceneManager::LoadScene(sceneName);
}
