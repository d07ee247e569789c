/*
 * Turns a family name and bold/italic flags into a FreeType face at a pixel height, caching at
 * each step. FontFace asks the process-wide registry, built on first use, for a fontconfig match;
 * matches are cached by requested name and flags. It then asks for a face keyed by file, index,
 * height and synthesis flags, so names that resolve to the same file share one face. Each
 * TFontFace renders a glyph on first request and keeps it, emboldening or slanting outlines when
 * the matched file has no real bold or italic.
 */
#include "platform/graphics/FontCache.h"

#include "platform/core/Exception.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <strings.h>
#include <tuple>

namespace zyl {

namespace {

// Process-wide FreeType library and the caches of font files and faces. Faces are
// destroyed before the library when the program ends.
struct FontRegistry {
  FT_Library Library = nullptr;
  struct Match {
    std::string File;
    int Index = 0;
    bool SynthBold = false, SynthItalic = false;
  };
  std::map<std::tuple<std::string, bool, bool>, Match> Matches;
  std::map<std::tuple<std::string, int, int, bool, bool>, std::unique_ptr<TFontFace>> Faces;

  FontRegistry() {
    if (FT_Init_FreeType(&Library) != 0) throw Exception("Cannot initialise the FreeType library");
  }
  ~FontRegistry() {
    // Faces hold FT_Face handles created from Library, so they must be freed before the library
    // is.
    Faces.clear();
    FT_Done_FreeType(Library);
  }

