/*
 * Lays out a line of mixed-script text, then measures or renders it. The text is split by
 * character class, neutral runs take a direction and usually a neighbour's script, compatible
 * neighbours merge, and a right-to-left line has its run order reversed. Both measure and render
 * then use place to put the runs on a common baseline. Faces are shared and keep their last
 * direction and script, so a run's face must be set again right before it is drawn.
 */
#include "engine/display/detail/TextShaping.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Utf8.h"
#include "engine/display/detail/FontCache.h"

namespace engine::textshape {
namespace {

bool inRange(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

Script scriptOf(char32_t c) {
    if (inRange(c, 0x0590, 0x05FF) || inRange(c, 0xFB1D, 0xFB4F)) return Script::Hebrew;
    // Tested before the Arabic block, which contains both digit ranges; after it, these digits
    // would be taken as right to left.
    if (inRange(c, 0x0660, 0x0669) || inRange(c, 0x06F0, 0x06F9)) return Script::Latin;  // digits read left to right
    if (inRange(c, 0x0600, 0x06FF) || inRange(c, 0x0750, 0x077F) || inRange(c, 0x08A0, 0x08FF) ||
        inRange(c, 0xFB50, 0xFDFF) || inRange(c, 0xFE70, 0xFEFF))
        return Script::Arabic;
    if (inRange(c, 0x0E00, 0x0E7F)) return Script::Thai;
    // The test for 0x3000 and above also covers the Hebrew and Arabic presentation forms, so those
    // ranges have to be tested first.
    if (inRange(c, '0', '9') || inRange(c, 'A', 'Z') || inRange(c, 'a', 'z') || inRange(c, 0x00C0, 0x024F) ||
        inRange(c, 0x0370, 0x04FF) || c >= 0x3000)
        return Script::Latin;  // any other strong left-to-right letter
    return Script::Common;
}

bool rightToLeft(Script s) { return s == Script::Hebrew || s == Script::Arabic; }

const char* scriptTag(Script s) {
    switch (s) {
    case Script::Hebrew: return "Hebr";
    case Script::Arabic: return "Arab";
    case Script::Thai: return "Thai";
    default: return "Latn";
    }
}

bool sameFace(Script a, Script b) { return (a == Script::Thai) == (b == Script::Thai); }

// Runs of one script in text order; neutrals (spaces, punctuation) stand alone.
std::vector<Run> logicalRuns(std::string_view text) {
    std::vector<Run> runs;
    for (char32_t c : utf8::decode(text)) {
        const Script s = scriptOf(c);
        if (runs.empty() || runs.back().script != s) runs.push_back({"", s, rightToLeft(s)});
        runs.back().text += utf8::fromCodepoint(c);
    }
    return runs;
}

// A neutral run between two of one direction takes it, else the line's; it
// joins the face of a neighbour that runs its way, so Thai words keep their
// spaces in Loma and Arabic words are shaped across theirs.
void resolveNeutrals(std::vector<Run>& runs, bool lineRtl) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].script != Script::Common) continue;
        const Run* before = i > 0 ? &runs[i - 1] : nullptr;
        const Run* after = nullptr;
        for (std::size_t j = i + 1; j < runs.size() && !after; ++j)
            if (runs[j].script != Script::Common) after = &runs[j];
        // A missing neighbour counts as the line's direction. In a right-to-left line ending in
        // "abc.", the full stop has Latin before it and nothing after, so it turns right to left,
        // matches no neighbour, stays Common and is shown at the far left.
        const bool dirBefore = before ? before->rightToLeft : lineRtl;
        const bool dirAfter = after ? after->rightToLeft : lineRtl;
        runs[i].rightToLeft = dirBefore == dirAfter ? dirBefore : lineRtl;
        if (before && before->rightToLeft == runs[i].rightToLeft) runs[i].script = before->script;
        else if (after && after->rightToLeft == runs[i].rightToLeft) runs[i].script = after->script;
    }
}

std::vector<Run> mergeRuns(const std::vector<Run>& runs) {
    std::vector<Run> out;
    for (const Run& r : runs) {
        // One run is drawn with one face in one direction, so both must agree. Latin, a space
        // resolved to Latin and Latin again become one run; Latin next to Thai stays apart because
        // the face differs.
        if (!out.empty() && out.back().rightToLeft == r.rightToLeft && sameFace(out.back().script, r.script)) {
            out.back().text += r.text;
            if (out.back().script == Script::Common || out.back().script == Script::Latin) out.back().script = r.script;
        } else {
            out.push_back(r);
        }
    }
    return out;
}

