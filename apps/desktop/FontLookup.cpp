// SPDX-License-Identifier: MIT
#include "FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace {

// Asks fontconfig for a font file that the glyph rasteriser can read. FindInterfaceFont loads one
// configuration and hands it to MatchFile for each family name in turn; the first non-empty path
// wins. The deleters let the smart pointers free fontconfig's objects on every return path.
struct FcConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct FcPatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using ConfigPtr = std::unique_ptr<FcConfig, FcConfigDeleter>;
using PatternPtr = std::unique_ptr<FcPattern, FcPatternDeleter>;

// The best match's file when it is a TrueType or OpenType outline font (what the glyph
// rasteriser reads); "" otherwise.
std::string MatchFile(FcConfig* config, const char* family) {
    PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(family)));
    if (!pattern) return "";
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config, pattern.get(), &result));
    if (!match || result != FcResultMatch) return "";
    FcChar8* file = nullptr;
    FcChar8* format = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return "";
    // A match that names no format is accepted; one that names a format other than these two is
    // turned down.
    if (FcPatternGetString(match.get(), FC_FONTFORMAT, 0, &format) == FcResultMatch) {
        const std::string f = reinterpret_cast<const char*>(format);
        if (f != "TrueType" && f != "CFF") return "";
    }
    // The string belongs to the match pattern, so it is copied into the result before the pattern
    // is destroyed.
    return reinterpret_cast<const char*>(file);
}

}  // namespace

std::string FindInterfaceFont(std::string& error) {
    ConfigPtr config(FcInitLoadConfigAndFonts());
    if (!config) {
        error = "fontconfig did not start, so no font can be found";
        return "";
    }
    // Fontconfig offers its nearest font even when the family is not installed, so the second name
    // is tried only when the first match fails or has an unsuitable format.
    for (const char* family : {"DejaVu Sans:style=Book", "sans-serif"}) {
        const std::string file = MatchFile(config.get(), family);
        if (!file.empty()) return file;
    }
    error = "no TrueType font found through fontconfig; install one (Debian: fonts-dejavu-core)";
    return "";
}
