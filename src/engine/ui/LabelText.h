#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rl {

// A label's text, cut to kMaxCharacters whether it comes from a scene file or
// from code: drawing a label must stay bounded however long a content text is.
// Reads as the std::string it is; assignment is where the cut happens.
class LabelText : public std::string {
 public:
  static constexpr std::size_t kMaxCharacters = 4096;

  LabelText() = default;
  LabelText(const LabelText&) = default;
  LabelText(LabelText&&) = default;
  LabelText(std::string text) { Assign(std::move(text)); }       // NOLINT(google-explicit-constructor): reads as a text
  LabelText(const char* text) : LabelText(std::string(text)) {}  // NOLINT(google-explicit-constructor)
  LabelText& operator=(const LabelText&) = default;
  LabelText& operator=(LabelText&&) = default;
  LabelText& operator=(std::string text) {
    Assign(std::move(text));
    return *this;
  }
  LabelText& operator=(const char* text) { return *this = std::string(text); }

  // Bytes of the first `maxCharacters` UTF-8 characters of `text`.
  static std::size_t CutPoint(std::string_view text, std::size_t maxCharacters);

 private:
  void Assign(std::string text);
};

}  // namespace rl