  static bool LookUp(const std::string& Family, bool Bold, bool Italic, bool ExactFamily, Match& M) {
    FcPattern* Pattern = FcPatternCreate();
    FcPatternAddString(Pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(Family.c_str()));
    FcPatternAddInteger(Pattern, FC_WEIGHT, Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(Pattern, FC_SLANT, Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(Pattern, FC_SCALABLE, FcTrue);
    // Config and default substitution must be applied to the pattern before FcFontMatch, as
    // fontconfig requires.
    FcConfigSubstitute(nullptr, Pattern, FcMatchPattern);
    FcDefaultSubstitute(Pattern);
    FcResult Result = FcResultNoMatch;
    FcPattern* Found = FcFontMatch(nullptr, Pattern, &Result);
    FcPatternDestroy(Pattern);
    if (Found == nullptr) return false;
    bool Ok = false;
    FcChar8* File = nullptr;
    FcChar8* FoundFamily = nullptr;
    if (FcPatternGetString(Found, FC_FILE, 0, &File) == FcResultMatch &&
        FcPatternGetString(Found, FC_FAMILY, 0, &FoundFamily) == FcResultMatch) {
      // With ExactFamily, a match is accepted only if fontconfig returned the requested family,
      // compared case-insensitively, so its nearest substitute is refused.
      Ok = !ExactFamily || strcasecmp(reinterpret_cast<const char*>(FoundFamily), Family.c_str()) == 0;
      if (Ok) {
        int Index = 0, Weight = FC_WEIGHT_REGULAR, Slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(Found, FC_INDEX, 0, &Index);
        FcPatternGetInteger(Found, FC_WEIGHT, 0, &Weight);
        FcPatternGetInteger(Found, FC_SLANT, 0, &Slant);
        M.File = reinterpret_cast<const char*>(File);
        M.Index = Index;
        // Synthesis is needed only where the matched file is lighter than demibold or is upright;
        // an oblique or italic file counts as slanted.
        M.SynthBold = Bold && Weight < FC_WEIGHT_DEMIBOLD;
        M.SynthItalic = Italic && Slant == FC_SLANT_ROMAN;
      }
    }
    FcPatternDestroy(Found);
    return Ok;
  }

  const Match& Find(const std::string& Name, bool Bold, bool Italic) {
    const auto Key = std::make_tuple(Name, Bold, Italic);
    if (auto It = Matches.find(Key); It != Matches.end()) return It->second;
    if (!FcInit()) throw Exception("Cannot initialise fontconfig");
    Match M;
    // Tries the exact name, then the exact default family, then whatever fontconfig picks for the
    // default. A fallback is cached under the requested name, so the lookup runs once per key.
    if (!LookUp(Name, Bold, Italic, true, M) && !LookUp(DefaultFontName, Bold, Italic, true, M) &&
        !LookUp(DefaultFontName, Bold, Italic, false, M))
      throw Exception("No font found for \"" + Name + "\" (the default face " + DefaultFontName +
                      " comes with the package fonts-dejavu-core)");
    return Matches.emplace(Key, M).first->second;
  }
};

FontRegistry& Registry() {
  static FontRegistry R;
  return R;
}

// 26.6 fixed point has 64 units per pixel: 650 is 10.16 pixels, which Ceil26 gives as 11 and
// Round26 as 10.
int Ceil26(FT_Pos V) { return static_cast<int>((V + 63) >> 6); }
int Round26(FT_Pos V) { return static_cast<int>((V + 32) >> 6); }

}  // namespace

struct TFontFace::Impl {
  FT_Face Face = nullptr;
};

TFontFace::TFontFace(const std::string& File, int Index, int PixelHeight, bool SynthBold, bool SynthItalic)
    : FImpl(std::make_unique<Impl>()), FSynthBold(SynthBold), FSynthItalic(SynthItalic) {
  if (FT_New_Face(Registry().Library, File.c_str(), Index, &FImpl->Face) != 0)
    throw Exception("Cannot open font file \"" + File + "\"");
  FT_Face F = FImpl->Face;
  FT_Set_Pixel_Sizes(F, 0, static_cast<FT_UInt>(PixelHeight));
  FAscent = Ceil26(F->size->metrics.ascender);
  FDescent = Ceil26(-F->size->metrics.descender);
  // Bitmap-only faces keep the initial underline position and thickness.
  if (FT_IS_SCALABLE(F)) {
    const FT_Fixed Scale = F->size->metrics.y_scale;
    FUnderlinePos = std::max(1, Round26(-FT_MulFix(F->underline_position, Scale)));
    FLineThickness = std::max(1, Round26(FT_MulFix(F->underline_thickness, Scale)));
  }
  // Keeps the underline bar inside the descent: with a descent of 3 and a thickness of 1, the
  // position is at most 2.
  FUnderlinePos = std::min(FUnderlinePos, std::max(FDescent - FLineThickness, 0));
  // Strike-out sits above the baseline by 30% of the ascent plus half the thickness: an ascent of
  // 10 and a thickness of 2 give -(3 + 1) = -4.
  FStrikeOutPos = -std::max(1, FAscent * 3 / 10 + FLineThickness / 2);
}

TFontFace::~TFontFace() {
  if (FImpl->Face) FT_Done_Face(FImpl->Face);
}

const TGlyph& TFontFace::Glyph(char32_t Code) {
  // A glyph that fails to load or render stays in its slot as an empty glyph, so it draws nothing
  // and is never tried again.
  std::unique_ptr<TGlyph>& Slot = Code < 128 ? FAscii[Code] : FOther[Code];
  if (!Slot) {
    auto G = std::make_unique<TGlyph>();
    Render(Code, *G);
    Slot = std::move(G);
  }
  return *Slot;
}

void TFontFace::Render(char32_t Code, TGlyph& G) {
  FT_Face F = FImpl->Face;
  const FT_UInt Index = FT_Get_Char_Index(F, Code);
  if (FT_Load_Glyph(F, Index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) return;
  FT_GlyphSlot Slot = F->glyph;
  FT_Pos Extra = 0;
  if (Slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    if (FSynthBold) {
      // Embolden by 1/24 em, widening the advance by the same amount.
      Extra = FT_MulFix(F->units_per_EM, F->size->metrics.y_scale) / 24;
      FT_Outline_EmboldenXY(&Slot->outline, Extra, 0);
    }
    if (FSynthItalic) {
      const FT_Matrix Shear{0x10000, 0x3333, 0, 0x10000};  // slant by 0.2
      FT_Outline_Transform(&Slot->outline, &Shear);
    }
  }
  if (FT_Render_Glyph(Slot, FT_RENDER_MODE_NORMAL) != 0) return;
  const FT_Bitmap& B = Slot->bitmap;
  G.Advance = Round26(Slot->advance.x + Extra);
  G.Left = Slot->bitmap_left;
  G.Top = Slot->bitmap_top;
  // Only 8-bit grey bitmaps are copied; other modes keep the advance and offsets but get no
  // coverage.
  if (B.pixel_mode != FT_PIXEL_MODE_GRAY) return;
  G.Width = static_cast<int>(B.width);
  G.Height = static_cast<int>(B.rows);
  G.Coverage.resize(static_cast<std::size_t>(G.Width) * static_cast<std::size_t>(G.Height));
  // Copied row by row because FreeType rows are pitch bytes apart, and the pitch may differ from
  // the width.
  for (int Y = 0; Y < G.Height; ++Y)
    std::copy_n(B.buffer + static_cast<std::ptrdiff_t>(Y) * B.pitch, G.Width,
                G.Coverage.data() + static_cast<std::size_t>(Y) * G.Width);
}

TFontFace& FontFace(const std::string& Name, int PixelHeight, TFontStyles Style) {
  FontRegistry& R = Registry();
  const bool Bold = Style.Contains(fsBold), Italic = Style.Contains(fsItalic);
  const FontRegistry::Match& M = R.Find(Name, Bold, Italic);
  const auto Key = std::make_tuple(M.File, M.Index, PixelHeight, M.SynthBold, M.SynthItalic);
  std::unique_ptr<TFontFace>& Face = R.Faces[Key];
  if (!Face) Face = std::make_unique<TFontFace>(M.File, M.Index, PixelHeight, M.SynthBold, M.SynthItalic);
  return *Face;
}

}  // namespace zyl
