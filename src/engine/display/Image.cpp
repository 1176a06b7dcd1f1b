/*
 * Draws textured quads and steps sprites through sheet frames by time. A sprite's sequence is
 * unrolled into one whole loop, and each update works out the position in it from the time elapsed
 * since a computed start, not by counting calls. Pausing, resuming and jumping to a frame
 * therefore come down to recomputing that start time. State is settled before an event is sent,
 * since listeners may call back into the sprite.
 */
#include "engine/display/Image.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/display/detail/Renderer.h"
#include "engine/display/detail/Texture.h"

namespace engine {

Image::Image(std::shared_ptr<ImageSheet> sheet, int frame, double w, double h)
    : sheet_(std::move(sheet)), frame_(frame), w_(w), h_(h) {
    if (sheet_) texture_ = sheet_->texture();
}

Image::Image(std::shared_ptr<Texture> tex, double w, double h) : texture_(std::move(tex)), w_(w), h_(h) {}

void Image::showFrame(int n) {
    // A number the sheet does not have leaves the current frame showing.
    if (sheet_ && sheet_->frame(n)) frame_ = n;
}

void Image::draw(RenderContext& rc, const Affine& m, double alpha) const {
    if (!texture_) return;
    const double tw = texture_->width(), th = texture_->height();
    // The source box in texture pixels, and where it sits in the (untrimmed) image.
    double sx = 0, sy = 0, sw = tw, sh = th;
    double left = -w_ / 2, top = -h_ / 2, right = w_ / 2, bottom = h_ / 2;
    if (const FrameRect* f = sheet_ ? sheet_->frame(frame_) : nullptr) {
        sx = f->x; sy = f->y; sw = f->width; sh = f->height;
        if (f->trimmed && f->sourceWidth > 0 && f->sourceHeight > 0) {
            // A trimmed frame covers only part of the box. With w_ 200, sourceWidth 100, sourceX
            // 10 and width 50, kx is 2 and the quad runs from -80 to 20.
            const double kx = w_ / f->sourceWidth, ky = h_ / f->sourceHeight;
            left = -w_ / 2 + f->sourceX * kx;
            top = -h_ / 2 + f->sourceY * ky;
            right = left + f->width * kx;
            bottom = top + f->height * ky;
        }
    }
    const Point p[4] = {m.apply({left, top}), m.apply({right, top}), m.apply({right, bottom}), m.apply({left, bottom})};
    // Texture coordinates are fractions of the whole texture, so pixel positions are divided by
    // its size.
    const auto u = [&](double v) { return static_cast<float>(v / tw); };
    const auto v = [&](double q) { return static_cast<float>(q / th); };
    const SDL_FPoint uv[4] = {{u(sx), v(sy)}, {u(sx + sw), v(sy)}, {u(sx + sw), v(sy + sh)}, {u(sx), v(sy + sh)}};
    const SDL_Color k = vertexColor(fillColor(), alpha);
    if (!k.a) return;
    const SDL_Color c[4] = {k, k, k, k};
    if (SDL_Texture* tex = texture_->sdl()) rc.quad(tex, blendMode, p, uv, c);  // null: its PNG did not decode
}

// ---- sprites ---------------------------------------------------------------

std::vector<int> SpriteSequence::frameList() const {
    if (!frames.empty()) return frames;
    std::vector<int> out;
    // A count below 1 still yields one frame, so the list is never empty and can be divided by.
    for (int k = 0; k < std::max(1, count); ++k) out.push_back(start + k);
    return out;
}

namespace {
double nowMs() { return Engine::hasCurrent() ? Engine::current().clock().now() : 0; }
} // namespace

Sprite::Sprite(std::shared_ptr<ImageSheet> sheet, std::vector<SpriteSequence> sequences)
    : Image(sheet, 1, 0, 0), sequences_(std::move(sequences)) {
    // The fallback runs through the whole sheet with time 0, so it stands still until setFrame
    // moves it.
    if (sequences_.empty()) sequences_.push_back(SpriteSequence{"default", {}, 1, sheet ? sheet->frameCount() : 1});
    setSequence(sequences_.front().name);
}

void Sprite::setSequence(const std::string& seqName) {
    for (std::size_t k = 0; k < sequences_.size(); ++k) {
        if (sequences_[k].name != seqName) continue;
        current_ = k;
        const std::vector<int> list = seq().frameList();
        order_ = list;
        positions_.clear();
        for (std::size_t i = 0; i < list.size(); ++i) positions_.push_back(static_cast<int>(i));
        if (seq().bounce && list.size() > 1) {
            // The way back leaves out both end frames, which would otherwise show twice in a row:
            // four frames give positions 0 1 2 3 2 1.
            for (std::size_t i = list.size() - 1; i-- > 1;) {
                order_.push_back(list[i]);
                positions_.push_back(static_cast<int>(i));
            }
        }
        playing_ = false;
        loopsDone_ = 0;
        step_ = 0;
        applyIndex(0);
        // The constructor passes a size of 0 x 0, so the first sequence sets it from its first
        // frame; later sequences keep the size.
        if (w_ == 0 && h_ == 0 && sheet_) {
            w_ = sheet_->frameWidth(frame_);
            h_ = sheet_->frameHeight(frame_);
        }
        return;
    }
}

void Sprite::applyIndex(int index) {
    index_ = index;
    const std::vector<int> list = seq().frameList();
    if (index >= 0 && index < static_cast<int>(list.size())) showFrame(list[static_cast<std::size_t>(index)]);
}

void Sprite::play() {
    if (playing_ || isRemoved()) return;
    playing_ = true;
    restartAt(nowMs());
    if (Engine::hasCurrent()) Engine::current().trackSprite(*this);
    sendEvent("began");
}

void Sprite::pause() { playing_ = false; }

void Sprite::setFrame(int n) {
    const int count = static_cast<int>(seq().frameList().size());
    n = std::clamp(n, 1, std::max(1, count));
    // The forward pass comes first in order_, so a frame's index is also its step, even in a
    // bounce.
    step_ = static_cast<std::size_t>(n - 1);
    applyIndex(n - 1);
    if (playing_) restartAt(nowMs());
}

void Sprite::restartAt(double t) {
    const double frameDur = seq().time / static_cast<double>(seq().frameList().size());
    // Backdates the start so that update lands on the current step. With 100 ms frames, a six-step
    // loop, step 2 and one loop done, the start is t - 800, which gives 8 steps: loop 1, step 2.
    startTime_ = t - static_cast<double>(step_) * frameDur - static_cast<double>(loopsDone_ * order_.size()) * frameDur;
}

void Sprite::update(double t) {
    if (!playing_ || seq().time <= 0 || order_.empty()) return;
    const double frameDur = seq().time / static_cast<double>(seq().frameList().size());
    // The small addition keeps rounding error from dropping a step that is due exactly now.
    const auto steps = static_cast<long>(std::floor((t - startTime_) / frameDur + 1e-9));
    const long loopLen = static_cast<long>(order_.size());
    const long loop = steps / loopLen;
    const auto within = static_cast<std::size_t>(steps % loopLen);
    // Reached only once the last step has had its full time: two loops of four steps end at step
    // 8.
    if (seq().loopCount > 0 && loop >= seq().loopCount) {
        // A finished bounce comes back to the first frame; a forward run stays on its last.
        const std::size_t last = seq().bounce ? 0 : order_.size() - 1;
        step_ = last;
        applyIndex(positions_[last]);
        // Cleared before the event, so an "ended" listener can call play again.
        playing_ = false;
        sendEvent("ended");
        return;
    }
    // After a long gap the steps in between are skipped and a single event is sent, even if
    // several loops went by.
    if (loop > loopsDone_) {
        loopsDone_ = static_cast<int>(loop);
        step_ = within;
        applyIndex(positions_[within]);
        sendEvent("loop");
    } else if (within != step_) {
        step_ = within;
        applyIndex(positions_[within]);
        sendEvent("next");
    }
}

void Sprite::sendEvent(const char* phase) {
    Event e;
    e.name = "sprite";
    e.phase = phase;
    e.target = ObjRef<>(this);
    if (Engine::hasCurrent()) {
        e.time = Engine::current().clock().now();
        e.frame = Engine::current().clock().frame();
    }
    dispatchEvent(e);
}

} // namespace engine
