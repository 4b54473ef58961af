#pragma once

#include <string>

// The game's outgoing links. Each address is a setting of the build; a build
// whose settings leave one out opens the built-in address instead of nothing.
enum class Link {
  StorePage,      // the app's own store page, the package identifier still to be appended
  DeveloperPage,  // the maker's page in the store
  PrivacyPolicy,
};

std::string LinkAddress(Link link);
