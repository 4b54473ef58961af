/*
 * Looks up a link's address in the build settings by name, passing the built-in address along as
 * the fallback text.
 */
#include "state/LinkAddress.h"

#include "engine/core/Settings.h"

std::string LinkAddress(Link link) {
  switch (link) {
    case Link::StorePage:
      return rl::Settings::GetText("storePageBase", "https://store.ridgeline.example/store/apps/details?id=");
    case Link::DeveloperPage:
      return rl::Settings::GetText("developerPageUrl",
                                   "https://store.ridgeline.example/store/apps/developer?id=Ridgeline+Studio");
    case Link::PrivacyPolicy:
      return rl::Settings::GetText("privacyPolicyUrl", "https://ridgeline.example/privacy");
  }
  // Reached only by a value that matches no enumerator; the caller then gets an empty string.
  return {};
}
