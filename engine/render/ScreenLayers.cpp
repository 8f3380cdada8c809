/*
 * Decides for each renderable which of its draw calls are laid from kept pictures and which are
 * drawn live. Arrange gets the look as a key with one part per call, counts how long each call has
 * held, drops pictures whose calls changed, makes new ones and passes the result on in call order.
 * A frame runs BeginFrame, Arrange for each renderable, then EndFrame, which forgets layers that
 * were not arranged. Held and recurring pictures share one budget; its byte counters are kept by
 * hand, so code that adds or drops a picture has to adjust them.
 */
#include "engine/render/ScreenLayers.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/core/Serial.h"
#include "engine/render/CallRangePainter.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/FrontPieces.h"
#include "engine/render/LookPainter.h"
#include "engine/render/Renderable.h"

namespace engine {

void ScreenLayers::BeginFrame(const Image& target, float scale, const Affine2* worldToScreen,
                              ShapeMemory* shapes) {
    if (target.width() != width_ || target.height() != height_ || scale != scale_) {
        layers_.clear();
        // Clearing the map skips the subtraction done for single pictures, so the counters are
        // reset with it.
        bytes_ = 0;
        recurringBytes_ = 0;
        width_ = target.width();
        height_ = target.height();
        scale_ = scale;
    }
    hasWorld_ = worldToScreen != nullptr;
    if (worldToScreen) worldToScreen_ = *worldToScreen;
    shapes_ = shapes;
    laid_ = 0;
    livePasses_ = 0;
    reused_ = 0;
}

void ScreenLayers::Arrange(Renderable& renderable, std::size_t index, FrontPieces& pieces) {
    // Creates an empty layer the first time a renderable is seen.
    Layer& layer = layers_[renderable.creationOrder()];
    layer.frame = frame_;
    // What the look follows from, when the renderable can say: if that reads as last frame, so
    // does the look, and where it draws.
    std::swap(layer.inputs, layer.lastInputs);
    layer.inputs.Clear();
    const bool inputsSaid = renderable.DescribeLookInputs(layer.inputs);
    // layer.inputsSaid still speaks of last frame here and is updated only after this test. On a
    // match the boxes, group starts and `described` from the last Describe stay in use as well.
    if (inputsSaid && layer.inputsSaid && layer.inputs == layer.lastInputs) {
        layer.now = layer.last;
        ++reused_;
    } else {
        Describe(layer, renderable);
    }
    layer.inputsSaid = inputsSaid;
    CountHeldCalls(layer, layer.described);
    // From here on `last` is this frame's look.
    std::swap(layer.last, layer.now);
    DropChangedPictures(layer);
    MakePictures(layer, renderable);
    // Forgetting has to come before AddPieces, whose runs hold pointers into layer.recurring.
    ForgetUnlaid(layer);
    AddPieces(layer, renderable, index, pieces);
}

void ScreenLayers::Describe(Layer& layer, Renderable& renderable) {
    layer.now.Clear();
    layer.boxes.clear();
    layer.groupStarts.clear();
    LookPainter look(layer.now, scale_, LookPainter::Calls::EachOnItsOwn);
    look.RecordBoxesInto(&layer.boxes);
    look.RecordGroupsInto(&layer.groupStarts);
    if (hasWorld_) look.SetWorldToScreen(worldToScreen_);
    look.SetSpace(renderable.space);
    layer.described = renderable.DescribeStillLook(look);
    layer.boxesKnown = layer.described && look.boxesKnown();
}

std::size_t ScreenLayers::recurringPictures() const {
    std::size_t count = 0;
    for (const auto& entry : layers_) count += entry.second.recurring.size();
    return count;
}

void ScreenLayers::EndFrame() {
    std::erase_if(layers_, [this](const auto& entry) {
        const Layer& layer = entry.second;
        if (layer.frame == frame_) return false;
        // The bytes have to be given back before the layer is erased with its pictures.
        for (const Picture& picture : layer.pictures) bytes_ -= picture.pixels.bytes();
        for (const auto& kept : layer.recurring) {
            bytes_ -= kept.second.bytes();
            recurringBytes_ -= kept.second.bytes();
        }
        return true;
    });
    canvas_.reset();
    ++frame_;
}

// A call holds while its part of the key says what it said last frame; one that cannot be
// described holds nothing.
void ScreenLayers::CountHeldCalls(Layer& layer, bool described) {
    // An undescribed look counts as no calls, which empties both lists and makes
    // DropChangedPictures drop every held picture.
    const std::size_t calls = described ? layer.now.parts() : 0;
    layer.framesHeld.resize(calls, 0);
    layer.wait.resize(calls, kFramesHeldBeforeLayer);
    for (std::size_t call = 0; call < calls; ++call) {
        const bool same = layer.now.PartEquals(layer.last, call);
        // A call that changes in frame 10 and then holds has a count of 3 in frame 13, and with
        // the shortest wait goes into a picture then.
        layer.framesHeld[call] = same ? layer.framesHeld[call] + 1 : 0;
    }
}

void ScreenLayers::DropChangedPictures(Layer& layer) {
    const std::size_t calls = layer.framesHeld.size();
    std::erase_if(layer.pictures, [&](const Picture& picture) {
        if (picture.end <= calls &&
            std::all_of(layer.framesHeld.begin() + picture.first,
                        layer.framesHeld.begin() + picture.end, [](int held) { return held > 0; }))
            return false;
        // Changes that come too soon double the wait from 3 through 6, 12, 24 and 48 to 96; one
        // picture that paid sets it back to 3. Only the calls that changed are affected: their
        // neighbours keep their counts and can go into a smaller picture in this same frame.
        const bool paid = picture.framesLaid >= kFramesLaidToPay;
        for (std::size_t call = picture.first; call < std::min(picture.end, calls); ++call) {
            if (layer.framesHeld[call] > 0) continue;
            int& wait = layer.wait[call];
            wait = paid ? kFramesHeldBeforeLayer : std::min(wait * 2, kLongestWait);
        }
        bytes_ -= picture.pixels.bytes();
        return true;
    });
}

// Every run of calls that has held long enough and is in no picture yet becomes one.
void ScreenLayers::MakePictures(Layer& layer, Renderable& renderable) {
    const std::size_t calls = layer.framesHeld.size();
    auto ready = [&](std::size_t call) { return layer.framesHeld[call] >= layer.wait[call]; };
    std::vector<Picture> made;
    std::size_t call = 0;
    for (std::size_t kept = 0; call < calls;) {
        // Kept pictures are in call order and never overlap, so one index walks them beside the
        // calls. With a picture of calls 4 to 5 among ten ready calls, this makes one of 0 to 3
        // and one of 6 to 9.
        if (kept < layer.pictures.size() && call == layer.pictures[kept].first) {
            call = layer.pictures[kept++].end;
            continue;
        }
        const std::size_t until = kept < layer.pictures.size() ? layer.pictures[kept].first : calls;
        if (!ready(call)) {
            ++call;
            continue;
        }
        Picture picture;
        picture.first = call;
        while (call < until && ready(call)) ++call;
        picture.end = call;
        // Limiting the picture to what is left keeps bytes_ within kBudgetBytes, which this
        // unsigned subtraction relies on.
        if (std::optional<SpanImage> pixels =
                Draw(renderable, picture.first, picture.end, kBudgetBytes - bytes_)) {
            picture.pixels = std::move(*pixels);
            picture.serial = NextSerial();
            bytes_ += picture.pixels.bytes();
            made.push_back(std::move(picture));
        } else {
            // Over the budget: not tried again for a while.
            for (std::size_t c = picture.first; c < picture.end; ++c) {
                // With the count at 0 and the longest wait, calls refused in frame 100 are tried
                // again in frame 196 at the earliest.
                layer.framesHeld[c] = 0;
                layer.wait[c] = kLongestWait;
            }
        }
    }
    if (made.empty()) return;
    for (Picture& picture : made) layer.pictures.push_back(std::move(picture));
    std::sort(layer.pictures.begin(), layer.pictures.end(),
              [](const Picture& a, const Picture& b) { return a.first < b.first; });
}

// Stretches of calls in call order: each picture held, and between them each widget's calls.
std::vector<ScreenLayers::Run> ScreenLayers::Runs(Layer& layer) const {
    // With widgets starting at calls 0, 3 and 7, nine calls and a picture of 4 to 5, the runs are
    // 0-2, 3, the picture, 6, and 7-8.
    std::vector<Run> runs;
    const std::vector<LookPainter::GroupStart>& starts = layer.groupStarts;
    auto startAfter = [&](auto from, std::size_t call) {
        return std::upper_bound(
            from, starts.end(), call,
            [](std::size_t c, const LookPainter::GroupStart& g) { return c < g.call; });
    };
    auto changing = [&](std::size_t first, std::size_t end) {
        for (auto next = startAfter(starts.begin(), first); first < end;) {
            const std::size_t until = next != starts.end() ? std::min(next->call, end) : end;
            runs.push_back(
                {.first = first,
                 .end = until,
                 .hash = layer.last.HashOfSlice(first, until),
                 .looksComeRound = next != starts.begin() && std::prev(next)->looksComeRound});
            first = until;
            next = startAfter(next, first);
        }
    };
    std::size_t call = 0;
    for (Picture& picture : layer.pictures) {
        if (picture.first > call) changing(call, picture.first);
        runs.push_back({.first = picture.first, .end = picture.end, .held = &picture});
        call = picture.end;
    }
    if (call < layer.framesHeld.size()) changing(call, layer.framesHeld.size());
    return runs;
}

ScreenLayers::Recurring* ScreenLayers::FindRecurring(Layer& layer, const Run& run) const {
    const auto [from, to] = layer.recurring.equal_range(run.hash);
    for (auto it = from; it != to; ++it) {
        // Different looks can share a hash, so the parts themselves are compared.
        if (layer.last.SliceEquals(run.first, run.end, it->second.look)) return &it->second;
    }
    return nullptr;
}

bool ScreenLayers::MakeRecurring(Layer& layer, Run& run, Renderable& renderable) {
    const std::size_t room =
        std::min(kBudgetBytes - bytes_, kRecurringBudgetBytes - recurringBytes_);
    LookKey look = layer.last.Slice(run.first, run.end);
    // The look counts towards the budget too; checking it first also keeps the subtraction from
    // wrapping.
    std::optional<SpanImage> pixels =
        look.bytes() < room ? Draw(renderable, run.first, run.end, room - look.bytes())
                            : std::nullopt;
    if (!pixels) {
        // The mark lasts as long as the entry in `seen`, so the look is not drawn for a picture
        // again until ForgetUnlaid removes it.
        layer.seen[run.hash].refused = true;
        return false;
    }
    Recurring kept{.look = std::move(look),
                   .pixels = std::move(*pixels),
                   .serial = NextSerial(),
                   .lastLaid = frame_};
    bytes_ += kept.bytes();
    recurringBytes_ += kept.bytes();
    // Adding to an unordered_multimap leaves pointers to its elements valid, so the other runs can
    // keep theirs.
    run.recurring = &layer.recurring.emplace(run.hash, std::move(kept))->second;
    layer.seen.erase(run.hash);
    return true;
}

void ScreenLayers::ForgetUnlaid(Layer& layer) {
    if (frame_ % kFramesBetweenForgetting != 0) return;
    std::erase_if(layer.recurring, [&](const auto& entry) {
        const Recurring& kept = entry.second;
        // Checked every 64th frame only: a picture last laid in frame 1000 goes in frame 1664.
        if (kept.lastLaid + kFramesRecurringKept >= frame_) return false;
        bytes_ -= kept.bytes();
        recurringBytes_ -= kept.bytes();
        return true;
    });
    std::erase_if(layer.seen, [&](const auto& entry) {
        return entry.second.frame + kFramesRecurringKept < frame_;
    });
}

// The pictures in call order, and the calls between them drawn live.
void ScreenLayers::AddPieces(Layer& layer, Renderable& renderable, std::size_t index,
                             FrontPieces& pieces) {
    const std::span<const PixelBox> boxes(layer.boxes);
    auto live = [&](std::size_t first, std::size_t end) {
        // `end` may be kEveryCall and there may be fewer boxes than calls, so both ends are cut to
        // the list.
        const std::size_t from = std::min(first, boxes.size());
        pieces.AddLive(index, first, end, boxes.subspan(from, std::min(end, boxes.size()) - from),
                       layer.boxesKnown);
        ++livePasses_;
    };
    std::vector<Run> runs = Runs(layer);
    for (Run& run : runs) {
        if (run.held) continue;
        run.recurring = FindRecurring(layer, run);
        // Calls that read as last frame wait for a picture of their own (`now` holds last
        // frame's look by now).
        if (run.recurring || !layer.last.SliceChangedFrom(layer.now, run.first, run.end)) continue;
        // A look seen once before is made now; one of a widget whose looks come round, at once.
        auto [seen, fresh] = layer.seen.try_emplace(run.hash, Seen{.frame = frame_});
        run.make = (!fresh || run.looksComeRound) && !seen->second.refused;
        seen->second.frame = frame_;
    }
    // A stretch of runs drawn live is one pass.
    auto pictured = [](const Run& run) { return run.held || run.recurring || run.make; };
    std::size_t passes = 0;
    bool any = false;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        any = any || pictured(runs[i]);
        // Counts where live stretches begin: live, live, picture, live makes two. Pictures still
        // to be made count as pictures here; one refused later is drawn live after all.
        passes += !pictured(runs[i]) && (i == 0 || pictured(runs[i - 1]));
    }
    if (!any || passes > kMostLivePasses) {
        live(0, CallRangePainter::kEveryCall);
        return;
    }
    std::optional<std::size_t> liveFrom;
    for (Run& run : runs) {
        const SpanImage* pixels = nullptr;
        std::uint64_t serial = 0;
        if (run.held) {
            // Counts only frames in which the picture was really laid, which later decides whether
            // it paid for its making.
            ++run.held->framesLaid;
            pixels = &run.held->pixels;
            serial = run.held->serial;
        } else if (run.recurring || (run.make && MakeRecurring(layer, run, renderable))) {
            run.recurring->lastLaid = frame_;
            pixels = &run.recurring->pixels;
            serial = run.recurring->serial;
        }
        if (!pixels) {
            if (!liveFrom) liveFrom = run.first;
            continue;
        }
        // The live calls gathered so far lie under this picture, so they have to be added first.
        if (liveFrom) live(*liveFrom, run.first);
        liveFrom.reset();
        pieces.AddPicture(index, *pixels, serial);
        ++laid_;
    }
    // The end is left open, so this last stretch is not bounded by the number of calls described.
    if (liveFrom) live(*liveFrom, CallRangePainter::kEveryCall);
}

