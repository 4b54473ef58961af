/*
 * Cuts label text to a bounded number of UTF-8 characters and logs the cut, unless the label
 * already holds the same shortened text.
 */
#include "engine/ui/LabelText.h"

#include "engine/core/Log.h"

namespace rl {

std::size_t LabelText::CutPoint(std::string_view text, std::size_t maxCharacters) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const bool continuation = (byte & 0xC0U) == 0x80U;
    // Counts only bytes that start a character, so no character is split: "aéb" cut to 2 gives 3
    // bytes, since "é" takes two.
    if (!continuation && characters++ == maxCharacters) return i;
  }
  return text.size();
}

void LabelText::Assign(std::string text) {
  const std::size_t cut = CutPoint(text, kMaxCharacters);
  if (cut < text.size()) {
    const std::size_t was = text.size();
    text.resize(cut);
    // A label refreshed every frame with the same long text says so once.
    if (text != static_cast<const std::string&>(*this)) {
      Log::Write("label text of " + std::to_string(was) + " bytes cut to " + std::to_string(kMaxCharacters) +
                 " characters: \"" + text.substr(0, CutPoint(text, 24)) + "...\"");
    }
  }
  // Named explicitly because the class's own operator= would call Assign again.
  std::string::operator=(std::move(text));
}

}  // namespace rl
