#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiLayout.h"
#include "services/adnet/AdsPackage.h"
#include "services/adnet/SimulatedNetwork.h"
#include "services/prefs/PreferenceStore.h"

namespace adstest {

// An engine with the pointer wired up, a fresh store and a fresh network
// whose ads load at once and come as often as asked for.
class AdNetworkFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    rl::PreferenceStore::SetActive(store.get());
    rl::Settings::Clear();
    rl::Settings::Set("ads.loadSeconds", "0");
    rl::Settings::Set("ads.videoSeconds", "5");
    // No spacing between interstitials unless a test asks for it.
    rl::Settings::Set("ads.firstInterstitialAfter", "0");
    rl::Settings::Set("ads.interstitialInterval", "0");
    rl::Settings::Set("ads.interstitialCloseDelay", "1.5");
    rl::ads::AdsPackage::Install(nullptr);
    rl::Input::Reset();
    rl::EventSystem::Reset();
    rl::EventSystem::Install(engine);
  }
  void TearDown() override {
    rl::ads::AdsPackage::Install(nullptr);
    rl::Settings::Clear();
    rl::PreferenceStore::SetActive(nullptr);
  }

  rl::ads::SimulatedNetwork& Network() {
    return dynamic_cast<rl::ads::SimulatedNetwork&>(rl::ads::AdsPackage::Instance());
  }
  void StartNetwork() {
    Network().Initialize();
    Frames(1);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      engine.Frame(1.0f / 60);
      rl::Input::EndFrame();
    }
  }
  void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }
  // Presses and releases the pointer at a point of the reference canvas.
  void ClickAt(rl::Vec2 point) {
    rl::Input::SetPointer(point);
    rl::Input::SetMouseButton(0, true);
    Frames(1);
    rl::Input::SetMouseButton(0, false);
    Frames(1);
  }
  void Click(const rl::GameObject& object) { ClickAt(rl::UiLayout::WorldRect(object).Center()); }
  rl::GameObject& Overlay(const std::string& path) {
    rl::GameObject* root = Network().OverlayRoot();
    rl::GameObject* found = root != nullptr ? root->FindChild(path) : nullptr;
    if (found == nullptr) throw std::runtime_error("no overlay object " + path);
    return *found;
  }

  std::unique_ptr<rl::PreferenceStore> store = rl::PreferenceStore::OpenInMemory();
  rl::Engine engine;
};

}  // namespace adstest
