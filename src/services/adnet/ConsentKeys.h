#pragma once

namespace rl::ads {

// The package's own keys in the preference store. "CcpaConsent" is written by
// networks that ask under Californian rules; either key means "asked already".
inline constexpr const char* kUserConsentKey = "UserConsent";
inline constexpr const char* kCcpaConsentKey = "CcpaConsent";
inline constexpr int kConsentPersonalised = 1;
inline constexpr int kConsentNonPersonalised = 2;

}  // namespace rl::ads
