#include "frontends/desktop/internal/TextPictures.h"

#include <string>
#include <system_error>

#include "frontends/cli/Excerpt.h"
#include "platform/core/Log.h"

namespace desktop {

TextRasterizer::TextRasterizer(std::filesystem::path font) : path_(std::move(font)) {
  if (TTF_WasInit() == 0) {
    if (TTF_Init() != 0) {
      engine::Log::Error(std::string("Text is off: SDL_ttf did not start: ") + TTF_GetError());
      missing_ = true;
      return;
    }
    started_ = true;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path_, ec)) {
    engine::Log::Error("Text is off: no font at '" + commandline::Excerpt(path_.string()) + "'" +
                       " (Debian package fonts-dejavu-core)");
    missing_ = true;
  }
}

TextRasterizer::~TextRasterizer() {
  // Fonts have to be closed while SDL_ttf still runs, so the map is emptied before TTF_Quit; its
  // own destruction would come after.
  fonts_.clear();
  if (started_) TTF_Quit();
}

TTF_Font* TextRasterizer::FontOfSize(int pixels) {
  if (missing_) return nullptr;
  auto found = fonts_.find(pixels);
  if (found != fonts_.end()) return found->second.get();
  TTF_Font* font = TTF_OpenFont(path_.c_str(), pixels);
  if (!font) {
    engine::Log::Error("Text is off: cannot open '" + commandline::Excerpt(path_.string()) +
                       "': " + commandline::Excerpt(TTF_GetError()));
    missing_ = true;
    return nullptr;
  }
  // Drawn as the runtime measures it (TextLayout): SDL_ttf's HarfBuzz shapes for no script by
  // default, and DejaVu's GPOS kerns only Latin script, so nothing would be kerned (the browser
  // kerns); full hinting rounds every advance to whole pixels, a line of 40 narrow letters
  // coming out 13 px wider at 24 px. Light hinting keeps the font's own advances.
  TTF_SetFontScriptName(font, "Latn");  // refused only by a build without HarfBuzz
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  fonts_.emplace(pixels, font);
  return font;
}

bool TextRasterizer::Size(const std::string& text, int pixels, int& width, int& height) {
  TTF_Font* font = FontOfSize(pixels);
  return font && TTF_SizeUTF8(font, text.c_str(), &width, &height) == 0;
}

SDL_Surface* TextRasterizer::Render(const std::string& text, int pixels, SDL_Color color) {
  TTF_Font* font = FontOfSize(pixels);
  if (!font || text.empty()) return nullptr;
  color.a = 255;
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), color);
  if (!rendered) return nullptr;
  if (rendered->format->format == SDL_PIXELFORMAT_ARGB8888) return rendered;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  // The conversion makes a second surface, so the first is freed here even when the conversion
  // failed and null is returned.
  SDL_FreeSurface(rendered);
  return converted;
}

}  // namespace desktop