// The face of one run, set to the run's direction and script.
TTF_Font* faceForRun(const Run& run, const std::string& dejaVuFile, bool bold, int px) {
    return fonts::face(faceFor(run.script, dejaVuFile, bold), px,
                       run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR, scriptTag(run.script));
}

// Borrows its run, so the vector given to place must outlive the placed list.
struct Placed {
    TTF_Font* face;
    const Run* run;
    int x, y, w, h;
};

// Where each run goes: side by side, on one baseline.
bool place(const std::vector<Run>& runs, const std::string& dejaVuFile, bool bold, int px, std::vector<Placed>& out,
           int* w, int* h) {
    int ascent = 0, x = 0;
    for (const Run& r : runs) {
        TTF_Font* f = faceForRun(r, dejaVuFile, bold, px);
        if (!f) return false;
        int rw = 0, rh = 0;
        TTF_SizeUTF8(f, r.text.c_str(), &rw, &rh);
        out.push_back({f, &r, x, 0, rw, rh});
        ascent = std::max(ascent, TTF_FontAscent(f));
        x += rw;
    }
    int bottom = 0;
    for (Placed& p : out) {
        // With ascents 18 and 15, the second run starts 3 pixels lower and both baselines fall on
        // row 18.
        p.y = ascent - TTF_FontAscent(p.face);
        bottom = std::max(bottom, p.y + p.h);
    }
    *w = x;
    *h = bottom;
    return true;
}

} // namespace

bool isComplex(std::string_view text) {
    for (char32_t c : utf8::decode(text)) {
        const Script s = scriptOf(c);
        if (rightToLeft(s) || s == Script::Thai) return true;
    }
    return false;
}

std::vector<Run> displayRuns(std::string_view text) {
    std::vector<Run> runs = logicalRuns(text);
    const auto strong = std::find_if(runs.begin(), runs.end(), [](const Run& r) { return r.script != Script::Common; });
    // The first run that is not neutral decides. Digits count as Latin, so a line opening with a
    // number runs left to right.
    const bool lineRtl = strong != runs.end() && strong->rightToLeft;
    resolveNeutrals(runs, lineRtl);
    runs = mergeRuns(runs);
    // Only the order of the runs turns; the characters in each stay in text order, since the
    // face's direction turns them when drawn. Hebrew, a space and 12 give the run 12, then Hebrew
    // with its space.
    if (lineRtl) std::reverse(runs.begin(), runs.end());
    return runs;
}

std::string faceFor(Script script, const std::string& dejaVuFile, bool bold) {
    if (script == Script::Thai) return bold ? "fonts/Loma-Bold.otf" : "fonts/Loma.otf";
    return dejaVuFile;
}

// On failure w and h are left untouched, as place sets them only after every face has opened.
bool measure(std::string_view text, const std::string& dejaVuFile, bool bold, int px, int* w, int* h) {
    const std::vector<Run> runs = displayRuns(text);
    std::vector<Placed> placed;
    return place(runs, dejaVuFile, bold, px, placed, w, h);
}

SDL_Surface* render(std::string_view text, const std::string& dejaVuFile, bool bold, int px) {
    const std::vector<Run> runs = displayRuns(text);
    std::vector<Placed> placed;
    int w = 0, h = 0;
    if (!place(runs, dejaVuFile, bold, px, placed, &w, &h) || w <= 0 || h <= 0) return nullptr;
    SDL_Surface* line = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!line) return nullptr;
    SDL_FillRect(line, nullptr, 0);
    for (const Placed& p : placed) {
        // Hebrew, Arabic and Latin runs share one face, which place left set for the last of them;
        // without this call an earlier run would be shaped with that run's direction and script.
        faceForRun(*p.run, dejaVuFile, bold, px);
        SDL_Surface* s = TTF_RenderUTF8_Blended(p.face, p.run->text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) continue;
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);  // runs never overlap: copy alpha as it is
        SDL_Rect at{p.x, p.y, s->w, s->h};
        SDL_BlitSurface(s, nullptr, line, &at);
        SDL_FreeSurface(s);
    }
    return line;
}

} // namespace engine::textshape
