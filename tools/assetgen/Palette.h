/*
 * Compile-time colour constants that the painting code shares, so a change to one value shows
 * wherever it is used. Values are written as red, green and blue digits without alpha, and code
 * that needs a see-through colour derives it with WithAlpha. Lit and shaded variants can likewise
 * be derived with Lighten and Darken.
 */
#pragma once

#include "Color.h"

// The one palette of the game: slate ridges, dusk light, olive kit, warm sand; UI navy and amber.
namespace rl::assetgen::pal {

// This near-black serves as outline and shadow colour in the promo and story art.
inline constexpr Rgba kInk = Hex(0x0b1018);
inline constexpr Rgba kSlateDeep = Hex(0x1a2636);
inline constexpr Rgba kSlate = Hex(0x2d4259);
inline constexpr Rgba kSlateMid = Hex(0x48647f);
inline constexpr Rgba kSlateLight = Hex(0x7b95ae);
inline constexpr Rgba kMist = Hex(0xb9c7d4);

// Runs from the dimmest tone to the brightest, as the slates, olives, sands and navies do.
inline constexpr Rgba kDuskPurple = Hex(0x4e3a5e);
inline constexpr Rgba kDuskRose = Hex(0xc2604f);
inline constexpr Rgba kDuskOrange = Hex(0xe9853a);
inline constexpr Rgba kDuskGold = Hex(0xf4b85c);
inline constexpr Rgba kSunGlow = Hex(0xffe3a3);

inline constexpr Rgba kOliveDark = Hex(0x36422a);
inline constexpr Rgba kOlive = Hex(0x5a6a3a);
inline constexpr Rgba kOliveLight = Hex(0x8c9c5d);

inline constexpr Rgba kSandDark = Hex(0xa4855a);
inline constexpr Rgba kSand = Hex(0xd6bd8b);
inline constexpr Rgba kSandLight = Hex(0xeee0bd);

inline constexpr Rgba kNavyDeep = Hex(0x0d1524);
inline constexpr Rgba kNavy = Hex(0x162238);
inline constexpr Rgba kNavyLight = Hex(0x263a5a);
// Button faces in the ads run from the light amber at the top to the dark one at the bottom.
inline constexpr Rgba kAmber = Hex(0xf5b232);
inline constexpr Rgba kAmberLight = Hex(0xffd37c);
inline constexpr Rgba kAmberDark = Hex(0xc67c10);

inline constexpr Rgba kWhite = Hex(0xffffff);
inline constexpr Rgba kOffWhite = Hex(0xf2f0ea);
inline constexpr Rgba kGreyLight = Hex(0xc8cdd5);
inline constexpr Rgba kGrey = Hex(0x8a929e);
inline constexpr Rgba kGreyDark = Hex(0x49515d);

inline constexpr Rgba kRed = Hex(0xd5453a);
inline constexpr Rgba kRedDark = Hex(0x8e2a23);
inline constexpr Rgba kGreen = Hex(0x5bb36a);
inline constexpr Rgba kGreenDark = Hex(0x2f7a43);
inline constexpr Rgba kBlue = Hex(0x3f8ed6);
inline constexpr Rgba kBlueDark = Hex(0x245a94);
inline constexpr Rgba kTeal = Hex(0x2fa6a0);
inline constexpr Rgba kSnow = Hex(0xeef3f8);
inline constexpr Rgba kIce = Hex(0x9fd0e4);

inline constexpr Rgba kGunmetal = Hex(0x2c3139);
inline constexpr Rgba kGunmetalLight = Hex(0x4a515b);
inline constexpr Rgba kSteel = Hex(0x8e97a2);
inline constexpr Rgba kWood = Hex(0x774b2b);
inline constexpr Rgba kWoodLight = Hex(0xa56f41);
inline constexpr Rgba kTan = Hex(0xb29a6b);
inline constexpr Rgba kSkin = Hex(0xd9a77e);
inline constexpr Rgba kSkinShade = Hex(0xa9764f);

}  // namespace rl::assetgen::pal