// Drawn into a frame of its own over transparent, which is cleared again where it was drawn so
// the next picture of the frame can use it.
std::optional<SpanImage> ScreenLayers::Draw(Renderable& renderable, std::size_t first,
                                            std::size_t end, std::size_t budget) {
    if (!canvas_) canvas_ = std::make_unique<ScratchPixels>(width_, height_);
    Image& canvas = canvas_->image();
    std::vector<PixelBox> boxes;
    CanvasPainter painter(canvas, scale_);
    painter.RecordChangesInto(&boxes);
    painter.KeepScreenShapesIn(shapes_);
    if (hasWorld_) painter.SetWorldToScreen(worldToScreen_);
    painter.SetSpace(renderable.space);
    CallRangePainter range(painter, first, end);
    // The whole Draw runs and the range painter passes on only calls [first, end). Those numbers
    // come from DescribeStillLook, so both have to make their calls in the same order.
    renderable.Draw(range);
    SpanImage pixels = SpanImage::Pack(canvas, boxes);
    // Cleared before the budget test, so a refused picture leaves nothing behind for the next one
    // either.
    for (const PixelBox& box : boxes) {
        const PixelBox inside = box.Intersect({0, 0, width_, height_});
        for (int y = inside.y0; y < inside.y1; ++y) {
            std::fill(canvas.row(y) + inside.x0, canvas.row(y) + inside.x1, 0u);
        }
    }
    if (pixels.bytes() > budget) return std::nullopt;
    return pixels;
}

}  // namespace engine
