#pragma once

namespace velkarn {

// What the AI fighter's front probe met since the AI last looked. The probe raises the flags;
// the AI reads and clears them in its move step. The AI fighter carries them as a base, so the
// probe needs nothing else of it.
struct FaceObstacles {
    bool hasObtaclesAtFace = false;  // ground rising in front
    bool hasJumpAtFace = false;      // a hole marker to jump over
    bool hasWallAtFace = false;

    virtual ~FaceObstacles() = default;
};

}  // namespace velkarn
