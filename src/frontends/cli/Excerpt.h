#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace commandline {

// Outside text quoted in a message is cut to this many characters: a refusal stays one short line
// however long the word, path or value it names.
inline constexpr std::size_t MaxExcerptCharacters = 80;

// `text` as a message may quote it: at most MaxExcerptCharacters characters, cut visibly with
// "…" after a whole character; control characters and bytes that are not UTF-8 are written as
// \xNN, each counted as one character. The result is one line of valid UTF-8, whatever the text.
std::string Excerpt(std::string_view text);

// Whether Excerpt would change the text.
bool NeedsExcerpt(std::string_view text);

}  // namespace commandline
