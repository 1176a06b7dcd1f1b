#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/ImageSheet.h"

namespace engine {

// A textured quad: a whole texture or one sheet frame, drawn at width x height
// points; its fill colour tints it.
class Image : public DisplayObject {
public:
    Image(std::shared_ptr<ImageSheet> sheet, int frame, double w, double h);
    Image(std::shared_ptr<Texture> tex, double w, double h);
    const char* kind() const override { return "image"; }

    Bounds localBounds() const override { return Bounds::of(-w_ / 2, -h_ / 2, w_ / 2, h_ / 2); }
    double width() const override { return w_; }
    double height() const override { return h_; }
    void setWidth(double w) override { w_ = w; }
    void setHeight(double h) override { h_ = h; }
    void draw(RenderContext& rc, const Affine& toPixels, double alpha) const override;

    const std::shared_ptr<ImageSheet>& sheet() const { return sheet_; }
    int sheetFrame() const { return frame_; }

protected:
    void showFrame(int n);  // changes the sheet frame shown, keeping the size

    std::shared_ptr<ImageSheet> sheet_;
    std::shared_ptr<Texture> texture_;
    int frame_ = 0;  // 0 = the whole texture
    double w_, h_;
};

// A named sequence of sheet frames. time is one pass over the frames in ms
// (none: the frame stands still); loopCount 0 loops forever; a bounce loop is
// a pass forward and a pass back.
struct SpriteSequence {
    std::string name;
    std::vector<int> frames;  // or start/count
    int start = 1, count = 1;
    double time = 0;
    int loopCount = 0;
    bool bounce = false;  // loopDirection "bounce"

    std::vector<int> frameList() const;
};

// An image whose frame follows named sequences on the frame clock. Events go
// to its "sprite" listeners: "began" at play, "next" at each frame change,
// "loop" at a restart (in place of "next"), "ended" when a finite sequence ends.
class Sprite : public Image {
public:
    Sprite(std::shared_ptr<ImageSheet> sheet, std::vector<SpriteSequence> sequences);
    const char* kind() const override { return "sprite"; }

    void play();
    void pause();
    // Unknown names do nothing. Shows the sequence's first frame, paused.
    void setSequence(const std::string& name);
    // 1-based frame within the current sequence.
    void setFrame(int n);

    const std::string& sequence() const { return seq().name; }
    int frame() const { return index_ + 1; }
    bool isPlaying() const { return playing_; }
    int numFrames() const { return static_cast<int>(order_.size()); }

    // Advances to the frame due at time t (ms); called once per frame by the engine.
    void update(double t);

private:
    const SpriteSequence& seq() const { return sequences_[current_]; }
    void restartAt(double t);
    void sendEvent(const char* phase);
    void applyIndex(int index);

    std::vector<SpriteSequence> sequences_;
    std::size_t current_ = 0;
    std::vector<int> order_;      // 1-based sheet frames of one whole loop
    std::vector<int> positions_;  // index within the sequence for each entry of order_
    int index_ = 0;               // index within the sequence (0-based)
    std::size_t step_ = 0;        // position within order_
    bool playing_ = false;
    double startTime_ = 0;        // frame-clock time of step 0 of the current run
    int loopsDone_ = 0;
};

} // namespace engine
