/*
 * Makes outside text fit for a one-line message by walking it one UTF-8 character at a time,
 * copying what is well formed and escaping the rest byte by byte. NeedsExcerpt runs the same walk
 * and compares.
 */
#include "frontends/cli/Excerpt.h"

#include <cstdio>

namespace commandline {
namespace {

unsigned char Byte(std::string_view text, std::size_t at) {
  // Past the end this gives 0, which is no continuation byte, so a character cut off by the end of
  // the text fails the checks without a bounds test.
  return at < text.size() ? static_cast<unsigned char>(text[at]) : 0;
}

bool IsContinuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 character at `at`, or 0: overlong forms, surrogates and
// code points past U+10FFFF are not well formed (the table of RFC 3629).
std::size_t CharacterLength(std::string_view text, std::size_t at) {
  const unsigned char lead = Byte(text, at), second = Byte(text, at + 1);
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return IsContinuation(second) ? 2 : 0;
  std::size_t length = 0;
  bool secondOk = false;
  if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    secondOk = lead == 0xE0   ? second >= 0xA0 && second <= 0xBF
               : lead == 0xED ? second >= 0x80 && second <= 0x9F
                              : IsContinuation(second);
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    secondOk = lead == 0xF0   ? second >= 0x90 && second <= 0xBF
               : lead == 0xF4 ? second >= 0x80 && second <= 0x8F
                              : IsContinuation(second);
  }
  // Also reached with a lead of 0x80 to 0xC1 or above 0xF4, which no branch accepted.
  if (!secondOk) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (!IsContinuation(Byte(text, at + i))) return 0;
  return length;
}

bool IsControl(unsigned char b) {
  return b < 0x20 || b == 0x7F;
}

}  // namespace

std::string Excerpt(std::string_view text) {
  std::string shown;
  std::size_t at = 0;
  for (std::size_t characters = 0; at < text.size(); ++characters) {
    // Tested only while text remains, so exactly 80 characters pass uncut and an 81st brings the
    // ellipsis.
    if (characters == MaxExcerptCharacters) return shown + "…";
    const std::size_t length = CharacterLength(text, at);
    if (length == 0 || IsControl(Byte(text, at))) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", Byte(text, at));
      shown += escaped;
      // Moving on by one byte finds the next good character: the bytes E2 82 41 become \xE2\x82A.
      ++at;
    } else {
      shown.append(text.substr(at, length));
      at += length;
    }
  }
  return shown;
}

bool NeedsExcerpt(std::string_view text) {
  return Excerpt(text) != text;
}

}  // namespace commandline
