#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/LookKey.h"
#include "engine/render/LookPainter.h"
#include "engine/render/ScratchPixels.h"
#include "engine/render/SpanImage.h"

namespace engine {

class FrontPieces;
class Renderable;
class ShapeMemory;

// The finished pictures of screen-space renderables (the interface) whose look held while the
// world moves under them. Each frame every one is described call by call; a run of its calls
// that looks as it did for a few frames is drawn once over transparent and from then on laid
// over the frame from that picture, a blend per pixel it shows, while the calls that change
// (a ticking clock, a pulsing icon) are drawn live between the pictures. Only the pixels that
// show are kept, within a budget for them all.
class ScreenLayers {
public:
    // Everything the layers keep together, at most.
    static constexpr std::size_t kBudgetBytes = 4u << 20;
    // Frames in a row a call must look the same before it goes into a picture: one that
    // changes every other frame (a pulse at half the frame rate) would have the picture made
    // and thrown away again.
    static constexpr int kFramesHeldBeforeLayer = 3;
    // A picture laid fewer frames than this before one of its calls changed did not pay for
    // its making, and that call waits twice as long the next time (a little figure animated
    // at a few frames a second stays live); one that lasts brings the wait back down.
    static constexpr int kFramesLaidToPay = 30;
    static constexpr int kLongestWait = 96;
    // Each stretch of live calls between pictures draws the renderable once more, passing on
    // only those calls; past this many, it is drawn live whole.
    static constexpr std::size_t kMostLivePasses = 3;
    // A look that changes every frame may come round again (a figure breathing through the
    // same poses each loop): the second time a widget's calls read as they once did, their
    // picture is made and kept, and laid whenever they read so again. Such pictures together
    // keep within this much of the budget with the looks they are found by, and each goes once
    // it has not been laid for kFramesRecurringKept frames (so does the memory of a look seen
    // only once).
    static constexpr std::size_t kRecurringBudgetBytes = 3u << 20;
    static constexpr std::uint64_t kFramesRecurringKept = 600;
    static constexpr std::uint64_t kFramesBetweenForgetting = 64;

    // Before the first Draw of a frame into `target`: a new target size drops every layer
    // (their pixels are in the old one's places).
    void BeginFrame(const Image& target, float scale, const Affine2* worldToScreen,
                    ShapeMemory* shapes);
    // Adds to `pieces` what `renderable` (in screen space, drawn whole, at `index` in the
    // drawing order) is drawn from this frame: its pictures where its look held, and the calls
    // between them drawn live, each with where it may draw.
    void Arrange(Renderable& renderable, std::size_t index, FrontPieces& pieces);
    // Forgets the layers of renderables not drawn this frame.
    void EndFrame();

    std::size_t bytes() const { return bytes_; }
    std::size_t recurringBytes() const { return recurringBytes_; }
    // Pictures of looks that came round again, kept now.
    std::size_t recurringPictures() const;
    // Pictures laid, and stretches of calls drawn live, in the last frame.
    std::size_t laid() const { return laid_; }
    std::size_t livePasses() const { return livePasses_; }
    // Renderables whose look was known from last frame's in the last frame, by what it follows
    // from, without describing it again.
    std::size_t reused() const { return reused_; }

private:
    // Calls [first, end) of a renderable, finished.
    struct Picture {
        std::size_t first = 0, end = 0;
        SpanImage pixels;
        std::uint64_t serial = 0;
        int framesLaid = 0;
    };
    // The picture of a widget's calls as they read once, for whenever they read so again.
    struct Recurring {
        LookKey look;  // the calls' parts alone
        SpanImage pixels;
        std::uint64_t serial = 0;
        std::uint64_t lastLaid = 0;  // frame
        std::size_t bytes() const { return look.bytes() + pixels.bytes(); }
    };
    // A stretch of calls and what it is drawn from this frame.
    struct Run {
        std::size_t first = 0, end = 0;
        std::uint64_t hash = 0;  // of its look, unless held
        Picture* held = nullptr;
        Recurring* recurring = nullptr;
        bool looksComeRound = false;  // its widget's
        bool make = false;            // make its picture
    };
    struct Seen {
        std::uint64_t frame = 0;  // the last one
        bool refused = false;     // its picture was over the budget
    };
    struct Layer {
        LookKey last;  // the look last frame
        LookKey now;
        std::vector<int> framesHeld;  // per call
        std::vector<int> wait;        // per call: frames it must hold before it is kept
        LookKey inputs, lastInputs;   // what the look follows from, this frame and last
        bool inputsSaid = false;      // last frame's were
        std::vector<PixelBox> boxes;  // per call this frame: where it may draw
        bool described = false;
        bool boxesKnown = false;
        std::vector<LookPainter::GroupStart> groupStarts;  // this frame: where each widget starts
        std::vector<Picture> pictures;                     // in call order
        std::unordered_multimap<std::uint64_t, Recurring> recurring;  // by the look's hash
        std::unordered_map<std::uint64_t, Seen> seen;  // by the hash of looks seen once
        std::uint64_t frame = 0;                       // the last one it was drawn in
    };

    // Describes the look into `now`, with where each call draws.
    void Describe(Layer& layer, Renderable& renderable);
    void CountHeldCalls(Layer& layer, bool described);
    void DropChangedPictures(Layer& layer);
    void MakePictures(Layer& layer, Renderable& renderable);
    // The calls in pictures held, and each widget's calls between them.
    std::vector<Run> Runs(Layer& layer) const;
    Recurring* FindRecurring(Layer& layer, const Run& run) const;
    bool MakeRecurring(Layer& layer, Run& run, Renderable& renderable);
    void ForgetUnlaid(Layer& layer);
    void AddPieces(Layer& layer, Renderable& renderable, std::size_t index, FrontPieces& pieces);
    // Calls [first, end) of the renderable over transparent, packed; none when over `budget`
    // bytes.
    std::optional<SpanImage> Draw(Renderable& renderable, std::size_t first, std::size_t end,
                                  std::size_t budget);

    std::unordered_map<std::uint64_t, Layer> layers_;  // by creation order
    int width_ = 0, height_ = 0;
    float scale_ = 1;
    Affine2 worldToScreen_;
    bool hasWorld_ = false;
    ShapeMemory* shapes_ = nullptr;
    // What pictures are drawn into while they are made; kept only for the frame.
    std::unique_ptr<ScratchPixels> canvas_;
    std::uint64_t frame_ = 1;
    std::size_t bytes_ = 0;
    std::size_t recurringBytes_ = 0;
    std::size_t laid_ = 0;
    std::size_t livePasses_ = 0;
    std::size_t reused_ = 0;
};

}  // namespace engine
